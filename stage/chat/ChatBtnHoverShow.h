#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "framework/ui/UIItem.h"
#include "stage/chat/ChatBtnShow.h"

namespace engine {
class TemplateFields;
}

namespace game {

// The chat's function row: Skip, Auto, Log and Hide.
// - ChatBtnFunction: "Skip" or "Auto" on is refused on a "LoopSelect" line (the button shows idle
//   again); on switches the mode, off clears exitAction and switches the modes off; "Log" and "Hide"
//   leave the row first and then switch the backlog or the hidden interface; other names do nothing.
class ChatBtnHoverShow : public UIItem {
public:
    engine::Ref<ChatBtnShow> skip;
    engine::Ref<ChatBtnShow> auto_;
    engine::Ref<ChatBtnShow> log;
    engine::Ref<ChatBtnShow> hide;
    std::function<void()> exitAction;

    ChatBtnShow* currentHoverBtn() const { return m_currentHoverBtn.Get(); }
    void currentHoverBtn(ChatBtnShow* value) { m_currentHoverBtn = engine::Ref<ChatBtnShow>(value); }

    void ReadFields(const engine::TemplateFields& fields) override;

    // Lets the left click go back to the chat and forgets exitAction.
    void Hide();
    void ChatBtnFunction(const std::string& name, bool btnState);
    // Skip and Auto back to idle.
    void ReleaseModeButtons();

private:
    engine::Ref<ChatBtnShow> m_currentHoverBtn;
};

} // namespace game
