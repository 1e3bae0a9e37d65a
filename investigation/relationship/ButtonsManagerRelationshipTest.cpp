#include "investigation/relationship/ButtonsManagerRelationship.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "engine/app/Application.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualPad.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "investigation/relationship/RelationshipTestSupport.h"
#include "investigation/relationship/UIRelationshipCharItem.h"
#include "investigation/relationship/UIRelationshipCharacterInform.h"
#include "investigation/relationship/UIRelationshipCharacterIntroduce.h"
#include "stage/chat/ChatManager.h"

#ifdef MISTLIGHT_INSTALL_DATA_DIR
namespace game::testing {
namespace {

using engine::VirtualPad;

class ButtonsManagerRelationshipTest : public RelationshipTest {
protected:
    void TearDown() override {
        m_pad.reset();
        engine::Cursor::visible(true);
        ChatManager::Clear();
        ButtonsManager::Close();
        RelationshipTest::TearDown();
    }
    // Frames with the canvases laid out as drawing would: without video nothing draws, and the pointer's
    // canvas must follow the camera.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Canvas::UpdateAllLayouts(engine::Application::screenSize());
            StepFrames(1);
        }
    }
    static void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    void AttachPad(uint16_t vendor = 0x1234, uint16_t product = 0x5678) {
        m_pad = std::make_unique<VirtualPad>(vendor, product);
        ASSERT_TRUE(m_pad->ok()) << SDL_GetError();
        Frames(2);
    }
    void Tap(SDL_GameControllerButton button) {
        m_pad->Button(button, true);
        Frames(1);
        m_pad->Button(button, false);
        Frames(1);
    }
    // Holds a stick (up is +y) for `seconds`, calling `each` after every frame.
    void HoldStick(bool left, engine::Vec2 value, double seconds, const std::function<void()>& each = {}) {
        const auto set = [&](engine::Vec2 v) {
            m_pad->Axis(left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX, v.x);
            m_pad->Axis(left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY, -v.y);
        };
        set(value);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            if (each) each();
        }
        set({});
        Frames(1);
    }
    // The map open and idle with day 5's nodes, the pad attached.
    void OpenWithPad(std::initializer_list<int> characters, std::initializer_list<int> events, uint16_t vendor = 0x1234,
                     uint16_t product = 0x5678) {
        for (int id : characters)
            map().UnlockCharacter(id);
        for (int id : events)
            map().UnlockEvent(id);
        OpenIdle();
        AttachPad(vendor, product);
    }
    // RB from the overview: the board zooms onto the node nearest the pointer.
    void ZoomOntoNearest() {
        Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        Run(UIRelationship::kZoomTime + 0.1);
        ASSERT_EQ(board().camLevel, 2);
        ASSERT_TRUE(board().camAnimState);
    }
    UIButtonChoose* Target() { return board().targetItem.Get(); }
    UIButtonChoose* NodeButton(const engine::Ref<engine::Transform>& root, int id) {
        engine::SceneObject* node = Node(root, id);
        return node ? node->GetComponent<UIButtonChoose>() : nullptr;
    }

    std::unique_ptr<VirtualPad> m_pad;
};

TEST_F(ButtonsManagerRelationshipTest, TheFirstPressShowsThePointerAndRBZoomsOntoTheNearestShownNode) {
    OpenWithPad({1, 2, 6}, {1});
    ASSERT_TRUE(engine::Cursor::visible());
    ZoomOntoNearest(); // the same press both switches to the pointer and zooms
    EXPECT_FALSE(engine::Cursor::visible());
    EXPECT_TRUE(board().virMouse.Get()->owner().activeSelf());
    // The pointer starts at the screen's centre, which the overview puts closest to the lamp's event.
    EXPECT_EQ(Target(), NodeButton(board().eventsRoot, 1));

    // Moving the mouse brings the cursor back; the node stays the target and the next press takes over.
    engine::Input::InjectMouseMove({100.0f, 100.0f});
    Frames(2);
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_FALSE(board().virMouse.Get()->owner().activeSelf());
    EXPECT_EQ(Target(), NodeButton(board().eventsRoot, 1));
    Tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_FALSE(engine::Cursor::visible());
    Run(UIRelationship::kZoomTime + 0.1);
    EXPECT_EQ(board().camLevel, 1);
    EXPECT_EQ(Target(), nullptr);
}

TEST_F(ButtonsManagerRelationshipTest, ADirectionHeldJumpsOncePerPressAndAFanWithNoOtherNodeDoesNothing) {
    OpenWithPad({1, 2, 6}, {1});
    ZoomOntoNearest();
    UIButtonChoose* start = Target();
    std::set<UIButtonChoose*> seen;
    int changes = 0;
    UIButtonChoose* last = start;
    HoldStick(true, {-0.7f, 0.7f}, 1.5, [&] {
        if (Target() != last) ++changes;
        last = Target();
        seen.insert(Target());
    });
    Run(1.0);
    EXPECT_EQ(changes, 1);
    EXPECT_NE(Target(), start);
    EXPECT_EQ(Target(), NodeButton(board().charactersRoot, 1)); // 许念, up and left of the lamp
    EXPECT_FALSE(board().owner().GetComponent<ButtonsManagerRelationship>()->tweenState);

    // Alone on the board, the lamp's node is skipped by the fan and nothing else is hit.
    map().CloseModule();
    RelationshipManager::Clear();
    RelationshipManager::Instance().Init(ModuleType::Relationship);
    Frames(1);
    map().UnlockEvent(1);
    OpenIdle();
    ZoomOntoNearest();
    const engine::Vec3 before = cam().position();
    HoldStick(true, {1.0f, 0.0f}, 0.3);
    Run(1.0);
    EXPECT_EQ(Target(), NodeButton(board().eventsRoot, 1));
    EXPECT_EQ(cam().position(), before);
}

TEST_F(ButtonsManagerRelationshipTest, TheRightStickHoversTheNodeUnderThePointerWithoutFlicker) {
    OpenWithPad({1, 2, 6}, {1});
    ZoomOntoNearest();
    UIButtonChoose* lamp = NodeButton(board().eventsRoot, 1);
    ASSERT_EQ(Target(), lamp);
    Run(0.6); // the re-centring on the target
    int lost = 0;
    HoldStick(false, {0.05f, 0.0f}, 0.5, [&] {
        if (Target() != lamp) ++lost;
    });
    EXPECT_EQ(lost, 0) << "the hovered node must stay under the hover ray";
    // Panned toward 许念, the hover moves onto her photo; panned on past her, it finds nothing.
    UIButtonChoose* xuNian = NodeButton(board().charactersRoot, 1);
    bool reached = false;
    std::set<UIButtonChoose*> seen;
    HoldStick(false, {-0.7f, 0.7f}, 3.0, [&] {
        reached = reached || Target() == xuNian;
        seen.insert(Target());
    });
    EXPECT_TRUE(reached);
    EXPECT_TRUE(seen.count(nullptr)) << "the hover leaves the target when the ray hits nothing";
}

TEST_F(ButtonsManagerRelationshipTest, TheClickButtonFollowsThePadStyleAndAction3ActsOnlyOnAnOpenFullForm) {
    struct Case {
        uint16_t vendor, product;
        SDL_GameControllerButton ignored, click;
    };
    GameSettingManager::Instance().secoundContent(true);
    for (const Case& c :
         {Case{0x1234, 0x5678, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_A},
          Case{VirtualPad::kSony, VirtualPad::kDualShock4, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B}}) {
        OpenWithPad({2}, {}, c.vendor, c.product);
        ZoomOntoNearest();
        ASSERT_EQ(Target(), NodeButton(board().charactersRoot, 2));
        Run(0.6);
        UIRelationshipCharacterIntroduce& tab = *board().charInfoForm.Get()->characterIntroduce.Get();
        const bool rest = tab.state;  // as the last form left it: the next SetValue resets it
        Tap(SDL_CONTROLLER_BUTTON_X); // no form open: no tab to turn
        Run(0.6);
        EXPECT_EQ(tab.state, rest);
        Tap(c.ignored);
        Run(0.6);
        EXPECT_FALSE(board().showCharInfoForm) << "vendor " << c.vendor;
        Tap(c.click);
        Run(0.6);
        EXPECT_TRUE(board().showCharInfoForm) << "vendor " << c.vendor;
        Tap(SDL_CONTROLLER_BUTTON_X);
        Run(1.6);
        EXPECT_TRUE(tab.state);
        map().CloseModule();
        m_pad.reset();
        Frames(2);
    }
}

TEST_F(ButtonsManagerRelationshipTest, NothingHappensWhileAChatRuns) {
    OpenWithPad({1, 2, 6}, {1});
    ChatManager::Instance().moduleState(ModuleState::Start);
    Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    Run(UIRelationship::kZoomTime + 0.1);
    EXPECT_EQ(board().camLevel, 1);
    EXPECT_TRUE(engine::Cursor::visible());
}

TEST_F(ButtonsManagerRelationshipTest, APlayStationPadSwapsTheHintsAndAGoneBoardHearsNoMorePads) {
    OpenIdle();
    AttachPad(VirtualPad::kSony, VirtualPad::kDualShock4);
    Run(1.1);
    EXPECT_TRUE(board().Ds4teach.Get()->activeSelf());
    EXPECT_FALSE(board().Xboxteach.Get()->activeSelf());
    EXPECT_FALSE(board().Keyboardteach.Get()->activeSelf());
    EXPECT_FLOAT_EQ(board().teach.Get()->alpha(), 1.0f);
    m_pad.reset();
    Run(1.1);
    EXPECT_TRUE(board().Keyboardteach.Get()->activeSelf());
    EXPECT_FALSE(board().Ds4teach.Get()->activeSelf());
    // After game over the board is gone; plugging a pad in must not reach its controller.
    map().ShutDown();
    Frames(1);
    AttachPad();
    Run(1.1);
    SUCCEED();
}

TEST_F(ButtonsManagerRelationshipTest, OnATiltedBoardClicksRaysAndJumpsFindTheNodes) {
    auto input = std::make_unique<engine::ManualPointerInput>();
    engine::ManualPointerInput& pointer = *input;
    engine::EventSystem::SetPointerInput(std::move(input));
    board().charactersRoot.Get()->parentTransform()->localEulerAngles({25.0f, 10.0f, 0.0f});
    OpenWithPad({1, 2, 6}, {1});
    ZoomOntoNearest();
    engine::Camera& camera = *board().freeCamera.Get();
    const auto screenOf = [&](int id) {
        const engine::Vec3 s = camera.WorldToScreenPoint(Node(board().charactersRoot, id)->transform().position());
        return engine::Vec2{s.x, s.y};
    };
    // A ray through a photo's screen point meets its box, tilted with the board.
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(camera.ScreenPointToRay(screenOf(6)));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider.Get()->owner(), Node(board().charactersRoot, 6));
    // RB took the photo nearest the screen's centre on the tilted board, 程海生's; the jump up runs along
    // the tilted plane and reaches 许念 above him.
    ASSERT_EQ(Target(), NodeButton(board().charactersRoot, 6));
    HoldStick(true, {0.0f, 1.0f}, 0.3);
    Run(1.5);
    EXPECT_EQ(Target(), NodeButton(board().charactersRoot, 1));
    // A click at her screen point goes through the board's camera to her photo.
    UIRelationshipCharItem* xuNian = Node(board().charactersRoot, 1)->GetComponent<UIRelationshipCharItem>();
    pointer.Move(0, screenOf(1));
    pointer.Press(0);
    Frames(1);
    pointer.Release(0);
    Run(0.6);
    EXPECT_TRUE(board().showCharInfoForm);
    EXPECT_EQ(board().characterItem.Get(), xuNian); // the photo now rides on her form
    engine::EventSystem::Reset();
}

} // namespace
} // namespace game::testing
#endif
