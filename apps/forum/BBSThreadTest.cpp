/*
 * Checks the thread walk, the post heights and the derived chat line against small tables built in
 * memory. Post and Row make single records, Thread joins eight posts into a branching thread, and
 * Keys reduces a walk to its post ids so that it compares with a plain list. The tests on broken
 * data build tables of their own, with gaps or a loop.
 */
#include "apps/forum/BBSThread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/DataTestSupport.h"

namespace game {
namespace {

// The defaults give a post without options, which DeriveLastChatCount passes over because it has
// fewer than two SelectIDs.
std::shared_ptr<data::BBSFormData> Post(int id, int next, std::vector<int> selects = {}, std::vector<int> stages = {}) {
    auto post = std::make_shared<data::BBSFormData>();
    post->set_id(id);
    post->set_title("poster " + std::to_string(id));
    post->set_nextid(next);
    for (int s : selects)
        post->add_selectids(s);
    for (int s : stages)
        post->add_nextstagechatids(s);
    return post;
}

// Segment 1 is posts 1–2 ending at a reply point (options 3 and 5); option 0 goes on with 3–4, option 1
// with 5–6, each ending at a second reply point (7 / 8). A thread without replies reads entry 0 of post 2.
BBSPosts Thread() {
    // Each post is stored under its own id, so the ids that Keys returns are also the keys the
    // walk looked up.
    BBSPosts posts;
    for (auto post : {Post(1, 2), Post(2, -1, {3, 5}, {3, 5}), Post(3, 4), Post(4, -1, {7, 8}, {7, 8}), Post(5, 6),
                      Post(6, -1, {7, 8}, {7, 8}), Post(7, -1), Post(8, -1)})
        posts.SetValue(post->id(), post);
    return posts;
}

data::BBSList Row(int stage, int needReply) {
    data::BBSList row;
    row.set_id(1);
    row.set_bbsdataname("BBSFormData_1");
    row.set_showstage(stage);
    row.set_needreply(needReply);
    return row;
}

std::vector<int> Keys(const BBSThread::Walk& walk) {
    std::vector<int> keys;
    for (const auto& post : walk.posts)
        keys.push_back(post->id());
    return keys;
}

TEST(BBSThread, SegmentsFollowTheStageCountTheReplyFlagAndTheChoices) {
    struct Case {
        int stage, needReply;
        std::vector<int> choises;
        std::vector<int> keys;
        int pending; // 0: none
    };
    // The last reply case, stage 3 with choices {1, 1}, runs through 1 and 2, takes entry 1 of
    // post 2 to reach 5 and 6, then entry 1 of post 6 to reach 8, where the third segment ends.
    // Stage 3 with the single choice {0} runs out at post 4, which becomes pending.
    const Case kCases[] = {
        {1, 0, {}, {1, 2}, 0},        {2, 0, {}, {1, 2, 3, 4}, 0},  {3, 0, {}, {1, 2, 3, 4, 7}, 0},
        {1, 1, {}, {1, 2}, 0},        {2, 1, {}, {1, 2}, 2},        {2, 1, {0}, {1, 2, 3, 4}, 0},
        {2, 1, {1}, {1, 2, 5, 6}, 0}, {3, 1, {0}, {1, 2, 3, 4}, 4}, {3, 1, {1, 1}, {1, 2, 5, 6, 8}, 0},
        {0, 0, {}, {1, 2}, 0}, // a stage count below 1 reads as 1
    };
    const BBSPosts posts = Thread();
    testing::DataFolder logs;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.needReply) + "/" +
                     std::to_string(c.choises.size()));
        const BBSThread::Walk walk = BBSThread::WalkSegments(Row(c.stage, c.needReply), posts, c.choises);
        EXPECT_EQ(Keys(walk), c.keys);
        // 0 can stand for no pending post because the ids in the table start at 1.
        EXPECT_EQ(walk.pending ? walk.pending->id() : 0, c.pending);
    }
}

TEST(BBSThread, MissingPostsAndEntriesEndTheWalkWithOneLine) {
    BBSPosts posts;
    // Post 4 is left out on purpose: post 3 has a NextID other than −1, so the walk asks for key 4
    // and finds nothing.
    for (auto post : {Post(1, 2), Post(2, -1, {3, 9}, {3, 9}), Post(3, 4), Post(5, -1, {6}, {})})
        posts.SetValue(post->id(), post);
    struct Case {
        int stage, needReply;
        std::vector<int> choises;
        std::vector<int> keys;
    };
    const Case kCases[] = {
        {2, 1, {0}, {1, 2, 3}}, // post 4 is missing
        {2, 1, {1}, {1, 2}},    // option 1 leads to post 9, which is missing
        {2, 1, {7}, {1, 2}},    // no option 7
    };
    for (const Case& c : kCases) {
        testing::DataFolder logs;
        int warnings = 0;
        // The callback counts into a local variable by reference, so it has to be unsubscribed
        // before `warnings` goes out of scope at the end of the iteration.
        const int token = engine::Log::Subscribe([&](const std::string&, const std::string&, engine::LogType type) {
            warnings += type == engine::LogType::Warning ? 1 : 0;
        });
        EXPECT_EQ(Keys(BBSThread::WalkSegments(Row(c.stage, c.needReply), posts, c.choises)), c.keys);
        engine::Log::Unsubscribe(token);
        EXPECT_EQ(warnings, 1);
    }
}

TEST(BBSThread, AStageCountAboveThePostCountStopsAChainThatLeadsBackIntoItself) {
    BBSPosts posts;
    // Posts 1 and 2 each end a segment and name the other as the next one. The stage count is cut
    // from 2000000000 to the 2 posts in the table, so the walk returns after showing each once.
    posts.SetValue(1, Post(1, -1, {}, {2}));
    posts.SetValue(2, Post(2, -1, {}, {1}));
    testing::DataFolder logs;
    EXPECT_EQ(Keys(BBSThread::WalkSegments(Row(2000000000, 0), posts, {})), (std::vector<int>{1, 2}));
}

TEST(BBSThread, PostHeightsGrowBy65AfterFourLines) {
    // Ten lines are six past the fourth: 400 + 6 × 65 = 790.
    const std::pair<int, float> kCases[] = {{1, 400}, {4, 400}, {5, 465}, {10, 790}};
    for (const auto& [lines, height] : kCases)
        EXPECT_FLOAT_EQ(BBSThread::PostHeight(lines), height) << lines;
}

TEST(BBSThread, ADefaultReplyLeavesTheChatAtTheReplyPointWhereTheChoicesRunOut) {
    BBSPosts posts = Thread();
    // Post 2's NextStageChatIDS become {31, 51} while its SelectIDs stay {3, 5}. That separates
    // the two lists: the result must come from the first, the branch to follow from the second.
    // Thread builds new posts on each call, so other tests do not see the change.
    posts.Find(2)->get()->clear_nextstagechatids();
    for (int line : {31, 51})
        posts.Find(2)->get()->add_nextstagechatids(line);
    struct Case {
        std::vector<int> choises;
        int lastChatCount;
    };
    // The 1 in the first row is what a new BBSHistory holds, since no choices means an immediate
    // return.
    const Case kCases[] = {
        {{}, 1},     // nothing recorded: unchanged
        {{0}, 31},   // the first reply point, entry 0
        {{1}, 31},   // entry 0 whatever the option
        {{0, 0}, 7}, // the second reply point (post 4 comes after option 0's post 3)
        {{1, 1}, 7}, // post 6 after option 1's post 5
    };
    for (const Case& c : kCases) {
        BBSHistory history;
        history.choises = c.choises;
        BBSThread::DeriveLastChatCount(history, posts, "BBSFormData_1");
        EXPECT_EQ(history.lastChatCount, c.lastChatCount) << c.choises.size();
    }
}

} // namespace
} // namespace game
