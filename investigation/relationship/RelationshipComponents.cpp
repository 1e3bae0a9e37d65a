/*
 * Binds the names used in template data to the C++ component classes of the relationship map, so
 * that instantiating a template can create them. It has to run before RelationshipManager::Init,
 * which instantiates the board and looks for a UIRelationship on its first child.
 */
#include "investigation/relationship/RelationshipComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "investigation/relationship/ButtonsManagerRelationship.h"
#include "investigation/relationship/UIRelationship.h"
#include "investigation/relationship/UIRelationshipCharItem.h"
#include "investigation/relationship/UIRelationshipCharacterInform.h"
#include "investigation/relationship/UIRelationshipCharacterIntroduce.h"
#include "investigation/relationship/UIRelationshipEventItem.h"
#include "investigation/relationship/UIRelationshipPopup.h"

namespace game {

void RegisterRelationshipComponents() {
    // The strings are the keys the data uses: renaming a class does not change them, and changing
    // a string without the templates breaks the lookup.
    engine::ComponentRegistry::Register<UIRelationship>("UIRelationship");
    engine::ComponentRegistry::Register<UIRelationshipCharItem>("UIRelationshipCharItem");
    engine::ComponentRegistry::Register<UIRelationshipEventItem>("UIRelationshipEventItem");
    engine::ComponentRegistry::Register<UIRelationshipCharacterInform>("UIRelationshipCharacterInform");
    engine::ComponentRegistry::Register<UIRelationshipCharacterIntroduce>("UIRelationshipCharacterIntroduce");
    engine::ComponentRegistry::Register<UIRelationshipPopup>("UIRelationshipPopup");
    engine::ComponentRegistry::Register<UIRelationshipPopupItem>("UIRelationshipPopupItem");
    // The pad controller belongs on the board's own object, where the benchmarks fetch it with
    // GetComponent.
    engine::ComponentRegistry::Register<ButtonsManagerRelationship>("ButtonsManagerRelationship");
}

} // namespace game
