/*
 * Reveals the rows of a message list in order. ShowMessage starts IE_AddItems on the hub; it calls
 * AddItem for each row and waits that row's entry in `cds` before the next. AddItem switches the
 * row on, slides it forward from its depth and scrolls the content by the amount ScrollFor gives.
 */
#include "stage/scenes/BGEventTriggerCH6SP.h"

#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

namespace game {

namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr float kDepth = -75.0f;

// Takes the zero-based index in `items`, so 13 is the fourteenth row.
float ScrollFor(int num) {
    if (num == 14) return 760.0f;
    if (num == 13) return 520.0f;
    return 122.0f;
}

} // namespace

BGEventTriggerCH6SP::BGEventTriggerCH6SP() {
    RegisterMethod("ShowMessage", [this] { StartOnHub(IE_AddItems()); });
    RegisterMethod("Null", [] {});
}

void BGEventTriggerCH6SP::ReadFields(const engine::TemplateFields& f) {
    BackGroundEvent::ReadFields(f);
    f.BindList("items", items);
    f.Bind("content", content);
    cds = f.FloatList("cds");
}

void BGEventTriggerCH6SP::AddItem(int num) {
    engine::RectTransform* row =
        num >= 0 && static_cast<size_t>(num) < items.size() ? items[static_cast<size_t>(num)].Get() : nullptr;
    if (!row) {
        engine::Log::Warning("BGEventTriggerCH6SP: " + owner().Path() + " has no row " + std::to_string(num));
        return;
    }
    row->owner().SetActive(true);
    const engine::Vec3 at = row->anchoredPosition3D();
    // Moves the row back in depth only; x and y stay as laid out, and the tween brings z from -75
    // to 0.
    row->anchoredPosition3D({at.x, at.y, kDepth});
    engine::Tweens::AnchorPos3D(*row, {at.x, at.y, 0}, kSlideSeconds).SetEase(engine::Ease::InOutQuad);
    // The goal is counted from where the list stands now. Steps add up to full row heights when
    // the previous 0.2 s scroll has ended: 0, 122, 244.
    if (engine::RectTransform* list = content.Get())
        engine::Tweens::AnchorPosY(*list, list->anchoredPosition().y + ScrollFor(num), kSlideSeconds);
}

engine::Routine BGEventTriggerCH6SP::IE_AddItems() {
    // The routine runs on the hub: the list may be gone before it ends.
    const engine::Ref<BGEventTriggerCH6SP> self(this);
    const size_t rows = items.size();
    for (size_t i = 0; i < rows; ++i) {
        // Looked up again on each pass, since the list may have been destroyed during the wait.
        BGEventTriggerCH6SP* list = self.Get();
        if (!list) co_return;
        list->AddItem(static_cast<int>(i));
        const float wait = i < list->cds.size() ? list->cds[i] : 0.0f;
        // Without a pause the next row is revealed in the same frame.
        if (wait > 0) co_await engine::WaitSeconds(wait);
    }
}

} // namespace game
