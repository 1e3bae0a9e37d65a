#pragma once
#include <vector>

#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The notebook's questions and answer posts.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UINoteBookQuestion : public UIBase {
public:
    // FIXME: least form the script façade calls; the notebook work completes it.
    void ShowPost(int queID, int successJump, int forntWord, const std::vector<int>& errorJumps, int clueID) {
        (void)queID, (void)successJump, (void)forntWord, (void)clueID;
        lastErrorJumps = errorJumps;
    }
    std::vector<int> lastErrorJumps;
};

} // namespace game
