/*
 * Gives chat tests a fixture that sets up the chat and choice modules over tables the test writes
 * itself. A test hands TestLine rows to WriteTable, starts a chat through Chat(), then plays it
 * with Advance and TakeOption and reads the outcome through Screen, LineId and OfferedOptions. The
 * helpers work on the shared manager instances, so they are valid only after SetUp.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataTestSupport.h"
#include "game/GameComponents.h"
#include "stage/chat/ChatManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/choice/UIChoiseItem.h"
#include "story/script/ScriptTestSupport.h"

namespace game::testing {

// A chat table line for tests.
struct TestLine {
    TestLine(int id, std::string title, int talker, std::string content, int next, std::string kind = "Normal",
             std::vector<int> select = {})
        : id(id), title(std::move(title)), talker(talker), content(std::move(content)), next(next),
          kind(std::move(kind)), select(std::move(select)) {}
    int id;
    std::string title;
    int talker;
    std::string content;
    int next;
    std::string kind;
    std::vector<int> select;
};

// The chat module on the shipped chat screen and choice templates, over chat tables a test writes.
class ChatFixture : public ScriptFixture {
protected:
    // The install folder, the cleared cache and the registered components come before the two Init
    // calls, so that the modules find the shipped templates and their component types.
    void SetUp() override {
        ScriptFixture::SetUp();
        engine::Paths::SetInstallDir(MISTLIGHT_CONTENT_DIR);
        engine::Resources::ClearCache();
        RegisterGameComponents();
        CustomDataManager<data::ChatBase>::Release();
        GameManager::Instance().gameState = true;
        ChoiseManager::Instance().Init(ModuleType::Choise);
        ChatManager::Instance().Init(ModuleType::Chat);
    }
    void TearDown() override {
        CustomDataManager<data::ChatBase>::Release();
        ScriptFixture::TearDown();
    }

    // Builds one serialized record per line, with speed fixed at 1, and joins them with ListBytes.
    // The release after the write keeps a table loaded earlier from standing in for the new one.
    void WriteTable(const std::string& name, const std::vector<TestLine>& lines) {
        std::vector<std::string> records;
        for (const TestLine& l : lines) {
            data::ChatBase record;
            record.set_id(l.id);
            record.set_title(l.title);
            record.set_talker(l.talker);
            record.set_content(l.content);
            record.set_speed(1.0f);
            record.set_nextid(l.next);
            record.set_chattype(l.kind);
            for (int s : l.select)
                record.add_selectids(s);
            records.push_back(record.SerializeAsString());
        }
        m_data.WriteData(name, ListBytes(records));
        CustomDataManager<data::ChatBase>::Release();
    }

    static ChatManager& Chat() { return ChatManager::Instance(); }
    static UIChat& Screen() { return *ChatManager::Instance().uichat.Get(); }
    // Gives -1 while no line is current, so tests should not use -1 as a line id.
    static int LineId() { return Chat().currentchat ? Chat().currentchat->id() : -1; }
    // Options a player can take on the chat's open choice screen (plain, arrow or key).
    static UIChoise* OpenChoice() {
        // The first match wins, in the order key, second normal, normal. An active panel without
        // options is passed over.
        const ChoiseManager& choices = ChoiseManager::Instance();
        for (UIChoise* panel :
             {choices.uiChatKeyChoise.Get(), choices.uiChatNormalChoise2.Get(), choices.uiChatNormalChoise.Get()})
            if (panel && panel->isactive && panel->optionCount() > 0) return panel;
        return nullptr;
    }
    static int OfferedOptions() {
        UIChoise* panel = OpenChoice();
        return panel ? panel->optionCount() : 0;
    }
    // Takes option `index` by its row, as a click does.
    static void TakeOption(int index) {
        // A failed ASSERT returns from this helper only, and the test that called it runs on. A
        // negative index turns into a huge size_t and fails the range check too.
        UIChoise* panel = OpenChoice();
        ASSERT_TRUE(panel) << "no choice on screen";
        ASSERT_LT(static_cast<size_t>(index), panel->uichoises.size());
        UIChoiseItem* row = panel->uichoises[static_cast<size_t>(index)].Get();
        ASSERT_TRUE(row);
        row->PointerClick();
    }
    // Steps until the current line has finished typing (at most `seconds`).
    void FinishTyping(double seconds = 10) {
        // The limit is measured in unscaled time, so a raised time scale does not shorten it.
        // Reaching it returns silently; a test that cares must check isFinishedCurrentChat itself.
        const double end = engine::Time::unscaledTimeAsDouble() + seconds;
        while (!Screen().isFinishedCurrentChat && engine::Time::unscaledTimeAsDouble() < end)
            StepFrames(1);
    }
    // A player's click on a finished line.
    void Advance() {
        FinishTyping();
        Chat().SkipChat();
        StepFrames(1);
    }

    DataFolder m_data;
};

// Thirty visible characters.
inline const std::string kThirty = "雾港的灯塔已经二十年没有亮过了可是这三个晚上它每晚都亮了起来";

} // namespace game::testing
