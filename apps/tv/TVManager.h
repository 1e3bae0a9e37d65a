#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/modules/ModuleManagerBase.h"

namespace game {

class ButtonsManager;

// The television of the hub's second floor: the day's content is a line of a dialog text table and,
// after it, a chat of type TV over the television picture (chat background 56).
// - ShowContent is the television's switch. On calendar day 4 the content plays once: clicks after
//   that play nothing. On other days clicks alternate: play (on), off, play again.
// - ShowTVContent plays nothing without a dialog table, with line 1, or with a table name that is not a
//   plain data name (logged). While the dialog text shows, the controller focus is put aside; it comes
//   back when the text ends, and the chat follows when the day names one (line 0: none).
// - Every ShowContent, a click's or the guidance's, sends onSwitch: the button's light toggles with it.
// - `showed` is the television being on; a new day's second floor turns it off, a restored one stays.
class TVManager : public ModuleManagerBase<TVManager> {
public:
    static constexpr int kOnceDay = 4;
    static constexpr int kTVBackground = 56;

    bool showed = false;
    std::string dialogDataname;
    int dialogDatanum = 1;
    std::string chatDataname;
    int chatDatanum = 0;
    engine::Ref<ButtonsManager> lastManager;
    engine::Event<> onSwitch;

    void SetTVContent(const std::string& dialogname, int dialognum, const std::string& chatname, int chatnum);
    // The switch.
    void ShowContent();
    void ShowTVContent();

    // The second floor shows with the day `day`: a new day turns the television off.
    void EnterDay(int day);
    // A load restores the switch; the next showing of the same day keeps it.
    void Restore(bool on, int day);

private:
    int m_day = -1; // the day the switch belongs to
};

} // namespace game
