#pragma once
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "framework/modules/MonoCenter.h"
#include "game/GameScenes.h"
#include "stage/camera/CameraManager.h"
#include "stage/dialog/DialogManager.h"
#include "stage/presenter/ChatBackGroundModule.h"
#include "stage/presenter/StageTestSupport.h"
#include "stage/scenes/BackGroundEvent.h"

namespace game::testing {

// The stage on the game scene's camera rig, with a scene script of type T put on the current
// background, its hooks listed as events 0, 1, 2 … in the order given.
class SceneScriptFixture : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        MonoCenter::CreatMonoCenter();
        DialogManager::Instance().Init(ModuleType::Dialog);
        BuildCameraRig();
        CameraManager::Instance().Init(ModuleType::NULL_);
        Stage().ChatBGChange(14);
        StepFrames(1);
    }
    template <typename T> T& Attach(const std::vector<std::string>& hooks) {
        ChatBackGroundModule* module = Stage().bg1Module.Get();
        T& script = module->owner().AddComponent<T>();
        for (const std::string& hook : hooks)
            script.eventListener.push_back({hook, 0, -1});
        module->backGroundEvent = engine::Ref<BackGroundEvent>(&script);
        m_hooks = hooks;
        return script;
    }
    // Triggers the event listing `hook` and lets the frame in which it runs pass.
    void Trigger(const std::string& hook) {
        for (size_t i = 0; i < m_hooks.size(); ++i)
            if (m_hooks[i] == hook) {
                Stage().ChatBGEventListener(static_cast<int>(i));
                StepFrames(1);
                return;
            }
        ADD_FAILURE() << "no event lists " << hook;
    }
    // A child of the background that a script refers to.
    engine::SceneObject& Child(const std::string& name, bool active = true) {
        engine::SceneObject& child = engine::SceneObject::Create(name, &Stage().bg1Module.Get()->owner());
        child.SetActive(active);
        return child;
    }
    static engine::Transform& Rig() { return *CameraManager::Instance().cameraRoot(); }
    static float MaskAlpha() {
        engine::SceneObject* mask = Stage().FilterObject(1, "Mask");
        engine::Image* image = mask ? mask->GetComponent<engine::Image>() : nullptr;
        return image && mask->activeInHierarchy() ? image->color().a : 0.0f;
    }

private:
    std::vector<std::string> m_hooks;
};

} // namespace game::testing
