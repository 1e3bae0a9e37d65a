/*
 * Lets an event picture react to the pointer only while the map's camLevel is 2, and turns a click
 * into a chat. The click path runs from eventID through its data row to ChatManager, and the row
 * is tested before anything is changed. The map's camAnimState works as a shared lock: a click
 * needs it true and sets it to false.
 */
#include "investigation/relationship/UIRelationshipEventItem.h"

#include "engine/assets/Paths.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "framework/data/DataManager.h"
#include "investigation/relationship/RelationshipManager.h"
#include "investigation/relationship/UIRelationship.h"
#include "stage/chat/ChatManager.h"
#include "story/script/CallManager.h"

namespace game {

namespace {
// Callers treat nullptr, whether the manager or its map is absent, as a map that does not react.
UIRelationship* Board() {
    if (!RelationshipManager::HasInstance()) return nullptr;
    return RelationshipManager::Instance().uiRelationship.Get();
}
} // namespace

void UIRelationshipEventItem::ReadFields(const engine::TemplateFields& f) {
    UIButtonChoose::ReadFields(f);
    eventID = f.Int("eventID", 0);
    f.Bind("collider", collider);
}

void UIRelationshipEventItem::OnEnable() {
    UIButtonChoose::OnEnable();
    // The collider is sized on the first enable; later enables run only the base part.
    if (m_started) return;
    m_started = true;
    if (engine::BoxCollider* box = collider.Get()) {
        const engine::Vec2 size = rect() ? rect()->rect().size() : engine::Vec2{};
        // The box covers 85% of the picture each way: a 200 by 100 picture gets 170 by 85, 30
        // deep. Without a rect, width and height are 0.
        box->size({0.85f * size.x, 0.85f * size.y, 30.0f});
        box->enabled(true);
    }
}

void UIRelationshipEventItem::PointerEnter() {
    UIRelationship* map = Board();
    if (!map || map->camLevel != 2) return;
    UIButtonChoose::PointerEnter();
    map->lastHoverTarget = engine::Ref<UIButtonChoose>(this);
}

void UIRelationshipEventItem::PointerExit() {
    UIRelationship* map = Board();
    if (!map || map->camLevel != 2) return;
    UIButtonChoose::PointerExit();
}

void UIRelationshipEventItem::PointerClick() {
    UIRelationship* map = Board();
    if (!map || map->camLevel != 2 || !map->camAnimState) return;
    std::shared_ptr<data::RelationshipCGEvents> row = DataManager<data::RelationshipCGEvents>::GetData(eventID);
    if (!row || !engine::Paths::SafeName(row->contentname())) {
        engine::Log::Error(
            "UIRelationshipEventItem: event " + std::to_string(eventID) +
            (row ? " names an unsafe chat table '" + row->contentname() + "'" : " has no RelationshipCGEvents row") +
            "; the event does nothing");
        return;
    }
    // Taken only after the row has passed, so a failed event leaves the flag true and the map
    // still accepts clicks.
    map->camAnimState = false;
    UIButtonChoose::PointerClick();
    CallManager::Instance().StopBGM();
    eventDataName = row->contentname();
    startNum = row->startnum();
    // A tween still running on the picture would compete with the push to z 7.
    engine::Tweens::Kill(transform());
    engine::Tweens::LocalMoveZ(transform(), 7.0f, 0.5f);
    ChatManager::Instance().StartChat(ChatType::RelationshipMember, eventDataName, startNum, {}, false);
}

} // namespace game
