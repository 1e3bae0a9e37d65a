#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/ui/UIButtonChoose.h"

namespace engine {
class LineGraphic;
class RectTransform;
} // namespace engine

namespace data {
class ChatObserveID;
}

namespace game {

// The observation badge on the chat screen. While the pointer is over it, a left click reaches only the
// badge, not the chat's advance click.
class UIObservePopupItem : public UIButtonChoose {
public:
    void PointerEnter() override;
    void PointerExit() override;

protected:
    // A badge that vanishes under the pointer clears the flag.
    void OnDisable() override;
};

// One pointer line of the observation screen, from a place on the character to its option.
// - Init(id) takes observation id's positions for its letter (lineNum "A" … "D"): the line starts at
//   Pos<letter>1, bends at Pos<letter>2 and ends at its own origin; the line object and its option
//   (targetContentRect) move to OriPos<letter>. Another letter, or no record, leaves the points at
//   zero and the rectangles where they are. Every point of the line starts at the first one, and so
//   does the marker (the target drawn on the place the option names), when there is one.
// - ShowLine grows it in two linear steps of kStep seconds: points 1 and 2 travel to the bend, then
//   point 2 travels on to the origin. The growth is stepped by Update: no allocation while it runs.
// - A line whose option row is hidden is hidden too.
class Test_DrawPointerLine : public engine::Behaviour {
public:
    static constexpr float kStep = 0.25f;

    engine::Ref<engine::LineGraphic> line;
    std::array<engine::Vec3, 3> positions{};
    std::string lineNum;
    engine::Ref<engine::RectTransform> targetContentRect;
    engine::Ref<engine::RectTransform> marker;

    engine::RectTransform* rect();
    void Init(int id);
    void ShowLine();
    // Advances the growth by `seconds` (Update passes the frame's time).
    void Step(float seconds);
    bool growing() const { return m_growing; }

    void ReadFields(const engine::TemplateFields& fields) override;
    void Update() override;

private:
    void SetPoints(size_t from, engine::Vec3 point);

    engine::Ref<engine::RectTransform> _rect;
    float m_elapsed = 0.0f;
    bool m_growing = false;
};

// The overlay of the observation choice screen: its pointer lines and the targets (the option rows)
// that pop in with it.
// - Init: every line takes the open observation's positions and grows; every target stops catching
//   the pointer, shrinks to 0 and scales back to 1 over kPopTime after kPopDelay; after kActiveTime
//   ActiveButton lets them catch the pointer again.
// - The pad's cancel, or the quit button, leaves the choice without an option (QutiteObserve): the
//   observation stays open and its badge can be clicked again.
class UIChatObserve : public engine::Behaviour {
public:
    static constexpr float kPopDelay = 0.5f;
    static constexpr float kPopTime = 0.3f;
    static constexpr float kActiveTime = 0.6f;

    std::vector<engine::Ref<Test_DrawPointerLine>> lines;
    std::vector<engine::Ref<engine::RectTransform>> targets;
    engine::Ref<UIButtonChoose> quit;

    void Init();
    void ActiveButton();
    void QutiteObserve();
    // Advances the pop-in by `seconds`.
    void Step(float seconds);
    bool buttonsActive() const { return m_buttonsActive; }

    void ReadFields(const engine::TemplateFields& fields) override;
    void OnTemplateReady() override;
    void Update() override;

private:
    void SetTargetsCatch(bool on);

    float m_clock = 0.0f;
    bool m_popping = false;
    bool m_buttonsActive = false;
};

} // namespace game
