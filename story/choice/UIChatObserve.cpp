/*
 * Keeps the badge's left-click flag in step with the pointer and animates the observation overlay
 * from frame times. UIChatObserve::Init reads the open observation's id once, passes it to the
 * pointer lines, starts them, then shrinks the targets and restarts its own clock. After that the
 * lines and the overlay run side by side: a line's Update feeds its own Step and the overlay's
 * Update feeds the pop-in. Init must come after ObserveManager has set currentobserveID, because a
 * later change is not picked up. The pad and the quit button both leave through QutiteObserve,
 * which hands over to ChoiseManager.
 */
#include "story/choice/UIChatObserve.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineGraphic.h"
#include "framework/input/InputCenter.h"
#include "story/choice/ChoiseManager.h"
#include "story/choice/ObserveManager.h"

namespace game {
namespace {

engine::Vec3 ToVec3(const data::Vector3& v) {
    return {v.x(), v.y(), v.z()};
}

struct Points {
    engine::Vec3 origin, first, bend;
};

// The match is exact: "a" or an empty letter returns false and leaves out untouched, so a caller
// may read out only after true.
bool PointsOf(const data::ChatObserveID& r, const std::string& letter, Points& out) {
    if (letter == "A")
        out = {ToVec3(r.oriposa()), ToVec3(r.posa1()), ToVec3(r.posa2())};
    else if (letter == "B")
        out = {ToVec3(r.oriposb()), ToVec3(r.posb1()), ToVec3(r.posb2())};
    else if (letter == "C")
        out = {ToVec3(r.oriposc()), ToVec3(r.posc1()), ToVec3(r.posc2())};
    else if (letter == "D")
        out = {ToVec3(r.oriposd()), ToVec3(r.posd1()), ToVec3(r.posd2())};
    else
        return false;
    return true;
}

} // namespace

void UIObservePopupItem::PointerEnter() {
    UIButtonChoose::PointerEnter();
    InputCenter::Instance().overClickLeft = true;
}

void UIObservePopupItem::PointerExit() {
    UIButtonChoose::PointerExit();
    // OnDisable also comes through here, so the exit has to work when no InputCenter exists.
    if (InputCenter::HasInstance()) InputCenter::Instance().overClickLeft = false;
}

void UIObservePopupItem::OnDisable() {
    UIButtonChoose::OnDisable();
    PointerExit();
}

engine::RectTransform* Test_DrawPointerLine::rect() {
    if (!_rect.Get()) _rect = engine::Ref<engine::RectTransform>(owner().rectTransform());
    return _rect.Get();
}

void Test_DrawPointerLine::Init(int id) {
    // The previous points and growth are dropped first, so an unknown id or letter gives a line
    // collapsed at zero and not the shape of the last observation.
    positions = {};
    m_growing = false;
    const data::ChatObserveID* record = ObserveManager::HasInstance() ? ObserveManager::Instance().Record(id) : nullptr;
    Points p;
    if (record && PointsOf(*record, lineNum, p)) {
        positions[0] = p.first;
        positions[1] = p.bend;
        if (engine::RectTransform* own = rect()) own->anchoredPosition3D(p.origin);
        if (engine::RectTransform* target = targetContentRect.Get()) target->anchoredPosition3D(p.origin);
    }
    // Points are local to the line object, and a found record has just moved that object to the
    // origin, so the end point is simply zero.
    positions[2] = {};
    SetPoints(0, positions[0]);
    if (engine::RectTransform* mark = marker.Get()) mark->anchoredPosition3D(positions[0]);
    const engine::RectTransform* target = targetContentRect.Get();
    // The row's state is read once, here. Rows must be shown or hidden before Init runs, as a
    // later change does not reach the line or its marker. A line without a target counts as shown.
    const bool shown = !target || target->owner().activeSelf();
    if (engine::LineGraphic* graphic = line.Get()) graphic->enabled(shown);
    if (engine::RectTransform* mark = marker.Get()) mark->owner().SetActive(shown);
}

void Test_DrawPointerLine::SetPoints(size_t from, engine::Vec3 point) {
    engine::LineGraphic* graphic = line.Get();
    if (!graphic) return;
    for (size_t i = from; i < graphic->positionCount(); ++i)
        graphic->SetPosition(i, point);
}

void Test_DrawPointerLine::ShowLine() {
    m_elapsed = 0.0f;
    m_growing = true;
    // Collapsing the points again lets the growth be replayed. It reads positions, so Init has to
    // come first.
    SetPoints(0, positions[0]);
}

void Test_DrawPointerLine::Step(float seconds) {
    if (!m_growing) return;
    m_elapsed += seconds;
    engine::LineGraphic* graphic = line.Get();
    if (m_elapsed < kStep) {
        // With kStep 0.25, an elapsed time of 0.125 puts points 1 and 2 halfway to the bend. They
        // move together, so the second segment has no length yet.
        const engine::Vec3 p = engine::Vec3::Lerp(positions[0], positions[1], m_elapsed / kStep);
        if (graphic) {
            graphic->SetPosition(1, p);
            graphic->SetPosition(2, p);
        }
        return;
    }
    const float t = std::min(1.0f, (m_elapsed - kStep) / kStep);
    if (graphic) {
        // The first step stops short of the bend, or is skipped by one long frame, so point 1 is
        // set on it exactly. At 0.375 s t is 0.5 and point 2 is halfway from the bend to the
        // origin.
        graphic->SetPosition(1, positions[1]);
        graphic->SetPosition(2, engine::Vec3::Lerp(positions[1], positions[2], t));
    }
    if (t >= 1.0f) m_growing = false;
}

void Test_DrawPointerLine::Update() {
    Step(engine::Time::deltaTime());
}

void Test_DrawPointerLine::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    f.Bind("line", line);
    f.Bind("targetContentRect", targetContentRect);
    f.Bind("marker", marker);
    lineNum = f.String("lineNum");
}

void UIChatObserve::Init() {
    const int id = ObserveManager::HasInstance() ? ObserveManager::Instance().currentobserveID : -1;
    for (const engine::Ref<Test_DrawPointerLine>& ref : lines)
        if (Test_DrawPointerLine* pointer = ref.Get()) {
            // Init fills the positions and stops the growth, so ShowLine has to follow it.
            pointer->Init(id);
            pointer->ShowLine();
        }
    SetTargetsCatch(false);
    for (const engine::Ref<engine::RectTransform>& ref : targets)
        if (engine::RectTransform* target = ref.Get()) target->localScale({0, 0, 0});
    m_clock = 0.0f;
    m_popping = true;
    m_buttonsActive = false;
}

void UIChatObserve::SetTargetsCatch(bool on) {
    for (const engine::Ref<engine::RectTransform>& ref : targets)
        if (engine::RectTransform* target = ref.Get())
            if (engine::Image* image = target->owner().GetComponent<engine::Image>()) image->raycastTarget(on);
}

void UIChatObserve::ActiveButton() {
    m_buttonsActive = true;
    SetTargetsCatch(true);
}

void UIChatObserve::Step(float seconds) {
    if (!m_popping) return;
    m_clock += seconds;
    // The clamp holds the scale at 0 during the delay. At 0.65 s t is 0.15 / 0.3 = 0.5, which
    // gives s = 1 - 0.25 = 0.75.
    const float t = std::clamp((m_clock - kPopDelay) / kPopTime, 0.0f, 1.0f);
    // Out-quad, as a pop-in eases.
    const float s = 1.0f - (1.0f - t) * (1.0f - t);
    for (const engine::Ref<engine::RectTransform>& ref : targets)
        if (engine::RectTransform* target = ref.Get()) target->localScale({s, s, s});
    // At 0.6 s the targets are still growing, at about 0.56 of full size, when they start to catch
    // the pointer. The flag makes this happen once per Init.
    if (!m_buttonsActive && m_clock >= kActiveTime) ActiveButton();
    // Both conditions are needed: stopping at full size alone would leave the targets dead to the
    // pointer if kActiveTime were later than the end of the pop.
    if (t >= 1.0f && m_buttonsActive) m_popping = false;
}

void UIChatObserve::QutiteObserve() {
    if (ChoiseManager::HasInstance()) ChoiseManager::Instance().QutiteObserve();
}

void UIChatObserve::Update() {
    Step(engine::Time::deltaTime());
    if (InputCenter::HasInstance() && InputCenter::Instance().ControllerAction2()) QutiteObserve();
}

void UIChatObserve::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    f.BindList("lines", lines);
    f.BindList("targets", targets);
    f.Bind("quit", quit);
}

void UIChatObserve::OnTemplateReady() {
    if (UIButtonChoose* button = quit.Get()) {
        // The button's action holds a Ref and checks it on use, so it does not rely on the overlay
        // still being there.
        engine::Ref<UIChatObserve> self(this);
        button->action = [self] {
            if (UIChatObserve* overlay = self.Get()) overlay->QutiteObserve();
        };
    }
}

} // namespace game
