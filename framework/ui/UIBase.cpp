/*
 * Opens and closes a screen, fills it with items made from templates and moves two marks between
 * those items. Opening and closing write the screen's state into the viewer's current record under
 * uibaseName, and the viewer's own object stays active as long as one recorded screen is open.
 * Init has to run before the marks can be used: it finds them under markRoot, where the Clear
 * methods also return them. A screen without a viewer or without marks skips those steps.
 */
#include "framework/ui/UIBase.h"

#include "engine/assets/Template.h"
#include "engine/assets/TemplateFields.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "framework/data/ResourceManager.h"
#include "framework/ui/UIItem.h"
#include "framework/ui/UIViewer.h"

namespace game {

UIViewer* UIBase::uiViewer() const {
    return m_uiViewer.Get();
}

void UIBase::BindUIViewer(UIViewer* viewer) {
    m_uiViewer = engine::Ref<UIViewer>(viewer);
}

void UIBase::OpenUIBase() {
    owner().SetActive(true);
    isactive = true;
    UIViewer* viewer = uiViewer();
    if (!viewer) return;
    // uibaseName is the key of the record, so it must be set before opening and differ between
    // screens of one viewer, or one would overwrite the other's state.
    viewer->currentUIViewerData->uibases.SetValue(uibaseName, true);
    viewer->owner().SetActive(true);
}

void UIBase::CloseUIBase() {
    owner().SetActive(false);
    isactive = false;
    UIViewer* viewer = uiViewer();
    if (!viewer) return;
    viewer->currentUIViewerData->uibases.SetValue(uibaseName, false);
    // With A open and B closed in the record, closing A leaves no open entry and hides the viewer;
    // had B been open, the viewer would stay.
    bool anyOpen = false;
    for (const auto& [path, open] : viewer->currentUIViewerData->uibases)
        anyOpen |= open;
    viewer->owner().SetActive(anyOpen);
}

void UIBase::Init() {
    engine::Transform* root = markRoot.Get();
    if (!root) return;
    // Looked up once only: on a later Init a mark may be sitting under an item, where a search
    // from markRoot could miss it.
    if (!dirtyChooseMark) {
        if (engine::SceneObject* mark = root->owner().FindChild("ChooseMark"))
            dirtyChooseMark = engine::Ref<engine::RectTransform>(mark->rectTransform());
        if (engine::SceneObject* mark = root->owner().FindChild("ClickMark"))
            dirtyClickMark = engine::Ref<engine::RectTransform>(mark->rectTransform());
    }
    ClearChooseMark();
    ClearClickMark();
}

void UIBase::OnPointerEnter(engine::PointerEventData& eventData) {
    if (eventData.pointerId != 0) return;
    if (InputCursor* cursor = InputCursor::Instance.Get()) cursor->SetCursor(cursorType, InputCursorMode::Normal);
}

std::shared_ptr<const engine::Template> UIBase::GetItem(const std::string& name) {
    return ResourceManager::Instance().Load("UIPrefabs/Items/" + name);
}

engine::SceneObject* UIBase::AddItem(const std::string& name, engine::Transform* target, int order) {
    std::shared_ptr<const engine::Template> tmpl = GetItem(name);
    if (!tmpl) {
        engine::Log::Error("gameObj is Null 'UIPrefabs/Items/" + name + "': no template at that path");
        return nullptr;
    }
    engine::SceneObject* parent = target ? &target->owner() : &owner();
    std::string error;
    engine::SceneObject* obj = engine::Templates::Instantiate(tmpl, parent, &error);
    if (!obj) {
        engine::Log::Error("gameObj is Null " + error);
        return nullptr;
    }
    // −1 leaves the item at the place Instantiate gave it.
    if (order != -1) obj->SetSiblingIndex(order);
    if (UIItem* item = obj->GetComponent<UIItem>()) item->Init();
    // Position and scale are reset after Init, so values from the template or from the item's Init
    // do not survive.
    obj->transform().localPosition({0, 0, 0});
    obj->transform().localScale({1, 1, 1});
    return obj;
}

void UIBase::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    f.Bind("markRoot", markRoot);
    const int cursor = f.Int("cursorType", 0);
    // Numbers outside 0 to 2 leave cursorType as it was, which is Normal on a fresh screen.
    if (cursor >= 0 && cursor <= static_cast<int>(InputCursorType::BBS))
        cursorType = static_cast<InputCursorType>(cursor);
    else
        f.Warn("cursorType " + std::to_string(cursor) + " is not a cursor family; Normal used");
}

void UIBase::ClearChooseMark() {
    engine::RectTransform* mark = dirtyChooseMark.Get();
    engine::Transform* root = markRoot.Get();
    if (!mark || !root) return;
    mark->owner().SetActive(false);
    mark->owner().SetParent(&root->owner(), false);
}

void UIBase::ClearClickMark() {
    // Forgotten before the checks below, so a screen without marks also drops its clicked item.
    clickedItem.Reset();
    engine::RectTransform* mark = dirtyClickMark.Get();
    engine::Transform* root = markRoot.Get();
    if (!mark || !root) return;
    mark->owner().SetActive(false);
    mark->owner().SetParent(&root->owner(), false);
}

void UIBase::DirtyChooseMark(UIItem* target) {
    engine::RectTransform* mark = dirtyChooseMark.Get();
    // The item holding the click mark never takes the choose mark as well; the choose mark then
    // stays wherever it was.
    if (!target || !mark || target == clickedItem.Get()) return;
    mark->owner().SetActive(true);
    mark->owner().SetParent(&target->owner(), false);
    // Only the choose mark takes the item's size; the click mark keeps its own.
    if (engine::RectTransform* rt = target->rect()) mark->sizeDelta(rt->sizeDelta());
    mark->localPosition({0, 0, 0});
}

void UIBase::DirtyClickMark(UIItem* target) {
    engine::RectTransform* mark = dirtyClickMark.Get();
    // Stored before the checks, so the clicked item is tracked even without a click mark, and a
    // null target clears it while the mark stays put.
    clickedItem = engine::Ref<UIItem>(target);
    if (!target || !mark) return;
    mark->owner().SetActive(true);
    mark->owner().SetParent(&target->owner(), false);
    mark->localPosition({0, 0, 0});
}

} // namespace game
