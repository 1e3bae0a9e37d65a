/*
 * Runs the relationship map on its loaded board and checks what it does to nodes, camera and
 * character forms. Input is injected and time is stepped by hand, so each expectation follows a
 * known stretch of frames or seconds. The board ignores zooms and drags while camAnimState is
 * false, so a test has to wait out the fly-in or a running zoom before its next input counts. The
 * zoom and fling tests that loop over cases close the map after each one, so the next case begins
 * with a new fly-in at level 1.
 */
#include "investigation/relationship/RelationshipManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/UIManager.h"
#include "frontend/settings/GameSettingManager.h"
#include "game/GameComponents.h"
#include "investigation/relationship/RelationshipTestSupport.h"
#include "investigation/relationship/UIRelationship.h"
#include "investigation/relationship/UIRelationshipCharItem.h"
#include "investigation/relationship/UIRelationshipCharacterInform.h"
#include "investigation/relationship/UIRelationshipPopup.h"
#include "story/calendar/CalendarManager.h"
#include "story/characters/CharacterManager.h"

#ifdef MISTLIGHT_INSTALL_DATA_DIR
namespace game::testing {
namespace {

TEST_F(RelationshipTest, UnlocksRecordOneEntryPerNodeAndALinkRevealedAgainTakesItsNewText) {
    map().UnlockCharacter(1);
    map().UnlockCharacter(1);
    map().UnlockLinkP2P(1, "旧识");
    map().UnlockLinkP2P(1, "证人");

    // The second unlock of id 1 must find the existing entry: one node, one record.
    EXPECT_EQ(map().unlockRelationshipItems->Find(Kind::Character)->size(), 1u);
    EXPECT_EQ(*map().UnlockedText(Kind::Character, 1), "");
    EXPECT_TRUE(Node(board().charactersRoot, 1)->activeSelf());
    EXPECT_EQ(*map().UnlockedText(Kind::LinkP2P, 1), "证人");
    // The text has to change on the board as well as in the table; it sits on the link's second
    // child, index 1.
    EXPECT_EQ(Node(board().p2pLinkRoot, 1)->GetChild(1)->GetComponent<engine::Text>()->text(), "证人");
    // The table keeps the order the save record expects.
    std::vector<Kind> kinds;
    for (const auto& [kind, items] : *map().unlockRelationshipItems)
        kinds.push_back(kind);
    // Only two kinds were unlocked, yet all four are listed, and LinkE2P (3) stands before LinkP2P
    // (2), so the order is not that of the enum's numbers.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Character, Kind::Event, Kind::LinkE2P, Kind::LinkP2P}));
}

TEST_F(RelationshipTest, AMissingNodeOrALinkWithoutItsTextLogsAndStaysHiddenAndUnrecorded) {
    engine::testing::LogCapture log;
    engine::SceneObject* link = Node(board().e2pLinkRoot, 2);
    // Destroyed at once, because the unlock follows in the same frame and must already find the
    // text element gone.
    link->GetChild(1)->DestroyImmediate();
    map().UnlockLinkE2P(2, "失踪者");
    map().UnlockEvent(12);

    // The link node itself exists, so this fails if the node is shown before its text element has
    // been looked up.
    EXPECT_FALSE(link->activeSelf());
    EXPECT_EQ(map().UnlockedText(Kind::LinkE2P, 2), nullptr);
    EXPECT_EQ(map().UnlockedText(Kind::Event, 12), nullptr);
    EXPECT_TRUE(log.Has("缺少关系图|人物&事件连接| ID： 2"));
    EXPECT_TRUE(log.Has("缺少关系图|事件| ID： 12"));
}

TEST_F(RelationshipTest, LoadDataReplaysTheSavedTableAndDropsNodesTheBoardLacks) {
    RelationshipManager::UnlockTable saved;
    // The id without a node goes in first, so the test also shows that the replay carries on with
    // the entries after it.
    saved[Kind::Event].SetValue(12, "");
    saved[Kind::Event].SetValue(1, "");
    saved[Kind::LinkE2P].SetValue(1, "当年的港务员");
    engine::testing::LogCapture log;
    map().LoadData(saved);

    EXPECT_TRUE(log.Has("缺少关系图|事件| ID： 12"));
    EXPECT_EQ(map().unlockRelationshipItems->Find(Kind::Event)->size(), 1u);
    EXPECT_TRUE(Node(board().eventsRoot, 1)->activeSelf());
    EXPECT_EQ(*map().UnlockedText(Kind::LinkE2P, 1), "当年的港务员");
    // Replaying the module's own table is safe too.
    map().LoadData(*map().unlockRelationshipItems);
    // LoadData takes a reference, so in this second call the table being read is the one the
    // unlocks write to. The entry must come through once, neither lost nor doubled.
    EXPECT_EQ(map().unlockRelationshipItems->Find(Kind::LinkE2P)->size(), 1u);
}

TEST_F(RelationshipTest, TheBadgeOpensTheMapOnlyFromShutdownAndShutDownDestroysTheBoard) {
    UIRelationshipPopup& badge = engine::SceneObject::CreateUI("Badge", nullptr).AddComponent<UIRelationshipPopup>();
    UIRelationshipPopupItem& item =
        engine::SceneObject::CreateUI("Item", &badge.owner()).AddComponent<UIRelationshipPopupItem>();
    badge.popupItem = engine::Ref<UIPopupItem>(item);
    // popupItem was assigned after the component was added, so the badge is switched off and on to
    // go through activation with the item in place.
    badge.owner().SetActive(false);
    badge.owner().SetActive(true);
    struct Case {
        ModuleState before;
        ModuleState after;
    };
    for (const Case& c :
         {Case{ModuleState::Shutdown, ModuleState::Start}, Case{ModuleState::Start, ModuleState::Shutdown},
          Case{ModuleState::Pause, ModuleState::Shutdown}}) {
        // The state is written directly, without opening or closing anything, so each case tests
        // the badge's choice by state alone. A paused map is closed by the badge, not resumed.
        map().moduleState(c.before);
        item.action();
        EXPECT_EQ(map().moduleState(), c.after) << static_cast<int>(c.before);
        EXPECT_EQ(board().owner().activeSelf(), c.after == ModuleState::Start);
    }
    map().OpenModule();
    map().ShutDown();
    // One frame passes before the Ref is read, so a destruction put off to the end of the frame
    // has happened too.
    StepFrames(1);
    EXPECT_EQ(map().moduleState(), ModuleState::Shutdown);
    EXPECT_EQ(map().uiRelationship.Get(), nullptr);
}

// Chapter 1's overview lies beyond kFarCameraZ and chapter 2's does not. The same 100 px therefore
// gives 100 + 100 = 200 units in the first case and 100 in the second, provided the level 2 ranges
// leave room for the move.
TEST_F(RelationshipTest, ZoomInTargetCountsTheScreenOffsetTwiceForAFarCamera) {
    struct Case {
        int chapter;
        float offset; // the camera x gain for a point 100 px right of the centre
    };
    for (const Case& c : {Case{1, 200.0f}, Case{2, 100.0f}}) {
        // Set before opening, because the fly-in reads the chapter's row to learn where the
        // overview is.
        CalendarManager::Instance().currentChapter = c.chapter;
        OpenIdle();
        const engine::Vec3 before = cam().localPosition();
        ZoomInAt(Centre() + engine::Vec2{100.0f, 0.0f});
        EXPECT_EQ(board().camLevel, 2);
        EXPECT_FLOAT_EQ(cam().localPosition().x, before.x + c.offset) << "chapter " << c.chapter;
        EXPECT_FLOAT_EQ(cam().localPosition().z, UIRelationship::kLevel2Z);
        map().CloseModule();
    }
}

TEST_F(RelationshipTest, ZoomsAreIgnoredWhileTheCameraMovesOrAtTheWrongLevel) {
    map().OpenModule();
    StepFrames(10);
    board().ScorllWheelIn(Centre()); // during the fly-in
    board().ScorllWheelOut();        // at level 1
    // Ten frames have already run, so a full kFlyInTime more is enough to end the fly-in.
    StepSeconds(UIRelationship::kFlyInTime);
    EXPECT_EQ(board().camLevel, 1);
    EXPECT_TRUE(board().camAnimState);
    // A controller zoom with no node shown has nothing to zoom onto and leaves the board usable.
    board().ControllerScorllWheelIn({960.0f, 540.0f, 0.0f});
    EXPECT_TRUE(board().camAnimState);
    EXPECT_EQ(board().targetItem.Get(), nullptr);
    ZoomInAt(Centre());
    const engine::Vec3 near = cam().localPosition();
    board().ScorllWheelIn(Centre() + engine::Vec2{300.0f, 0.0f}); // already at level 2
    StepSeconds(UIRelationship::kZoomTime + 0.1);
    // Exact equality is right here: a refused zoom starts no tween, while an accepted one would
    // have moved the camera towards the point 300 px to the right.
    EXPECT_EQ(cam().localPosition(), near);
}

TEST_F(RelationshipTest, ZoomOutReturnsToThePlaceBeforeTheZoomInEvenAfterDragging) {
    OpenIdle();
    Press(Centre());
    MoveTo(Centre() + engine::Vec2{-100.0f, 50.0f});
    // The release comes a frame after the last move, so the movement of its own frame is zero and
    // no fling starts.
    Release();
    StepSeconds(0.6);
    // This is the dragged place, not the chapter's overview: at level 1 the camera moves by 0.8
    // times the drag, reversed, so (-100, 50) px gives (80, -40) unless a range cuts it short.
    const engine::Vec3 overview = cam().localPosition();
    ZoomInAt(Centre() + engine::Vec2{200.0f, 0.0f});
    // Dragging at level 2 moves the camera but leaves the remembered place alone, so the zoom-out
    // must not end up shifted by this drag.
    Press(Centre());
    MoveTo(Centre() + engine::Vec2{150.0f, 80.0f});
    Release();
    StepSeconds(0.6);
    board().ScorllWheelOut();
    StepSeconds(UIRelationship::kZoomTime + 0.1);
    EXPECT_EQ(board().camLevel, 1);
    EXPECT_EQ(cam().localPosition(), overview);
}

TEST_F(RelationshipTest, AReleaseFlingsOnlyAfterMovingMoreThanTwoPixels) {
    struct Case {
        float lastMove;
        bool flings;
    };
    for (const Case& c : {Case{2.0f, false}, Case{3.0f, true}}) {
        OpenIdle();
        Press(Centre());
        MoveTo(Centre() + engine::Vec2{-20.0f, 0.0f});
        // Read before the release, since both outcomes are measured from here. The release frame
        // applies no ordinary drag, so a 2 px move leaves x exactly as it is.
        const engine::Vec3 dragged = cam().localPosition();
        Release(Centre() + engine::Vec2{-20.0f - c.lastMove, 0.0f}); // the move of the release frame counts
        StepSeconds(UIRelationship::kFlingTime + 0.1);
        const float expected = c.flings ? dragged.x + UIRelationship::kFlingFactor * c.lastMove : dragged.x;
        EXPECT_FLOAT_EQ(cam().localPosition().x, expected) << "last move " << c.lastMove;
        map().CloseModule();
    }
}

// The fingers start 300 px apart, but a frame with both in Began is skipped. The first Moved frame
// stores 1100 - 790 = 310 as the reference; 400 is wider and zooms in, 200 is narrower and zooms
// out.
TEST_F(RelationshipTest, APinchWideningZoomsInAndNarrowingBelowItsStartZoomsOutAfterwards) {
    OpenIdle();
    using Phase = engine::Input::TouchPhase;
    engine::Input::InjectFinger(1, Phase::Began, {800.0f, 540.0f});
    engine::Input::InjectFinger(2, Phase::Began, {1100.0f, 540.0f});
    StepFrames(1);
    engine::Input::InjectFinger(1, Phase::Moved, {790.0f, 540.0f}); // reference distance
    StepFrames(1);
    engine::Input::InjectFinger(1, Phase::Moved, {700.0f, 540.0f}); // wider
    StepFrames(1);
    // A cleared camAnimState shows that the zoom has begun; camLevel turns 2 only when it ends.
    EXPECT_FALSE(board().camAnimState);
    StepSeconds(UIRelationship::kZoomTime + 0.1);
    EXPECT_EQ(board().camLevel, 2);
    // Compared with the stored 310, not with the last distance of 400, so narrowing to 350 would
    // not have zoomed out.
    engine::Input::InjectFinger(1, Phase::Moved, {900.0f, 540.0f}); // narrower than at the start
    StepFrames(1);
    StepSeconds(UIRelationship::kZoomTime + 0.1);
    EXPECT_EQ(board().camLevel, 1);
    // Both fingers are lifted so that no touch is left in the static input state.
    engine::Input::InjectFinger(1, Phase::Ended, {900.0f, 540.0f});
    engine::Input::InjectFinger(2, Phase::Ended, {1100.0f, 540.0f});
    StepFrames(1);
}

TEST_F(RelationshipTest, TheFullFormListsElevenChangedSkillsWithSkill44LastAndTheIntroduction) {
    CharacterManager::Instance().characterBases.GetValue(2)->LoadVersion(2);
    UIRelationshipCharacterInform& form = *board().charInfoForm.Get();
    form.SetValue(2);
    const std::vector<engine::SceneObject*> rows = form.ShownSkillRows();
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows.back()->GetComponent<engine::Text>()->text(), "侦查");
    EXPECT_EQ(rows.front()->GetComponent<engine::Text>()->text(), "会计");
    // A row carries the skill's name on itself and the value on its first child.
    EXPECT_EQ(rows.front()->GetChild(0)->GetComponent<engine::Text>()->text(), "15");
    EXPECT_TRUE(form.introduce.Get()->text().starts_with("雾港派出所的民警"));
    // Base row k shows attribute k.
    engine::SceneObject* sanity = form.baseInform.Get()->owner().GetChild(8);
    EXPECT_EQ(sanity->GetComponent<engine::Text>()->text(), "理智");
    EXPECT_EQ(sanity->GetChild(0)->GetComponent<engine::Text>()->text(), "55");
    // A character whose skills are all at their starting values lists none, and the rows are reused.
    const size_t made = form.skillInform.Get()->owner().childCount();
    form.SetValue(0);
    EXPECT_TRUE(form.ShownSkillRows().empty());
    form.SetValue(2);
    EXPECT_EQ(form.skillInform.Get()->owner().childCount(), made);
}

TEST_F(RelationshipTest, PhotosOpenTheirFormOnlyAtTheCloseViewAnd402TakesThePictureFormWhateverTheSetting) {
    map().UnlockCharacter(402);
    map().UnlockCharacter(2);
    OpenIdle();
    UIRelationshipCharItem* photo = Node(board().charactersRoot, 402)->GetComponent<UIRelationshipCharItem>();
    photo->PointerClick(); // level 1: inert
    EXPECT_FALSE(board().showCharInfoForm);
    // The click on the photo is answered only at level 2, so the zoom has to finish before the
    // loop.
    ZoomInAt(Centre());
    for (bool second : {true, false}) {
        GameSettingManager::Instance().secoundContent(second);
        photo->PointerClick();
        StepSeconds(0.6);
        EXPECT_TRUE(board().charInfoFormMao.Get()->owner().activeSelf());
        EXPECT_EQ(board().charInfoFormMao.Get()->maocharacters.Get()->sprite(),
                  board().charInfoFormMao.Get()->spsMaocharacters[1]);
        // The form is left again so that the second setting also starts with no form open.
        photo->ExitCharacterInform();
        StepSeconds(0.6);
        EXPECT_FALSE(board().showCharInfoForm);
    }
}

TEST_F(RelationshipTest, ClosingTheMapWithAFormOpenPutsThePhotoBackAtOnce) {
    map().UnlockCharacter(2);
    OpenIdle();
    ZoomInAt(Centre());
    UIRelationshipCharItem* photo = Node(board().charactersRoot, 2)->GetComponent<UIRelationshipCharItem>();
    // A local position, so it is comparable only once the photo is back under charactersRoot; the
    // parent is checked first for that reason.
    const engine::Vec3 home = photo->transform().localPosition();
    GameSettingManager::Instance().secoundContent(true);
    photo->PointerClick();
    StepSeconds(0.6);
    // Without proof that the photo really moved into the form, the checks after closing could pass
    // with nothing having been put back.
    ASSERT_EQ(photo->owner().parent(), &board().charInfoForm.Get()->contentRect.Get()->owner());
    GameSettingManager::Instance().secoundContent(false); // the open variant still closes
    map().CloseModule();
    // No frame is stepped after CloseModule, so the photo must be back within the call itself,
    // without a tween.
    EXPECT_EQ(photo->owner().parent(), &board().charactersRoot.Get()->owner());
    EXPECT_EQ(photo->transform().localPosition(), home);
    EXPECT_FALSE(board().showCharInfoForm);
    EXPECT_FALSE(photo->state);
    EXPECT_TRUE(photo->image.Get()->raycastTarget());
}

} // namespace
} // namespace game::testing
#endif
