#pragma once
#include <string>

#include "engine/core/Object.h"
#include "framework/ui/UIButtonChoose.h"

namespace engine {
class BoxCollider;
}

namespace game {

// An event picture on the relationship map. At the close view a click pushes it back and plays the
// event's chat (a RelationshipMember chat, which pauses the map until it ends).
// - An event without a RelationshipCGEvents row, or whose ContentName is not a safe table name, logs
//   and does nothing; the camera is given back.
class UIRelationshipEventItem : public UIButtonChoose {
public:
    int eventID = 0;
    std::string eventDataName;
    int startNum = 0;
    engine::Ref<engine::BoxCollider> collider;

    void PointerEnter() override;
    void PointerExit() override;
    void PointerClick() override;

    void ReadFields(const engine::TemplateFields& fields) override;
    void OnEnable() override;

private:
    bool m_started = false;
};

} // namespace game
