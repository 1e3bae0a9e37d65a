#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// Adds the screen of template "UIPrefabs/" + path to `viewer` and checks it is an S.
// Empty (logged) when the viewer is missing, the template fails or its screen is of another class.
template <typename S> engine::Ref<S> AddScreen(UIViewer* viewer, const std::string& path, int order) {
    if (!viewer) {
        engine::Log::Error("AddScreen: no viewer for '" + path + "'; the screen is skipped");
        return {};
    }
    UIBase* screen = viewer->AddUIItem(path, order);
    if (!screen) return {};
    S* typed = dynamic_cast<S*>(screen);
    if (!typed) engine::Log::Error("AddScreen: the screen of UIPrefabs/" + path + " is not of the expected class");
    return engine::Ref<S>(typed);
}

// Closes a screen that may be missing.
template <typename S> void CloseScreen(const engine::Ref<S>& screen) {
    if (S* s = screen.Get()) s->CloseUIBase();
}
template <typename S> void OpenScreen(const engine::Ref<S>& screen) {
    if (S* s = screen.Get()) s->OpenUIBase();
}

// Viewer settings some modules give their canvas.
inline void SetPlaneDistance(UIViewer* viewer, float distance) {
    if (engine::Canvas* canvas = viewer ? viewer->canvas() : nullptr) canvas->planeDistance(distance);
}
inline void SetObjectLayer(UIViewer* viewer, const std::string& layer) {
    if (viewer) viewer->owner().layer(layer);
}

} // namespace game
