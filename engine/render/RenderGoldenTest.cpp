#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/VideoFixture.h"
#include "engine/text/Fonts.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return r | (g << 8) | (b << 16) | (static_cast<uint32_t>(a) << 24);
}

class RenderGoldenTest : public testing::VideoFixture {
protected:
    // An overlay canvas scaled from the 1920 × 1080 reference to the 480 × 270 test screen (factor 0.25).
    static Canvas& MakeCanvas(const std::string& name, int order, RenderMode mode = RenderMode::ScreenSpaceOverlay) {
        SceneObject& obj = SceneObject::CreateUI(name, nullptr);
        Canvas& canvas = obj.AddComponent<Canvas>();
        canvas.renderMode(mode);
        canvas.sortingOrder(order);
        CanvasScaler& scaler = obj.AddComponent<CanvasScaler>();
        scaler.uiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler.matchWidthOrHeight(1);
        return canvas;
    }
    // An image centred at `pos` (reference pixels from the canvas centre) of `size`.
    static Image& MakeImage(const std::string& name, SceneObject& parent, Vec2 pos, Vec2 size, Color color) {
        SceneObject& obj = SceneObject::CreateUI(name, &parent);
        obj.rectTransform()->anchoredPosition(pos);
        obj.rectTransform()->sizeDelta(size);
        Image& image = obj.AddComponent<Image>();
        image.color(color);
        return image;
    }
    // A 64 × 64 checker of two colours with a white border row, to see orientation and sampling.
    static std::shared_ptr<Sprite> Checker() {
        std::vector<uint8_t> px(64 * 64 * 4);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = &px[(y * 64 + x) * 4];
                const bool odd = ((x / 16) + (y / 16)) % 2;
                const bool top = y < 4; // the picture's top rows are white
                p[0] = top ? 255 : (odd ? 240 : 30);
                p[1] = top ? 255 : (odd ? 200 : 60);
                p[2] = top ? 255 : (odd ? 40 : 160);
                p[3] = 255;
            }
        return Sprite::Create(Texture::FromPixels(64, 64, px.data(), {FilterMode::Point}));
    }
};

TEST_F(RenderGoldenTest, NestedCanvasesSortingAndGroups) {
    Canvas& back = MakeCanvas("Back", 0);
    Canvas& front = MakeCanvas("Front", 5);
    MakeImage("Backdrop", back.owner(), {0, 0}, {1920, 1080}, {0.1f, 0.12f, 0.2f});
    MakeImage("Red", front.owner(), {-300, 0}, {600, 600}, {0.9f, 0.1f, 0.1f});
    Image& blue = MakeImage("Blue", back.owner(), {-100, 100}, {600, 600}, {0.1f, 0.3f, 0.9f});
    // A nested canvas with overrideSorting on the back canvas draws above the front one.
    Canvas& lifted = SceneObject::CreateUI("Lifted", &back.owner()).AddComponent<Canvas>();
    lifted.overrideSorting(true);
    lifted.sortingOrder(9);
    MakeImage("Green", lifted.owner(), {100, -100}, {400, 400}, {0.1f, 0.8f, 0.2f});
    // Half-transparent group with a picture inside.
    SceneObject& faded = SceneObject::CreateUI("Faded", &front.owner());
    faded.AddComponent<CanvasGroup>().alpha(0.5f);
    MakeImage("Checker", faded, {550, 200}, {400, 400}, Color::White()).sprite(Checker());
    MakeImage("Hidden", front.owner(), {550, -300}, {300, 300}, Color::White()).enabled(false);
    (void)blue;

    const std::vector<uint8_t> frame = DrawAndRead();
    // Screen pixel = 240 + x / 4, 135 - y / 4 (reference units, y up).
    EXPECT_EQ(PixelAt(frame, 240 + (-150) / 4, 135), Rgba(230, 26, 26)) << "front canvas covers the back one";
    EXPECT_EQ(PixelAt(frame, 240 + 100 / 4, 135 + 100 / 4), Rgba(26, 204, 51)) << "override canvas is on top";
    EXPECT_EQ(PixelAt(frame, 240 + 550 / 4, 135 + 300 / 4), Rgba(26, 31, 51)) << "disabled image draws nothing";
    EXPECT_TRUE(testing::MatchesGolden("nested_canvases", frame, kWidth, kHeight));
}

// A wipe left open draws as a plain picture (through the default shader, unblended where it is opaque),
// and only then: a material colour below full alpha still blends, another blend mode stays, a wipe part
// way still cuts.
TEST_F(RenderGoldenTest, AnOpenWipeDrawsAsAPlainPictureAndOnlyThen) {
    struct Case {
        const char* name;
        float fill;
        float alpha;
        BlendMode blend;
        uint32_t left, right; // at a quarter and three quarters of the width
    };
    const uint32_t red = Rgba(230, 26, 26), picture = Rgba(200, 100, 50);
    const Case cases[] = {
        {"open", 1.0f, 1.0f, BlendMode::Alpha, picture, picture},
        {"open, half transparent", 1.0f, 0.5f, BlendMode::Alpha, Rgba(215, 63, 38), Rgba(215, 63, 38)},
        {"open, additive", 1.0f, 1.0f, BlendMode::Additive, Rgba(255, 126, 76), Rgba(255, 126, 76)},
        {"half wiped", 0.5f, 1.0f, BlendMode::Alpha, picture, red},
    };
    std::vector<uint8_t> px(4 * 4 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 200;
        px[i + 1] = 100;
        px[i + 2] = 50;
        px[i + 3] = 255;
    }
    const std::shared_ptr<Sprite> solid = Sprite::Create(Texture::FromPixels(4, 4, px.data()));
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 2)
                return false;
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas("Canvas", 0);
        MakeImage("Backdrop", canvas.owner(), {0, 0}, {1920, 1080}, {0.9f, 0.1f, 0.1f});
        Image& image = MakeImage("Picture", canvas.owner(), {0, 0}, {1920, 1080}, Color::White());
        image.sprite(solid);
        std::shared_ptr<Material> wipe = Material::Create("UI/Wipe");
        wipe->SetFloat("_Fill", c.fill);
        wipe->color({1, 1, 1, c.alpha});
        wipe->blendMode(c.blend);
        image.material(wipe);
        const std::vector<uint8_t> frame = DrawAndRead();
        EXPECT_PRED2(near, PixelAt(frame, kWidth / 4, kHeight / 2), c.left);
        EXPECT_PRED2(near, PixelAt(frame, kWidth * 3 / 4, kHeight / 2), c.right);
        canvas.owner().DestroyImmediate();
    }
}

// A particle material with no picture is drawn through its shader's untextured form, which skips the
// texture read: the frame is the one drawn with a white picture, read.
TEST_F(RenderGoldenTest, AParticleMaterialWithoutAPictureDrawsAsWithAWhiteOne) {
    const uint8_t white[4] = {255, 255, 255, 255};
    const std::shared_ptr<Sprite> whitePicture = Sprite::Create(Texture::FromPixels(1, 1, white));
    std::vector<uint8_t> frames[2];
    for (int picture = 0; picture < 2; ++picture) {
        Canvas& canvas = MakeCanvas("Canvas", 0);
        MakeImage("Backdrop", canvas.owner(), {0, 0}, {1920, 1080}, {0.2f, 0.25f, 0.3f});
        std::shared_ptr<Material> fog = Material::Create("UI/Particles");
        fog->SetColor("_TintColor", {0.9f, 0.8f, 0.7f, 0.9f});
        for (int i = 0; i < 3; ++i) {
            Image& puff = MakeImage("Puff", canvas.owner(), {-400.0f + i * 300, 50.0f * i}, {700, 600},
                                    {0.8f, 0.85f, 0.9f, 0.6f});
            puff.material(fog);
            if (picture) puff.sprite(whitePicture);
        }
        frames[picture] = DrawAndRead();
        canvas.owner().DestroyImmediate();
    }
    EXPECT_TRUE(frames[0] == frames[1]) << "the frame changed";
    EXPECT_NE(PixelAt(frames[0], kWidth / 2, kHeight / 2), PixelAt(frames[0], 2, 2)) << "the puffs drew";
}

TEST_F(RenderGoldenTest, AFullyTransparentImageIsNotDrawnButAFullyTransparentMaskStillClips) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    MakeImage("Backdrop", canvas.owner(), {0, 0}, {1920, 1080}, {0.15f, 0.15f, 0.15f});
    Image& cover = MakeImage("Cover", canvas.owner(), {0, 0}, {1920, 1080}, {0, 0, 0, 0});
    // A mask drawn at alpha 0 still writes its shape to the stencil.
    Image& maskShape = MakeImage("Mask", canvas.owner(), {-600, 150}, {400, 400}, {1, 1, 1, 0});
    maskShape.owner().AddComponent<Mask>();
    MakeImage("Masked", maskShape.owner(), {0, 0}, {800, 800}, {0.9f, 0.6f, 0.1f});
    std::vector<uint8_t> frame = DrawAndRead();
    const int vertices = Renderer::lastFrameStats().vertices;
    EXPECT_EQ(PixelAt(frame, 240 - 600 / 4, 135 - 150 / 4), Rgba(230, 153, 26)) << "inside the mask";
    EXPECT_EQ(PixelAt(frame, 240 - 350 / 4, 135 - 150 / 4), Rgba(38, 38, 38)) << "outside the mask";
    cover.color({0, 0, 0, 0.5f});
    frame = DrawAndRead();
    EXPECT_EQ(Renderer::lastFrameStats().vertices, vertices + 4) << "the cover is drawn once it shows";
    EXPECT_EQ(PixelAt(frame, 240 - 350 / 4, 135 - 150 / 4), Rgba(19, 19, 19));
}

// Items of a clipped list and images off the screen submit nothing; an item the clip cuts still draws
// its visible part.
TEST_F(RenderGoldenTest, MeshesOutsideTheScreenOrTheirRectMaskAreNotSubmitted) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    MakeImage("Backdrop", canvas.owner(), {0, 0}, {1920, 1080}, {0.15f, 0.15f, 0.15f});
    Image& list = MakeImage("List", canvas.owner(), {0, 0}, {400, 400}, {0.3f, 0.3f, 0.35f});
    list.owner().AddComponent<RectMask2D>();
    Image& cut = MakeImage("Cut", list.owner(), {0, 200}, {200, 200}, {0.9f, 0.6f, 0.1f});
    DrawAndRead();
    const int vertices = Renderer::lastFrameStats().vertices;
    struct Case {
        const char* name;
        SceneObject* parent;
        Vec2 position;
        int added; // vertices submitted for the new image
    };
    const Case cases[] = {
        {"below the list's mask", &list.owner(), {0, -600}, 0}, {"beside the list's mask", &list.owner(), {700, 0}, 0},
        {"inside the list's mask", &list.owner(), {0, 0}, 4},   {"off the screen", &canvas.owner(), {2400, 0}, 0},
        {"on the screen", &canvas.owner(), {700, 300}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image& item = MakeImage("Item", *c.parent, c.position, {100, 100}, {0.1f, 0.8f, 0.2f});
        DrawAndRead();
        EXPECT_EQ(Renderer::lastFrameStats().vertices, vertices + c.added);
        item.owner().DestroyImmediate();
    }
    const std::vector<uint8_t> frame = DrawAndRead();
    EXPECT_EQ(PixelAt(frame, 240, 135 - 180 / 4), Rgba(230, 153, 26)) << "the cut item's inside half";
    EXPECT_EQ(PixelAt(frame, 240, 135 - 260 / 4), Rgba(38, 38, 38)) << "and not its outside half";
    (void)cut;
}

TEST_F(RenderGoldenTest, MasksAndFilledImages) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    MakeImage("Backdrop", canvas.owner(), {0, 0}, {1920, 1080}, {0.15f, 0.15f, 0.15f});
    // A stencil mask rotated 30 degrees, its graphic hidden, clipping a large picture.
    Image& maskShape = MakeImage("Mask", canvas.owner(), {-600, 150}, {400, 400}, Color::White());
    maskShape.transform().localEulerAngles({0, 0, 30});
    maskShape.owner().AddComponent<Mask>().showMaskGraphic(false);
    MakeImage("Masked", maskShape.owner(), {0, 0}, {800, 800}, Color::White()).sprite(Checker());
    // A rect clip, with a child sticking out of it.
    Image& clipFrame = MakeImage("Clip", canvas.owner(), {0, 150}, {400, 400}, {0.3f, 0.3f, 0.35f});
    clipFrame.owner().AddComponent<RectMask2D>();
    MakeImage("Clipped", clipFrame.owner(), {150, 150}, {400, 400}, {0.9f, 0.6f, 0.1f});
    // Filled images: horizontal, vertical, radial 90 / 180 / 360.
    const Image::FillMethod methods[] = {Image::FillMethod::Horizontal, Image::FillMethod::Vertical,
                                         Image::FillMethod::Radial90, Image::FillMethod::Radial180,
                                         Image::FillMethod::Radial360};
    for (int i = 0; i < 5; ++i) {
        Image& fill = MakeImage("Fill" + std::to_string(i), canvas.owner(), {-720.0f + i * 360, -300}, {280, 280},
                                {0.2f + 0.15f * i, 0.9f - 0.15f * i, 0.6f});
        fill.type(Image::Type::Filled);
        fill.fillMethod(methods[i]);
        fill.fillAmount(0.65f);
    }
    // A 9-sliced panel.
    Image& panel = MakeImage("Panel", canvas.owner(), {600, 150}, {500, 300}, Color::White());
    panel.sprite(Sprite::Create(Checker()->texture(), {0, 0, 64, 64}, {0.5f, 0.5f}, {16, 16, 16, 16}));
    panel.type(Image::Type::Sliced);

    const std::vector<uint8_t> frame = DrawAndRead();
    EXPECT_EQ(PixelAt(frame, 240 + 190 / 4, 135 - 340 / 4), Rgba(230, 153, 26)) << "inside the rect clip";
    EXPECT_EQ(PixelAt(frame, 240 + 260 / 4, 135 - 340 / 4), Rgba(38, 38, 38)) << "outside the rect clip";
    EXPECT_EQ(PixelAt(frame, 240 + (-600 + 350) / 4, 135 - 150 / 4), Rgba(38, 38, 38)) << "outside the mask";
    EXPECT_TRUE(testing::MatchesGolden("masks_and_fills", frame, kWidth, kHeight));
}

TEST_F(RenderGoldenTest, PerspectiveWorldCanvasWithRotatedImage) {
    SceneObject& camObj = SceneObject::Create("Main Camera");
    camObj.transform().position({0, 0, -10});
    Camera& camera = camObj.AddComponent<Camera>();
    camera.fieldOfView(60);
    camera.backgroundColor({0.05f, 0.05f, 0.1f, 1});
    // Behind: a screen-space-camera canvas at plane distance 50 with a backdrop.
    Canvas& stage = MakeCanvas("Stage", 0, RenderMode::ScreenSpaceCamera);
    stage.worldCamera(&camera);
    stage.planeDistance(50);
    MakeImage("Backdrop", stage.owner(), {0, 0}, {1700, 900}, {0.2f, 0.15f, 0.3f});
    // In front: a world canvas of 10 × 6 units, its image turned about Y and Z.
    Canvas& world = MakeCanvas("World", 1, RenderMode::WorldSpace);
    RectTransform* rt = world.owner().rectTransform();
    rt->sizeDelta({1000, 600});
    rt->localScale({0.01f, 0.01f, 0.01f});
    rt->position({0, 0, 0});
    Image& card = MakeImage("Card", world.owner(), {0, 0}, {600, 400}, Color::White());
    card.sprite(Checker());
    card.transform().localEulerAngles({0, 50, 10});
    // A depth-lifted image: pushed toward the camera, it looks larger than its twin on the plane.
    MakeImage("Flat", world.owner(), {-420, 200}, {100, 100}, {0.9f, 0.3f, 0.3f});
    Image& lifted = MakeImage("Lifted", world.owner(), {420, 200}, {100, 100}, {0.9f, 0.3f, 0.3f});
    lifted.rectTransform()->anchoredPosition3D({420, 200, -300});

    const std::vector<uint8_t> frame = DrawAndRead();
    const Vec3 flatScreen = camera.WorldToScreenPoint(world.owner().Find("Flat")->transform().position());
    EXPECT_EQ(PixelAt(frame, int(flatScreen.x), kHeight - 1 - int(flatScreen.y)), Rgba(230, 77, 77));
    EXPECT_TRUE(testing::MatchesGolden("world_canvas_depth", frame, kWidth, kHeight));
}

TEST_F(RenderGoldenTest, CameraRendersIntoATargetShownByARawImage) {
    SceneObject& camObj = SceneObject::Create("Capture");
    camObj.transform().position({0, 0, -10});
    Camera& capture = camObj.AddComponent<Camera>();
    capture.orthographic(true);
    capture.orthographicSize(3);
    capture.backgroundColor({0, 0.5f, 0, 1});
    auto target = RenderTexture::Create(64, 32);
    ASSERT_TRUE(target);
    capture.targetTexture(target);
    capture.cullingMask({"Captured"});
    Canvas& world = MakeCanvas("World", 0, RenderMode::WorldSpace);
    world.owner().layer("Captured");
    world.owner().rectTransform()->sizeDelta({6, 6});
    // The left half red: the target must not come out mirrored.
    Image& left = MakeImage("Left", world.owner(), {-3, 0}, {6, 6}, {1, 0, 0});
    (void)left;
    Canvas& overlay = MakeCanvas("Overlay", 0);
    RawImage& raw = SceneObject::CreateUI("Raw", &overlay.owner()).AddComponent<RawImage>();
    raw.texture(target->texture());
    raw.rectTransform()->sizeDelta({1920, 1080});

    const std::vector<uint8_t> frame = DrawAndRead();
    EXPECT_EQ(PixelAt(frame, 100, 135), Rgba(255, 0, 0));
    EXPECT_EQ(PixelAt(frame, 380, 135), Rgba(0, 128, 0));
    const std::vector<uint8_t> pixels = target->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 32 * 4);
    EXPECT_EQ(pixels[(16 * 64 + 8) * 4], 255); // left half red in the target too
    EXPECT_EQ(pixels[(16 * 64 + 56) * 4], 0);
}

// Partial redraw must leave the screen as a whole redraw would: after each change the frame drawn
// over the last one is compared with the same frame drawn from nothing.
TEST_F(RenderGoldenTest, APartialRedrawLeavesTheScreenAsAWholeRedrawWould) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    MakeImage("Backdrop", canvas.owner(), {0, 0}, {1920, 1080}, {0.15f, 0.15f, 0.15f});
    Image& maskShape = MakeImage("Mask", canvas.owner(), {-600, 150}, {400, 400}, Color::White());
    maskShape.transform().localEulerAngles({0, 0, 30});
    maskShape.owner().AddComponent<Mask>().showMaskGraphic(false);
    Image& masked = MakeImage("Masked", maskShape.owner(), {0, 0}, {800, 800}, Color::White());
    masked.sprite(Checker());
    Image& clipFrame = MakeImage("Clip", canvas.owner(), {0, 150}, {400, 400}, {0.3f, 0.3f, 0.35f});
    clipFrame.owner().AddComponent<RectMask2D>();
    Image& clipped = MakeImage("Clipped", clipFrame.owner(), {150, 150}, {400, 400}, {0.9f, 0.6f, 0.1f});
    Image& small = MakeImage("Small", canvas.owner(), {600, -300}, {80, 80}, {0.2f, 0.8f, 0.3f});
    Image& over = MakeImage("Over", canvas.owner(), {500, -250}, {300, 300}, {0.8f, 0.2f, 0.6f, 0.5f});

    Renderer::SetPartialRedraw(true);
    ASSERT_TRUE(Renderer::DrawFrame());
    const auto redrawWholeAndCompare = [&](const char* what) {
        int w = 0, h = 0;
        const std::vector<uint8_t> partial = Renderer::ReadScreen(w, h);
        const ScreenRect redrawn = Renderer::lastFrameStats().redrawn;
        Renderer::InvalidateScreen();
        ASSERT_TRUE(Renderer::DrawFrame());
        EXPECT_TRUE(partial == Renderer::ReadScreen(w, h)) << what << ": the partial frame differs";
        EXPECT_FALSE(redrawn == (ScreenRect{0, 0, kWidth, kHeight})) << what << ": the whole screen was redrawn";
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"a colour",
         [&] {
             small.color({0.9f, 0.9f, 0.1f});
         }},
        {"a move under a half-transparent image",
         [&] {
             small.owner().rectTransform()->anchoredPosition({520, -260});
         }},
        {"a picture inside a rotated mask",
         [&] {
             masked.owner().rectTransform()->anchoredPosition({40, 20});
         }},
        {"a clipped child",
         [&] {
             clipped.color({0.1f, 0.6f, 0.9f});
         }},
        {"the drawing order", [&] { over.owner().SetSiblingIndex(1); }},
        {"an image turned off", [&] { small.enabled(false); }},
    };
    for (const Step& step : steps) {
        step.change();
        ASSERT_TRUE(Renderer::DrawFrame()) << step.what;
        redrawWholeAndCompare(step.what);
    }
    EXPECT_FALSE(Renderer::DrawFrame()) << "nothing changed: nothing drawn";
    Renderer::SetPartialRedraw(false);
}

// A row of buttons, each a picture with a label over it: the pictures share one draw call and the labels
// another, because a draw joins an earlier batch of its state when it overlaps nothing drawn since. The
// frame is the one drawn when every button has textures of its own (no two draws share a state, so
// nothing joins). Labels reaching into the next button keep their order, and no draw joins across a
// mask.
TEST_F(RenderGoldenTest, DrawsOfOneStateJoinAcrossDrawsTheyDoNotOverlapAndNoPixelChanges) {
    const auto picture = [](uint8_t alpha) {
        std::vector<uint8_t> px(32 * 32 * 4);
        for (int i = 0; i < 32 * 32; ++i) {
            px[i * 4 + 0] = static_cast<uint8_t>(i % 32 * 8);
            px[i * 4 + 1] = static_cast<uint8_t>(i / 32 * 8);
            px[i * 4 + 2] = 120;
            px[i * 4 + 3] = alpha;
        }
        return Sprite::Create(Texture::FromPixels(32, 32, px.data()));
    };
    struct Case {
        const char* name;
        float labelWidth, labelShift; // reference pixels
        bool maskBetween;             // a masked panel between the second and the third button
        int ownDrawCalls, sharedDrawCalls;
    };
    const Case cases[] = {
        {"labels inside their buttons", 120, 0, false, 9, 3},
        {"labels reaching into the next button", 260, 120, false, 9, 9},
        {"a mask between", 120, 0, true, 12, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> frames[2];
        int drawCalls[2] = {};
        for (int shared = 0; shared < 2; ++shared) {
            Canvas& canvas = MakeCanvas("Canvas", 0);
            MakeImage("Backdrop", canvas.owner(), {0, 0}, {1920, 1080}, {0.15f, 0.15f, 0.2f});
            const std::shared_ptr<Sprite> button = picture(255), label = picture(140);
            for (int i = 0; i < 4; ++i) {
                if (c.maskBetween && i == 2) {
                    Image& panel = MakeImage("Panel", canvas.owner(), {0, 300}, {300, 200}, Color::White());
                    panel.owner().AddComponent<Mask>();
                    MakeImage("Inside", panel.owner(), {0, 0}, {600, 100}, {0.9f, 0.5f, 0.1f});
                }
                Image& b = MakeImage("Button", canvas.owner(), {-600.0f + i * 400, 0}, {300, 160}, Color::White());
                b.sprite(shared ? button : picture(255));
                MakeImage("Label", b.owner(), {c.labelShift, 0}, {c.labelWidth, 80}, Color::White())
                    .sprite(shared ? label : picture(140));
            }
            frames[shared] = DrawAndRead();
            drawCalls[shared] = Renderer::lastFrameStats().drawCalls;
            canvas.owner().DestroyImmediate();
        }
        EXPECT_EQ(drawCalls[0], c.ownDrawCalls);
        EXPECT_EQ(drawCalls[1], c.sharedDrawCalls);
        EXPECT_TRUE(frames[0] == frames[1]) << "the frame changed";
    }
}

// What an opaque upright picture wholly covers within the redrawn rect is not submitted at all, and the
// frame is the one drawn without the skip; a translucent, turned, masked or smaller picture, or one with
// transparent pixels, hides nothing.
TEST_F(RenderGoldenTest, DrawsUnderAnOpaquePictureAreNotSubmittedAndTheFrameIsUnchanged) {
    std::vector<uint8_t> holed(4 * 4 * 4, 255);
    holed[3] = 0; // one transparent texel
    const std::shared_ptr<Sprite> holedSprite = Sprite::Create(Texture::FromPixels(4, 4, holed.data()));
    struct Case {
        const char* what;
        std::function<void(Image& cover)> shape;
        bool hides;
    };
    const Case cases[] = {
        {"opaque and upright", [](Image&) {}, true},
        {"a picture of opaque pixels", [&](Image& cover) { cover.sprite(Checker()); }, true},
        {"far larger than the screen",
         [](Image& cover) {
             cover.owner().rectTransform()->sizeDelta({4e9f, 4e9f});
         },
         true},
        {"translucent",
         [](Image& cover) {
             cover.color({0.2f, 0.3f, 0.4f, 0.5f});
         },
         false},
        {"turned",
         [](Image& cover) {
             cover.transform().localEulerAngles({0, 0, 10});
         },
         false},
        {"smaller than the screen",
         [](Image& cover) {
             cover.owner().rectTransform()->sizeDelta({1000, 600});
         },
         false},
        {"with a transparent pixel", [&](Image& cover) { cover.sprite(holedSprite); }, false},
        {"under a mask",
         [](Image& cover) {
             Image& shape = MakeImage("Shape", *cover.owner().parent(), {0, 0}, {1920, 1080}, Color::White());
             shape.owner().SetSiblingIndex(0);
             shape.owner().AddComponent<Mask>().showMaskGraphic(false);
         },
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Canvas& canvas = MakeCanvas("Canvas", 0);
        MakeImage("Under", canvas.owner(), {-300, 0}, {800, 800}, Color::White()).sprite(Checker());
        MakeImage("Under2", canvas.owner(), {300, 100}, {600, 400}, {0.1f, 0.8f, 0.2f, 0.6f});
        Image& cover = MakeImage("Cover", canvas.owner(), {0, 0}, {1920, 1080}, {0.2f, 0.3f, 0.4f});
        MakeImage("Over", canvas.owner(), {500, -200}, {300, 300}, {0.9f, 0.1f, 0.1f, 0.5f});
        test.shape(cover);
        ASSERT_TRUE(Renderer::DrawFrame());
        const int allVertices = Renderer::lastFrameStats().vertices;
        int w = 0, h = 0;
        const std::vector<uint8_t> whole = Renderer::ReadScreen(w, h);
        Renderer::SetPartialRedraw(true);
        ASSERT_TRUE(Renderer::DrawFrame());
        EXPECT_TRUE(whole == Renderer::ReadScreen(w, h)) << "the frame differs";
        EXPECT_EQ(Renderer::lastFrameStats().vertices, test.hides ? 8 : allVertices) << "the cover and the one above";
        Renderer::SetPartialRedraw(false);
        canvas.owner().DestroyImmediate();
    }
}

// A line typing in one glyph more redraws that glyph, not the line, and leaves the screen as a whole
// redraw would.
TEST_F(RenderGoldenTest, ALineTypingOneMoreGlyphRedrawsOnlyThatGlyph) {
    if (!Fonts::Primary()) GTEST_SKIP() << "fontconfig finds no Chinese font";
    Canvas& canvas = MakeCanvas("Canvas", 0);
    MakeImage("Backdrop", canvas.owner(), {0, 0}, {1920, 1080}, {0.15f, 0.15f, 0.2f});
    SceneObject& labelObject = SceneObject::CreateUI("Label", &canvas.owner());
    labelObject.rectTransform()->sizeDelta({1600, 200});
    Text& label = labelObject.AddComponent<Text>();
    label.fontSize(100);
    label.text("雾又从海上");

    Renderer::SetPartialRedraw(true);
    ASSERT_TRUE(Renderer::DrawFrame());
    label.text("雾又从海上漫");
    ASSERT_TRUE(Renderer::DrawFrame());
    const ScreenRect redrawn = Renderer::lastFrameStats().redrawn;
    int w = 0, h = 0;
    const std::vector<uint8_t> partial = Renderer::ReadScreen(w, h);
    Renderer::InvalidateScreen();
    ASSERT_TRUE(Renderer::DrawFrame());
    EXPECT_TRUE(partial == Renderer::ReadScreen(w, h)) << "the partial frame differs";
    EXPECT_LE(redrawn.x1 - redrawn.x0, 120) << "more than the new glyph was redrawn";
    EXPECT_LE(redrawn.y1 - redrawn.y0, 160);
    Renderer::SetPartialRedraw(false);
}

// Something drawn after a text that moves the atlas's glyphs while the frame is built (as a text laying
// out new glyphs does when the atlas grows or starts over): it starts the atlas over once, and puts a
// glyph first so that the earlier text's glyphs come back elsewhere.
class AtlasMover final : public Graphic {
public:
    mutable bool armed = false;
    Texture* mainTexture() const override {
        if (armed) {
            armed = false;
            GlyphAtlas& atlas = GlyphAtlas::Shared();
            atlas.Clear();
            (void)atlas.Glyph({U'雾', 40, 40, FontStyle::Normal});
        }
        return nullptr;
    }
};

// The text recorded before the atlas moved is laid out again when it is drawn: the partial frame must
// show it as a whole redraw from fresh meshes does, and the next unchanged frame must find nothing to draw.
TEST_F(RenderGoldenTest, APartialRedrawShowsATextRightWhenTheAtlasMovesWhileTheFrameIsBuilt) {
    if (!Fonts::Primary()) GTEST_SKIP() << "fontconfig finds no Chinese font";
    Canvas& canvas = MakeCanvas("Canvas", 0);
    MakeImage("Backdrop", canvas.owner(), {0, 0}, {1920, 1080}, {0.15f, 0.15f, 0.2f});
    SceneObject& labelObject = SceneObject::CreateUI("Label", &canvas.owner());
    labelObject.rectTransform()->sizeDelta({1600, 400});
    Text& label = labelObject.AddComponent<Text>();
    label.fontSize(200);
    label.text("设置 下一时段");
    SceneObject& moverObject = SceneObject::CreateUI("Mover", &canvas.owner());
    moverObject.rectTransform()->sizeDelta({40, 40});
    AtlasMover& mover = moverObject.AddComponent<AtlasMover>();

    Renderer::SetPartialRedraw(true);
    ASSERT_TRUE(Renderer::DrawFrame());
    mover.armed = true;
    ASSERT_TRUE(Renderer::DrawFrame());
    ASSERT_FALSE(mover.armed);
    int w = 0, h = 0;
    const std::vector<uint8_t> partial = Renderer::ReadScreen(w, h);
    EXPECT_FALSE(Renderer::DrawFrame()) << "nothing changed since: nothing drawn";

    label.SetVerticesDirty();
    Renderer::InvalidateScreen();
    ASSERT_TRUE(Renderer::DrawFrame());
    EXPECT_TRUE(partial == Renderer::ReadScreen(w, h)) << "the label differs from its fresh mesh";
    Renderer::SetPartialRedraw(false);
}

} // namespace
} // namespace engine
