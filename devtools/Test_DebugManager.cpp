/*
 * Builds and drives the developer overlay. Create adds the component to a new object, Awake claims
 * the static Instance and makes the canvas, two labels and the outline component, and Update then
 * reads the keys, measures the frame rate and refreshes the labels. The component keeps Refs to
 * the parts it made and tests them before use. WriteScreenShot is static and uses no overlay
 * state, only the main camera.
 */
#include "devtools/Test_DebugManager.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "devtools/DebugRaycastTargetLine.h"
#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frontend/settings/GameSettingManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/presenter/UIChatExpression.h"

namespace game {

namespace {

constexpr int kOverlayOrder = 30000; // above every viewer's canvas

// Anchors and pivot all sit at the top left, so ShowLabels can place a label by its distance from
// that corner, with negative y going down. The label is no raycast target, which keeps it out of
// the way of the pointer and out of the G outlines.
engine::Text& MakeLabel(engine::SceneObject& canvas, const char* name) {
    engine::SceneObject& obj = engine::SceneObject::CreateUI(name, &canvas);
    engine::RectTransform* rect = obj.rectTransform();
    rect->anchorMin({0, 1});
    rect->anchorMax({0, 1});
    rect->pivot({0, 1});
    rect->sizeDelta({200, 200});
    engine::Text& text = obj.AddComponent<engine::Text>();
    text.fontSize(40);
    text.color({1, 0.5f, 0, 1});
    text.raycastTarget(false);
    return text;
}

} // namespace

Test_DebugManager& Test_DebugManager::Create() {
    if (Test_DebugManager* existing = Instance.Get()) return *existing;
    return engine::SceneObject::Create("Test_DebugManager").AddComponent<Test_DebugManager>();
}

void Test_DebugManager::Awake() {
    // Create already looks for an existing overlay, so this catches a component that was added
    // some other way.
    if (Instance.Get() && Instance.Get() != this) {
        // A second overlay (its scene loaded again) would count and draw twice: the first one stays.
        owner().Destroy();
        return;
    }
    Instance = engine::Ref<Test_DebugManager>(this);
    owner().DontDestroyOnLoad();
    timePassed = 0;
    // The canvas is a child of the kept object, so the labels outlive a scene change together with
    // the overlay.
    engine::SceneObject& canvasObj = engine::SceneObject::CreateUI("DebugOverlayCanvas", &owner());
    engine::Canvas& canvas = canvasObj.AddComponent<engine::Canvas>();
    canvas.sortingOrder(kOverlayOrder);
    m_fps = engine::Ref<engine::Text>(&MakeLabel(canvasObj, "FPS"));
    m_state = engine::Ref<engine::Text>(&MakeLabel(canvasObj, "SecondContent"));
    DebugRaycastTargetLine& outlines = owner().AddComponent<DebugRaycastTargetLine>();
    outlines.enabled(false);
    m_outlines = engine::Ref<DebugRaycastTargetLine>(&outlines);
    ShowLabels();
}

void Test_DebugManager::OnDestroy() {
    // A rejected duplicate also ends up here; without the test it would clear the reference to the
    // overlay that stays.
    if (Instance.Get() == this) Instance.Reset();
}

std::string Test_DebugManager::fpsLabel() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "FPS: %.1f", static_cast<double>(m_FPS));
    return buffer;
}

bool Test_DebugManager::outlinesShown() const {
    const DebugRaycastTargetLine* outlines = m_outlines.Get();
    return outlines && outlines->enabled();
}

void Test_DebugManager::Update() {
    // A duplicate that is still waiting to go must not handle keys, or one press of Q or G would
    // act twice.
    if (Instance.Get() != this) return;
    // Acts only on the press and the release, not on each held frame, so a scale set by other code
    // in between lasts until the release. The release sets 1 and does not bring back an earlier
    // scale.
    if (engine::Input::GetKeyDown(SDLK_LCTRL)) {
        lrtState = true;
        engine::Time::timeScale(20);
    } else if (engine::Input::GetKeyUp(SDLK_LCTRL)) {
        lrtState = false;
        engine::Time::timeScale(1);
    }
    // Real time, not game time: under the ×20 the rate would read twenty times too low.
    ++m_FrameCount;
    timePassed += engine::Time::unscaledDeltaTime();
    // The window closes on the first frame past the limit, so the count is divided by the time
    // that really passed: 90 frames in 2.25 s give 40.0. Until then m_FPS keeps the last window's
    // value.
    if (timePassed > fpsMeasuringDelta) {
        m_FPS = static_cast<float>(m_FrameCount) / timePassed;
        m_FrameCount = 0;
        timePassed = 0;
    }
    if (engine::Input::GetKeyDown(SDLK_q)) {
        secondestate = !secondestate;
        // Without a settings manager the flag and the label still switch, but no setting changes.
        if (GameSettingManager::HasInstance()) GameSettingManager::Instance().secoundContent(secondestate);
        secondestateStr = secondestate ? "超游开启" : "超游关闭";
    }
    if (engine::Input::GetKeyDown(SDLK_f)) {
        UIChatExpression* stage = ChatManager::HasInstance() ? ChatManager::Instance().uichatExpression.Get() : nullptr;
        if (stage)
            stage->OpenUIBase();
        else
            engine::Log::Warning("Test_DebugManager: no chat stage screen to open");
    }
    if (engine::Input::GetKeyDown(SDLK_g))
        if (DebugRaycastTargetLine* outlines = m_outlines.Get()) outlines->enabled(!outlines->enabled());
    if (engine::Input::GetKeyDown(SDLK_p)) WriteScreenShot(); // once per press, not each frame held
    ShowLabels();
}

bool Test_DebugManager::WriteScreenShot() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Warning("Test_DebugManager: no main camera; no screenshot");
        return false;
    }
    // Makes the GL context when the run has put it off; null (logged) without one.
    std::shared_ptr<engine::RenderTexture> target = engine::RenderTexture::Create(kShotWidth, kShotHeight);
    if (!target) return false;
    // The camera's own target is put back right after the one render; otherwise later frames would
    // keep drawing into the screenshot texture.
    const std::shared_ptr<engine::RenderTexture> previous = camera->targetTexture();
    camera->targetTexture(target);
    engine::Renderer::RenderCamera(*camera);
    camera->targetTexture(previous);
    const std::vector<uint8_t> pixels = target->ReadPixels();
    const std::string path = (std::filesystem::path(engine::Paths::writableDir()) / "ScreenShot.png").string();
    // The size must match the texture made above, as the pixels come as a plain byte array without
    // dimensions. The file name is fixed, so each shot goes to the same path.
    const bool ok = engine::Renderer::SavePNG(path, pixels, kShotWidth, kShotHeight);
    if (ok) engine::Log::Info("Test_DebugManager: screenshot written to " + path);
    return ok;
}

void Test_DebugManager::ShowLabels() {
    // Worked out anew on each call, so the labels follow a change of screen size. A width of 1920
    // gives 960 − 40 = 920 from the left edge.
    const int x = static_cast<int>(engine::Application::screenSize().x) / 2 - 40;
    if (engine::Text* fps = m_fps.Get()) {
        fps->text(fpsLabel());
        fps->owner().rectTransform()->anchoredPosition({static_cast<float>(x), 0});
    }
    if (engine::Text* state = m_state.Get()) {
        state->text(secondestateStr);
        state->owner().rectTransform()->anchoredPosition({static_cast<float>(x), -50});
    }
}

} // namespace game
