/*
 * Puts a date and a stage picture on the badge. SetDate writes into the bound widgets and sends
 * the weekday through ColourWeek, which cuts the text by UTF-8 code point so that a multi-byte
 * character is not split. ReadFields has to fill the widgets and the picture list before SetDate
 * can show anything.
 */
#include "story/calendar/UICalendarPopup.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "story/calendar/CalendarManager.h"

namespace game {
namespace {

// Byte offset of code point `index` in UTF-8 text, or npos when the text is shorter.
size_t CodePointOffset(const std::string& text, size_t index) {
    // Counts only the bytes that begin a character: in "星期五", three bytes each, index 2 gives
    // offset 6.
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue; // continuation byte
        if (seen++ == index) return i;
    }
    // An index equal to the character count gives the end of the text, so the third character of a
    // three-character text still has an end: 9 for "星期五".
    return seen == index ? text.size() : std::string::npos;
}

} // namespace

void UICalendarPopup::Init() {
    UIPopup::Init();
    InitPopupItemEvent(CalendarManager::Instance());
}

std::string UICalendarPopup::ColourWeek(const std::string& week) {
    const size_t from = CodePointOffset(week, 2);
    const size_t to = CodePointOffset(week, 3);
    if (from == std::string::npos || to == std::string::npos || from == to) return week;
    return week.substr(0, from) + "<color=" + kWeekColour + ">" + week.substr(from, to - from) + "</color>" +
           week.substr(to);
}

void UICalendarPopup::SetDate(const std::string& mounth, const std::string& day, const std::string& week, int stage) {
    if (engine::Text* t = text_Mounth.Get()) t->text(mounth);
    if (engine::Text* t = text_Day.Get()) t->text(day);
    if (!week.empty())
        if (engine::Text* t = text_Week.Get()) t->text(ColourWeek(week));
    // The negative test must precede the cast, which would turn -1 into a huge index. The texts
    // are already set here, so a bad stage still updates the date.
    if (stage < 0 || static_cast<size_t>(stage) >= sprite_stages.size() || !sprite_stages[static_cast<size_t>(stage)]) {
        engine::Log::Warning("UICalendarPopup: " + std::to_string(stage) + " has no stage picture; the picture stays");
        return;
    }
    if (engine::Image* image = image_Stage.Get()) image->sprite(sprite_stages[static_cast<size_t>(stage)]);
}

void UICalendarPopup::ReadFields(const engine::TemplateFields& f) {
    UIPopup::ReadFields(f);
    f.Bind("text_Mounth", text_Mounth);
    f.Bind("text_Day", text_Day);
    f.Bind("text_Week", text_Week);
    f.Bind("image_Stage", image_Stage);
    // The position in this list is the stage number that SetDate looks up, starting at 0.
    for (const std::string& path : f.StringList("sprite_stages"))
        sprite_stages.push_back(engine::Resources::LoadSprite(path));
}

} // namespace game
