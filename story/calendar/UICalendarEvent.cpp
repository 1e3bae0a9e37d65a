/*
 * Shows one event slot: its text, its stamp and a card that turns over under the pointer. Hovering
 * starts a delayed routine that calls Flip, and leaving cancels that routine or flips the card
 * back. `show` holds which face is wanted, and Flip changes it as the turn begins. LoadSprite has
 * to run before stamps are drawn, since all slots share its two pictures.
 */
#include "story/calendar/UICalendarEvent.h"

#include "engine/assets/TemplateFields.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/ResourceManager.h"

namespace game {
namespace {

constexpr float kTurnOutSeconds = 0.2f;
constexpr float kTurnBackSeconds = 0.5f;

// The stamp is compared by picture name, so a slot that already shows the right one is not
// assigned again.
bool Shows(const engine::Image& image, const char* name) {
    return image.sprite() && image.sprite()->name() == name;
}

} // namespace

void UICalendarEvent::LoadSprite() {
    if (!ResourceManager::HasInstance()) return;
    clearSprite = ResourceManager::Instance().LoadUITexture("Calendar/CalendarClear");
    eventSprite = ResourceManager::Instance().LoadUITexture("Calendar/CalendarEvent");
}

std::string UICalendarEvent::Content() const {
    const engine::Text* text = content.Get();
    return text ? text->text() : std::string();
}

void UICalendarEvent::SetContent(const std::string& text) {
    if (engine::Text* t = content.Get()) t->text(text);
}

void UICalendarEvent::LoadImage(int state) {
    engine::Image* stamp = calendarStateImage.Get();
    if (!stamp) return;
    switch (static_cast<CalendarEventState>(state)) {
    case CalendarEventState::Event:
        stamp->enabled(true);
        if (!Shows(*stamp, "CalendarEvent")) stamp->sprite(eventSprite);
        break;
    case CalendarEventState::Complete:
        stamp->enabled(true);
        if (!Shows(*stamp, "CalendarClear")) stamp->sprite(clearSprite);
        // A completed slot without text ends up with no picture either, which also keeps Flip from
        // turning it.
        if (Content().empty()) {
            stamp->enabled(false);
            stamp->sprite(nullptr);
        }
        break;
    case CalendarEventState::NULL_:
        stamp->enabled(false);
        stamp->sprite(nullptr);
        break;
    default:
        break;
    }
}

void UICalendarEvent::SetState(CalendarCurrentState state) {
    // Pointing at the member sprites lets both faces be assigned in one place; an unknown state
    // returns before either pointer is used.
    const std::shared_ptr<engine::Sprite>* front = nullptr;
    const std::shared_ptr<engine::Sprite>* back = nullptr;
    switch (state) {
    case CalendarCurrentState::isChecked:
        front = &checkedStageSprite, back = &backCheckedStageSprite;
        break;
    case CalendarCurrentState::isCurrent:
        front = &currentStageSprite, back = &backCurrentStageSprite;
        break;
    case CalendarCurrentState::isWilldo:
        front = &willDoStageSprite, back = &backWillDoStageSprite;
        break;
    default:
        return;
    }
    if (engine::Image* f = forntBottom.Get()) f->sprite(*front);
    if (engine::Image* b = backBottom.Get()) b->sprite(*back);
}

void UICalendarEvent::PointerEnter() {
    UIItem::PointerEnter();
    // Stopping the earlier routine leaves at most one turn pending, however often the pointer
    // enters.
    engine::Routines::Stop(m_scheduledFlip);
    m_scheduledFlip = engine::Routines::Start(owner(), IE_Flip());
}

void UICalendarEvent::PointerExit() {
    UIItem::PointerExit();
    engine::Routines::Stop(m_scheduledFlip);
    m_scheduledFlip = {};
    // `show` is true only once a turn has begun, so leaving within the 0.15 s delay just cancels,
    // while leaving later turns the card back, even in mid-turn.
    if (show) Flip();
}

engine::Routine UICalendarEvent::IE_Flip() {
    co_await engine::WaitSeconds(kFlipDelay);
    // The handle is dropped first because the wait is over and there is nothing left for
    // PointerExit to cancel.
    m_scheduledFlip = {};
    Flip();
}

engine::Transform* UICalendarEvent::Card() const {
    engine::SceneObject* card = owner().GetChild(0);
    return card ? &card->transform() : nullptr;
}

void UICalendarEvent::Flip() {
    const engine::Image* stamp = calendarStateImage.Get();
    if (Content().empty() || !stamp || !stamp->sprite()) return;
    engine::Transform* card = Card();
    if (!card) return;
    show = !show;
    // A turn still running is stopped where it stands, and the new one starts from that angle.
    engine::Tweens::Kill(*card);
    engine::Sequence& se = engine::Tweens::NewSequence();
    se.Append(engine::Tweens::LocalRotate(*card, {0, -90, 0}, kTurnOutSeconds).SetEase(engine::Ease::Linear));
    // The faces are swapped at -90 degrees, where the card is edge-on and the change is not seen:
    // 0.2 s out, swap, 0.5 s back. The card is held by a reference that is checked again, as it
    // may be gone by then, and `show` is copied so that a later flip cannot alter this one.
    se.AppendCallback([cardRef = engine::Ref<engine::Transform>(card), back = show] {
        engine::Transform* t = cardRef.Get();
        if (!t || t->owner().childCount() < 2) return;
        t->owner().GetChild(0)->SetActive(!back);
        t->owner().GetChild(1)->SetActive(back);
    });
    se.Append(engine::Tweens::LocalRotate(*card, {0, 0, 0}, kTurnBackSeconds).SetEase(engine::Ease::Linear));
    // Tying the sequence to the card is what lets the Kill above find it on the next flip.
    se.SetTarget(*card);
}

void UICalendarEvent::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.Bind("content", content);
    f.Bind("calendarStateImage", calendarStateImage);
    f.Bind("forntBottom", forntBottom);
    f.Bind("backBottom", backBottom);
    currentStageSprite = f.Sprite("currentStageSprite");
    backCurrentStageSprite = f.Sprite("backCurrentStageSprite");
    checkedStageSprite = f.Sprite("checkedStageSprite");
    backCheckedStageSprite = f.Sprite("backCheckedStageSprite");
    willDoStageSprite = f.Sprite("willDoStageSprite");
    backWillDoStageSprite = f.Sprite("backWillDoStageSprite");
}

} // namespace game
