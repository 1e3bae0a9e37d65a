/*
 * Keeps one background pool per chapter in a list, with chapter ids counted from 1. ReadFields
 * turns template fields into settings and Awake builds the pools from them, so the fields have to
 * be read before Awake. ActivePool switches a pool's object on; DeactivePool destroys pools and
 * has a routine release their pictures later. Destroyed pools stay in the list, so the ids of the
 * others do not shift.
 */
#include "framework/data/PoolManager.h"

#include "engine/assets/Pool.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "stage/scenes/AutoFillPool.h"

namespace game {

void PoolManager::Awake() {
    if (m_settings.empty()) m_settings.resize(kDefaultChapters);
    for (const PoolSetting& setting : m_settings) {
        std::shared_ptr<engine::Pool> pool = AddPool();
        for (const SetSetting& set : setting.sets) {
            std::shared_ptr<const engine::Template> tmpl = engine::Resources::LoadTemplate(set.templatePath);
            if (!tmpl) continue; // Resources logs the miss
            (void)pool->AddSet(tmpl, set.preload);
        }
        engine::SceneObject* root = pool->root();
        if (!setting.autoFill || !root) continue;
        // The pool's object is inactive until its chapter begins: the fill waits for that.
        AutoFillPool& fill = root->AddComponent<AutoFillPool>();
        fill.targetPool = pool;
        fill.minID = setting.minID;
        fill.maxID = setting.maxID;
    }
}

std::shared_ptr<engine::Pool> PoolManager::AddPool() {
    // The size is read before the push, so the number in the name equals the chapter id: the first
    // pool is BackGroundPool1.
    auto pool = std::make_shared<engine::Pool>("BackGroundPool" + std::to_string(pools.size() + 1), &owner());
    if (engine::SceneObject* root = pool->root()) root->SetActive(false);
    pools.push_back(pool);
    return pool;
}

std::shared_ptr<engine::Pool> PoolManager::ActivePool(int id) {
    if (id < 1 || id > static_cast<int>(pools.size())) {
        engine::Log::Warning("PoolManager: no background pool for chapter " + std::to_string(id) + " (there are " +
                             std::to_string(pools.size()) + ")");
        return nullptr;
    }
    const std::shared_ptr<engine::Pool>& pool = pools[id - 1];
    if (engine::SceneObject* root = pool->root())
        root->SetActive(true);
    else
        engine::Log::Warning("PoolManager: the background pool of chapter " + std::to_string(id) + " is gone");
    return pool;
}

void PoolManager::DeactivePool(int id) {
    // An id past the end takes in the whole list, and an id of 0 or less leaves the loop without a
    // turn.
    const int last = std::min(id, static_cast<int>(pools.size()));
    bool destroyed = false;
    for (int i = 0; i < last; ++i)
        if (!pools[i]->destroyed()) {
            pools[i]->DestroyPool();
            destroyed = true;
        }
    // One routine serves all pools destroyed in this call, and none starts when they were already
    // gone.
    if (destroyed) engine::Routines::Start(owner(), IE_ReleasePictures());
}

engine::Routine PoolManager::IE_ReleasePictures() {
    // The copies are destroyed at the end of this frame; their pictures are free to go after it.
    co_await engine::WaitFrames(1);
    engine::Resources::ReleaseUnusedPictures();
}

void PoolManager::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    // Cleared first, so reading again replaces the settings instead of adding chapters.
    m_settings.clear();
    for (const engine::TemplateFields& pool : f.FieldsList("pools")) {
        // An empty entry still gets a setting, which keeps later chapters at their positions.
        PoolSetting& setting = m_settings.emplace_back();
        for (const engine::TemplateFields& set : pool.FieldsList("sets"))
            setting.sets.push_back({set.String("template"), set.Int("preload", 0)});
        if (!pool.Has("autoFill")) continue;
        const engine::TemplateFields fill = pool.Fields("autoFill");
        setting.autoFill = true;
        setting.minID = fill.Int("minID", 0);
        // Without maxID the range ends at -1, below the default minID of 0.
        setting.maxID = fill.Int("maxID", -1);
    }
}

} // namespace game
