#pragma once
#include <memory>
#include <vector>

#include "engine/core/OrderedMap.h"

namespace game {

// The player's progress in one forum thread; kept by thread id and saved with the game.
struct BBSHistory {
    int id = 0;
    std::vector<int> choises; // the reply option taken at each reply point, in order
    int lastChatCount = 1;    // the line at which the thread's chat starts
    int showedCounts = 0;     // the highest stage count of the thread seen (or covered by a default reply)
    bool isReaded = false;    // opened since its last default reply
};

using BBSHistoryTable = engine::OrderedMap<int, std::shared_ptr<BBSHistory>>;

} // namespace game
