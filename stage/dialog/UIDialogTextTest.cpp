#include "stage/dialog/UIDialogText.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "framework/input/InputCenter.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "stage/chat/ChatTestSupport.h"
#include "stage/dialog/DialogManager.h"

namespace game {
namespace {

class UIDialogTextTest : public testing::ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        DialogManager::Instance().Init(ModuleType::Dialog);
        WriteTable("TV", {testing::TestLine(2, "播音员", -1, "本台消息：雾还要再下三天。", 3),
                          testing::TestLine(3, "播音员", -1, "请渔船暂停出海。", 4, "Select", {3}),
                          testing::TestLine(4, "", -1, "最后一句。", 9)});
        StepFrames(1);
    }
    static UIDialogText& Box() { return *DialogManager::Instance().uidialogText.Get(); }
    static std::string Shown() {
        const engine::Text* t = Box().content.Get();
        return t ? t->text() : std::string();
    }
    static void Click() {
        std::function<void()> click = InputCenter::Instance().dialogClick;
        ASSERT_TRUE(click);
        click();
    }
};

TEST_F(UIDialogTextTest, AClickCompletesALineAndTheNextGoesOnUntilTheLastRunsTheCallback) {
    bool openInCallback = false;
    int called = 0;
    Box().ShowDialogText("TV", 2, [&] {
        ++called;
        openInCallback = Box().isactive;
    });
    EXPECT_TRUE(Box().isactive);
    EXPECT_TRUE(UIGameSettingPopup::settingLock);
    StepSeconds(0.1);
    EXPECT_FALSE(Box().state);
    Click(); // completes the typing
    EXPECT_TRUE(Box().state);
    EXPECT_EQ(Box().currentNum, 2);
    Click(); // the next line, of another kind, is advanced like a plain one
    EXPECT_EQ(Box().currentNum, 3);
    EXPECT_EQ(Shown(), "请渔船暂停出海。");
    StepSeconds(5);
    Click();
    EXPECT_EQ(Box().currentNum, 4);
    StepSeconds(5);
    warnings.clear();
    Click(); // NextID 9 names no line: the text box ends there
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(openInCallback) << "the callback runs before the box closes";
    EXPECT_FALSE(Box().isactive);
    EXPECT_FALSE(InputCenter::Instance().dialogClick);
    EXPECT_FALSE(UIGameSettingPopup::settingLock);
}

TEST_F(UIDialogTextTest, ALongLineWrapsEveryFortyCharactersAndAMissingTableEndsAtOnce) {
    WriteTable("Long", {testing::TestLine(1, "", -1, testing::kThirty + testing::kThirty, -1)});
    Box().ShowDialogText("Long", 1, nullptr);
    EXPECT_NE(Shown().find('\n'), std::string::npos);
    StepSeconds(30);
    Click();
    EXPECT_FALSE(Box().isactive);

    int called = 0;
    Box().ShowDialogText("Nowhere", 1, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(Box().isactive);
}

} // namespace
} // namespace game
