#pragma once
#include "framework/modules/ModuleManagerBase.h"

namespace game {

// The television: the day's content, shown once per visit.
// FIXME: shows no content yet (the television's screen is part of the hub).
class TVManager : public ModuleManagerBase<TVManager> {
public:
    bool isShowed = false;

    void ShowContent() {}
    void ShowTVContent() {}
};

} // namespace game
