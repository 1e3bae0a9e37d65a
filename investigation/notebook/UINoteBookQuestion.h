#pragma once
#include <vector>

#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The notebook's questions and answer posts.
// FIXME: opens and closes but shows no content yet.
class UINoteBookQuestion : public UIBase {
public:
    // FIXME: shows no question yet; the jumps are not taken.
    void ShowPost(int queID, int successJump, int forntWord, const std::vector<int>& errorJumps, int clueID) {
        (void)queID, (void)successJump, (void)forntWord, (void)clueID;
        lastErrorJumps = errorJumps;
    }
    std::vector<int> lastErrorJumps;
};

} // namespace game
