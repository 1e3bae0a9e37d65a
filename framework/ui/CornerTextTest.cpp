/*
 * Checks where a text puts its two decoration children and how it scales them as its content
 * changes. Asking for the mesh is what moves them, so each change of text is followed by GetMesh
 * before the children are read.
 */
#include "framework/ui/CornerText.h"

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/text/Fonts.h"

namespace game {
namespace {

class CornerTextTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Glyph quads need a font with these characters; a skip in SetUp also skips the test body.
        if (!engine::Fonts::Primary()) GTEST_SKIP() << "fontconfig finds no Chinese font";
    }
};

TEST_F(CornerTextTest, DecorationsHugTheTextEndsAndHideWhileItIsEmpty) {
    engine::SceneObject& obj = engine::SceneObject::CreateUI("Title", nullptr);
    obj.rectTransform()->sizeDelta({400, 60});
    engine::SceneObject& closing = engine::SceneObject::CreateUI("Close", &obj);
    engine::SceneObject& opening = engine::SceneObject::CreateUI("Open", &obj);
    CornerText& text = obj.AddComponent<CornerText>();
    text.fontSize(21);
    text.text("旧宅");
    const engine::MeshBuilder& mesh = text.GetMesh();
    // Two characters at four vertices each. Vertex 7 is the bottom-right of the last quad and
    // vertex 1 the top-left of the first.
    ASSERT_EQ(mesh.vertexCount(), 8u);
    // The gap is half the font size in whole numbers: 21 / 2 is 10.
    EXPECT_EQ(closing.transform().localPosition(), (mesh.vertices[7].position + engine::Vec3{10, 0, 0}));
    EXPECT_EQ(opening.transform().localPosition(), (mesh.vertices[1].position - engine::Vec3{10, 0, 0}));
    EXPECT_EQ(closing.transform().localScale(), (engine::Vec3{1, 1, 1}));

    text.text("");
    (void)text.GetMesh();
    EXPECT_EQ(closing.transform().localScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(opening.transform().localScale(), (engine::Vec3{0, 0, 0}));

    text.text("门");
    (void)text.GetMesh();
    EXPECT_EQ(closing.transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(opening.transform().localScale(), (engine::Vec3{1, 1, 1}));
}

} // namespace
} // namespace game
