/*
 * Builds the setting for the map's tests and offers helpers that inject input and step the frames
 * it needs. The managers are singletons that outlive a test, so SetUp and TearDown both clear
 * state, and SetUp creates the map last, once paths, components, tables and characters are in
 * place. The helpers reach the board through the module, so they work only while the board exists.
 */
#pragma once
// The relationship map's test fixture: the shipped board and data tables, the module set up as the
// game's start-up does. Needs MISTLIGHT_INSTALL_DATA_DIR (the built data folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/UIManager.h"
#include "frontend/settings/GameSettingManager.h"
#include "game/GameComponents.h"
#include "investigation/relationship/RelationshipManager.h"
#include "investigation/relationship/UIRelationship.h"
#include "story/calendar/CalendarManager.h"
#include "story/characters/CharacterManager.h"
#include "story/choice/GuidanceManager.h"

#ifdef MISTLIGHT_INSTALL_DATA_DIR
namespace game::testing {

using Kind = RelationshipItemType;

class RelationshipTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Paths::SetInstallDir(MISTLIGHT_INSTALL_DATA_DIR);
        engine::Paths::SetWritableDir(m_writable.path());
        // Tests work on a copy, so whatever is written under the writable Data folder leaves the
        // installed files alone.
        std::filesystem::copy(std::string(MISTLIGHT_INSTALL_DATA_DIR) + "/Data", m_writable / "Data",
                              std::filesystem::copy_options::recursive);
        // Resources cached earlier could stem from other folders, so the cache goes once the new
        // paths are set.
        engine::Resources::ClearCache();
        // Has to precede the map's Init, which instantiates a template built from these
        // components.
        RegisterGameComponents();
        GameManager::Clear();
        UIManager::Renew();
        ResourceManager::Renew();
        MonoCenter::CreatMonoCenter();
        // Loaded tables are static and would carry over from an earlier test; released here, they
        // are read again on first use.
        ReleaseTables();
        // A chapter below 1 would make the board fall back to the current calendar's chapter.
        CalendarManager::Instance().currentChapter = 1;
        // The map as it is once its first-chapter lesson has run (that lesson has tests of its own).
        GuidanceManager::Instance().guidanceState.SetValue(GuidanceType::Relationship, false);
        CharacterManager::Instance().Init(ModuleType::NULL_);
        RelationshipManager::Clear();
        RelationshipManager::Instance().Init(ModuleType::Relationship);
        StepFrames(1);
    }
    // The map goes first, while the managers it works with still exist, and the engine fixture
    // last.
    void TearDown() override {
        RelationshipManager::Clear();
        CharacterManager::Clear();
        CalendarManager::Clear();
        GuidanceManager::Clear();
        GameSettingManager::Clear();
        GameManager::Clear();
        UIManager::Clear();
        ResourceManager::Clear();
        ReleaseTables();
        EngineFixture::TearDown();
    }
    static void ReleaseTables() {
        DataManager<data::RelationshipCameraConfig>::Release();
        DataManager<data::RelationshipCGEvents>::Release();
        DataManager<data::Characters>::Release();
        CustomDataManager<data::CharacterAttribute>::Release();
    }

    RelationshipManager& map() { return RelationshipManager::Instance(); }
    // Dereferences without a check, so it must not be called after ShutDown; a test then looks at
    // uiRelationship itself.
    UIRelationship& board() { return *map().uiRelationship.Get(); }
    engine::Transform& cam() { return board().freeCamera.Get()->transform(); }
    // Nodes are named by their decimal id, so 402 finds the child "402", hidden nodes included.
    engine::SceneObject* Node(const engine::Ref<engine::Transform>& root, int id) {
        return root.Get()->owner().FindChild(std::to_string(id));
    }
    // Opens the map and waits for the fly-in to end.
    void OpenIdle() {
        map().OpenModule();
        StepSeconds(UIRelationship::kFlyInTime + 0.1);
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(board().camAnimState);
    }
    // Takes effect only from level 1 with the camera idle; otherwise the zoom is ignored and just
    // the time passes.
    void ZoomInAt(engine::Vec2 pixel) {
        board().ScorllWheelIn(pixel);
        StepSeconds(UIRelationship::kZoomTime + 0.1);
    }
    static void Press(engine::Vec2 at) {
        engine::Input::InjectMouseMove(at);
        engine::Input::InjectMouseButton(0, true);
        StepFrames(1);
    }
    static void MoveTo(engine::Vec2 at) {
        engine::Input::InjectMouseMove(at);
        StepFrames(1);
    }
    // Given a place, the move and the release fall into one frame, and that move decides whether
    // the board flings. Without one the last move is zero.
    static void Release(std::optional<engine::Vec2> at = {}) {
        if (at) engine::Input::InjectMouseMove(*at);
        engine::Input::InjectMouseButton(0, false);
        StepFrames(1);
    }
    // Halves as whole numbers, just as the zoom does, so this point has an offset of exactly zero:
    // a width of 1921 gives 960, not 960.5.
    engine::Vec2 Centre() const {
        const engine::Vec2 size = board_centre_source().targetSize();
        return {static_cast<float>(static_cast<int>(size.x) / 2), static_cast<float>(static_cast<int>(size.y) / 2)};
    }
    const engine::Camera& board_centre_source() const {
        return *RelationshipManager::Instance().uiRelationship.Get()->freeCamera.Get();
    }

    // gtest builds a new fixture object for each test, so each has its own folder, which lasts
    // until after TearDown.
    engine::testing::TempFolder m_writable;
};

} // namespace game::testing
#endif
