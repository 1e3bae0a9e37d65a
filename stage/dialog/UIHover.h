#pragma once
#include "engine/scene/RectTransform.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIItem.h"
#include "framework/ui/UIViewer.h"

namespace game {


// The tooltip window that follows the pointer or sits at a fixed place.
// FIXME: least form: it remembers its target; the tooltips come with the dialog work.
class UIHover : public UIBase {
public:
    engine::Ref<UIItem> hoverTarget;
    float hoverTime = 0.0f;

    // An empty target hides the tooltip; any other shows it.
    void ShowHoverContent(UIItem* target) {
        hoverTarget = engine::Ref<UIItem>(target);
        hoverTime = 0.0f;
    }
};

} // namespace game
