#pragma once
#include <string>

#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The value dialog.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIDialogCompatible : public UIBase {
public:
    // FIXME: least form the script façade calls; the dialog work completes it.
    void SetContent(const std::string&, const std::string&, const std::string&) {}
};

} // namespace game
