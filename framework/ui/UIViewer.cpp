/*
 * Sets up a canvas for one layer, fits it to the screen and fills it with screens made from
 * templates. Init must run before screens are added, as it replaces the record and empties the
 * screen list. Fitting is a routine spread over two frames: it lays the canvas out in camera mode,
 * then restores the viewer's own mode and active state.
 */
#include "framework/ui/UIViewer.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/UIBase.h"

namespace game {
namespace {

constexpr float kReferenceAspect = 1920.0f / 1080.0f;

engine::RenderMode ToRenderMode(int mode) {
    switch (mode) {
    case 0:
        return engine::RenderMode::ScreenSpaceOverlay;
    case 2:
        return engine::RenderMode::WorldSpace;
    // 1 and any unknown number mean camera mode.
    default:
        return engine::RenderMode::ScreenSpaceCamera;
    }
}

// Takes a reference and fetches the viewer again after the wait, because it may be destroyed in
// between.
engine::Routine IE_FixedResolution(engine::Ref<UIViewer> self) {
    UIViewer* viewer = self.Get();
    if (!viewer) co_return;
    if (engine::Canvas* canvas = viewer->canvas()) {
        canvas->renderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->worldCamera(engine::Camera::main());
    }
    if (engine::CanvasScaler* scaler = viewer->canvasScaler()) {
        const engine::Vec2 screen = engine::Application::screenSize();
        // A screen height of 0 would divide by zero; the reference aspect then leads to the "not
        // wider" branch of MatchFor.
        const float aspect = screen.y > 0 ? screen.x / screen.y : kReferenceAspect;
        scaler->uiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
        scaler->referenceResolution({1920, 1080});
        scaler->screenMatchMode(engine::ScreenMatchMode::MatchWidthOrHeight);
        scaler->matchWidthOrHeight(UIViewer::MatchFor(aspect, viewer->oriLayer));
    }
    co_await engine::WaitFrames(1);
    viewer = self.Get();
    if (!viewer) co_return;
    if (engine::Canvas* canvas = viewer->canvas()) {
        // A world-space viewer keeps the size and scale of its camera-mode layout. A canvas enabled late
        // in a frame may not have been drawn (and so laid out) since the switch: lay it out here.
        if (viewer->renderMode == 2) canvas->UpdateLayout(engine::Application::screenSize());
        canvas->renderMode(ToRenderMode(viewer->renderMode));
    }
    viewer->transform().localRotation({});
    if (engine::RectTransform* rt = viewer->rectTransform()) rt->anchoredPosition3D({0, 0, 100});
    // _viewerState holds the state from before FixedResolution switched the object on.
    if (!viewer->_viewerState) viewer->owner().SetActive(false);
}

} // namespace

engine::Canvas* UIViewer::canvas() const {
    return owner().GetComponent<engine::Canvas>();
}
engine::CanvasScaler* UIViewer::canvasScaler() const {
    return owner().GetComponent<engine::CanvasScaler>();
}

// 2560×1080 has aspect 2.37, above 1.78, and gives 1. 1024×768 has 1.33 and gives 0, or 0.4 on
// layer 20.
float UIViewer::MatchFor(float aspect, int originalLayer) {
    if (aspect > kReferenceAspect) return 1.0f; // wider than 16:9: keep the height
    return originalLayer == 20 ? 0.4f : 0.0f;
}

void UIViewer::Init(int order, int rendermode, bool canRay) {
    // Whoever took the record before this line keeps the old one, so share it only after Init. It
    // must also exist before SetLayerOrder, which writes to it.
    currentUIViewerData = std::make_shared<UIViewerData>();
    currentUIViewerData->oriLayer = order;
    currentUIViewerData->currentLayer = order;
    renderMode = rendermode;
    if (auto* raycaster = owner().GetComponent<engine::GraphicRaycaster>()) raycaster->enabled(canRay);
    uibases.Clear();
    oriLayer = order;
    SetLayerOrder(order);
    if (engine::Canvas* c = canvas()) {
        c->worldCamera(engine::Camera::main());
        c->renderMode(ToRenderMode(rendermode));
    }
    FixedResolution();
}

void UIViewer::FixedResolution() {
    // Read before the object is switched on, or the routine couldn't tell that it has to switch it
    // off again.
    _viewerState = owner().activeSelf();
    if (!_viewerState) owner().SetActive(true);
    MonoCenter* hub = MonoCenter::Instance.Get();
    // Runs on the hub's object when there is one, so the routine isn't tied to the viewer's own
    // object.
    engine::SceneObject& host = hub ? hub->owner() : owner();
    engine::Routines::Start(host, IE_FixedResolution(engine::Ref<UIViewer>(this)));
}

UIBase* UIViewer::AddUIItem(const std::string& uiitem, int order) {
    // A screen that has been destroyed yields null here, so its path can be added again.
    if (UIBase* existing = GetUIBase(uiitem)) {
        engine::Log::Warning("UIViewer: '" + uiitem + "' is already on " + owner().name() + "; kept the first");
        return existing;
    }
    engine::SceneObject* obj = ResourceManager::Instance().InstantiateSceneObject("UIPrefabs/" + uiitem, &owner());
    if (!obj) return nullptr;
    UIBase* screen = obj->GetComponent<UIBase>();
    if (!screen) {
        engine::Log::Error("UIViewer: the template UIPrefabs/" + uiitem + " has no screen component");
        obj->Destroy();
        return nullptr;
    }
    obj->SetSiblingIndex(order);
    // Listed before Init, so the screen can already be found by its path while it sets itself up.
    // BindUIViewer follows Init, so a screen's Init can't count on being bound to its viewer.
    uibases.SetValue(uiitem, engine::Ref<UIBase>(screen));
    screen->Init();
    screen->BindUIViewer(this);
    screen->uibaseName = uiitem;
    // Copied last, so the record gets the open state that Init and BindUIViewer left.
    currentUIViewerData->uibases.SetValue(uiitem, screen->isactive);
    return screen;
}

UIBase* UIViewer::GetUIBase(const std::string& uiitem) const {
    const engine::Ref<UIBase>* ref = uibases.Find(uiitem);
    return ref ? ref->Get() : nullptr;
}

// Writes the layer to the viewer, the record and the canvas together, which keeps the three equal.
void UIViewer::SetLayerOrder(int layer) {
    currentLayer = layer;
    currentUIViewerData->currentLayer = layer;
    if (engine::Canvas* c = canvas()) c->sortingOrder(layer);
}

} // namespace game
