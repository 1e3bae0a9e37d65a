/*
 * Checks the generated mesh of a line directly, without rendering a frame. GetMesh rebuilds after
 * a change and hands back the same MeshBuilder each time, which both tests rely on when they read
 * it again.
 */
#include "engine/ui/LineGraphic.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

class LineGraphicTest : public testing::EngineFixture {
protected:
    // All points start at the origin, so the returned line has no visible segment yet.
    LineGraphic& MakeLine(size_t points) {
        SceneObject& root = SceneObject::CreateUI("Canvas", nullptr);
        root.AddComponent<Canvas>();
        SceneObject& obj = SceneObject::CreateUI("Line", &root);
        LineGraphic& line = obj.AddComponent<LineGraphic>();
        line.positionCount(points);
        return line;
    }
};

TEST_F(LineGraphicTest, EachSegmentIsAStripOfItsWidthAndEmptySegmentsDrawNothing) {
    LineGraphic& line = MakeLine(3);
    line.width(10);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {100, 0, 0});
    line.SetPosition(2, {100, 0, 0}); // collapsed onto point 1
    line.SetPosition(3, {5, 5, 5});   // no such point: ignored
    EXPECT_EQ(line.GetPosition(3), (Vec3{}));
    const MeshBuilder& mesh = line.GetMesh();
    // Three points make two segments, but only the first has any length: one quad of 4 vertices
    // and 6 indices.
    ASSERT_EQ(mesh.vertexCount(), 4u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const UIVertex& v : mesh.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // Half a width on every side, so strips overlap where the line bends.
    EXPECT_FLOAT_EQ(minX, -5);
    EXPECT_FLOAT_EQ(maxX, 105);
    EXPECT_FLOAT_EQ(minY, -5);
    EXPECT_FLOAT_EQ(maxY, 5);
    EXPECT_FALSE(line.raycastTarget());

    line.SetPosition(2, {100, 50, 0});
    // Moving point 2 off point 1 gives the second segment a length, so it now adds its own quad.
    EXPECT_EQ(line.GetMesh().vertexCount(), 8u);
}

// A line that starts collapsed and grows, as a pointer line does, keeps the buffers of its first mesh.
TEST_F(LineGraphicTest, PointsMovedEveryFrameReuseTheMeshBuffers) {
    LineGraphic& line = MakeLine(3);
    const MeshBuilder& mesh = line.GetMesh();
    EXPECT_EQ(mesh.vertexCount(), 0u);
    // The mesh is empty, but populating it has already reserved 8 vertices for two segments, so
    // this is the address the later quads should use.
    const UIVertex* vertices = mesh.vertices.data();
    for (int frame = 1; frame <= 30; ++frame) {
        // Points 0 and 1 stay together, so one quad is drawn per frame, within the reserved room.
        line.SetPosition(2, {20.0f + frame, static_cast<float>(frame), 0});
        // The point differs in every frame and must mark the mesh dirty. Otherwise GetMesh would
        // have nothing to rebuild and the address check would prove nothing.
        ASSERT_TRUE(line.verticesDirty());
        (void)line.GetMesh();
        EXPECT_EQ(mesh.vertices.data(), vertices) << frame;
    }
}

} // namespace
} // namespace engine
