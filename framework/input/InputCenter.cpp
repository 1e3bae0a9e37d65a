#include "framework/input/InputCenter.h"

#include <SDL_keycode.h>

#include <utility>
#include <vector>

#include "engine/app/Time.h"
#include "engine/input/Controllers.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "framework/input/ControllerButtons.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/sound/SoundManager.h"
#include "frontend/settings/GameSettingManager.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "story/script/CallManager.h"

namespace game {

using engine::ControllerButton;
using engine::Input;

namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;

bool Active(const engine::SceneObject* object) {
    return object && object->activeInHierarchy();
}

// The chat box of the chat screen is showing (its canvas is enabled).
bool ChatBoxShown() {
    UIChat* chat = ChatManager::Instance().uichat.Get();
    if (!chat || !chat->isActiveAndEnabled()) return false;
    engine::Canvas* root = chat->chatRoot.Get();
    return root && root->enabled();
}

bool ChatLogShowing() {
    UIChatLogView* log = ChatManager::Instance().uichatlog.Get();
    return log && log->isactive;
}

} // namespace

InputCenter::~InputCenter() {
    LeaveStepHub();
}

void InputCenter::LeaveStepHub() {
    if (MonoCenter* hub = m_stepHub.Get()) hub->UpdateEvents.Unsubscribe(m_stepToken);
    m_stepHub.Reset();
    m_stepToken = 0;
}

void InputCenter::Init(ModuleType type) {
    ModuleBase::Init(type);
    OpenModule();
    // A second Init must not poll twice per frame. The token belongs to the hub it came from: a hub of
    // a later scene hands out the same numbers to others.
    LeaveStepHub();
    if (MonoCenter* hub = MonoCenter::Instance.Get()) {
        m_stepToken = hub->UpdateEvents.Subscribe([this] { Step(); });
        m_stepHub = engine::Ref<MonoCenter>(hub);
    }
    clickLeftActions.Clear();
    escEvents.Clear();
    keyAction.Clear();
}

engine::Event<>::Token InputCenter::RegisterClickLeft(std::function<void()> action) {
    return clickLeft.Subscribe(std::move(action));
}
void InputCenter::UnRegisterClickLeft(engine::Event<>::Token token) {
    clickLeft.Unsubscribe(token);
}
engine::Event<>::Token InputCenter::RegisterClickRight(std::function<void()> action) {
    return clickRight.Subscribe(std::move(action));
}
void InputCenter::UnRegisterClickRight(engine::Event<>::Token token) {
    clickRight.Unsubscribe(token);
}

void InputCenter::RegisterClickEvent(const std::string& name, std::function<void()> action) {
    if (clickLeftActions.Contains(name)) return;
    clickLeftActions.SetValue(name, [this, name, action = std::move(action)] {
        // `action` may delete or re-register names; this closure is a copy taken by the caller.
        if (action) action();
        DeleteClickEvent(name);
    });
}

void InputCenter::DeleteClickEvent(const std::string& name) {
    clickLeftActions.Erase(name);
}

void InputCenter::DeleteAllClickEvent() {
    clickLeftActions.Clear();
}

void InputCenter::Register(int32_t key, std::function<void()> action) {
    keyAction.SetValue(key, std::move(action));
}

void InputCenter::UnRegister(int32_t key) {
    keyAction.Erase(key);
}

void InputCenter::RegisterEscEvent(const std::string& name, std::function<void()> action) {
    escEvents.Erase(name); // a name registered again becomes the newest
    escEvents.SetValue(name, std::move(action));
}

void InputCenter::DelectEscEvent(const std::string& name) {
    escEvents.Erase(name);
}

void InputCenter::Escape() {
    if (!escEvents.empty()) {
        std::function<void()> action = std::prev(escEvents.end())->second; // it may delete itself
        if (action) action();
        return;
    }
    // Nothing open to back out of: Esc opens the menu, as the settings button would.
    if (!UIGameSettingPopup::state || UIGameSettingPopup::settingLock) return;
    GameSettingManager& settings = GameSettingManager::Instance();
    if (settings.moduleState() == ModuleState::Shutdown) settings.OpenModule();
}

const engine::ControllerDevice& InputCenter::inputDevice() const {
    return engine::Controllers::activeDevice();
}

bool InputCenter::ControllerAction1() const {
    return ConfirmPressed(inputDevice());
}
bool InputCenter::ControllerAction2() const {
    return CancelPressed(inputDevice());
}
bool InputCenter::ControllerAction1Release() const {
    return ConfirmReleased(inputDevice());
}

namespace {
bool Pressed(const engine::ControllerDevice& device, ControllerButton button) {
    return device.attached() && device.WasPressed(button);
}
bool Released(const engine::ControllerDevice& device, ControllerButton button) {
    return device.attached() && device.WasReleased(button);
}
} // namespace

bool InputCenter::ControllerAction3() const {
    return Pressed(inputDevice(), ControllerButton::Action3);
}
bool InputCenter::ControllerAction4() const {
    return Pressed(inputDevice(), ControllerButton::Action4);
}
bool InputCenter::ControllerLTisPressed() const {
    return Pressed(inputDevice(), ControllerButton::LT);
}
bool InputCenter::ControllerLTisReleased() const {
    return Released(inputDevice(), ControllerButton::LT);
}
bool InputCenter::ControllerRTisPressed() const {
    return Pressed(inputDevice(), ControllerButton::RT);
}
bool InputCenter::ControllerRTisReleased() const {
    return Released(inputDevice(), ControllerButton::RT);
}
bool InputCenter::ControllerLBisReleased() const {
    return Pressed(inputDevice(), ControllerButton::LB);
}
bool InputCenter::ControllerRBisReleased() const {
    return Pressed(inputDevice(), ControllerButton::RB);
}

bool InputCenter::ControllerMenu() const {
    if (!Pressed(inputDevice(), ControllerButton::Menu)) return false;
    if (!GameSettingManager::HasInstance()) return true;
    const UIGameSetting* setting = GameSettingManager::Instance().uiGameSetting.Get();
    if (!setting) return true;
    return !Active(setting->saveload ? &setting->saveload->owner() : nullptr) && !Active(setting->gameSetting.Get());
}

bool InputCenter::scroolWheelDown() {
    if (!ChatBoxShown()) return false;
    scroolWheelDowncd += engine::Time::deltaTime();
    if (scroolWheelDowncd < kWheelRepeat || Input::mouseScrollDelta().y >= 0) return false;
    scroolWheelDowncd = 0;
    return true;
}

void InputCenter::SetTweenTimeScale(float value) {
    if (value < 0) {
        engine::Tweens::globalTimeScale(oriTweenTimeScale);
        return;
    }
    oriTweenTimeScale = engine::Tweens::globalTimeScale();
    engine::Tweens::globalTimeScale(value);
}

void InputCenter::SetCursor() {
    engine::Cursor::SetDefault();
}

void InputCenter::ResetBindAction() {
    engine::Controllers::ResetBindAction();
}

void InputCenter::PlayClickSound() {
    CallManager::Instance().PlayMenuSFX(kClickSound);
}

void InputCenter::RunClickEvents() {
    std::vector<std::function<void()>> events;
    events.reserve(clickLeftActions.size());
    for (const auto& [name, action] : clickLeftActions)
        events.push_back(action);
    for (const std::function<void()>& action : events)
        if (action) action();
}

void InputCenter::Step() {
    const GameManager& game = GameManager::Instance();
    if (!game.isGameEngineStart) return;
    // Esc works while the menu holds play (gameState off), not while a question is asked.
    if (inputState && Input::GetKeyDown(SDLK_ESCAPE)) Escape();
    if (!game.gameState) return;
    const bool leftDown = Input::GetMouseButtonDown(kLeftButton);

    if (leftDown)
        if (UIHover* hover = DialogManager::Instance().uihover.Get(); hover && hover->hoverTarget)
            hover->ShowHoverContent(nullptr);

    if (firstEvent) {
        const std::function<void()> event = firstEvent; // it may clear itself
        event();
        return;
    }
    if (!inputState && leftDown && !clickLeftActions.empty()) {
        PlayClickSound();
        RunClickEvents();
        return;
    }
    // NOTE: the event system changes its selection synchronously, inside the call that asks for it, so
    // the hub never runs in the middle of a selection change; there is nothing to wait for here.
    RunKeyBindings();
    ChatControls();
    if (engine::Time::timeScale() == 0) return;
    // The over-mask and the settings dialog switch inputState off to keep clicks from the screens below.
    if (!inputState) return;
    Clicks();
}

void InputCenter::RunKeyBindings() {
    bool any = false;
    for (const auto& [key, action] : keyAction)
        if (Input::GetKeyDown(key)) any = true;
    if (!any) return;
    // Bindings may change while they run: run the ones of this frame over a copy.
    std::vector<std::function<void()>> actions;
    for (const auto& [key, action] : keyAction)
        if (Input::GetKeyDown(key)) actions.push_back(action);
    for (const std::function<void()>& action : actions)
        if (action) action();
}

void InputCenter::ChatControls() {
    if (!ChatManager::HasInstance()) return;
    switch (ChatManager::Instance().moduleState()) {
    case ModuleState::Start:
        ChatControlsStart();
        break;
    case ModuleState::Pause:
        if (Input::GetKeyUp(SDLK_SPACE) || ControllerLTisReleased())
            CallManager::Instance().CallChatFuncSkipAuto(ChatState::Null, true);
        break;
    default:
        break;
    }
}

void InputCenter::ChatControlsStart() {
    ChatManager& chat = ChatManager::Instance();
    CallManager& call = CallManager::Instance();
    if ((Input::GetMouseButtonDown(kLeftButton) || ControllerAction1()) && (chat.skipState || chat.autoState))
        call.CallChatFuncSkipAuto(ChatState::Null, false);
    SkipKey();
    const bool chatBox = ChatBoxShown();
    if (!ChatLogShowing() && chatBox && (Input::mouseScrollDelta().y > 0 || ControllerAction4()))
        call.CallChatFuncLog(true);
    if (ControllerRTisPressed() && chatBox) call.CallChatFuncHide(true);
    if (ControllerAction3() && !chat.skipState) {
        if (chat.autoState) {
            call.CallChatFuncSkipAuto(ChatState::Null, true);
        } else {
            if (UIChat* screen = chat.uichat.Get()) screen->TriggerAutoButton();
            call.CallChatFuncSkipAuto(ChatState::Auto, false);
        }
    }
    UIChat* screen = chat.uichat.Get();
    if (!screen || !Active(screen->otherInterface.Get())) return;
    if (ControllerLBisReleased())
        if (UIItem* badge = screen->uinotebookPopup.Get(); badge && Active(&badge->owner())) badge->PointerClick();
    if (ControllerRBisReleased())
        if (UIItem* badge = screen->uichatObservePopup.Get(); badge && Active(&badge->owner())) badge->PointerClick();
}

void InputCenter::SkipKey() {
    if (ctrlDuation > 0) {
        // NOTE: unscaled, so the cool-down also ends while the engine's time scale is 0.
        ctrlDuation -= engine::Time::unscaledDeltaTime();
        return;
    }
    ChatManager& chat = ChatManager::Instance();
    if ((Input::GetKeyDown(SDLK_SPACE) || ControllerLTisPressed()) && !chat.autoState) {
        if (UIChat* screen = chat.uichat.Get()) screen->TriggerSkipButton();
        CallManager::Instance().CallChatFuncSkipAuto(ChatState::Skip, false);
    } else if (Input::GetKeyUp(SDLK_SPACE) || ControllerLTisReleased()) {
        ctrlDuation = kSkipCoolDown;
        CallManager::Instance().CallChatFuncSkipAuto(ChatState::Null, true);
    }
}

void InputCenter::Clicks() {
    const bool leftDown = Input::GetMouseButtonDown(kLeftButton);
    const bool confirm = ControllerAction1();
    if ((leftDown || confirm) && dialogClick) {
        PlayClickSound();
        const std::function<void()> click = dialogClick; // stays bound
        click();
        return;
    }
    if (PrimaryClick()) return;
    if ((Input::GetMouseButtonDown(kRightButton) || ControllerAction2()) && !clickRight.empty()) {
        PlayClickSound();
        clickRight.Invoke();
    }
}

bool InputCenter::PrimaryClick() {
    const bool leftDown = Input::GetMouseButtonDown(kLeftButton);
    const bool keyEnter = !leftDown && (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER));
    // Tested in this order: the wheel's timer advances only when neither the button nor a key fired.
    const bool wheel = !leftDown && !keyEnter && scroolWheelDown();
    const bool confirm = ControllerAction1();
    if (!leftDown && !keyEnter && !wheel && !confirm) return false;
    const bool pointerOrConfirm = leftDown || confirm;

    if (!clickLeftActions.empty()) {
        PlayClickSound();
        RunClickEvents();
        // Only the button or confirm may go on to the chat button; a key or the wheel is spent here,
        // so it never reaches the general left click as well.
        if (!btnClick || !pointerOrConfirm) return true;
    }
    if (pointerOrConfirm && btnClick) {
        PlayClickSound();
        const std::function<void()> click = btnClick;
        click();
        btnClick = nullptr;
        return true;
    }
    if (overClickLeft) return true;
    if (!clickLeft.empty()) clickLeft.Invoke();
    return true;
}

} // namespace game
