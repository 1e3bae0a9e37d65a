#pragma once
#include "engine/core/Object.h"
#include "framework/modules/ModuleManagerBase.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIPopupItem.h"

namespace engine {
class SceneObject;
}

namespace game {

// A badge: a small screen holding one badge button. Clicking the button opens its app's module, or
// closes it when it is open (after the button's menu click sound).
class UIPopup : public UIBase {
public:
    engine::Ref<engine::SceneObject> goPopupItem;
    engine::Ref<UIPopupItem> popupItem;

    // The screen's marks, then the button's own Init.
    void Init() override;
    virtual void ClearPopup();
    // The button's click opens T's module when it is shut down and closes it otherwise. The module is
    // looked up at each click, so a module made again after game over is the one that answers.
    template <typename T> void InitPopupItemEvent(ModuleManagerBase<T>&) {
        UIPopupItem* item = popupItem.Get();
        if (!item) return;
        item->action = [] {
            T& module = T::Instance();
            if (module.moduleState() == ModuleState::Shutdown)
                module.OpenModule();
            else
                module.CloseModule();
        };
    }
    void Show(bool isnew, int count);

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
