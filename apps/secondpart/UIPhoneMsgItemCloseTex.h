#pragma once
#include "framework/ui/UIItem.h"

namespace game {

// The closer on the transcript's enlarged-picture view. While the view shows, advancing is blocked; a
// click hides the view, and the press that closed it does not advance the transcript. When the view
// hides, the picture that was enlarged takes clicks again.
class UIPhoneMsgItemCloseTex : public UIItem {
public:
    void PointerClick() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
