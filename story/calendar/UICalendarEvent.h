#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/ui/UIItem.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
class Text;
class Transform;
} // namespace engine

namespace game {

// One event slot of the calendar board: the event text on a two-faced card, a stamp for a registered
// or a completed event, and for today the look of a stage past, current or still to come.
// - Hovering a slot that has text and a stamp turns its card over after 0.15 s; leaving earlier
//   cancels the turn, and leaving a turned card turns it back.
// - The card is the slot's first child; its first child is the front face, its second the back face.
class UICalendarEvent : public UIItem {
public:
    enum class CalendarEventState { NULL_ = 0, Complete = 1, Event = 2 };
    enum class CalendarCurrentState { isChecked = 0, isCurrent = 1, isWilldo = 2 };
    static constexpr float kFlipDelay = 0.15f;

    engine::Ref<engine::Text> content;
    engine::Ref<engine::Image> calendarStateImage;
    std::shared_ptr<engine::Sprite> currentStageSprite, backCurrentStageSprite;
    std::shared_ptr<engine::Sprite> checkedStageSprite, backCheckedStageSprite;
    std::shared_ptr<engine::Sprite> willDoStageSprite, backWillDoStageSprite;
    engine::Ref<engine::Image> forntBottom;
    engine::Ref<engine::Image> backBottom;
    bool show = false;

    // The registered and completed stamps, shared by every slot.
    static inline std::shared_ptr<engine::Sprite> eventSprite;
    static inline std::shared_ptr<engine::Sprite> clearSprite;
    static void LoadSprite();

    // The slot's text ("" when the slot has no text object).
    std::string Content() const;
    void SetContent(const std::string& text);
    // The stamp: 2 registered, 1 completed (none when the slot has no text), 0 none; other values
    // change nothing.
    void LoadImage(int state);
    void SetState(CalendarCurrentState state);
    void PointerEnter() override;
    void PointerExit() override;
    void PointerClick() override {}
    void Flip();

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    engine::Routine IE_Flip();
    engine::Transform* Card() const;
    engine::RoutineHandle m_scheduledFlip;
};

} // namespace game
