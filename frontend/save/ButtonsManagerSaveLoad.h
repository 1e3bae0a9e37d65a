#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/input/ButtonsManager.h"
#include "frontend/save/UISaveLoad.h"

namespace engine {
class ControllerDevice;
}

namespace game {

class UIButtonChoose;
class UISaveLoadItem;

// Pad navigation of the save/load panel.
// - Slot mode: the five cards of a page as a graph, 0 and 1 on top, 2 in the middle, 3 and 4 below;
//   left, right and the diagonals are followed only with isAllDirection. Chapter mode: the chapter
//   entries as a ring, and focusing one chooses it.
// - InitButtonItems(type) builds the graph only when type differs from the one it holds; the starting
//   `type` is Null, so the first opening in any mode builds it.
// - Confirm clicks the focused card (in delete mode its cross, when shown) or starts the focused
//   chapter; cancel runs cancleEvent unless autoClose. Menu toggles delete mode (back to the mode it
//   came from); Action3 walks the tabs by a table of instance, all-clear save and mode; the bumpers
//   page ±1, clamped to 1 … 9, except in chapter mode.
// - No input is read while the page content (`root`) slides, nor while the confirm dialog is open.
// - Pad hints fade in when a pad is attached (the PS4 variant for a PS4 style pad), out when detached.
class ButtonsManagerSaveLoad : public ButtonsManager {
public:
    static constexpr float kHintFade = 0.5f;

    std::vector<engine::Ref<UISaveLoadItem>> uiSaveLoadItems;
    SaveLoadType type = SaveLoadType::Null;
    engine::Ref<UISaveLoad> saveLoad; // the panel it drives

    void InitButtonItems(SaveLoadType mode);
    void InitButtonItems(const std::vector<engine::Ref<UIButtonChoose>>& buttons);
    void ClearSelect();
    void SetUp() override;
    void Select(ButtonItem& btn) override;
    void Step() override;
    bool ControllerMenu() const;

    void OnAttached(const engine::ControllerDevice& device);
    void OnDetached(const engine::ControllerDevice& device);

    // The tab Action3 clicks: the tab's index, or -1 for none.
    static int Action3Tab(bool inLobby, bool allClear, SaveLoadType mode);

    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ButtonItem* Wrap(engine::Behaviour& control);
    void ShowHintsFor(const engine::ControllerDevice& device);
    void ReadButtons(const engine::ControllerDevice& device);
    void ClickTab(int index);

    engine::Event<const engine::ControllerDevice&>::Token m_attachToken = 0;
    engine::Event<const engine::ControllerDevice&>::Token m_detachToken = 0;
};

} // namespace game
