/*
 * Drives the façade through its public operations and judges them by the operation trace, the
 * chat's hooks, and the state of the flags, the phone and the time scale. Advance plays the part
 * of the next advance: it runs the pending skipEvent and returns what was traced meanwhile. The
 * managers are singletons, so cases run in a loop share their state and set again what the case
 * before may have changed.
 */
#include <gtest/gtest.h>

#include "apps/phone/PhoneManager.h"
#include "engine/tween/Tweens.h"
#include "frontend/settings/GameSettingManager.h"
#include "investigation/notebook/NoteBookManager.h"
#include "story/characters/CharacterBase.h"
#include "story/characters/CharacterManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/script/ScriptTestSupport.h"

namespace game {
namespace {

using testing::ScriptFixture;

class CallManagerTest : public ScriptFixture {
protected:
    // A character with skill 1 = `skill`.
    void Character(int id, const std::string& skill) {
        auto record = std::make_shared<data::Characters>();
        record->set_id(id);
        auto chara = std::make_shared<CharacterBase>(record);
        chara->attribute.SetValue(1, skill);
        CharacterManager::Instance().characterBases.SetValue(id, chara);
    }
    // Runs the pending skipEvent as the next advance would, and says which line the check jumped to.
    std::vector<std::string> Advance() {
        // Emptied first, so the result holds only what the hook itself caused.
        calls.clear();
        if (auto& hook = ChatManager::Instance().skipEvent) {
            // Run from a copy, because the action clears its own hook and would otherwise destroy
            // the function while it is running.
            std::function<void()> run = hook;
            run();
        }
        return calls;
    }
};

TEST_F(CallManagerTest, SilentRandomCheckJumpsOnTheNextAdvance) {
    GameSettingManager::Instance().secoundContent(false);
    Character(1, "50");
    // The jump is the line expected for the roll: 100 for a big success, 200 for a success, 300
    // for a failure, as passed to the check below. The rolls lie on both sides of each change of
    // outcome, plus the two ends 0 and 99.
    struct Roll {
        int roll;
        int jump;
    };
    // Skill 50: below 10 big success, 11..49 success, 10 and 50..99 failure.
    for (Roll r :
         {Roll{0, 100}, Roll{9, 100}, Roll{10, 300}, Roll{11, 200}, Roll{49, 200}, Roll{50, 300}, Roll{99, 300}}) {
        SCOPED_TRACE(r.roll);
        ChatManager::Instance().skipEvent = nullptr;
        calls.clear();
        // The roll is captured by copy, as the lambda outlives this pass of the loop.
        CallManager::rollDice = [r] { return r.roll; };
        CallManager::Instance().CallChoiseJudgeRandom(1, 1, 100, 200, 300);
        ASSERT_TRUE(ChatManager::Instance().skipEvent) << "even the big success waits for the advance";
        // Tested before and after the advance, to prove that the jump comes from the hook and not
        // from the check itself.
        EXPECT_FALSE(Called("JudgeBack(" + std::to_string(r.jump) + ")"));
        Advance();
        EXPECT_TRUE(Called("JudgeBack(" + std::to_string(r.jump) + ")"));
        EXPECT_FALSE(ChatManager::Instance().skipEvent) << "the jump clears its hook";
    }
}

// A shown check belongs to the check screen (the choice manager), which jumps when the player has read
// it: no advance hook, and an advance does not jump. A hidden check jumps on the next advance.
TEST_F(CallManagerTest, ShownChecksInstallNoAdvanceHookAndHiddenOnesJumpOnTheAdvance) {
    const std::function<void()> checks[] = {
        [] { CallManager::Instance().CallChoiseJudgeSuccess(1, 2, false, 10); },
        [] { CallManager::Instance().CallChoiseJudgeFailed(1, 2, 10); },
        [] { CallManager::Instance().CallChoiseJudgeBigFailed(1, 2, 5, 10, "x"); },
    };
    for (bool shown : {true, false}) {
        GameSettingManager::Instance().secoundContent(shown);
        for (const auto& check : checks) {
            SCOPED_TRACE(shown ? "shown" : "hidden");
            ChatManager::Instance().skipEvent = nullptr;
            check();
            EXPECT_EQ(static_cast<bool>(ChatManager::Instance().skipEvent), !shown);
            // For a shown check the hook is empty, so this runs nothing and the trace stays
            // without a jump.
            Advance();
            EXPECT_EQ(Called("JudgeBack(10)"), !shown);
        }
    }
}

TEST_F(CallManagerTest, FlagCheckContinuesTheChatOrThePhone) {
    FlagStateManager::Instance().flagstates = std::make_shared<FlagStateManager::FlagTable>();
    auto flag = std::make_shared<data::FlagState>();
    flag->set_id(5);
    flag->set_state(4);
    FlagStateManager::Instance().flagstates->SetValue(5, flag);
    ChatManager& chat = ChatManager::Instance();
    chat.currentchat = std::make_shared<data::ChatBase>(Line("x", 1, 7, 8));
    chat.chatSaveData->currentChatdataName = "Day1Stage1";
    chat.chatSaveData->chatType = ChatType::Conversation;

    struct Check {
        const char* op;
        int aim;
        int line;
    };
    // The flag is 4. "= 4", "> 3" and "<= 4" pass and lead to 8; "> 4" fails and leads to 42. "!="
    // is not a known operator, so it fails too, although 4 differs from 0.
    for (Check c : {Check{"=", 4, 8}, Check{">", 3, 8}, Check{">", 4, 42}, Check{"<=", 4, 8}, Check{"!=", 0, 42}}) {
        SCOPED_TRACE(c.op);
        // Locked beforehand, so the expectation below shows that the check itself releases the
        // chat, before any advance.
        chat.lockChat = true;
        // The continuation restarts the chat, which resets its line and saved state: set them each time.
        chat.currentchat = std::make_shared<data::ChatBase>(Line("x", 1, 7, 8));
        chat.chatSaveData->currentChatdataName = "Day1Stage1";
        chat.chatSaveData->chatType = ChatType::Conversation;
        CallManager::Instance().FlagCheckState(ModuleType::Chat, c.op, 5, c.aim, 42);
        EXPECT_FALSE(chat.lockChat);
        const std::vector<std::string> advanced = Advance();
        // Must be an assertion that stops the test, since front() of an empty list is undefined.
        ASSERT_FALSE(advanced.empty());
        // The chat restarts with the same type and data name; only the line depends on the check.
        EXPECT_EQ(advanced.front(), "CallChat(2,Day1Stage1," + std::to_string(c.line) + ",false)");
    }
    // A value no check here sets, so an unchanged -1 shows that the failed check wrote nothing. On
    // the phone the last argument is used the other way round from the chat: 42 is taken when the
    // check passes.
    PhoneManager::Instance().phoneMessageNextid = -1;
    CallManager::Instance().FlagCheckState(ModuleType::Phone, "!=", 5, 0, 42);
    EXPECT_EQ(PhoneManager::Instance().phoneMessageNextid, -1) << "an unknown operator fails";
    CallManager::Instance().FlagCheckState(ModuleType::Phone, "=", 5, 4, 42);
    EXPECT_EQ(PhoneManager::Instance().phoneMessageNextid, 42);
    EXPECT_FALSE(chat.skipEvent) << "a phone check installs nothing";
}

TEST_F(CallManagerTest, HooksAreSingleSlotAndAnOverwriteIsLogged) {
    ChatManager& chat = ChatManager::Instance();
    chat.currentchat = std::make_shared<data::ChatBase>(Line("x", 1, 7, 8));
    CallManager::Instance().PlayTimeZoom(1, 2);
    ASSERT_TRUE(chat.skipEvent);
    EXPECT_TRUE(warnings.empty());
    CallManager::Instance().SecoundPart("Part2", 3);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("SecoundPart replaces the pending skipEvent"), std::string::npos);
    const std::vector<std::string> advanced = Advance();
    // The replaced action is lost, not queued: the advance runs only the second one.
    EXPECT_TRUE(std::find(advanced.begin(), advanced.end(), "ShowTimeZoom(1,2)") == advanced.end());

    // On the last line the dial waits for the end of the chat.
    chat.currentchat = std::make_shared<data::ChatBase>(Line("x", 1, 7, -1));
    CallManager::Instance().PlayTimeZoom(3, 4);
    ASSERT_TRUE(chat.endCallback);
    calls.clear();
    // Copied for the same reason as in Advance: the action clears endCallback while it runs.
    std::function<void()> end = chat.endCallback;
    end();
    EXPECT_TRUE(Called("ShowTimeZoom(3,4)"));
    EXPECT_FALSE(chat.endCallback);
}

TEST_F(CallManagerTest, SecoundPartIsOffWithoutTheSecondContent) {
    GameSettingManager::Instance().secoundContent(false);
    CallManager::Instance().SecoundPart("Part2", 3);
    // The same call installs a hook in the overwrite test above; here there must be nothing for
    // the next advance to run.
    EXPECT_FALSE(ChatManager::Instance().skipEvent);
}

TEST_F(CallManagerTest, PhoneMessageToAContactInAConversationIsQueued) {
    Character(2, "0");
    CharacterChatInfo info;
    info.characterID = 2;
    // Marks the contact as being in a conversation, the state in which a new message has to wait.
    info.linkState = true;
    PhoneManager::Instance().characterInforms.SetValue(2, info);
    CallManager::Instance().CallPhoneMessage(2, "Phone_2", 9);
    // Read back from the map, because the local info is not the stored entry.
    EXPECT_EQ(PhoneManager::Instance().characterInforms.Find(2)->newMsgs, std::vector<int>{9});
}

TEST_F(CallManagerTest, ModesSetTheChatsPace) {
    GameSettingManager::Instance().textSpeed(2.0f);
    CallManager& call = CallManager::Instance();
    call.CallChatFuncSkipAuto(ChatState::Skip, false);
    // Text speed 2 gives 12 / 2 = 6.
    EXPECT_FLOAT_EQ(engine::Tweens::globalTimeScale(), 6.0f);
    // Switched on over Skip without ending it first: both flags stay set, but the time scale is
    // now that of Auto.
    call.CallChatFuncSkipAuto(ChatState::Auto, false);
    EXPECT_TRUE(ChatManager::Instance().skipState);
    EXPECT_TRUE(ChatManager::Instance().autoState);
    EXPECT_FLOAT_EQ(engine::Tweens::globalTimeScale(), 1.0f);
    call.CallChatFuncSkipAuto(ChatState::Skip, false);
    EXPECT_FLOAT_EQ(engine::Tweens::globalTimeScale(), 1.0f) << "already on: nothing changes";
    // One call with Null ends both modes.
    call.CallChatFuncSkipAuto(ChatState::Null, true);
    EXPECT_FALSE(ChatManager::Instance().skipState);
    EXPECT_FALSE(ChatManager::Instance().autoState);
}

TEST_F(CallManagerTest, GameOverLocksTheChat) {
    // A number, so this takes the path of a bad ending.
    CallManager::Instance().GameOver("3");
    EXPECT_TRUE(ChatManager::Instance().lockChat);
    EXPECT_TRUE(Called("StopBGM()"));
    // The trace shows the time but not the action, so this proves that the mask was asked for, not
    // that the ending appeared.
    EXPECT_TRUE(Called("CallOverMaskLoop(0.1)"));
}

} // namespace
} // namespace game
