/*
 * Carries out what the buttons of the chat's function row ask for, by handing each request to
 * CallManager under the button's name. Skip and Auto stay pressed while their mode runs, whereas
 * Log and Hide spring back to idle at once.
 */
#include "stage/chat/ChatBtnHoverShow.h"

#include "engine/assets/TemplateFields.h"
#include "framework/input/InputCenter.h"
#include "stage/chat/ChatManager.h"
#include "story/script/CallManager.h"

namespace game {

void ChatBtnHoverShow::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.Bind("skip", skip);
    f.Bind("auto", auto_);
    f.Bind("log", log);
    f.Bind("hide", hide);
}

void ChatBtnHoverShow::Hide() {
    InputCenter::Instance().overClickLeft = false;
    exitAction = nullptr;
}

void ChatBtnHoverShow::ReleaseModeButtons() {
    if (ChatBtnShow* button = skip.Get()) button->Release();
    if (ChatBtnShow* button = auto_.Get()) button->Release();
}

void ChatBtnHoverShow::ChatBtnFunction(const std::string& name, bool btnState) {
    CallManager& call = CallManager::Instance();
    ChatManager& chat = ChatManager::Instance();
    if (name == "Skip" || name == "Auto") {
        ChatBtnShow* button = name == "Skip" ? skip.Get() : auto_.Get();
        if (!btnState) {
            exitAction = nullptr;
            call.CallChatFuncSkipAuto(ChatState::Null, false);
            return;
        }
        // Toggle has already marked the button pressed before it asks, so a refusal must release
        // it or it would show a mode that is not running.
        if (chat.currentchat && chat.currentchat->chattype() == "LoopSelect") {
            if (button) button->Release();
            return;
        }
        call.CallChatFuncSkipAuto(name == "Skip" ? ChatState::Skip : ChatState::Auto, false);
        return;
    }
    if (name == "Log" || name == "Hide") {
        // Leaving first clears the hovered button and btnClick, so the next press is not taken as
        // another toggle of this button.
        if (ChatBtnShow* button = name == "Log" ? log.Get() : hide.Get()) button->PointerExit();
        if (name == "Log")
            call.CallChatFuncLog(btnState);
        else
            call.CallChatFuncHide(btnState);
        // Released only after the call, so the next toggle asks for on again instead of off.
        if (btnState)
            if (ChatBtnShow* button = name == "Log" ? log.Get() : hide.Get()) button->Release();
    }
}

} // namespace game
