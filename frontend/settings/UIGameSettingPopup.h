#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The settings button badges. One shared state for all of them: while `settingLock` is set, SetActive
// changes nothing.
// FIXME: only its statics: no badge and no button are shown yet.
class UIGameSettingPopup {
public:
    static inline std::vector<engine::Ref<engine::SceneObject>> items;
    static inline bool settingLock = false;
    static inline bool state = true;

    static void SetActive(bool s) {
        if (settingLock) return;
        state = s;
        for (const engine::Ref<engine::SceneObject>& ref : items)
            if (engine::SceneObject* item = ref.Get()) item->SetActive(s);
    }
};

} // namespace game
