#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/testing/TempFolder.h"
#include "framework/data/DataManager.h"
#include "framework/data/ProtoManager.h"
#include "framework/modules/GameManager.h"
#include "stage/chat/ChatTestSupport.h"
#include "stage/dialog/DialogManager.h"
#include "story/calendar/CalendarManager.h"

namespace game::testing {

namespace fs = std::filesystem;

// One calendar day for a test table.
struct TestDay {
    int key;
    std::string date;
    std::vector<int> events;
    int chapter = 1;
};

// The calendar and the dialog module (with its three time screens) on the shipped templates, over a
// calendar a test writes, with a chat table "T" of one line that events 1 and 2 start.
// - Event 1: a conversation at line 1 with board texts "约见" (open) and "见过" (done).
// - Event 2: the same with no done text. Events 87 and 88 are the scripted ones.
class CalendarFixture : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        // The shipped templates in an install folder of our own, with the two stamp pictures in it.
        engine::Paths::SetInstallDir(m_install.path());
        fs::copy(fs::path(MISTLIGHT_CONTENT_DIR) / "UIPrefabs", m_install / "UIPrefabs",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        WritePicture(m_install / "UITexture/Calendar/CalendarEvent.png");
        WritePicture(m_install / "UITexture/Calendar/CalendarClear.png");
        engine::Resources::ClearCache();
        WriteTable("T", {TestLine(1, "", 0, "一句话", -1)});
        WriteEvents();
        GameManager::Instance().gameState = true;
    }
    void TearDown() override {
        DataManager<data::Calendars>::Release();
        DataManager<data::CalendarsEvents>::Release();
        ChatFixture::TearDown();
    }

    // Writes the day table and starts the dialog and calendar modules on it.
    void Start(const std::vector<TestDay>& days) {
        std::vector<std::string> encoded;
        for (const TestDay& d : days) {
            data::Calendars record;
            record.set_id(d.key);
            record.set_date(d.date);
            record.set_chapter(d.chapter);
            for (int id : d.events)
                record.add_calendareventids(id);
            encoded.push_back(ProtoManager<data::Calendars>::Data2Byte(record));
        }
        m_data.WriteData("Calendars", ListBytes(encoded));
        DataManager<data::Calendars>::Release();
        DialogManager::Instance().Init(ModuleType::Dialog);
        CalendarManager::Instance().Init(ModuleType::Calendar);
        StepFrames(1);
        calls.clear();
        warnings.clear();
    }
    // Days 1 … 20 dated 1998/10/17 … 11/5, every day with events 1 at its four stages.
    void StartMonth() {
        static const char* const kWeeks[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
        std::vector<TestDay> days;
        for (int key = 1; key <= 20; ++key) {
            const int october = 16 + key;
            const std::string md =
                october <= 31 ? "10/" + std::to_string(october) : "11/" + std::to_string(october - 31);
            days.push_back({key, "1998/" + md + "/" + kWeeks[(key + 4) % 7], {1, 1, 1, 1, 0}});
        }
        Start(days);
    }

    static CalendarManager& Calendar() { return CalendarManager::Instance(); }
    static CalendarSaveData& State() { return *CalendarManager::Instance().calendarData; }
    static CalendarEventSaveData& Day(int key) { return *State().calendarEventSaveDatas.Find(key); }
    static DialogManager& Dialogs() { return DialogManager::Instance(); }
    static UICalendarEvent* Card(int column, int slot) {
        UICalendarBoard* board = Calendar().uicalendarBoard.Get();
        UICalendarBoardItem* item = board ? board->Column(column) : nullptr;
        return item ? item->Event(slot) : nullptr;
    }
    int Count(const std::string& op) const {
        int n = 0;
        for (const std::string& c : calls)
            n += c == op;
        return n;
    }

private:
    static void WritePicture(const fs::path& path) {
        fs::create_directories(path.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, 0xff4040ff);
        ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
    }
    void WriteEvents() {
        std::vector<std::string> encoded;
        for (int id : {1, 2, 87, 88}) {
            data::CalendarsEvents event;
            event.set_id(id);
            event.set_chatname("T");
            event.add_chatstartnum(1);
            event.set_datecontent("约见");
            if (id != 2) event.set_checkedcontent("见过");
            encoded.push_back(ProtoManager<data::CalendarsEvents>::Data2Byte(event));
        }
        m_data.WriteData("CalendarsEvents", ListBytes(encoded));
        DataManager<data::CalendarsEvents>::Release();
    }

    engine::testing::TempFolder m_install;
};

} // namespace game::testing
