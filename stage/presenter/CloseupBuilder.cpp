/*
 * Gives a close-up its own dissolve material, then fades it out in a routine that ends by handing
 * the close-up back to ResourceManager. InitCloseUp has to run before ShowOffCloseup for the
 * dissolve to be visible; without a material the countdown still runs and the close-up is still
 * returned.
 */
#include "stage/presenter/CloseupBuilder.h"

#include "engine/app/Time.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/MonoCenter.h"

namespace game {

void CloseupBuilder::ReadFields(const engine::TemplateFields& f) {
    engine::Behaviour::ReadFields(f);
    f.BindList("spRs", spRs);
    oriMat = engine::ReadMaterial(f, "oriMat", nullptr);
}

void CloseupBuilder::InitCloseUp() {
    if (!oriMat) {
        engine::Log::Warning("CloseupBuilder: " + owner().Path() + " has no dissolve material");
        return;
    }
    m_mat = oriMat->Clone();
    m_mat->SetFloat("_Dissloveamount", 1.0f);
    for (const engine::Ref<engine::Image>& ref : spRs)
        if (engine::Image* image = ref.Get()) image->material(m_mat);
}

void CloseupBuilder::ShowOffCloseup() {
    MonoCenter* hub = MonoCenter::Instance.Get();
    // The hub hosts the routine when there is one, so it does not depend on the close-up's own
    // object.
    engine::SceneObject& host = hub ? hub->owner() : owner();
    engine::Routines::Start(host, Disslove(engine::Ref<CloseupBuilder>(this)));
}

engine::Routine CloseupBuilder::Disslove(engine::Ref<CloseupBuilder> self) {
    float a = 1.0f;
    do {
        a -= engine::Time::deltaTime();
        // Looked up again after every wait, as the close-up can be destroyed in between; the
        // routine then just ends.
        CloseupBuilder* builder = self.Get();
        if (!builder) co_return;
        if (builder->m_mat) builder->m_mat->SetFloat("_Dissloveamount", a);
        co_await engine::WaitFrames(1);
    } while (a >= 0);
    co_await engine::WaitFrames(1);
    CloseupBuilder* builder = self.Get();
    if (!builder) co_return;
    // The pooled object is the parent, since this component sits on its first child.
    if (engine::SceneObject* closeUp = builder->owner().parent())
        ResourceManager::Instance().RemoveChatCloseUp(closeUp);
}

} // namespace game
