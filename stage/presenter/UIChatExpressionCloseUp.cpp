// The stage's close-ups: layered portraits that flash over the stage and dissolve.
#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/MonoCenter.h"
#include "proto/DataRecords.pb.h"
#include "stage/presenter/CloseupBuilder.h"
#include "stage/presenter/UIChatExpression.h"

namespace game {
namespace {

// Seconds a new close-up stands before IE_CallCloseUp hands it to its builder.
constexpr double kHoldSeconds = 1.0;

// The close-up template's name: the SpriteName of the expression in its character's table; none
// (logged) when the character has no table or the table no such expression.
std::optional<std::string> CloseUpName(const ExpressionId& id) {
    std::shared_ptr<data::Characters> character = DataManager<data::Characters>::GetData(id.character);
    if (!character || character->expressiondataname().empty()) return std::nullopt;
    std::shared_ptr<data::CharactersExpression> record =
        CustomDataManager<data::CharactersExpression>::GetData(character->expressiondataname(), id.expression);
    // A sprite name that SafeName refuses counts as no record at all, because the name goes on to
    // InstantiateChatCloseUp to pick the template.
    if (!record || !engine::Paths::SafeName(record->spritename())) {
        engine::Log::Warning("UIChatExpression: no close-up for " + id.ToString());
        return std::nullopt;
    }
    return record->spritename();
}

} // namespace

// Starts the routine on the MonoCenter's owner when there is a center, and on this object's own
// owner otherwise.
void UIChatExpression::RegisterCharacterCloseUp(const std::string& charaID, float, float) {
    MonoCenter* hub = MonoCenter::Instance.Get();
    engine::Routines::Start(hub ? hub->owner() : owner(), IE_CallCloseUp(charaID));
}

// Counts the active children of the root, so a close-up that is switched off but still parented
// there is left out; a missing root counts as 0.
int UIChatExpression::CloseUpCount() const {
    const engine::SceneObject* root = closeUpRoot.Get();
    if (!root) return 0;
    int count = 0;
    for (size_t i = 0; i < root->childCount(); ++i)
        if (root->GetChild(i)->activeSelf()) ++count;
    return count;
}

// Null means nothing was put on the stage: the id does not parse, it has no template name, the
// root is gone or the instantiation failed.
engine::SceneObject* UIChatExpression::AddOneCloseUp(const std::string& charaID) {
    const std::optional<ExpressionId> id = ParseExpressionId(charaID);
    if (!id) {
        engine::Log::Warning("UIChatExpression: close-up needs a character-expression id, got '" + charaID + "'");
        return nullptr;
    }
    const std::optional<std::string> name = CloseUpName(*id);
    engine::SceneObject* root = closeUpRoot.Get();
    if (!name || !root) return nullptr;
    engine::SceneObject* closeUp = ResourceManager::Instance().InstantiateChatCloseUp(*name, root);
    if (!closeUp) return nullptr;
    // Overrides whatever placement the instance came with, so that it sits exactly on the root.
    closeUp->transform().localPosition({0, 0, 0});
    closeUp->transform().localRotation({});
    closeUp->transform().localScale({1, 1, 1});
    return closeUp;
}

// Takes the id by value: the routine outlives its caller's string and needs the text again after
// the wait.
engine::Routine UIChatExpression::IE_CallCloseUp(std::string charaID) {
    engine::SceneObject* spawned = AddOneCloseUp(charaID);
    if (!spawned) co_return;
    // The object may be destroyed during the wait, so it is held by Ref and looked up again
    // afterwards.
    const engine::Ref<engine::SceneObject> closeUp(spawned);
    co_await engine::WaitSeconds(kHoldSeconds);
    engine::SceneObject* shown = closeUp.Get();
    // The builder is looked for on the first child, not on the close-up object itself.
    engine::SceneObject* first = shown ? shown->GetChild(0) : nullptr;
    CloseupBuilder* builder = first ? first->GetComponent<CloseupBuilder>() : nullptr;
    if (!builder) {
        engine::Log::Warning("UIChatExpression: close-up of " + charaID + " has no CloseupBuilder; put away");
        // Without a builder nothing later in this routine would end the close-up, so it is removed
        // here.
        if (shown) ResourceManager::Instance().RemoveChatCloseUp(shown);
        co_return;
    }
    builder->InitCloseUp();
    builder->ShowOffCloseup();
}

} // namespace game
