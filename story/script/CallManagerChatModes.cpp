// The chat modes of the façade: skip and auto, the backlog, hiding the interface, advancing by itself,
// and game over.
#include "apps/hub/BackGroundManager.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "framework/input/InputCenter.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIViewer.h"
#include "frontend/endings/UIGameOver1.h"
#include "frontend/save/SaveManager.h"
#include "frontend/settings/GameSettingManager.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIHover.h"
#include "stage/dialog/UIHoverMask.h"
#include "story/calendar/CalendarManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/script/CallManager.h"
#include "story/script/CallManagerRecord.h"
#include "story/script/ScriptCommands.h"

namespace game {

namespace {

// Null when there is no chat manager or no chat screen, so every caller tests the result before
// using it.
UIChat* ChatScreen() {
    return ChatManager::HasInstance() ? ChatManager::Instance().uichat.Get() : nullptr;
}

// Stops the routines tied to the scene object that carries the chat screen; with no screen it does
// nothing.
void StopChatRoutines() {
    if (UIChat* screen = ChatScreen()) engine::Routines::StopAll(screen->owner());
}

} // namespace

// Skip or Auto switches that mode on; every other state, such as Null, switches both off. The two
// flags are independent: Auto after Skip leaves skipState set and only brings the time scale back
// to 1.
void CallManager::CallChatFuncSkipAuto(ChatState state, bool keyCtrl) {
    Record("CallChatFuncSkipAuto", state, keyCtrl);
    StopChatRoutines();
    ChatManager& chat = ChatManager::Instance();
    UIChat* screen = ChatScreen();
    if (state == ChatState::Skip || state == ChatState::Auto) {
        bool& flag = state == ChatState::Skip ? chat.skipState : chat.autoState;
        // A mode that is already on ends here, before the click event is registered again or the
        // time scale is touched.
        if (flag) return;
        flag = true;
        // The next click ends both modes through the Null path, which deletes this event again.
        // Both places must use the same event name.
        InputCenter::Instance().RegisterClickEvent("StopSkipAuto", [this] {
            if (UIChat* s = ChatScreen()) s->HideButtonBar();
            CallChatFuncSkipAuto(ChatState::Null, false);
        });
        // Skip runs tweens at 12 divided by the text speed: speed 2 gives 6, speed 1 gives 12. A
        // speed of zero or less counts as 1, which avoids dividing by zero.
        const float speed = GameSettingManager::Instance().textSpeed();
        engine::Tweens::globalTimeScale(state == ChatState::Skip ? 12.0f / (speed > 0 ? speed : 1.0f) : 1.0f);
        if (screen) {
            screen->SetCorner(state == ChatState::Skip ? 2 : 1);
            // The line may have finished before the mode was switched on; SkipChat is then called
            // right here.
            if (screen->isFinishedCurrentChat) chat.SkipChat();
        }
        return;
    }
    engine::Tweens::globalTimeScale(1.0f);
    InputCenter::Instance().DeleteClickEvent("StopSkipAuto");
    chat.skipState = false;
    chat.autoState = false;
    if (screen) {
        screen->SetCorner(0);
        // The only use of keyCtrl besides the trace: it has no effect when a mode is switched on.
        screen->ResetModeButtons(keyCtrl);
    }
}

// Opening and closing must come in pairs: the close undoes the pause, the Esc entry and the closed
// hover that the opening left behind.
void CallManager::CallChatFuncLog(bool state) {
    Record("CallChatFuncLog", state);
    ChatManager& chat = ChatManager::Instance();
    chat.PauseChat(state, true);
    InputCenter& input = InputCenter::Instance();
    if (state) {
        input.RegisterEscEvent("Log", [] {});
        if (UIChatLogView* log = chat.uichatlog.Get()) log->OpenUIBase();
        if (UIHover* hover = DialogManager::Instance().uihover.Get()) hover->CloseUIBase();
        // FIXME: the root of the free dialog items stays active behind the log.
    } else {
        input.DelectEscEvent("Log");
        if (UIChatLogView* log = chat.uichatlog.Get()) log->CloseUIBase();
        if (UIHover* hover = DialogManager::Instance().uihover.Get()) hover->OpenUIBase();
        // FIXME: the log button is not released yet (the chat screen has no such button state).
        if (UIChat* screen = ChatScreen()) screen->HideButtonBar();
    }
}

// Hiding stores exactly the canvases it switches off, so showing does not switch on one that was
// off for another reason.
void CallManager::HideChatCanvases(bool hide) {
    if (!hide) {
        // Each reference is resolved again here, as a canvas may have been destroyed while it was
        // hidden.
        for (const engine::Ref<engine::Canvas>& ref : m_hiddenCanvases)
            if (engine::Canvas* canvas = ref.Get()) canvas->enabled(true);
        // With the list emptied, showing a second time changes nothing.
        m_hiddenCanvases.clear();
        return;
    }
    std::vector<engine::Canvas*> canvases;
    if (ChoiseManager::HasInstance())
        if (UIViewer* viewer = ChoiseManager::Instance().uiviewerBase.Get())
            viewer->owner().GetComponentsInChildren(canvases, true);
    if (DialogManager::HasInstance())
        if (UIViewer* viewer = DialogManager::Instance().uiviewerDialog.Get())
            viewer->owner().GetComponentsInChildren(canvases, true);
    for (engine::Canvas* canvas : canvases) {
        // Of three canvases with one already off, two are stored. The test also keeps a repeated
        // hide, or a canvas found under both viewers, from being stored twice.
        if (!canvas->enabled()) continue;
        canvas->enabled(false);
        m_hiddenCanvases.emplace_back(canvas);
    }
}

void CallManager::CallChatFuncHide(bool state) {
    Record("CallChatFuncHide", state);
    ChatManager& chat = ChatManager::Instance();
    chat.PauseChat(state, true);
    UIChat* screen = ChatScreen();
    if (screen) screen->HideButtonBar();
    // FIXME: the skip and auto buttons are not released (the chat screen has no such button state).
    if (state) {
        UIGameSettingPopup::SetActive(false);
        SoundManager::Instance().PauseSFX(true);
        if (screen) screen->CloseUIBase();
        // The choice and dialog viewers are not closed, as the chat screen is; only their canvases
        // stop being drawn.
        HideChatCanvases(true);
        InputCenter::Instance().RegisterClickEvent("StopHide", [this] { CallChatFuncHide(false); });
    } else {
        UIGameSettingPopup::SetActive(true);
        SoundManager::Instance().PauseSFX(false);
        if (screen) screen->OpenUIBase();
        HideChatCanvases(false);
        // FIXME: the hide button is not released and refreshed yet.
    }
}

void CallManager::Next() {
    Record("Next");
    // Stopped before the advance: a stop after it would also end a routine the advance had started
    // on the same object.
    StopChatRoutines();
    if (UIChat* screen = ChatScreen()) screen->CallAutoSkip(1);
}

// "Good1" is the good ending, and a number such as "3" picks a bad one. The settings are locked
// and the chat paused first; the ending itself appears in the action given to the mask, except on
// a replay of save "98".
void CallManager::GameOver(const std::string& overtype) {
    Record("GameOver", overtype);
    UIGameSettingPopup::SetActive(false);
    UIGameSettingPopup::settingLock = true;
    ChatManager& chat = ChatManager::Instance();
    chat.PauseChat(true, true);
    chat.lockChat = true;
    StopBGM();
    // The all-clear save was made on this very line: replaying it goes on into the night after.
    if (SaveManager::Instance().currentDataName == "98") {
        // On a replay no ending is shown: the settings lock taken above is released and the
        // calendar moves on.
        chat.CloseModule();
        UIGameSettingPopup::settingLock = false;
        UIGameSettingPopup::SetActive(true);
        CalendarManager::Instance().LoadNextState();
        return;
    }
    const bool good = overtype == "Good1";
    int ending = -1;
    if (!good && !ScriptCommands::ParseInt(overtype, ending)) {
        engine::Log::Error("CallManager.GameOver: ending '" + overtype +
                           "' is neither Good1 nor a number; the first bad ending is shown");
        // Set again because ParseInt may have left something else in it.
        ending = -1;
    }
    CallOverMaskLoop(
        [good, ending] {
            // Saved before the chat module closes, while the play is still on this line. The slot
            // name must stay the one compared with currentDataName above.
            if (good) SaveManager::Instance().Save("98", true);
            ChatManager::Instance().CloseModule();
            BackGroundManager::Instance().CloseModule();
            UIGameSettingPopup::SetActive(false);
            UIHoverMask* mask = DialogManager::Instance().uimask.Get();
            // Without a mask no ending can be shown, but the save and the closing of the modules
            // are already done.
            if (!mask) return;
            if (good) {
                if (engine::SceneObject* win = mask->gameOverWin.Get()) win->SetActive(true);
                return;
            }
            // The losing screen takes the ending number, -1 for an unreadable one; the winning
            // object needs no number.
            if (engine::SceneObject* lose = mask->gameOverLose.Get()) lose->SetActive(true);
            if (UIGameOver1* screen = mask->gameoverLose1.Get()) screen->Show(ending);
        },
        0.1f);
}

} // namespace game
