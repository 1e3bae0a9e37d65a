#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The skill-check screen.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIChoiseJudge : public UIBase {
public:
    // FIXME: least form the script façade calls; the check screen work completes it.
    void Back(int nextChatNum) { lastBack = nextChatNum; }
    int lastBack = -1;
};

} // namespace game
