#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
} // namespace engine

namespace game {

class UIViewer;
class UIItem;

enum class InputCursorType { Normal = 0, Phone = 1, BBS = 2 };

// The base of every screen: a template instance placed on a viewer. Opening and closing record the
// screen's state into its viewer's record, so module records always know which screens are open.
// Screens are deactivated when closed, never destroyed.
class UIBase : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> dirtyChooseMark;
    engine::Ref<engine::RectTransform> dirtyClickMark;
    engine::Ref<engine::Transform> markRoot; // set in the template; a screen without it has no marks
    engine::Ref<UIItem> clickedItem;
    bool isactive = false;
    std::string uibaseName;
    InputCursorType cursorType = InputCursorType::Normal;

    UIViewer* uiViewer() const { return m_uiViewer.Get(); }
    void BindUIViewer(UIViewer* viewer) { m_uiViewer = engine::Ref<UIViewer>(viewer); }

    virtual void OnPointerEnterScreen(int pointerId);
    virtual void Init();
    // Instantiates item template "UIPrefabs/Items/" + name under target (or the screen), at sibling
    // index `order` (−1 appends). Returns nullptr (logged) when the template cannot be made.
    virtual engine::SceneObject* AddItem(const std::string& name, engine::Transform* target, int order);
    virtual void CloseUIBase();
    virtual void OpenUIBase();

    void DirtyChooseMark(UIItem* target);
    void DirtyClickMark(UIItem* target);
    void ClearChooseMark();
    void ClearClickMark();

private:
    engine::Ref<UIViewer> m_uiViewer;
};

} // namespace game
