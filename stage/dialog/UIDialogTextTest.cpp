/*
 * Clicks through the text box with small tables written for each case, calling SkipChat directly
 * in place of the input centre. Covers completing, advancing, typing out unaided, and the two ways
 * the box ends.
 */
#include "stage/dialog/UIDialogText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "stage/chat/ChatTestSupport.h"
#include "stage/chat/UIChatLogView.h"
#include "stage/dialog/DialogManager.h"

namespace game::testing {
namespace {

class UIDialogTextTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        DialogManager::Instance().Init(ModuleType::Dialog);
    }
    static UIDialogText& Box() { return *DialogManager::Instance().uidialogText.Get(); }
    // -1 stands for no line, since EndChat resets `chat`.
    static int Shown() { return Box().chat ? Box().chat->id() : -1; }
};

TEST_F(UIDialogTextTest, AClickCompletesTheLineTheNextAdvancesAndTheEndRunsItsActionBeforeClosing) {
    WriteTable("TV",
               {{1, "播音员", 0, "今晚雾港有浓雾，能见度不足五十米。", 2}, {2, "播音员", 0, "请渔船不要出港。", -1}});
    std::vector<std::string> seen;
    // Records whether the box was still open when its action ran.
    Box().ShowDialogText("TV", 1, [&] { seen.push_back(Box().isactive ? "ran open" : "ran closed"); });
    ASSERT_TRUE(Box().isactive);
    EXPECT_FALSE(Box().state) << "typing";
    Box().SkipChat();
    EXPECT_TRUE(Box().state);
    EXPECT_EQ(Shown(), 1) << "the click only completed the line";
    // The 17 characters stay under kLineLength, so no line break was put in.
    EXPECT_EQ(Box().content.Get()->text(), "今晚雾港有浓雾，能见度不足五十米。");
    Box().SkipChat();
    EXPECT_EQ(Shown(), 2);
    StepSeconds(3); // types out by itself
    EXPECT_TRUE(Box().state);
    EXPECT_TRUE(seen.empty());
    Box().SkipChat();
    EXPECT_EQ(seen, std::vector<std::string>{"ran open"});
    EXPECT_FALSE(Box().isactive);
    const UIChatLogView& log = *Chat().uichatlog.Get();
    // Stops the test here if entries are missing, because back() on an empty list is undefined.
    ASSERT_GE(log.logChats.size(), 2u);
    EXPECT_EQ(log.logChats.back().Title, "播音员");
    EXPECT_EQ(log.logChats.back().Content, "请渔船不要出港。");
}

// SkipChat looks at the next id alone, so a choice line with -1 ends the box like any other line.
TEST_F(UIDialogTextTest, TheBoxEndsAtALastLineOfAnyKindAndAtAMissingLine) {
    const struct {
        const char* what;
        std::vector<TestLine> lines;
        bool warned;
    } cases[] = {
        {"a last line that is a choice", {{1, "", 0, "第一句。", 2}, {2, "", 0, "选一个。", -1, "Select", {3}}}, false},
        {"a next line the table lacks", {{1, "", 0, "第一句。", 2}, {2, "", 0, "第二句。", 9}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTable("Box", c.lines);
        // Leaves only the warnings raised from here on to count for this case.
        warnings.clear();
        int ended = 0;
        Box().ShowDialogText("Box", 1, [&] { ++ended; });
        // One round of two clicks uses up one line, so two rounds finish either table. The limit
        // of four keeps a box that fails to close from hanging the test.
        for (int click = 0; click < 4 && Box().isactive; ++click) {
            Box().SkipChat(); // completes
            Box().SkipChat(); // advances or ends
        }
        EXPECT_FALSE(Box().isactive);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(!warnings.empty(), c.warned);
    }
}

} // namespace
} // namespace game::testing
