#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "engine/app/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

constexpr int kSprites = 2000;

// A 1280 × 720 overlay canvas holding kSprites small images of one sprite, as a busy screen would.
std::vector<Image*> BuildScene(bool video) {
    AppConfig config;
    config.headless = true;
    config.video = video;
    config.audio = false;
    config.width = 1280;
    config.height = 720;
    if (!Application::Init(config)) return {};
    std::vector<uint8_t> px(32 * 32 * 4, 200);
    auto sprite = Sprite::Create(Texture::FromPixels(32, 32, px.data()));
    SceneObject& root = SceneObject::CreateUI("Canvas", nullptr);
    root.AddComponent<Canvas>();
    std::vector<Image*> images;
    for (int i = 0; i < kSprites; ++i) {
        SceneObject& obj = SceneObject::CreateUI("Sprite", &root);
        obj.rectTransform()->anchoredPosition(
            {static_cast<float>(i % 50) * 25 - 600, static_cast<float>(i / 50) * 17 - 340});
        obj.rectTransform()->sizeDelta({24, 16});
        Image& image = obj.AddComponent<Image>();
        image.sprite(sprite);
        images.push_back(&image);
    }
    Canvas::UpdateAllLayouts(Application::screenSize());
    return images;
}

// Collecting the canvas and filling the batcher, without GL.
void BM_BuildFrame(benchmark::State& state) {
    const bool animate = state.range(0) != 0;
    std::vector<Image*> images = BuildScene(false);
    SpriteBatcher batcher;
    const Mat4 projection = Mat4::Ortho(0, 1280, 0, 720, -1e5f, 1e5f);
    float t = 0;
    for (auto _ : state) {
        if (animate) {
            t += 0.01f;
            for (Image* image : images)
                image->color({1, 1, 1, 0.5f + 0.5f * std::sin(t)});
        }
        CanvasRenderer::DrawUnits(batcher, nullptr, projection, {1280, 720});
        benchmark::DoNotOptimize(batcher.vertices().data());
    }
    state.counters["batches"] = static_cast<double>(batcher.batches().size());
    Application::Shutdown();
}
BENCHMARK(BM_BuildFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole Renderer::DrawFrame, GL calls included (CPU time of this thread; the rasteriser's threads are not counted).
void BM_DrawFrame(benchmark::State& state) {
    std::vector<Image*> images = BuildScene(true);
    if (images.empty()) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        Renderer::DrawFrame();
        state.PauseTiming();
        glFinish(); // keep frames from queueing up inside the driver
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = Renderer::lastFrameStats().drawCalls;
    Application::Shutdown();
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

// A partial redraw of the same screen with one image changed each frame: building and comparing the
// frame's draws, then drawing the small rect that differs (this thread's CPU, as above).
void BM_PartialDrawFrame(benchmark::State& state) {
    std::vector<Image*> images = BuildScene(true);
    if (images.empty()) {
        state.SkipWithError("no GL context");
        return;
    }
    Renderer::SetPartialRedraw(true);
    Renderer::DrawFrame();
    size_t n = 0;
    for (auto _ : state) {
        images[n % images.size()]->color(((n / images.size()) & 1) ? Color::White() : Color{1, 0.5f, 0.5f, 1});
        ++n;
        Renderer::DrawFrame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    const ScreenRect r = Renderer::lastFrameStats().redrawn;
    state.counters["redrawnPixels"] = static_cast<double>((r.x1 - r.x0) * (r.y1 - r.y0));
    Renderer::SetPartialRedraw(false);
    Application::Shutdown();
}
BENCHMARK(BM_PartialDrawFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace engine
