/*
 * Builds the setting for tests that drive the transcript through real frames and injected input.
 * SetUp fills an install folder, points path lookup at it, drops what was cached and then
 * initialises the input centre and the part's manager. A test writes a message table with
 * WriteTranscript, arms it with StartArmedChat and shows it with OpenTranscript, in that order,
 * then reads the screen through the static accessors. Press, Release and Key inject an event and
 * then step a frame so that the screen's Update can see it.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/secondpart/SecoundPartManager.h"
#include "apps/secondpart/UIPhoneMsgItemCloseTex.h"
#include "apps/secondpart/UISecoundPart.h"
#include "apps/secondpart/UISecoundPartItem.h"
#include "apps/secondpart/UISecoundPartItemShowTex.h"
#include "apps/secondpart/UISecoundPartSkipButton.h"
#include "apps/secondpart/UISecoundPartTween.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/storage/FileLayer.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/ResourceManager.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "stage/chat/ChatTestSupport.h"

namespace game::testing {

// One message of a transcript table for tests.
struct TestMessage {
    int id;
    // 1 puts the bubble on the right.
    int side;
    int talker;
    std::string content;
    // Id of the message that follows; -1 ends the transcript.
    int next;
};

// The chat runner and the second part on the shipped templates, over an install folder of their copies
// with pictures of known sizes ("UITexture/SecoundPart/Wide" 600×400, "Small" 400×300, the frames of
// "GIFDataLamp" 64×64), the chat-room characters 101–103 and 107, and a 1920×1080 screen.
class SecoundPartFixture : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        namespace fs = std::filesystem;
        // The templates are copied because the pictures and JSON below go into the same folder and
        // must not land in the content directory.
        fs::copy(std::string(MISTLIGHT_CONTENT_DIR) + "/UIPrefabs", m_install / "UIPrefabs",
                 fs::copy_options::recursive);
        WritePicture("UITexture/SecoundPart/Wide.png", 600, 400);
        WritePicture("UITexture/SecoundPart/Small.png", 400, 300);
        WritePicture("UITexture/SecoundPart/Lamp1.png", 64, 64);
        WritePicture("UITexture/SecoundPart/Lamp2.png", 64, 64);
        WriteInstall("UITexture/SecoundPart/GIFDataLamp.json",
                     R"({"sprites": ["UITexture/SecoundPart/Lamp1", "UITexture/SecoundPart/Lamp2"]})");
        engine::Paths::SetInstallDir(m_install.path());
        // Lookups depend on the install folder, so the caches are emptied only after it has been
        // set.
        engine::Resources::ClearCache();
        ResourceManager::Renew();
        engine::Application::SetScreenSize(1920, 1080);
        GameManager::Instance().isGameEngineStart = true;
        InputCenter::Instance().Init(ModuleType::NULL_);
        WriteCharacters();
        // Static state outlives a single test, so the table and the setting lock are reset here
        // and again in TearDown.
        CustomDataManager<data::SecondPart>::Release();
        UIGameSettingPopup::settingLock = false;
        SecoundPartManager::Instance().Init(ModuleType::SecoundPart);
        // Viewport x 0.5 lies between the side limits 0.06 and 0.94, so a press is taken without
        // moving the pointer first.
        MovePointer({0.5f, 0.5f});
    }
    void TearDown() override {
        CustomDataManager<data::SecondPart>::Release();
        DataManager<data::Characters>::Release();
        UIGameSettingPopup::settingLock = false;
        ChatFixture::TearDown();
    }

    void WriteInstall(const std::string& relative, const std::string& text) {
        const std::string path = m_install / relative;
        engine::Paths::EnsureDirectory(path.substr(0, path.rfind('/')));
        (void)engine::FileLayer::Posix().Write(path, text);
    }
    void WritePicture(const std::string& relative, int width, int height) {
        const std::string path = m_install / relative;
        engine::Paths::EnsureDirectory(path.substr(0, path.rfind('/')));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 180, 140, 255));
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
    }
    void WriteCharacters() {
        std::vector<std::string> records;
        // The name serves as the chat-room name as well, which is the one the transcript shows.
        for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{
                 {101, "灯下人"}, {102, "修船的"}, {103, "夜航船"}, {107, "系统"}}) {
            data::Characters c;
            c.set_id(id);
            c.set_name(name);
            c.set_chatroomname(name);
            records.push_back(c.SerializeAsString());
        }
        m_data.WriteData("Characters", ListBytes(records));
        DataManager<data::Characters>::Release();
    }
    // Writes the table and then releases the loaded one, so that the next lookup reads the new
    // records.
    void WriteTranscript(const std::string& name, const std::vector<TestMessage>& messages) {
        std::vector<std::string> records;
        for (const TestMessage& m : messages) {
            data::SecondPart r;
            r.set_id(m.id);
            r.set_side(m.side);
            r.set_talkerid(m.talker);
            r.set_content(m.content);
            r.set_nextid(m.next);
            records.push_back(r.SerializeAsString());
        }
        m_data.WriteData(name, ListBytes(records));
        CustomDataManager<data::SecondPart>::Release();
    }
    // A chat whose first line arms the second part `table` at `start`; its second line ends the chat.
    void StartArmedChat(const std::string& table, const std::string& start = "1") {
        // A table of its own each time: the chat keeps the tables it has read.
        const std::string night = "Night" + std::to_string(++m_nights);
        // With table "Talk" and start "1" this line begins with "%-1,R,SecoundPart,Talk,1%",
        // followed by the sentence.
        WriteTable(night, {{1, "", -1, "%-1,R,SecoundPart," + table + "," + start + "%雾里有人在敲门。", 2},
                           {2, "陆遥", 0, "是日志的那一页。", 3},
                           {3, "", -1, "天亮了。", -1}});
        Chat().StartChat(ChatType::Conversation, night, 1);
        StepFrames(1);
        FinishTyping();
    }
    // Advances the armed line and lets the intro run out.
    void OpenTranscript() {
        Chat().SkipChat();
        // Presses do nothing during the intro; the extra 0.05 s puts the test past its end.
        StepSeconds(UISecoundPartTween::kDuration + 0.05);
    }

    static SecoundPartManager& Part() { return SecoundPartManager::Instance(); }
    static UISecoundPart& Room() { return *SecoundPartManager::Instance().uisecoundPart.Get(); }
    static int Shown() { return static_cast<int>(Room().items.size()); }
    // Needs at least one bubble; ADDMsgItem inserts at the front, so the front is the newest.
    static UISecoundPartItem& Newest() { return *Room().items.front().Get(); }

    // The pointer at viewport position p (0..1, origin bottom-left).
    static void MovePointer(engine::Vec2 p) {
        // On the 1920×1080 screen {0.5, 0.5} becomes the pixel {960, 540}.
        const engine::Vec2 screen = engine::Application::screenSize();
        engine::Input::InjectMouseMove({p.x * screen.x, p.y * screen.y});
    }
    // Steps a frame with the button down, so that the press is taken before the frame in which
    // Update looks for the release.
    static void Press() {
        engine::Input::InjectMouseButton(0, true);
        StepFrames(1);
    }
    static void Release() {
        engine::Input::InjectMouseButton(0, false);
        StepFrames(1);
    }
    // With no hold the key is down for one frame; a positive hold keeps it down that many seconds
    // longer.
    static void Key(int32_t key, double hold = 0) {
        engine::Input::InjectKey(key, true);
        StepFrames(1);
        if (hold > 0) StepSeconds(hold);
        engine::Input::InjectKey(key, false);
        StepFrames(1);
    }

    engine::testing::TempFolder m_install;
    // Chats started so far, which keeps their table names distinct.
    int m_nights = 0;
};

} // namespace game::testing
