/*
 * Checks the geometry Image builds by changing settings and reading the result back through
 * GetMesh, so the dirty marking of the setters is exercised along with the shapes. Expected points
 * are in the image's local space, and quads and fans are told apart by their vertex counts. The
 * images have no sprite unless a test gives them one, which leaves the fill tests with pure
 * geometry.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

class ImageTest : public testing::EngineFixture {
protected:
    // A 100 × 100 image centred on its pivot, so its rect runs from (-50, -50) to (50, 50).
    Image& MakeImage() {
        SceneObject& root = SceneObject::CreateUI("Canvas", nullptr);
        root.AddComponent<Canvas>();
        SceneObject& obj = SceneObject::CreateUI("Image", &root);
        obj.rectTransform()->sizeDelta({100, 100});
        return obj.AddComponent<Image>();
    }
};

// A fill quad has 4 vertices. A fan has its centre, the start and end points, and one vertex for
// each corner strictly between them.
struct FillCase {
    const char* label;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    size_t vertices;
    Vec2 last; // the last vertex: where the fill ends
};

// The clockwise three quarters from the top starts at 90 degrees and passes the corners at 45, 135
// and 225 along its 270-degree sweep: 1 + 2 + 3 = 6 vertices, ending at the middle of the left
// side. The half fills of Radial90 end exactly on the opposite corner, which must not be counted
// twice, hence 3.
constexpr FillCase kFills[] = {
    {"horizontal from left", Image::FillMethod::Horizontal, 0, true, 0.25f, 4, {-25, -50}},
    {"horizontal from right", Image::FillMethod::Horizontal, 1, true, 0.25f, 4, {50, -50}},
    {"vertical from top", Image::FillMethod::Vertical, 1, true, 0.5f, 4, {50, 0}},
    {"nothing", Image::FillMethod::Radial360, 0, true, 0.0f, 0, {}},
    {"full radial is one quad", Image::FillMethod::Radial360, 0, true, 1.0f, 4, {50, -50}},
    {"360 from bottom, clockwise quarter", Image::FillMethod::Radial360, 0, true, 0.25f, 4, {-50, 0}},
    {"360 from bottom, clockwise half", Image::FillMethod::Radial360, 0, true, 0.5f, 5, {0, 50}},
    {"360 from bottom, counter-clockwise quarter", Image::FillMethod::Radial360, 0, false, 0.25f, 4, {50, 0}},
    {"360 from top, clockwise three quarters", Image::FillMethod::Radial360, 2, true, 0.75f, 6, {-50, 0}},
    {"90 around bottom-left, clockwise half", Image::FillMethod::Radial90, 0, true, 0.5f, 3, {50, 50}},
    {"90 around top-right, counter-clockwise half", Image::FillMethod::Radial90, 2, false, 0.5f, 3, {-50, -50}},
    {"180 around bottom, counter-clockwise half", Image::FillMethod::Radial180, 0, false, 0.5f, 4, {0, 50}},
    {"180 around left, clockwise quarter", Image::FillMethod::Radial180, 1, true, 0.25f, 3, {0, 50}},
};

TEST_F(ImageTest, FillMethodsCutTheExpectedShape) {
    Image& image = MakeImage();
    image.type(Image::Type::Filled);
    for (const FillCase& c : kFills) {
        SCOPED_TRACE(c.label);
        // The method goes first because fillOrigin clamps to it: origin 2 set under Horizontal
        // would be stored as 1.
        image.fillMethod(c.method);
        image.fillOrigin(c.origin);
        image.fillClockwise(c.clockwise);
        image.fillAmount(c.amount);
        const MeshBuilder& mesh = image.GetMesh();
        ASSERT_EQ(mesh.vertexCount(), c.vertices);
        // An empty mesh has no last vertex to read. The case before it left 4 vertices, so a count
        // of 0 also shows that a rebuild starts from an empty mesh.
        if (c.vertices == 0) continue;
        EXPECT_NEAR(mesh.vertices.back().position.x, c.last.x, 1e-3f);
        EXPECT_NEAR(mesh.vertices.back().position.y, c.last.y, 1e-3f);
        for (uint32_t index : mesh.indices)
            EXPECT_LT(index, mesh.vertexCount());
        for (const UIVertex& v : mesh.vertices) {
            EXPECT_LE(std::abs(v.position.x), 50.001f);
            EXPECT_LE(std::abs(v.position.y), 50.001f);
        }
    }
}

TEST_F(ImageTest, RadialFillAreaGrowsWithAmount) {
    Image& image = MakeImage();
    image.type(Image::Type::Filled);
    image.fillMethod(Image::FillMethod::Radial360);
    auto area = [&](float amount) {
        image.fillAmount(amount);
        const MeshBuilder& mesh = image.GetMesh();
        float total = 0;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                       c = mesh.vertices[mesh.indices[i + 2]].position;
            // Half the cross product is the triangle's area. The absolute value makes winding
            // irrelevant, while overlapping triangles would still show up as too much area.
            total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return total;
    };
    EXPECT_NEAR(area(0.125f), 10000 * 0.125f, 1.0f); // up to the first corner the sector is a triangle
    EXPECT_NEAR(area(0.5f), 5000, 1.0f);
    // The missing 36 degrees form a triangle with legs 50 and 50 × tan 36° = 36.3, about 908
    // units, so the true area is about 9092 and not 9000.
    EXPECT_NEAR(area(0.9f), 10000 * 0.9f, 200.0f); // square, not circle: only roughly proportional
    EXPECT_NEAR(area(1.0f), 10000, 1.0f);
}

TEST_F(ImageTest, FillAmountAndOriginAreClamped) {
    Image& image = MakeImage();
    image.fillAmount(3.0f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.fillAmount(-1.0f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    image.fillMethod(Image::FillMethod::Horizontal);
    image.fillOrigin(7);
    EXPECT_EQ(image.fillOrigin(), 1);
}

TEST_F(ImageTest, SlicedKeepsCornersAndShrinksThemWhenTheRectIsSmall) {
    Image& image = MakeImage();
    // No pixel data is given; the geometry needs only the 40 × 40 size.
    auto texture = Texture::FromPixels(40, 40, nullptr);
    image.sprite(Sprite::Create(texture, {0, 0, 40, 40}, {0.5f, 0.5f}, {10, 10, 10, 10}));
    image.type(Image::Type::Sliced);
    // Nine cells of four vertices each; leaving out the centre below makes it 32.
    EXPECT_EQ(image.GetMesh().vertexCount(), 36u);
    // The bottom-left corner quad keeps 10 units and samples the 10-pixel corner of the texture.
    const UIVertex& topLeftOfCorner = image.GetMesh().vertices[1];
    EXPECT_FLOAT_EQ(topLeftOfCorner.position.y, -40.0f);
    EXPECT_FLOAT_EQ(topLeftOfCorner.uv.y, 0.25f);
    image.fillCenter(false);
    EXPECT_EQ(image.GetMesh().vertexCount(), 32u);
    image.rectTransform()->sizeDelta({10, 100}); // narrower than left + right borders
    // Switching the centre back on also marks the mesh dirty after the resize. The borders add up
    // to 20 in a width of 10, so each shrinks to 5 and the middle column vanishes.
    image.fillCenter(true);
    for (const UIVertex& v : image.GetMesh().vertices)
        EXPECT_LE(std::abs(v.position.x), 5.001f);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRect) {
    Image& image = MakeImage();
    image.sprite(Sprite::Create(Texture::FromPixels(200, 100, nullptr)));
    image.preserveAspect(true);
    const MeshBuilder& mesh = image.GetMesh();
    ASSERT_EQ(mesh.vertexCount(), 4u);
    // Aspect 2 in a square of 100 gives a height of 50, centred on the pivot: -25 to 25 at full
    // width.
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.y, -25.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.y, 25.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 50.0f);
    image.SetNativeSize();
    // One unit per pixel here, since the sprite's pixels per unit match the canvas's reference.
    EXPECT_EQ(image.rectTransform()->size(), (Vec2{200, 100}));
}

} // namespace
} // namespace engine
