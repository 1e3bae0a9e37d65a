#pragma once
#include <string>

#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The value dialog.
// FIXME: opens and closes but shows no content yet.
class UIDialogCompatible : public UIBase {
public:
    // FIXME: shows nothing yet.
    void SetContent(const std::string&, const std::string&, const std::string&) {}
};

} // namespace game
