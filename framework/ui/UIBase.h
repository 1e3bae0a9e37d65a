#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "framework/input/InputCursor.h"

namespace engine {
class RectTransform;
class SceneObject;
class Template;
class Transform;
} // namespace engine

namespace game {

class UIViewer;
class UIItem;

// The base of every screen: a template instance placed on a viewer. Opening and closing record the
// screen's state into its viewer's record, so module records always know which screens are open.
// Screens are deactivated when closed, never destroyed.
// - The primary pointer (id 0) entering the screen sets the cursor to cursorType in mode Normal.
class UIBase : public engine::Behaviour, public engine::IPointerEnterHandler {
public:
    engine::Ref<engine::RectTransform> dirtyChooseMark;
    engine::Ref<engine::RectTransform> dirtyClickMark;
    engine::Ref<engine::Transform> markRoot; // set in the template; a screen without it has no marks
    engine::Ref<UIItem> clickedItem;
    bool isactive = false;
    std::string uibaseName;
    InputCursorType cursorType = InputCursorType::Normal;

    UIViewer* uiViewer() const;
    void BindUIViewer(UIViewer* viewer);

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    virtual void Init();
    // Instantiates the item template GetItem(name) under target (or the screen), at sibling index
    // `order` (−1 appends), and runs its UIItem's Init. Returns nullptr (logged) when there is no
    // template or it cannot be made.
    virtual engine::SceneObject* AddItem(const std::string& name, engine::Transform* target, int order);
    // The item template "UIPrefabs/Items/" + name, through the resource manager's cache; nullptr when
    // there is none.
    virtual std::shared_ptr<const engine::Template> GetItem(const std::string& name);
    virtual void CloseUIBase();
    virtual void OpenUIBase();

    // "markRoot" (object path) and "cursorType" (0 Normal, 1 Phone, 2 BBS).
    void ReadFields(const engine::TemplateFields& fields) override;

    void DirtyChooseMark(UIItem* target);
    void DirtyClickMark(UIItem* target);
    void ClearChooseMark();
    void ClearClickMark();

private:
    engine::Ref<UIViewer> m_uiViewer;
};

} // namespace game
