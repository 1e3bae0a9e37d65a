#include <SDL.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/UIParticles.h"
#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/VideoFixture.h"
#include "engine/text/Fonts.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A windowed application (on the offscreen video driver) paced by an injected clock: sleeps and waits
// on input move the clock instead of the thread, so every frame's time is known.
class PacingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetFrameClock({[this] { return m_now; },
                                    [this](double s) {
                                        m_now += s;
                                        m_sleeps.push_back(s);
                                    },
                                    [this](double s) {
                                        m_now += s;
                                        m_idleWaits.push_back(s);
                                    }});
        AppConfig config;
        config.headless = false;
        config.audio = false;
        config.width = 320;
        config.height = 180;
        ASSERT_TRUE(Application::Init(config));
        Application::RunFrame(); // the first frame draws whatever there is
    }
    void TearDown() override {
        Application::Shutdown();
        Application::SetFrameClock({});
    }
    // Frames drawn and presented by the next `n` frames.
    int64_t Drawn(int n) {
        const int64_t before = Application::framesPresented();
        for (int i = 0; i < n; ++i)
            Application::RunFrame();
        return Application::framesPresented() - before;
    }
    static void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.windowID = SDL_GetWindowID(Application::window());
        SDL_PushEvent(&e);
    }
    static Image& MakeImage() {
        SceneObject& canvas = SceneObject::CreateUI("Canvas", nullptr);
        canvas.AddComponent<Canvas>();
        return SceneObject::CreateUI("Image", &canvas).AddComponent<Image>();
    }

    double m_now = 50.0;
    std::vector<double> m_sleeps;
    std::vector<double> m_idleWaits;
};

TEST_F(PacingTest, OnlyFramesThatChangeSomethingDraw) {
    Image& image = MakeImage();
    EXPECT_EQ(Drawn(1), 1) << "a new image";
    EXPECT_EQ(Drawn(5), 0) << "nothing changed";
    Tweens::Fade(image, 0.0f, 0.5f);
    Drawn(1); // after idle frames the limiter's schedule starts again: this frame's step may be 0
    EXPECT_EQ(Drawn(20), 20) << "every frame of a fade";
    Drawn(20); // the fade ends
    EXPECT_EQ(Drawn(5), 0) << "the frames after the last tween";
    image.color(image.color()); // a setter that changes nothing
    image.rectTransform()->anchoredPosition(image.rectTransform()->anchoredPosition());
    EXPECT_EQ(Drawn(1), 0);
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_EQ(Drawn(1), 1) << "the window system lost the picture";
    Application::SetScreenSize(300, 160);
    EXPECT_EQ(Drawn(2), 1) << "a new size";
    // As a window whose swap keeps the frame: a change redraws its own rect, an expose the whole screen.
    Renderer::SetPartialRedraw(true);
    image.color({1, 0, 0, 1});
    EXPECT_EQ(Drawn(1), 1) << "the first frame after turning it on is whole";
    image.rectTransform()->sizeDelta({20, 20});
    EXPECT_EQ(Drawn(1), 1);
    const ScreenRect whole{0, 0, 300, 160};
    EXPECT_FALSE(Renderer::lastFrameStats().redrawn == whole) << "a small image redraws its own rect";
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_EQ(Drawn(1), 1);
    EXPECT_TRUE(Renderer::lastFrameStats().redrawn == whole) << "an exposed window is drawn whole";
    Renderer::SetPartialRedraw(false);
}

TEST_F(PacingTest, OneTypedCharacterDrawsOneFrame) {
    if (!Fonts::Primary()) GTEST_SKIP() << "fontconfig finds no Chinese font";
    SceneObject& canvas = SceneObject::CreateUI("Canvas", nullptr);
    canvas.AddComponent<Canvas>();
    SceneObject& obj = SceneObject::CreateUI("Line", &canvas);
    obj.rectTransform()->sizeDelta({300, 60});
    Text& text = obj.AddComponent<Text>();
    text.text("灯塔下的雾");
    text.visibleCharacters(1);
    Drawn(2);
    ASSERT_EQ(Drawn(3), 0);
    text.visibleCharacters(2);
    EXPECT_EQ(Drawn(3), 1);
}

TEST_F(PacingTest, AMinimisedWindowDrawsNothingAndItsClockRuns) {
    Image& image = MakeImage();
    Drawn(1);
    bool paused = false;
    const auto token = Application::onPause.Subscribe([&](bool background) { paused = background; });
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Tweens::Fade(image, 0.0f, 1.0f);
    const double before = Time::unscaledTimeAsDouble();
    EXPECT_EQ(Drawn(30), 0);
    EXPECT_TRUE(paused);
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - before, 0.5, 0.02) << "the limiter still paces at 60";
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(Drawn(1), 1);
    EXPECT_FALSE(paused);
    Application::onPause.Unsubscribe(token);
}

Routine WakeAfter(double seconds, double& wokeAt) {
    co_await WaitSecondsRealtime(seconds);
    wokeAt = Time::unscaledTimeAsDouble();
}

TEST_F(PacingTest, WithNothingToDoTheLoopWaitsOnInputUntilTheNextTimedWait) {
    SceneObject& host = SceneObject::Create("Host");
    Drawn(2);
    double wokeAt = -1;
    const double start = Time::unscaledTimeAsDouble();
    Routines::Start(host, WakeAfter(0.6, wokeAt));
    m_sleeps.clear();
    int frames = 0;
    while (wokeAt < 0 && frames < 100) {
        Application::RunFrame();
        ++frames;
    }
    EXPECT_NEAR(wokeAt - start, 0.6, 1e-6) << "woke on time";
    EXPECT_LE(frames, 4) << "waited in pieces of at most " << Application::kIdleWakeInterval << " s";
    EXPECT_TRUE(m_sleeps.empty()) << "no frame ran on the limiter's schedule";
    for (double wait : m_idleWaits)
        EXPECT_LE(wait, Application::kIdleWakeInterval + 1e-9);
}

TEST_F(PacingTest, AParticleEffectWithADrawRateDrawsThatOftenAndWaitsOnInputBetween) {
    struct Case {
        float drawRate;
        int drawnInASecond;
        bool waitsOnInput;
    };
    for (const Case c : {Case{0, 60, false}, Case{12, 12, true}, Case{5, 5, true}}) {
        SCOPED_TRACE(c.drawRate);
        SceneObject& canvas = SceneObject::CreateUI("Canvas", nullptr);
        canvas.AddComponent<Canvas>();
        SceneObject& fx = SceneObject::CreateUI("Fog", &canvas);
        ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
        ps.settings().startLifetime = 100;
        ps.settings().startSize = 40;
        ps.settings().rateOverTime = 20;
        ps.settings().drawRate = c.drawRate;
        fx.AddComponent<UIParticles>();
        Drawn(3);
        m_idleWaits.clear();
        const double start = m_now;
        int64_t drawn = 0;
        while (m_now - start < 1.0 - 1e-9)
            drawn += Drawn(1);
        EXPECT_NEAR(static_cast<double>(drawn), c.drawnInASecond, 1.0);
        EXPECT_EQ(!m_idleWaits.empty(), c.waitsOnInput);
        for (double wait : m_idleWaits)
            EXPECT_LE(wait, 1.0 / c.drawRate + 1e-6) << "woke for the next step";
        canvas.Destroy();
        Drawn(2);
    }
}

// A behaviour whose Update takes `cost` seconds of the injected clock: a slow machine or a stall.
class SlowFrame final : public Behaviour {
public:
    double* now = nullptr;
    double cost = 0;

protected:
    void Update() override {
        *now += cost;
        Application::KeepAwake();
    }
};

TEST_F(PacingTest, SlowFramesKeepRealTimeAndAStallLosesOnlyWhatIsPastTheClamp) {
    SlowFrame& slow = SceneObject::Create("Slow").AddComponent<SlowFrame>();
    slow.now = &m_now;
    slow.cost = 0.3; // below the clamp: every frame is 0.3 s of game time
    Drawn(1);
    const double wall = m_now, game = Time::unscaledTimeAsDouble();
    Drawn(10);
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - game, m_now - wall, 1e-9);
    slow.cost = 2.0; // one long stall, then fast frames again
    Drawn(1);
    slow.cost = 0;
    const double beforeStall = Time::unscaledTimeAsDouble();
    Drawn(1);
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - beforeStall, Time::kMaximumDelta, 1e-9);
    m_sleeps.clear();
    Drawn(3);
    ASSERT_EQ(m_sleeps.size(), 3u);
    for (double sleep : m_sleeps) // the schedule starts again: no frame is rushed to make up for the stall
        EXPECT_NEAR(sleep, 1.0 / 60.0, 1e-9);
}

// Headless frames queue no drawing (the offscreen driver's swap never flushes it): only a reader of the
// frame makes one draw, and the canvases are laid out all the same.
class HeadlessDrawTest : public testing::VideoFixture {};

TEST_F(HeadlessDrawTest, OnlyAReaderOfTheFrameMakesItDraw) {
    SceneObject& canvas = SceneObject::CreateUI("Canvas", nullptr);
    canvas.AddComponent<Canvas>();
    Image& image = SceneObject::CreateUI("Image", &canvas).AddComponent<Image>();
    image.color({1, 0, 0, 1});
    StepFrames(10);
    EXPECT_EQ(Application::framesPresented(), 0);
    EXPECT_EQ(canvas.rectTransform()->rect().size(), (Vec2{float(kWidth), float(kHeight)}))
        << "laid out without drawing";
    const std::vector<uint8_t> pixels = DrawAndRead();
    EXPECT_EQ(Application::framesPresented(), 1);
    EXPECT_EQ(PixelAt(pixels, kWidth / 2, kHeight / 2), 0xff0000ffu);
}

// A reader that never reads the pixels back (a benchmark, a capture between its frames) must not leave
// each frame's drawing queued in the driver: the heap stays flat over hundreds of frames.
TEST_F(HeadlessDrawTest, FramesDrawnForAReaderLeaveNoDrawingQueued) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps the heap's figures";
#endif
    SceneObject& canvas = SceneObject::CreateUI("Canvas", nullptr);
    canvas.AddComponent<Canvas>();
    Image& image = SceneObject::CreateUI("Image", &canvas).AddComponent<Image>();
    const auto reader = Application::onFrameDrawn.Subscribe([] {});
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            image.color({1, (i % 2) ? 1.0f : 0.5f, 0, 1}); // every frame has drawing to do
            Application::RunFrame();
        }
    };
    frames(30);
    const size_t before = mallinfo2().uordblks;
    frames(300);
    const size_t after = mallinfo2().uordblks;
    Application::onFrameDrawn.Unsubscribe(reader);
    EXPECT_EQ(Application::framesPresented(), 330);
    EXPECT_LT(after, before + (1u << 20)) << "bytes in use grew from " << before << " to " << after;
}

} // namespace
} // namespace engine
