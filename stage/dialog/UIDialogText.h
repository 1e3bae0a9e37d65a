#pragma once
#include <functional>
#include <string>

#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The text dialog box.
// FIXME: opens and closes but shows no content yet.
class UIDialogText : public UIBase {
public:
    // FIXME: shows nothing yet.
    void ShowDialogText(const std::string&, int, std::function<void()>) {}
};

} // namespace game
