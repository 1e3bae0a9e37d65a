#pragma once
#include <memory>
#include <string>
#include <vector>

#include "apps/forum/BBSHistory.h"
#include "framework/data/ProtoManager.h"
#include "proto/DataRecords.pb.h"

namespace game {

using BBSPosts = DataTable<data::BBSFormData>;

// How a thread's posts are read: its segments, its reply points and the heights of its floors.
// Every post key, option index and next-segment entry comes from data and is checked: a missing post
// or an index out of range logs one line and ends the walk there.
namespace BBSThread {

inline constexpr int kWrapUnits = 72;     // characters above U+00FE count 2
inline constexpr float kPostHeight = 400; // a post of up to four lines
inline constexpr float kLineHeight = 65;  // each line after the fourth

// What a thread shows at the row's stage count: the posts in floor order, and the reply point at which
// it stopped for lack of a recorded choice (nullptr when none).
struct Walk {
    std::vector<std::shared_ptr<data::BBSFormData>> posts;
    std::shared_ptr<data::BBSFormData> pending;
};

// Walks the segments: posts from key 1 on while NextID is not −1; at a segment's end, the next one
// starts at NextStageChatIDS[the recorded choice] (reply threads) or NextStageChatIDS[0]; a reply
// thread without a choice for that point stops there. A stage count below 1 reads as 1.
Walk WalkSegments(const data::BBSList& row, const BBSPosts& posts, const std::vector<int>& choises);

// The chat line a default reply leaves the thread at: the first entry of NextStageChatIDS of the reply
// point where the recorded choices run out; `lastChatCount` unchanged when the posts run out first.
void DeriveLastChatCount(BBSHistory& history, const BBSPosts& posts, const std::string& table);

// A post's height for its number of wrapped lines.
float PostHeight(int lines);

// A table name from data becomes a file path only when it is a plain name. An unsafe or missing name
// logs one line (naming `what`) and gives nullptr.
std::shared_ptr<BBSPosts> Posts(const std::string& table, const std::string& what);

} // namespace BBSThread
} // namespace game
