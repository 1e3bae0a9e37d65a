/*
 * Switches the television and plays its content: a dialog line first, then optionally a chat
 * started from the dialog's callback. SetTVContent must name the day's tables before ShowContent
 * is used. The focus is kept in lastManager while the dialog shows, and showed together with m_day
 * decides whether the set is still on when the floor is entered.
 */
#include "apps/tv/TVManager.h"

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "framework/input/ButtonsManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChatExpression.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIDialogText.h"
#include "story/calendar/CalendarManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

// Returns 0 when there is no calendar or no current day, which differs from kOnceDay, so clicks
// then alternate.
int CalendarDay() {
    if (!CalendarManager::HasInstance()) return 0;
    const auto& day = CalendarManager::Instance().currentCalendar;
    return day ? day->id() : 0;
}

// A table name from the calendar becomes a data path only when it is a plain name.
bool Usable(const std::string& name) {
    // An empty name means there is no content, so it is turned down without a warning.
    if (name.empty()) return false;
    if (engine::Paths::SafeName(name)) return true;
    engine::Log::Warning("TVManager: '" + name + "' is not a data table name; the television plays nothing");
    return false;
}

} // namespace

void TVManager::SetTVContent(const std::string& dialogname, int dialognum, const std::string& chatname, int chatnum) {
    dialogDataname = dialogname;
    dialogDatanum = dialognum;
    chatDataname = chatname;
    chatDatanum = chatnum;
}

void TVManager::ShowContent() {
    if (!showed) {
        // Set even if ShowTVContent then plays nothing. On day 3 clicks give on, off, on; on day 4
        // the first gives on and later ones leave it on.
        showed = true;
        ShowTVContent();
    } else if (CalendarDay() != kOnceDay) {
        showed = false; // the television goes off
    }
    onSwitch.Invoke();
}

void TVManager::ShowTVContent() {
    if (dialogDatanum == 1 || !Usable(dialogDataname)) return;
    if (ButtonsManager* focus = ButtonsManager::lastButtonMgr.Get()) {
        lastManager = engine::Ref<ButtonsManager>(focus);
        ButtonsManager::Close();
    }
    const std::string chat = chatDatanum != 0 && Usable(chatDataname) ? chatDataname : std::string();
    const int line = chatDatanum;
    CallManager::Instance().CallDialogText(dialogDataname, dialogDatanum, [chat, line] {
        TVManager& tv = TVManager::Instance();
        if (tv.lastManager) ButtonsManager::lastButtonMgr = tv.lastManager;
        if (chat.empty()) return;
        CallManager::Instance().CallChat(ChatType::TV, chat, line, nullptr, false);
        if (UIChatExpression* stage = ChatManager::Instance().uichatExpression.Get())
            stage->ChatBGChange(kTVBackground);
    });
    // A text box that could not open (no such line, logged) gives the focus back at once.
    const UIDialogText* box = DialogManager::HasInstance() ? DialogManager::Instance().uidialogText.Get() : nullptr;
    if ((!box || !box->isactive) && lastManager) ButtonsManager::lastButtonMgr = lastManager;
}

void TVManager::EnterDay(int day) {
    if (day != m_day) showed = false;
    m_day = day;
}

// Belongs before EnterDay: Restore(true, 5) followed by EnterDay(5) stays on, while EnterDay(6)
// turns it off.
void TVManager::Restore(bool on, int day) {
    showed = on;
    m_day = day;
}

} // namespace game
