/*
 * Runs a module's state machine, collects its viewers and writes a saved record back onto them.
 * Registration puts a new viewer in three places: the list that ShutDown and HideModule walk, the
 * name map that RefeshModuleState searches, and the live record that the game manager's table
 * shares. Init clears the list and the map, so it must run before viewers are registered. Viewers
 * are held through Refs that can go empty, which is why the walks test them.
 */
#include "framework/modules/ModuleManagerBase.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/modules/GameManager.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewer.h"
#include "frontend/settings/GameSettingManager.h"

namespace game {

ModuleData& ModuleBase::EnsureModuleData() {
    if (!moduleData) moduleData = std::make_shared<ModuleData>();
    return *moduleData;
}

ModuleState ModuleBase::moduleState() {
    return EnsureModuleData().moduleState;
}
void ModuleBase::moduleState(ModuleState state) {
    EnsureModuleData().moduleState = state;
}

void ModuleBase::Init(ModuleType moduleType) {
    // Setting the state first also creates the record if there is none, so the pointer stored in
    // the game manager's table below is never null.
    moduleState(ModuleState::Shutdown);
    overViewers.clear();
    overViewers.push_back(uiviewerBase); // empty for a fresh manager; every walk skips empty entries
    type = moduleType;
    if (type != ModuleType::NULL_) GameManager::Instance().moduleDatas.SetValue(type, moduleData);
    uiviewers.Clear();
}

UIViewer* ModuleBase::RegisterUIViewer(int layer, const std::string& name, int mode, bool canSelect) {
    UIViewer* viewer = UIManager::Instance().CreatViewer(layer, name, mode, canSelect);
    if (!viewer) return nullptr;
    bool known = false;
    // Viewers are compared by address, not by name: CreatViewer can hand back the one already on
    // that layer. A second registration by the same module under another name then adds no second
    // entry to its list, map or record.
    for (const Ref<UIViewer>& v : overViewers)
        known |= v.Get() == viewer;
    if (!known) {
        overViewers.emplace_back(viewer);
        EnsureModuleData().uiviewerDatas.SetValue(name, viewer->currentUIViewerData);
        uiviewers.SetValue(name, Ref<UIViewer>(viewer));
    }
    GameSettingManager::Instance().allViewers.TryAdd(name, Ref<UIViewer>(viewer));
    return viewer;
}

void ModuleBase::OpenModule() {
    moduleState(ModuleState::Start);
    if (auto action = openAction) action(); // a copy: the action may clear itself
}

void ModuleBase::CloseModule() {
    moduleState(ModuleState::Shutdown);
    if (auto action = closeAction) action();
}

void ModuleBase::PauseModule() {
    moduleState(ModuleState::Pause);
    if (auto action = pauseAction) action();
}

void ModuleBase::SetModuleState(ModuleState state) {
    moduleState(state);
}

void ModuleBase::ShutDown() {
    for (const Ref<UIViewer>& ref : overViewers)
        if (UIViewer* viewer = ref.Get()) viewer->owner().Destroy();
}

void ModuleBase::HideModule(bool isHide) {
    for (const Ref<UIViewer>& ref : overViewers)
        if (UIViewer* viewer = ref.Get()) viewer->owner().SetActive(!isHide);
}

void ModuleBase::RefeshModuleState(const ModuleData& target) {
    switch (target.moduleState) {
    case ModuleState::Pause:
        OpenModule();
        PauseModule();
        break;
    case ModuleState::Start:
        OpenModule();
        break;
    default:
        break; // NULL or Shutdown: the module stays as its Init left it
    }
    // Screens come after the state because an OpenModule override may open some of its own; the
    // saved flags then have the last word.
    for (const auto& [name, record] : target.uiviewerDatas) {
        if (!record) continue;
        const Ref<UIViewer>* ref = uiviewers.Find(name);
        // Null covers both an unknown name and a viewer that has since been destroyed.
        UIViewer* viewer = ref ? ref->Get() : nullptr;
        if (!viewer) {
            engine::Log::Warning(std::string("ModuleManagerBase: ") + ToString(type) + " has no viewer '" + name +
                                 "'; its saved state is skipped");
            continue;
        }
        viewer->SetLayerOrder(record->currentLayer);
        for (const auto& [path, open] : record->uibases) {
            UIBase* screen = viewer->GetUIBase(path);
            if (!screen) {
                engine::Log::Warning("ModuleManagerBase: viewer '" + name + "' has no screen '" + path +
                                     "'; its saved state is skipped");
                continue;
            }
            if (open)
                screen->OpenUIBase();
            else
                screen->CloseUIBase();
        }
    }
}

} // namespace game
