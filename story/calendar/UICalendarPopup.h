#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupItem.h"

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

namespace game {

// A calendar badge of the hub: month, day, weekday and a picture of the stage. Its button opens the
// calendar (a second click, or the calendar's own close, closes it).
class UICalendarPopup : public UIPopup {
public:
    static constexpr const char* kWeekColour = "#FFE98C";

    engine::Ref<engine::Text> text_Mounth;
    engine::Ref<engine::Text> text_Day;
    engine::Ref<engine::Text> text_Week;
    engine::Ref<engine::Image> image_Stage;
    std::vector<std::shared_ptr<engine::Sprite>> sprite_stages;

    void Init() override;
    // An empty weekday keeps the one shown; a stage without a picture keeps the picture and is logged.
    void SetDate(const std::string& mounth, const std::string& day, const std::string& week, int stage);
    // The weekday with its third character coloured ("星期<color=#FFE98C>五</color>"); a text of fewer
    // than three characters stays as it is. Characters are code points, not bytes.
    static std::string ColourWeek(const std::string& week);

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
