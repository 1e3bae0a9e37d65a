#pragma once
#include <functional>
#include <string>

#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The text dialog box.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIDialogText : public UIBase {
public:
    // FIXME: least form the script façade calls; the dialog work completes it.
    void ShowDialogText(const std::string&, int, std::function<void()>) {}
};

} // namespace game
