/*
 * Sets up a running phone module for tests and gives them short ways to drive and inspect it. A
 * test writes its conversation with Line and Table, opens a contact through the row's own click
 * handler, and then reads bubbles, records and unread counts straight from PhoneManager and its
 * views. Reply choices and logged errors are gathered in `offered` and `errorLines` for the test
 * to check. The helpers work on the PhoneManager singleton, so they are of use only once SetUp has
 * run.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "apps/phone/PhoneManager.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/DataTestSupport.h"
#include "framework/input/InputCenter.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/UIButtonChoose.h"
#include "game/GameComponents.h"
#include "story/characters/CharacterBase.h"
#include "story/characters/CharacterManager.h"
#include "story/script/ScriptTestSupport.h"

namespace game::testing {

// The phone module on the shipped phone templates, over conversation tables of the test's own and
// contacts 2 and 3 in the character registry. Reply choices are caught, not offered.
class PhoneFixture : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        engine::Paths::SetInstallDir(MISTLIGHT_CONTENT_DIR);
        // Cleared after the install folder is set, so that later loads come from that folder and
        // not from what an earlier test left in the cache.
        engine::Resources::ClearCache();
        RegisterGameComponents();
        // Subscribed before the phone's Init, so errors logged while it starts are gathered too.
        m_errors = engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) errorLines.push_back(m);
        });
        for (int id : {2, 3})
            AddContact(id, id == 2 ? "周砚" : "唐婆婆");
        InputCenter::Instance();
        PopupManager::Instance();
        Phone().Init(ModuleType::Phone);
        // Set after Init; from here on a reply choice lands in `offered`, and the test decides
        // what happens next.
        Phone().offerChoice = [this](const PhoneReplyChoice& choice) { offered.push_back(choice); };
        StepFrames(1);
    }
    void TearDown() override {
        // The subscription captures this fixture, so it has to end before the fixture is
        // destroyed.
        engine::Log::Unsubscribe(m_errors);
        CustomDataManager<data::ChatBase>::Release();
        ScriptFixture::TearDown();
    }

    // Builds one conversation line at speed 1; `next` is the id of the line that follows, and
    // `selects` holds the ids of the reply options.
    static data::ChatBase Line(int id, int talker, const std::string& content, int next,
                               const std::string& type = "Normal", std::vector<int> selects = {}) {
        data::ChatBase line;
        line.set_id(id);
        line.set_talker(talker);
        line.set_content(content);
        line.set_speed(1.0f);
        line.set_nextid(next);
        line.set_chattype(type);
        for (int s : selects)
            line.add_selectids(s);
        return line;
    }
    // Writes a conversation table and forgets the tables read before.
    void Table(const std::string& name, const std::vector<data::ChatBase>& lines) {
        std::vector<std::string> records;
        for (const data::ChatBase& line : lines)
            records.push_back(line.SerializeAsString());
        m_data.WriteData(name, ListBytes(records));
        // The tables are cached once read; without the release a test that rewrites a table would
        // go on getting the old lines.
        CustomDataManager<data::ChatBase>::Release();
    }
    static void AddContact(int id, const std::string& name) {
        auto record = std::make_shared<data::Characters>();
        record->set_id(id);
        record->set_name(name);
        CharacterManager::Instance().characterBases.SetValue(id, std::make_shared<CharacterBase>(record));
    }
    // The contact must have been added before, since the result of Find is dereferenced directly.
    static std::shared_ptr<CharacterBase> Chara(int id) {
        return *CharacterManager::Instance().characterBases.Find(id);
    }

    static PhoneManager& Phone() { return PhoneManager::Instance(); }
    // View, Book and Thread need their object to exist; to ask about a contact that may have no
    // thread use Records, which then returns an empty list.
    static UIPhoneMsg& View() { return *Phone().uiphonemsg.Get(); }
    static UIPhoneBook& Book() { return *Phone().uiphonebook.Get(); }
    static UIPhoneBookItem* Row(int id) { return Book().Row(id); }
    static CharacterChatInfo& Thread(int id) { return *Phone().characterInforms.Find(id); }
    static std::vector<int> Records(int id) {
        const CharacterChatInfo* thread = Phone().characterInforms.Find(id);
        return thread ? thread->msgIDRecord : std::vector<int>{};
    }
    static int Unread(int id) { return Phone().characterMsgs.GetValue(id); }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text.Get()->text() : ""; }
    static bool ReplyShown() { return View().replybtn.Get()->owner().activeSelf(); }
    static void PressReply() {
        // Copied before the call, so the action may be replaced on the button while it runs.
        std::function<void()> reply = View().replyAction();
        ASSERT_TRUE(reply) << "the reply button has no action";
        reply();
    }
    // Opens the phone on its contact list and clicks the contact's row.
    static void OpenConversation(int id) {
        // The module is opened only if it is not already in its Start state, so a test can call
        // this repeatedly to go from one contact to another.
        if (Phone().moduleState() != ModuleState::Start) Phone().OpenModule();
        UIPhoneBookItem* row = Row(id);
        // A failed ASSERT leaves only this helper; the test itself carries on after the call.
        ASSERT_NE(row, nullptr) << "no row for " << id;
        row->PointerClick();
    }
    // Bubble texts shown, oldest first.
    static std::vector<std::string> Bubbles() {
        std::vector<std::string> texts;
        // msgItems is walked backwards to get the oldest bubble first. Bubbles whose object is
        // gone are skipped, and a picture bubble appears as "[picture]".
        for (auto it = View().msgItems.rbegin(); it != View().msgItems.rend(); ++it)
            if (const UIPhoneMsgItem* item = it->Get())
                texts.push_back(item->picture ? "[picture]" : TextOf(item->content));
        return texts;
    }

    DataFolder m_data;
    std::vector<PhoneReplyChoice> offered;
    std::vector<std::string> errorLines;

private:
    int m_errors = 0;
};

} // namespace game::testing
