/*
 * Turns a thread's row and its post table into the posts to show and the reply point where it
 * waits, and works out where recorded replies leave the chat. WalkSegments follows keys from post
 * to post, while DeriveLastChatCount makes one forward pass over the table. Both read list entries
 * through Entry, so an index out of range is logged and ends the job with what was gathered so
 * far.
 */
#include "apps/forum/BBSThread.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/data/CustomDataManager.h"

namespace game::BBSThread {
namespace {

std::string Name(int key) {
    return std::to_string(key);
}

// Entry `index` of a list field, or nullopt (logged) when the index is out of range.
std::optional<int> Entry(const google::protobuf::RepeatedField<int32_t>& list, int index, const data::BBSFormData& post,
                         const char* field, const std::string& what) {
    if (index >= 0 && index < list.size()) return list.Get(index);
    engine::Log::Warning("BBSThread: " + what + " post " + Name(post.id()) + " has no " + field + "[" + Name(index) +
                         "]; the thread stops there");
    return std::nullopt;
}

} // namespace

Walk WalkSegments(const data::BBSList& row, const BBSPosts& posts, const std::vector<int>& choises) {
    Walk walk;
    const std::string what = "thread " + Name(row.id()) + " (" + row.bbsdataname() + ")";
    int segments = row.showstage();
    if (segments < 1) {
        engine::Log::Warning("BBSThread: " + what + " has stage count " + Name(segments) + "; read as 1");
        segments = 1;
    }
    // Every segment has a post of its own, so a thread has no more segments than posts; a larger count
    // over a chain that leads back into itself would repeat the same posts without end.
    if (static_cast<size_t>(segments) > posts.size()) {
        engine::Log::Warning("BBSThread: " + what + " has stage count " + Name(segments) + " but " +
                             std::to_string(posts.size()) + " posts; read as " + std::to_string(posts.size()));
        // With an empty table the count stays 1, not 0, so the countdown below can still reach
        // exactly 0.
        segments = static_cast<int>(std::max<size_t>(posts.size(), 1));
    }
    int key = 1;
    size_t index = 0;
    while (true) {
        const std::shared_ptr<data::BBSFormData>* found = posts.Find(key);
        if (!found || !*found) {
            engine::Log::Warning("BBSThread: " + what + " has no post " + Name(key) + "; the thread stops there");
            return walk;
        }
        const std::shared_ptr<data::BBSFormData>& post = *found;
        walk.posts.push_back(post);
        // NextID only tells whether the segment goes on; its value is not used as a key. Post 1
        // with NextID 7 still leads to key 2.
        if (post->nextid() != -1) {
            ++key;
            continue;
        }
        // The count drops before a choice is read, so the reply point that ends the last segment
        // is not pending: stage 1 over posts 1–2 leaves pending null, stage 2 without a choice
        // sets it to post 2.
        if (--segments == 0) return walk;
        if (row.needreply() != 0) {
            if (index >= choises.size()) {
                walk.pending = post;
                return walk;
            }
            const int choice = choises[index++];
            const std::optional<int> next = Entry(post->nextstagechatids(), choice, *post, "NextStageChatIDS", what);
            if (!next) return walk;
            key = *next;
        } else {
            const std::optional<int> next = Entry(post->nextstagechatids(), 0, *post, "NextStageChatIDS", what);
            if (!next) return walk;
            key = *next;
        }
    }
}

void DeriveLastChatCount(BBSHistory& history, const BBSPosts& posts, const std::string& table) {
    const size_t n = history.choises.size();
    if (n == 0) return;
    const std::string what = "thread " + Name(history.id) + " (" + table + ")";
    size_t k = 0;
    int from = 0;
    for (const auto& [id, post] : posts) {
        // `from` skips the reply points of branches not taken. Take choices {1, 1} and SelectIDs
        // {3, 5} on post 2, {7, 8} on posts 4 and 6: post 2 sets it to 5, post 4 is passed over,
        // post 6 uses the last choice. The pass never goes back, so a branch's posts must come
        // later in the table's order than its reply point.
        if (!post || post->selectids_size() < 2 || post->id() < from) continue;
        const std::optional<int> next = Entry(post->selectids(), history.choises[k], *post, "SelectIDs", what);
        if (!next) return;
        from = *next;
        if (++k < n) continue;
        if (const std::optional<int> line = Entry(post->nextstagechatids(), 0, *post, "NextStageChatIDS", what))
            history.lastChatCount = *line;
        return;
    }
}

float PostHeight(int lines) {
    return lines <= 4 ? kPostHeight : kPostHeight + kLineHeight * (lines - 4);
}

std::shared_ptr<BBSPosts> Posts(const std::string& table, const std::string& what) {
    // An empty name gives nullptr without a log line.
    if (table.empty()) return nullptr;
    std::shared_ptr<BBSPosts> posts = CustomDataManager<data::BBSFormData>::GetDataDictionary(table);
    if (!posts)
        engine::Log::Warning("BBSThread: " + what + " names the post table '" + table + "', which cannot be read");
    return posts;
}

} // namespace game::BBSThread
