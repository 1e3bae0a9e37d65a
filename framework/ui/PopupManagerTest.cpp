/*
 * Tests the badge counts, the redraw from saved counts, the click on a badge and the place of its
 * marker. MakeBadge builds a whole badge in code; most tests then register it with the manager and
 * change it through SetPopupValue, reading the result from the marker and the count text. The
 * manager is a shared instance, so SetUp initialises it for each test, while the click test uses a
 * small module of its own.
 */
#include "framework/ui/PopupManager.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/testing/FrameworkFixture.h"
#include "framework/ui/ForgedLayer.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupItem.h"

namespace game {
namespace {

// A module with no behaviour of its own, so the click test sees only the state changes.
class ToyModule : public ModuleManagerBase<ToyModule> {};

// Badges built in code: Badge (UIPopup) / Item (UIPopupItem) / Ori / Face, Forge (ForgedLayer) / Face,
// and the marker New / Count (Text) that starts under Item.
class PopupManagerTest : public testing::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        PopupManager::Instance().Init(ModuleType::NULL_);
    }
    void TearDown() override {
        ToyModule::Clear();
        FrameworkFixture::TearDown();
    }
    // Raw pointers into the built object tree, valid only until the badge's root is destroyed.
    // count is null for a badge built without a count text.
    struct Badge {
        UIPopup* popup;
        UIPopupItem* item;
        engine::SceneObject* marker;
        engine::Text* count;
        engine::SceneObject* oriFace;
        engine::SceneObject* forgeFace;
    };
    Badge MakeBadge(bool withCountText = true) {
        engine::SceneObject& root = engine::SceneObject::CreateUI("Badge", nullptr);
        // The root stays inactive until the end of this function, so the badge first becomes
        // active with all its references set.
        root.SetActive(false);
        engine::SceneObject& itemObj = engine::SceneObject::CreateUI("Item", &root);
        engine::SceneObject& ori = engine::SceneObject::CreateUI("Ori", &itemObj);
        engine::SceneObject& oriFace = engine::SceneObject::CreateUI("Face", &ori);
        engine::SceneObject& forge = engine::SceneObject::CreateUI("Forge", &itemObj);
        engine::SceneObject& forgeFace = engine::SceneObject::CreateUI("Face", &forge);
        // The badge starts in its plain look: Ori is active and Forge is not.
        forge.SetActive(false);
        ForgedLayer& layer = forge.AddComponent<ForgedLayer>();
        engine::SceneObject& marker = engine::SceneObject::CreateUI("New", &itemObj);
        engine::Text* count =
            withCountText ? &engine::SceneObject::CreateUI("Count", &marker).AddComponent<engine::Text>() : nullptr;
        UIPopupItem& item = itemObj.AddComponent<UIPopupItem>();
        item.go_new = engine::Ref<engine::SceneObject>(marker);
        item.text = engine::Ref<engine::Text>(count);
        item.oriLayer = engine::Ref<engine::SceneObject>(ori);
        item.forgeLayer = engine::Ref<ForgedLayer>(layer);
        UIPopup& popup = root.AddComponent<UIPopup>();
        popup.popupItem = engine::Ref<UIPopupItem>(item);
        root.SetActive(true);
        return {&popup, &item, &marker, count, &oriFace, &forgeFace};
    }
};

TEST_F(PopupManagerTest, CountsAreClampedShownAndSaved) {
    PopupManager& popups = PopupManager::Instance();
    Badge first = MakeBadge();
    Badge second = MakeBadge();
    popups.RegisterPopup(PopupType::phone, first.popup);
    popups.RegisterPopup(PopupType::phone, second.popup);
    // Registering a badge hides its marker, before any count is set.
    EXPECT_FALSE(first.marker->activeSelf());
    struct Case {
        bool show;
        int count;
        bool shown;
        const char* text;
        int saved;
    };
    // 99 is the last count written in full; above it the text is "99+", though the real number is
    // saved. 1000000 is saved as 999999, and −4 as 0. The last case hides the badge but still
    // saves 12. A null text means that the text is not checked.
    const Case cases[] = {{true, 150, true, "99+", 150},        {true, 99, true, "99", 99},
                          {true, 1000000, true, "99+", 999999}, {true, 0, false, nullptr, 0},
                          {true, -4, false, nullptr, 0},        {false, 12, false, nullptr, 12}};
    for (const Case& c : cases) {
        popups.SetPopupValue(PopupType::phone, c.show, c.count, true);
        for (const Badge& b : {first, second}) {
            EXPECT_EQ(b.marker->activeSelf(), c.shown) << c.count;
            if (c.text) {
                EXPECT_EQ(b.count->text(), c.text) << c.count;
            }
        }
        EXPECT_EQ(popups.savePopupsdata()->GetValue(PopupType::phone), c.saved) << c.count;
    }
    popups.SetPopupValue(PopupType::phone, true, 5, false);
    // 12 is what the last case of the table saved; the 5 just shown must not replace it.
    EXPECT_EQ(popups.savePopupsdata()->GetValue(PopupType::phone), 12) << "not saved when not asked";
    popups.SetPopupValue(PopupType::bbs, true, 3, true); // no forum badge yet: the count is kept
    EXPECT_EQ(popups.savePopupsdata()->GetValue(PopupType::bbs), 3);
}

TEST_F(PopupManagerTest, WritingTheSavedCountsRedrawsWithoutStoringAgain) {
    PopupManager& popups = PopupManager::Instance();
    Badge forum = MakeBadge();
    Badge phone = MakeBadge();
    popups.RegisterPopup(PopupType::bbs, forum.popup);
    popups.RegisterPopup(PopupType::phone, phone.popup);
    // Shows the phone badge first, so that the 0 in the saved counts has something to hide.
    popups.SetPopupValue(PopupType::phone, true, 8, false);
    auto saved = std::make_shared<PopupManager::Counts>();
    saved->SetValue(PopupType::bbs, 3);
    saved->SetValue(PopupType::phone, 0);
    popups.savePopupsdata(saved);
    EXPECT_TRUE(forum.marker->activeSelf());
    EXPECT_EQ(forum.count->text(), "3");
    EXPECT_FALSE(phone.marker->activeSelf());
    // The very same map must come back, not a copy, because the save record shares it.
    EXPECT_EQ(popups.savePopupsdata(), saved);
    EXPECT_EQ(saved->size(), 2u);
}

TEST_F(PopupManagerTest, ClickingABadgeOpensAShutModuleAndClosesAnyOther) {
    struct Case {
        ModuleState before, after;
    };
    // Only a module that is shut down gets started; a running or a paused one is shut down by the
    // click.
    for (const Case c :
         {Case{ModuleState::Shutdown, ModuleState::Start}, Case{ModuleState::Start, ModuleState::Shutdown},
          Case{ModuleState::Pause, ModuleState::Shutdown}}) {
        // Drops the module of the previous case, so each case starts from a new one.
        ToyModule::Clear();
        ToyModule& module = ToyModule::Instance();
        module.Init(ModuleType::NULL_);
        module.moduleState(c.before);
        Badge b = MakeBadge();
        // This badge is not registered with the manager, which would otherwise have called Init.
        b.popup->Init();
        b.popup->InitPopupItemEvent(module);
        b.item->PointerClick();
        EXPECT_EQ(ToyModule::Instance().moduleState(), c.after) << static_cast<int>(c.before);
        b.popup->owner().Destroy();
    }
}

TEST_F(PopupManagerTest, TheMarkerFollowsTheLookAndWorksWithoutACountText) {
    Badge b = MakeBadge(false);
    PopupManager::Instance().RegisterPopup(PopupType::notebook, b.popup);
    PopupManager::Instance().SetPopupValue(PopupType::notebook, true, 2, false);
    EXPECT_TRUE(b.marker->activeSelf());
    // The marker was built directly under Item, so this shows that it has been moved to the face
    // of the plain look.
    EXPECT_EQ(b.marker->parent(), b.oriFace);

    // Entering switches to the forged look and leaving switches back, and the marker must change
    // its parent each time.
    b.item->PointerEnter();
    EXPECT_EQ(b.marker->parent(), b.forgeFace);
    b.item->PointerExit();
    EXPECT_EQ(b.marker->parent(), b.oriFace);

    // The count is still 2, so it is the show flag alone that hides the marker.
    PopupManager::Instance().SetPopupValue(PopupType::notebook, false, 2, false);
    EXPECT_FALSE(b.marker->activeSelf());
}

} // namespace
} // namespace game
