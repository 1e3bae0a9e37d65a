#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The skill-check screen.
// FIXME: opens and closes but shows no content yet.
class UIChoiseJudge : public UIBase {
public:
    // FIXME: remembers the jump but shows no check result yet.
    void Back(int nextChatNum) { lastBack = nextChatNum; }
    int lastBack = -1;
};

} // namespace game
