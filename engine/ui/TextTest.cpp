#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/VideoFixture.h"
#include "engine/text/Fonts.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Counts mesh builds and tilts every character, as a corner decoration or a wobble effect would.
class TiltedText final : public Text {
public:
    int builds = 0;
    float shear = 0;

protected:
    void ModifyCharacterQuads(std::vector<CharacterQuad>& quads) override {
        ++builds;
        for (CharacterQuad& q : quads) {
            q.corners[1].x += shear;
            q.corners[2].x += shear;
        }
    }
};

// Reads back, from the mesh alone, which character each vertex belongs to.
class VertexProbe final : public BaseMeshEffect {
public:
    std::vector<int> characters;
    void ModifyMesh(MeshBuilder& mesh) override {
        characters.clear();
        const auto* text = dynamic_cast<Text*>(graphic());
        if (!text) return;
        for (size_t v = 0; v < mesh.vertexCount(); ++v)
            characters.push_back(text->characterQuads()[v / 4].character);
    }
};

class TextTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!Fonts::Primary()) GTEST_SKIP() << "fontconfig finds no Chinese font";
    }
    static TiltedText& MakeText(const std::string& text, Vec2 size = {200, 100}) {
        SceneObject& obj = SceneObject::CreateUI("Text", nullptr);
        obj.rectTransform()->sizeDelta(size);
        TiltedText& t = obj.AddComponent<TiltedText>();
        t.fontSize(20);
        t.text(text);
        return t;
    }
};

TEST_F(TextTest, VisibleCharactersTypeOutWithoutCountingTags) {
    TiltedText& t = MakeText("一<color=#ff0000ff>二三</color>四");
    EXPECT_EQ(t.characterCount(), 4);
    EXPECT_EQ(t.GetMesh().vertexCount(), 16u);
    struct Step {
        int visible;
        size_t quads;
    };
    for (const Step s : {Step{0, 0}, Step{1, 1}, Step{2, 2}, Step{4, 4}, Step{9, 4}, Step{-1, 4}, Step{-7, 4}}) {
        t.visibleCharacters(s.visible);
        EXPECT_EQ(t.GetMesh().vertexCount(), s.quads * 4) << s.visible;
    }
    EXPECT_EQ(t.visibleCharacters(), -1);
    // Typed characters keep the places they have in the whole text.
    const Vec3 fourth = t.characterQuads()[3].corners[0];
    t.visibleCharacters(3);
    t.visibleCharacters(4);
    EXPECT_EQ(t.GetMesh().vertices[12].position, fourth);
    // Fading the text fades the tagged run with it.
    t.color({1, 1, 1, 0.5f});
    (void)t.GetMesh();
    EXPECT_EQ(t.characterQuads()[0].color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(t.characterQuads()[1].color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(TextTest, MeshIsRebuiltOnlyWhenSomethingChanges) {
    TiltedText& t = MakeText("你好，世界");
    (void)t.GetMesh();
    (void)t.GetMesh();
    EXPECT_EQ(t.builds, 1);
    t.text("你好，世界"); // same text
    t.visibleCharacters(-1);
    t.fontSize(20);
    (void)t.GetMesh();
    EXPECT_EQ(t.builds, 1);
    t.visibleCharacters(2);
    (void)t.GetMesh();
    EXPECT_EQ(t.builds, 2);
    // A narrower rect wraps the text again.
    EXPECT_EQ(t.layout().lines.size(), 1u);
    t.rectTransform()->sizeDelta({40, 100});
    (void)t.GetMesh();
    EXPECT_EQ(t.builds, 3);
    EXPECT_EQ(t.layout().lines.size(), 3u); // 你 / 好，/ 世界: the comma may not start a line
    // A pivot change moves the rect without resizing it; the next frame notices.
    t.rectTransform()->pivot({0, 0});
    StepFrames(1);
    (void)t.GetMesh();
    EXPECT_EQ(t.builds, 4);
    EXPECT_GE(t.characterQuads()[0].corners[0].x, 0.0f);
}

// A reader of the layout (a layout group asking its size, a second pass over the frame) lays the text out
// again once the atlas has moved the glyphs; the mesh must follow, or it samples the atlas where other
// glyphs now are.
TEST_F(TextTest, AMeshFollowsALayoutReadAgainAfterTheAtlasMovedTheGlyphs) {
    TiltedText& t = MakeText("设置");
    (void)t.GetMesh();
    ASSERT_EQ(t.builds, 1);
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const uint64_t before = atlas.generation();
    TiltedText& big = MakeText("", {4000, 4000});
    big.fontSize(250);
    std::string ideographs;
    for (char32_t c = 0x4e00; atlas.generation() == before && c < 0x4e00 + 200; ++c) {
        ideographs += {static_cast<char>(0xe0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3f)),
                       static_cast<char>(0x80 | (c & 0x3f))};
        big.text(ideographs);
        (void)big.characterCount();
    }
    ASSERT_NE(atlas.generation(), before) << "the atlas neither grew nor started over";
    ASSERT_EQ(t.characterCount(), 2); // laid out again, against the moved glyphs
    const MeshBuilder& mesh = t.GetMesh();
    EXPECT_EQ(t.builds, 2);
    ASSERT_EQ(mesh.vertexCount(), 8u);
    for (size_t q = 0; q < 2; ++q)
        for (size_t v = 0; v < 4; ++v)
            EXPECT_EQ(mesh.vertices[q * 4 + v].uv, t.layout().quads[q].uvs[v]) << "quad " << q << " corner " << v;
}

TEST_F(TextTest, CharacterQuadsCanBeChangedBySubclassesAndSeenByMeshEffects) {
    TiltedText& t = MakeText("一 二");
    VertexProbe& probe = t.owner().AddComponent<VertexProbe>();
    t.shear = 5;
    t.SetVerticesDirty();
    const MeshBuilder& mesh = t.GetMesh();
    ASSERT_EQ(mesh.vertexCount(), 8u);
    EXPECT_FLOAT_EQ(mesh.vertices[1].position.x - mesh.vertices[0].position.x, 5);
    EXPECT_EQ(probe.characters, (std::vector<int>{0, 0, 0, 0, 2, 2, 2, 2})) << "the space draws no quad";
}

TEST_F(TextTest, PreferredSizesFollowTheRectWidth) {
    TiltedText& t = MakeText("一二三四五六", {60, 100});
    const float lineHeight = t.layout().lines.at(0).height;
    const ILayoutElement& element = t;
    EXPECT_FLOAT_EQ(element.preferredWidth(), 120);
    EXPECT_FLOAT_EQ(element.preferredHeight(), 2 * lineHeight);
    t.horizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(element.preferredHeight(), lineHeight);
    t.text("");
    EXPECT_EQ(element.preferredWidth(), 0);
    EXPECT_EQ(t.GetMesh().vertexCount(), 0u);
}

class TextGoldenTest : public testing::VideoFixture {};

TEST_F(TextGoldenTest, RichChineseParagraph) {
    if (!Fonts::Primary()) GTEST_SKIP() << "fontconfig finds no Chinese font";
    SceneObject& root = SceneObject::CreateUI("Canvas", nullptr);
    root.AddComponent<Canvas>();
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.uiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.matchWidthOrHeight(1);
    SceneObject& back = SceneObject::CreateUI("Back", &root);
    back.rectTransform()->sizeDelta({1920, 1080});
    back.AddComponent<Image>().color({0.08f, 0.08f, 0.12f});
    SceneObject& obj = SceneObject::CreateUI("Paragraph", &root);
    obj.rectTransform()->sizeDelta({1600, 900});
    Text& text = obj.AddComponent<Text>();
    text.fontSize(96);
    text.lineSpacing(1.1f);
    text.alignment(TextAnchor::MiddleCenter);
    text.text("雾中的灯光下，<color=#d01f1fff>【血迹】</color>一直延伸到<b>门口</b>。"
              "<size=72><i>“你听见了吗？”</i></size>她低声问道，<color=#FFE98C80>声音在发抖</color>。");
    const std::vector<uint8_t> frame = DrawAndRead();
    EXPECT_TRUE(testing::MatchesGolden("text_rich_paragraph", frame, kWidth, kHeight));
}

} // namespace
} // namespace engine
