/*
 * Creates canvases on demand and keeps one per layer id, so that callers asking for the same id
 * get the same viewer.
 */
#include "framework/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/data/ResourceManager.h"
#include "framework/ui/UIViewer.h"

namespace game {

UIViewer* UIManager::CreatViewer(int id, const std::string& name, int rendermode, bool canSelect) {
    // An entry whose viewer is gone doesn't count: a new viewer is made and replaces it below.
    if (const engine::Ref<UIViewer>* existing = uiviewers.Find(id))
        if (UIViewer* viewer = existing->Get()) return viewer;
    engine::SceneObject* obj = ResourceManager::Instance().InstantiateSceneObject("UIPrefabs/UIViewer", nullptr);
    if (!obj) return nullptr;
    UIViewer* viewer = obj->GetComponent<UIViewer>();
    if (!viewer) {
        engine::Log::Error("UIManager: the template UIPrefabs/UIViewer has no UIViewer component");
        // Without this the useless object would stay in the scene.
        obj->Destroy();
        return nullptr;
    }
    obj->transform().localPosition({0, 0, 0});
    // The id doubles as the canvas sorting order.
    viewer->Init(id, rendermode, canSelect);
    obj->name("UIVIEWER LAYER:" + name);
    uiviewers.SetValue(id, engine::Ref<UIViewer>(viewer));
    return viewer;
}

UIViewer* UIManager::GetViewer(int id) const {
    const engine::Ref<UIViewer>* ref = uiviewers.Find(id);
    return ref ? ref->Get() : nullptr;
}

} // namespace game
