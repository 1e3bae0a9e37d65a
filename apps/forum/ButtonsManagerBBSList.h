#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/input/ButtonsManager.h"

namespace engine {
class CanvasGroup;
class ControllerDevice;
class RectTransform;
class SceneObject;
} // namespace engine

namespace game {

class UIBBSItem;
class UIBBSList;

// A controller hint: shown and faded to alpha 1 in kHintFade when a pad is attached (the variant for
// its style), faded out and then hidden when it goes. `shown` false hides it at once when `instant`.
inline constexpr float kHintFade = 0.5f;
void ShowControllerHint(engine::CanvasGroup* hint, bool shown, bool instant);
void PickHintVariant(engine::SceneObject* ds4, engine::SceneObject* xbox, bool playStation);

// Pad navigation of the forum's thread rows.
// - LoadList rebuilds the ring from the rows under the list's row parent, in order (each list load).
// - While the stick is held the system cursor hides, a virtual pointer sits on the focused row's new
//   mark, and the list scrolls to 1 − (the row's place ÷ the number of rows) in 0.1 s.
// - Moving the mouse brings the cursor back and hides the virtual pointer; confirm (opens the focused
//   thread) and cancel answer only while the cursor is hidden.
// - Focus: taken from an owner that is no longer shown. Inert while a chat runs.
class ButtonsManagerBBSList : public ButtonsManager {
public:
    static constexpr float kScrollFollow = 0.1f;

    std::vector<engine::Ref<UIBBSItem>> buttons;
    engine::Vec2 oriMousePos;
    engine::Ref<UIBBSList> list;

    void LoadList(engine::RectTransform* listRoot);
    void OnAttached(const engine::ControllerDevice& device);
    void OnDetached(const engine::ControllerDevice& device);

    void SetUp() override;
    void Step() override;
    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FollowFocus(UIBBSList& screen);
    void Buttons(const engine::ControllerDevice& device);

    engine::Event<const engine::ControllerDevice&>::Token m_attached = 0;
    engine::Event<const engine::ControllerDevice&>::Token m_detached = 0;
};

} // namespace game
