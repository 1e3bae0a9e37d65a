#include "apps/bookshelf/BookShelfManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/bookshelf/ButtonsManagerBooks.h"
#include "apps/hub/BackGroundManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualPad.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/DataManager.h"
#include "framework/data/DataTestSupport.h"
#include "framework/input/ButtonItem.h"
#include "framework/modules/GameManager.h"
#include "framework/ui/PopupManager.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "game/testing/GameSceneFixture.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"

namespace game {
namespace {

// The game scene over the built content; the shipped shelf holds books 1 to 7.
class ShelfTest : public testing::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        BuildScene();
        WriteBooks();
        GameManager::Instance().isGameEngineStart = true;
        BackGroundManager::Instance().OpenModule();
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        DataManager<data::BookList>::Release();
    }
    // A BookList of the test's own over one book chat: the shelf's books 1, 2, 3, 5 and 7.
    void WriteBooks() {
        std::vector<std::string> records;
        for (int id : {1, 2, 3, 5, 7}) {
            data::BookList book;
            book.set_id(id);
            book.set_bookname("Book1");
            book.set_booktag("书" + std::to_string(id));
            records.push_back(book.SerializeAsString());
        }
        data.WriteData("BookList", testing::ListBytes(records));
        DataManager<data::BookList>::Release();
        std::vector<std::string> lines;
        for (int i = 1; i <= 2; ++i) {
            data::ChatBase line;
            line.set_id(i);
            line.set_content("书页" + std::to_string(i));
            line.set_speed(1.0f);
            line.set_nextid(i == 2 ? -1 : i + 1);
            line.set_chattype("Normal");
            lines.push_back(line.SerializeAsString());
        }
        data.WriteData("Book1", testing::ListBytes(lines));
    }
    static BookShelfManager& Shelves() { return BookShelfManager::Instance(); }
    static UIBookShelf& Shelf() { return *Shelves().uibookShelf.Get(); }
    static int Badge() { return PopupManager::Instance().savePopupsdata()->GetValue(PopupType::bookshelf, -1); }
    static UIBookShelfItem& Book(int id) {
        for (const auto& ref : Shelf().books)
            if (ref && ref->id == id) return *ref.Get();
        throw std::runtime_error("no book");
    }
    // A touch of a book: a ray along the stage camera's view through the middle of its collider (the
    // headless screen has no layout to aim a pointer at).
    static void Touch(int id) {
        engine::SceneObject& collider = *Book(id).owner().GetChild(0);
        const engine::Vec3 forward = CameraManager::Instance().cam->transform().rotation() * engine::Vec3{0, 0, 1};
        const engine::Vec3 to = collider.transform().position();
        Shelf().PickRay({to - forward * 500.0f, forward});
    }
    // A second touch of the book touched last. Out of the shelf a book stands off the headless canvas's
    // plane, where no ray along the view can be aimed at it, so this hands the shelf its collider as a
    // hit would.
    static void TouchAgain(int id) { Shelf().HoverBook(Book(id).owner().GetChild(0)); }
    // A press of the mouse's primary button, as the shelf polls it, where nothing is: the wall.
    void PressWall() {
        const engine::Vec2 screen = engine::Application::screenSize();
        engine::Input::InjectMouseMove({screen.x * 0.5f + (m_wallX += 3), screen.y * 0.97f}); // above the shelf
        engine::Input::InjectMouseButton(0, true);
        StepFrames(1);
        engine::Input::InjectMouseButton(0, false);
        StepFrames(1);
    }
    float m_wallX = 5;
    void Press(SDL_GameControllerButton button) {
        m_pad->Button(button, true);
        StepFrames(1);
        m_pad->Button(button, false);
        StepFrames(1);
    }
    static bool ChatRuns() { return ChatManager::Instance().moduleState() != ModuleState::Shutdown; }
    // Reads the running chat to its end, a click a line.
    void ReadToEnd() {
        for (int i = 0; i < 20 && ChatRuns(); ++i) {
            StepSeconds(0.5f);
            ChatManager::Instance().SkipChat();
        }
    }

    testing::DataFolder data;
};

TEST_F(ShelfTest, UnlocksCountTheBooksOnTheBadgeAndALoadShowsNone) {
    Shelves().AddBook(3, false);
    EXPECT_EQ(Badge(), 1);
    Shelves().AddBook(5, false);
    EXPECT_EQ(Badge(), 2);
    Shelves().AddBook(5, false); // known: nothing
    Shelves().OpenModule();
    EXPECT_EQ(Badge(), 0);
    Shelves().AddBook(7, false);
    EXPECT_EQ(Badge(), 3);
    EXPECT_EQ(Shelf().unlockedBooks, (std::vector<int>{3, 5, 7}));
}

TEST_F(ShelfTest, ALoadedShelfShowsItsBooksWithoutABadgeAndAnUnknownIdUnlocksNothing) {
    Shelves().LoadBook({3, 5});
    EXPECT_EQ(Shelf().count, 2);
    EXPECT_EQ(Badge(), -1); // never set
    EXPECT_TRUE(Book(3).owner().activeSelf());
    EXPECT_FALSE(Book(4).owner().activeSelf());
    Shelves().AddBook(9, false);
    EXPECT_EQ(Shelf().unlockedBooks, (std::vector<int>{3, 5}));
    EXPECT_EQ(Shelf().count, 2);
}

TEST_F(ShelfTest, ATouchPullsABookOutTheNextReadsItAndItsChatPutsItBack) {
    Shelves().AddBook(1, false);
    Shelves().AddBook(2, false);
    Shelves().OpenModule();
    StepSeconds(0.5f);
    const engine::Vec3 home = Book(1).rect()->anchoredPosition3D();
    Touch(1);
    EXPECT_EQ(Shelf().outBook(), 1);
    EXPECT_TRUE(Shelf().castState);
    PressWall(); // during the move: ignored, the book stays out
    EXPECT_EQ(Shelf().outBook(), 1);
    StepSeconds(0.3f);
    EXPECT_FALSE(Shelf().castState);
    EXPECT_EQ(Book(1).rect()->anchoredPosition3D(), Book(1).hiPosition);
    TouchAgain(1); // the book out: the same collider again
    EXPECT_TRUE(ChatRuns());
    EXPECT_EQ(ChatManager::Instance().chatSaveData->currentChatdataName, "Book1");
    GameManager::Instance().isGameEngineStart = true; // play is on: a close can be refused
    Shelves().CloseModule();                          // refused during the chat: the shelf and its lock stay
    StepSeconds(0.5f);
    EXPECT_TRUE(Shelf().isactive);
    EXPECT_TRUE(UIGameSettingPopup::settingLock);
    ReadToEnd();
    EXPECT_FALSE(ChatRuns());
    StepSeconds(0.3f);
    EXPECT_EQ(Shelf().outBook(), -1);
    EXPECT_EQ(Book(1).rect()->anchoredPosition3D(), home);
    TouchAgain(1); // back on the shelf, the same book opens at once
    EXPECT_TRUE(ChatRuns());
}

TEST_F(ShelfTest, TouchingAnotherBookPutsTheFirstBackAndAPressElsewherePutsAnyBack) {
    Shelves().AddBook(1, false);
    Shelves().AddBook(2, false);
    Shelves().OpenModule();
    StepSeconds(0.5f);
    const engine::Vec3 home = Book(1).rect()->anchoredPosition3D();
    Touch(1);
    StepSeconds(0.3f);
    Touch(2);
    StepSeconds(0.3f);
    EXPECT_EQ(Shelf().outBook(), 2);
    EXPECT_EQ(Book(1).rect()->anchoredPosition3D(), home);
    EXPECT_FALSE(ChatRuns());
    PressWall();
    StepSeconds(0.3f);
    EXPECT_EQ(Shelf().outBook(), -1);
    EXPECT_FALSE(Shelf().lastTarget);
}

TEST_F(ShelfTest, WithAPadAttachedAnIdlePointerIgnoresPresses) {
    Shelves().AddBook(1, false);
    Shelves().OpenModule();
    Touch(1);
    StepSeconds(0.3f);
    m_pad = std::make_unique<engine::VirtualPad>(0x1234, 0x5678);
    ASSERT_TRUE(m_pad->ok());
    StepSeconds(0.5f); // the pointer rests
    engine::Input::InjectMouseButton(0, true);
    StepFrames(1);
    engine::Input::InjectMouseButton(0, false);
    StepFrames(1);
    EXPECT_EQ(Shelf().outBook(), 1);
    EXPECT_TRUE(Shelf().controllerState);
    PressWall(); // the pointer moved: the press counts
    StepSeconds(0.3f);
    EXPECT_EQ(Shelf().outBook(), -1);
}

TEST_F(ShelfTest, ClosingSlidesTheStripOutAndGivesTheHubBackUnlessACloseActionHoldsIt) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        Shelves().OpenModule();
        EXPECT_EQ(BackGroundManager::Instance().moduleState(), ModuleState::Shutdown);
        EXPECT_TRUE(UIGameSettingPopup::settingLock);
        if (held) Shelves().closeAction = [] {};
        Shelves().CloseModule();
        EXPECT_FALSE(UIGameSettingPopup::settingLock);
        StepSeconds(0.5f);
        EXPECT_EQ(Shelves().moduleState(), ModuleState::Shutdown);
        EXPECT_EQ(Shelf().isactive, held);
        EXPECT_EQ(BackGroundManager::Instance().moduleState() == ModuleState::Start, !held);
        EXPECT_EQ(Shelf().bookShelfPopupRect->anchoredPosition(), BookShelfManager::kStripOut);
        Shelves().closeAction = nullptr;
    }
}

TEST_F(ShelfTest, ThePadRingHoldsTheUnlockedBooksPullsOutOnMovesAndReadsOnlyOnConfirm) {
    Shelves().AddBook(1, false);
    Shelves().OpenModule();
    ButtonsManagerBooks& pad = *Shelf().buttonsMgrBooks.Get();
    EXPECT_EQ(pad.canUseButons.size(), 1u);
    Shelves().AddBook(2, false); // a book unlocked while the shelf is open joins the ring
    EXPECT_EQ(pad.canUseButons.size(), 2u);
    m_pad = std::make_unique<engine::VirtualPad>(0x1234, 0x5678);
    ASSERT_TRUE(m_pad->ok());
    StepFrames(2);
    ButtonsManager::lastButtonMgr = engine::Ref<ButtonsManager>(&pad);
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    StepSeconds(0.3f);
    EXPECT_EQ(Shelf().outBook(), 1);
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    StepSeconds(0.3f);
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); // round the ring back to book 1: pulled out, not read
    StepSeconds(0.3f);
    EXPECT_EQ(Shelf().outBook(), 1);
    EXPECT_FALSE(ChatRuns());
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(ChatRuns());
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); // inert during the chat
    EXPECT_EQ(Shelf().outBook(), 1);
}

} // namespace
} // namespace game
