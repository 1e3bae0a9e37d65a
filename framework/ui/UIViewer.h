#pragma once
#include <memory>
#include <string>

#include "engine/core/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "framework/modules/ModuleTypes.h"

namespace engine {
class Canvas;
class CanvasScaler;
} // namespace engine

namespace game {

class UIBase;

// One canvas on one sorting layer, holding the screens that modules add to it by template path.
// The viewer owns its record (UIViewerData); module records share it, so the current layer and each
// screen's open state are always up to date for a save.
// Invariant: currentLayer == currentUIViewerData->currentLayer == the canvas sorting order (the chat
// log alone sets the canvas order directly for a while).
class UIViewer : public engine::Behaviour {
public:
    engine::OrderedMap<std::string, engine::Ref<UIBase>> uibases;
    int currentLayer = 0;
    int oriLayer = 0;
    int renderMode = 1; // 0 screen-space overlay, 1 screen-space camera, 2 world space
    std::shared_ptr<UIViewerData> currentUIViewerData = std::make_shared<UIViewerData>();
    bool _viewerState = false;

    engine::Canvas* canvas() const;
    engine::CanvasScaler* canvasScaler() const;

    void Init(int order, int rendermode, bool canRay);
    // Re-fits the canvas to the screen: a screen-space camera canvas scaled from 1920×1080, matching
    // height on screens wider than 16:9 and width otherwise (0.4 for layer 20), then, one frame later,
    // the viewer's own render mode. An inactive viewer is active for exactly that one frame.
    void FixedResolution();
    // Adds the screen of template "UIPrefabs/" + uiitem at sibling index `order`. Returns nullptr (logged)
    // when the template cannot be made or has no screen component; a path added twice returns the first.
    UIBase* AddUIItem(const std::string& uiitem, int order);
    UIBase* GetUIBase(const std::string& uiitem) const;
    void SetLayerOrder(int layer);
    void ResetLayerOrder() { SetLayerOrder(oriLayer); }
    // Kept for screens that call them; layers change only through SetLayerOrder.
    void RaiseSortingOrder() {}
    void SetTopSortingOrder() {}
    void UpdateTopLayer(int) {}

    // The match value the resolution fix uses for a screen of this aspect ratio.
    static float MatchFor(float aspect, int originalLayer);
};

} // namespace game
