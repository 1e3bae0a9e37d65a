/*
 * Drives the value dialog through simulated time and reads back what its text and layout objects
 * show. Each check sits just before or after a point in the sequence: the values come in at 0.6 s,
 * and a roll takes 0.4 s more. The fixture gathers logged warnings, so a test can tell a value
 * that parsed from one that fell back to plain text.
 */
#include "stage/dialog/UIDialogCompatible.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogTestSupport.h"

namespace game {
namespace {

class UIDialogCompatibleTest : public testing::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        m_token = engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Warning) warnings.push_back(m);
        });
    }
    void TearDown() override {
        // The subscribed callback captures this, so it has to go before the fixture does.
        engine::Log::Unsubscribe(m_token);
        DialogFixture::TearDown();
    }
    static UIDialogCompatible& Value() { return *DialogManager::Instance().uidialogCompatible.Get(); }
    static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); }
    static std::string Second() { return Value().ab_BContent.Get()->text(); }

    std::vector<std::string> warnings;

private:
    int m_token = 0;
};

TEST_F(UIDialogCompatibleTest, TheValuesAppearAfterTheTitleInTheirLayout) {
    struct Case {
        const char* a;
        const char* b;
        bool one, two;
        const char* second;
    };
    const Case cases[] = {{"", "", false, false, ""}, {"5", "", true, false, ""}, {"60", "37", false, true, "37"}};
    // One dialog serves all the cases, so the check at 0.5 s also proves that SetContent hides the
    // layout left by the case before.
    for (const Case& c : cases) {
        Value().SetContent("图书馆使用", c.a, c.b);
        EXPECT_TRUE(Value().isactive);
        EXPECT_EQ(Value().titleContent.Get()->text(), "图书馆使用");
        StepSeconds(0.5);
        EXPECT_FALSE(Shown(Value().aGo) || Shown(Value().abGo)) << c.a << "|" << c.b;
        StepSeconds(0.2);
        EXPECT_EQ(Shown(Value().abRoot), *c.a != '\0') << c.a << "|" << c.b;
        EXPECT_EQ(Shown(Value().aGo), c.one) << c.a << "|" << c.b;
        EXPECT_EQ(Shown(Value().abGo), c.two) << c.a << "|" << c.b;
        if (c.one) {
            EXPECT_EQ(Value().a_AContent.Get()->text(), c.a);
        }
        if (c.two) {
            EXPECT_EQ(Second(), c.second);
        }
    }
}

TEST_F(UIDialogCompatibleTest, ARollingValueRollsInItsRangeAndSettlesOnItsFinalValue) {
    Value().SetContent("运气", "50", "10-20-15");
    // This is about 0.02 s into the first leg. Both ends of that leg lie in 10 to 19, so any
    // truncated value between them does too.
    StepSeconds(0.62);
    const int rolling = std::stoi(Second());
    EXPECT_GE(rolling, 10);
    EXPECT_LT(rolling, 20);
    // At 1.12 s both legs, which end at 1.0 s, are over.
    StepSeconds(0.5);
    EXPECT_EQ(Second(), "15");

    Value().SetContent("运气", "50", "<color=#ff0000ff>1-100-37</color>");
    StepSeconds(0.65);
    // The number is random at this moment, so the check covers just the opening tag.
    EXPECT_EQ(Second().rfind("<color=#ff0000ff>", 0), 0u) << Second();
    StepSeconds(0.5);
    EXPECT_EQ(Second(), "<color=#ff0000ff>37</color>");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(UIDialogCompatibleTest, AnEmptyRangeSettlesAtOnceAndMalformedValuesShowAsTheyAre) {
    struct Case {
        const char* b;
        const char* shown;
        size_t warnings;
    };
    // In order: min above max, which parses and goes straight to the final value; one hyphen too
    // few; parts that are not numbers; and a tag with no closing part. The last three each log one
    // warning.
    const Case cases[] = {{"20-10-15", "15", 0},
                          {"1-2", "1-2", 1},
                          {"a-b-c", "a-b-c", 1},
                          {"<color=#ff0000ff>1-2-3", "<color=#ff0000ff>1-2-3", 1}};
    for (const Case& c : cases) {
        warnings.clear();
        Value().SetContent("运气", "50", c.b);
        StepSeconds(0.61);
        EXPECT_EQ(Second(), c.shown) << c.b;
        EXPECT_EQ(warnings.size(), c.warnings) << c.b;
    }
}

TEST_F(UIDialogCompatibleTest, TheNextAdvanceClosesTheDialogAndReleasesTheChat) {
    Value().SetContent("运气", "5", "");
    ChatManager& chat = ChatManager::Instance();
    ASSERT_TRUE(chat.skipEvent);
    // The handler clears chat.skipEvent while it runs, so the test calls a copy.
    std::function<void()> advance = chat.skipEvent;
    advance();
    EXPECT_FALSE(Value().isactive);
    EXPECT_FALSE(chat.skipEvent);
}

} // namespace
} // namespace game
