/*
 * Tests pointer filtering, the button's look and action, radio groups, hover text, and the image
 * and sprite groups. Most tests call the pointer methods directly on a button built by MakeButton,
 * then compare sprites by identity and check which of the two looks is active. The forged layer's
 * height changes over time, so tests that read it step the clock first. One fixture sends clicks
 * through a canvas instead, to cover the path from pointer to action.
 */
#include "framework/ui/UIButtonChoose.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/PointerTestKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "framework/ui/ForgedLayer.h"
#include "framework/ui/ShadowZ.h"
#include "framework/ui/UIButtonChooseGroup.h"
#include "framework/ui/UIImageGroup.h"
#include "framework/ui/UISpriteGroup.h"
#include "stage/dialog/DialogManager.h"

namespace game {
namespace {

using engine::PointerButton;
using engine::SceneObject;

// Each call makes a separate sprite, so comparing pointers tells the resting picture from the
// hover picture; the pixels play no part.
std::shared_ptr<engine::Sprite> MakeSprite() {
    return engine::Sprite::Create(engine::Texture::FromPixels(4, 4, nullptr));
}

// Writes "Enter", "Exit", "Click", "Down", "Up" for what reaches the item's own operations.
class RecordingItem : public UIItem {
public:
    // Kept in order of arrival, so a test checks the sequence as well as which calls came through.
    std::vector<std::string> calls;
    void PointerEnter() override { calls.push_back("Enter"); }
    void PointerExit() override { calls.push_back("Exit"); }
    void PointerClick() override { calls.push_back("Click"); }
    void PointerDown() override { calls.push_back("Down"); }
    void PointerUp() override { calls.push_back("Up"); }
};

engine::PointerEventData Event(int id, PointerButton button) {
    engine::PointerEventData e;
    e.pointerId = id;
    e.button = button;
    return e;
}

class UIItemTest : public engine::testing::EngineFixture {};

TEST_F(UIItemTest, OnlyThePrimaryPointerAndForPressesTheLeftButtonReachTheItem) {
    struct Case {
        int id;
        PointerButton button;
        std::vector<std::string> expected;
    };
    // Entering and leaving ignore the button, so a right button on pointer 0 still gives Enter and
    // Exit, while click, down and up need the left one. Pointers 1 and 2 give nothing, whatever
    // the button.
    const Case cases[] = {
        {0, PointerButton::Left, {"Enter", "Exit", "Click", "Down", "Up"}},
        {0, PointerButton::Right, {"Enter", "Exit"}},
        {0, PointerButton::Middle, {"Enter", "Exit"}},
        {1, PointerButton::Left, {}},
        {2, PointerButton::Right, {}},
    };
    for (const Case& c : cases) {
        // A new item for each case starts with an empty call list.
        std::unique_ptr<SceneObject> obj = SceneObject::CreateDetached("Item", engine::TransformKind::Rect);
        RecordingItem& item = obj->AddComponent<RecordingItem>();
        engine::PointerEventData e = Event(c.id, c.button);
        item.OnPointerEnter(e);
        item.OnPointerExit(e);
        item.OnPointerClick(e);
        item.OnPointerDown(e);
        item.OnPointerUp(e);
        EXPECT_EQ(item.calls, c.expected) << "pointer " << c.id << " button " << static_cast<int>(c.button);
    }
}

// A button with a picture, a resting look and a one-layer forged look:
//   Button (Image, UIButtonChoose) / Ori, Forge (ForgedLayer) / Layer (Image, ShadowZ)
class ButtonTest : public engine::testing::EngineFixture {
protected:
    // Plain pointers to the pieces of one button, for use only until that button is destroyed.
    struct Parts {
        UIButtonChoose* button;
        SceneObject* ori;
        SceneObject* forge;
        engine::Image* image;
        ShadowZ* layer;
    };

    Parts MakeButton(const std::string& name, bool withHoverPicture, SceneObject* parent = nullptr) {
        SceneObject& obj = SceneObject::CreateUI(name, parent);
        // Hidden while it is put together, so that Awake and OnEnable run only once the hover
        // picture and both layers are set. Awake on an unfinished button would find no
        // hovertexture and switch picture swapping off.
        obj.SetActive(false);
        engine::Image& image = obj.AddComponent<engine::Image>();
        // The button's own image field is left empty here; with a hover picture,
        // KeepRestingPicture fills it and stores this sprite as oritexture.
        image.sprite(m_rest);
        SceneObject& ori = SceneObject::CreateUI("Ori", &obj);
        SceneObject& forge = SceneObject::CreateUI("Forge", &obj);
        forge.SetActive(false);
        SceneObject& layerObj = SceneObject::CreateUI("Layer", &forge);
        layerObj.AddComponent<engine::Image>();
        ShadowZ& shadow = layerObj.AddComponent<ShadowZ>();
        ForgedLayer& forged = forge.AddComponent<ForgedLayer>();
        // The layer belongs to a target of height 10, the value a raised button is expected to
        // reach.
        forged.targets.push_back({10.0f, {engine::Ref<ShadowZ>(shadow)}});
        UIButtonChoose& button = obj.AddComponent<UIButtonChoose>();
        if (withHoverPicture) button.hovertexture = m_hover;
        button.forgeLayer = engine::Ref<ForgedLayer>(forged);
        button.oriLayer = engine::Ref<SceneObject>(ori);
        // The name is captured by value because the handler outlives this call's parameter.
        button.action = [this, name] { actions.push_back(name); };
        // Under a hidden parent the button still waits, and wakes when the parent is shown.
        obj.SetActive(true);
        return {&button, &ori, &forge, &image, &shadow};
    }

    std::shared_ptr<engine::Sprite> m_rest = MakeSprite();
    std::shared_ptr<engine::Sprite> m_hover = MakeSprite();
    std::vector<std::string> actions;
};

TEST_F(ButtonTest, HoverSwapsThePictureAndRaisesTheForgedLayer) {
    Parts b = MakeButton("B", true);
    b.button->PointerEnter();
    EXPECT_EQ(b.image->sprite(), m_hover);
    EXPECT_TRUE(b.forge->activeSelf());
    EXPECT_FALSE(b.ori->activeSelf());
    // Half a second is enough for the layer to finish rising to 10.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(b.layer->effectDistance().z, 10.0f);

    // The picture and the two looks change back at once, so no time is stepped before they are
    // checked.
    b.button->PointerExit();
    EXPECT_EQ(b.image->sprite(), m_rest);
    EXPECT_FALSE(b.forge->activeSelf());
    EXPECT_TRUE(b.ori->activeSelf());
}

TEST_F(ButtonTest, WithoutAHoverPictureThePictureStaysButTheLayerStillRisesAndFalls) {
    Parts b = MakeButton("B", false);
    // Awake found no hovertexture and turned the switch off.
    EXPECT_FALSE(b.button->hoverSwitch);
    b.button->image = engine::Ref<engine::Image>(b.image); // even with an image to show pictures on
    b.button->PointerEnter();
    EXPECT_EQ(b.image->sprite(), m_rest);
    EXPECT_TRUE(b.forge->activeSelf());
    // Without a group the click lowers the button right away, although the pointer never left it.
    b.button->PointerClick();
    EXPECT_EQ(b.image->sprite(), m_rest);
    EXPECT_FALSE(b.forge->activeSelf());
    EXPECT_EQ(actions, std::vector<std::string>{"B"});
}

TEST_F(ButtonTest, AButtonThatCannotBeUsedOrIsSelectedIgnoresThePointer) {
    struct Case {
        bool canUse, selected;
    };
    // These are the three combinations that must block input; the fourth, usable and not selected,
    // is what the other tests use.
    for (const Case c : {Case{false, false}, Case{true, true}, Case{false, true}}) {
        Parts b = MakeButton("B", true);
        b.button->canUse = c.canUse;
        // Set after the button is already active, so OnEnable has not applied the selected look
        // and the forged layer must still be hidden at the end.
        b.button->isSelected = c.selected;
        const std::shared_ptr<engine::Sprite> before = b.image->sprite();
        b.button->PointerEnter();
        b.button->PointerDown();
        b.button->PointerClick();
        b.button->PointerExit();
        EXPECT_EQ(b.image->sprite(), before) << c.canUse << c.selected;
        EXPECT_FALSE(b.forge->activeSelf()) << c.canUse << c.selected;
        b.button->owner().Destroy();
    }
    EXPECT_TRUE(actions.empty());
}

TEST_F(ButtonTest, ClickingTheSecondButtonOfAGroupDeselectsTheFirst) {
    SceneObject& root = SceneObject::CreateUI("Group", nullptr);
    // The group stays hidden until its list is filled, because its Awake goes through choiseitems
    // to join each button and number it from 1.
    root.SetActive(false);
    UIButtonChooseGroup& group = root.AddComponent<UIButtonChooseGroup>();
    Parts first = MakeButton("First", true, &root);
    Parts second = MakeButton("Second", true, &root);
    group.choiseitems = {engine::Ref<UIButtonChoose>(first.button), engine::Ref<UIButtonChoose>(second.button)};
    root.SetActive(true);
    EXPECT_EQ(first.button->id, 1);
    EXPECT_EQ(second.button->id, 2);

    // Entering swaps the forged layer in. The click then has the group set isSelected before
    // lowering, so the layer is only flattened and stays active.
    first.button->PointerEnter();
    first.button->PointerClick();
    EXPECT_TRUE(first.button->isSelected);
    EXPECT_TRUE(first.forge->activeSelf()) << "a selected button keeps its raised look, flattened";

    second.button->PointerEnter();
    // Select clears isSelected on the first button before calling its MouseExite. In the other
    // order the first button would count as selected and keep its forged layer.
    second.button->PointerClick();
    EXPECT_FALSE(first.button->isSelected);
    EXPECT_EQ(first.image->sprite(), m_rest);
    EXPECT_FALSE(first.forge->activeSelf());
    EXPECT_TRUE(first.ori->activeSelf());
    EXPECT_TRUE(second.button->isSelected);
    EXPECT_EQ(second.image->sprite(), m_hover);
    EXPECT_TRUE(second.forge->activeSelf());
    StepSeconds(0.5);
    // The forged layer is still shown but has come down to 0, which is what flattened means for a
    // selected button.
    EXPECT_FLOAT_EQ(second.layer->effectDistance().z, 0.0f);
    EXPECT_EQ(actions, (std::vector<std::string>{"First", "Second"}));

    second.button->PointerExit(); // selected: the exit changes nothing
    EXPECT_TRUE(second.forge->activeSelf());
}

TEST_F(ButtonTest, DisablingAButtonShowsItsRestingLook) {
    Parts b = MakeButton("B", true);
    b.button->PointerEnter();
    // This disables the component, not its object, and no PointerExit is sent: OnDisable alone has
    // to swap the looks back.
    b.button->enabled(false);
    EXPECT_TRUE(b.ori->activeSelf());
    EXPECT_FALSE(b.forge->activeSelf());
}

TEST_F(ButtonTest, HoverTextShowsOnEnterHidesOnExitAndIsRestartedByAClick) {
    // The dialog manager is shared between tests, so it is cleared before use and again at the
    // end, where it would otherwise keep a reference to this test's hover window.
    DialogManager::Clear();
    SceneObject& hoverObj = SceneObject::CreateUI("Hover", nullptr);
    UIHover& hover = hoverObj.AddComponent<UIHover>();
    DialogManager::Instance().uihover = engine::Ref<UIHover>(hover);
    Parts b = MakeButton("B", true);
    b.button->hoverContent = "一把旧钥匙";

    b.button->PointerEnter();
    EXPECT_EQ(hover.hoverTarget.Get(), b.button);
    b.button->PointerExit();
    EXPECT_EQ(hover.hoverTarget.Get(), nullptr);
    // The pointer has already left, so the target can only come from the click itself, which
    // starts the hover text again.
    b.button->PointerClick();
    EXPECT_EQ(hover.hoverTarget.Get(), b.button);

    Parts plain = MakeButton("Plain", true);
    // This button has no hoverContent, so entering it must not take the window away from the first
    // button.
    plain.button->PointerEnter();
    EXPECT_EQ(hover.hoverTarget.Get(), b.button) << "an item without hover text leaves the window alone";
    DialogManager::Clear();
}

class ButtonPointerTest : public engine::testing::PointerFixture {};

TEST_F(ButtonPointerTest, OnlyALeftClickOfThePrimaryPointerRunsTheAction) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    // The clicks below use the same point, 400, 300, at which the button is placed.
    SceneObject& obj = MakeRect("Button", RootOf(canvas), {400, 300}, {100, 50});
    obj.AddComponent<engine::testing::Panel>();
    UIButtonChoose& button = obj.AddComponent<UIButtonChoose>();
    int runs = 0;
    button.action = [&runs] { ++runs; };
    StepFrames(1);

    // The two clicks that must be ignored come first, so the count is still 0 when the valid one
    // arrives and makes it 1.
    Click({400, 300}, PointerButton::Right);
    EXPECT_EQ(runs, 0);
    Click({400, 300}, PointerButton::Left, 1);
    EXPECT_EQ(runs, 0);
    Click({400, 300}, PointerButton::Left);
    EXPECT_EQ(runs, 1);
}

TEST_F(ButtonTest, ImageGroupSelectHighlightsOneEntry) {
    SceneObject& obj = SceneObject::CreateUI("Row", nullptr);
    UIImageGroup& group = obj.AddComponent<UIImageGroup>();
    std::vector<engine::Image*> images;
    for (int i = 0; i < 3; ++i) {
        engine::Image& image = SceneObject::CreateUI("E" + std::to_string(i), &obj).AddComponent<engine::Image>();
        images.push_back(&image);
        // Each entry pairs an image with its normal and highlighted sprites, in that order.
        group.groupStruct.push_back({engine::Ref<engine::Image>(image), m_rest, m_hover});
    }
    struct Case {
        int num;
        std::vector<bool> highlighted;
    };
    // The cases run on one group, so each starts from the state the last one left. With three
    // entries, 3 is out of range and keeps entry 1 highlighted, −1 clears them all, 0 picks the
    // first and 7 changes nothing.
    const Case cases[] = {{1, {false, true, false}},
                          {3, {false, true, false}},
                          {-1, {false, false, false}},
                          {0, {true, false, false}},
                          {7, {true, false, false}}};
    for (const Case& c : cases) {
        group.Select(c.num);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(images[i]->sprite() == m_hover, c.highlighted[i]) << c.num << " " << i;
    }
}

TEST_F(ButtonTest, SpriteGroupFlashesOnlyOnANewIndexAndRefusesOneOutsideItsList) {
    SceneObject& obj = SceneObject::CreateUI("Light", nullptr);
    engine::Image& image = obj.AddComponent<engine::Image>();
    engine::Image& flash = SceneObject::CreateUI("Flash", &obj).AddComponent<engine::Image>();
    // Off at the start, so finding it enabled later proves that SetSprite began a flash.
    flash.enabled(false);
    UISpriteGroup& group = obj.AddComponent<UISpriteGroup>();
    group.image = engine::Ref<engine::Image>(image);
    group.outShow = engine::Ref<engine::Image>(flash);
    group.sprites = {m_rest, m_hover};

    group.SetSprite(1);
    EXPECT_EQ(image.sprite(), m_hover);
    EXPECT_TRUE(flash.enabled());
    // Once the flash is over its image is off again, with scale and alpha back at 1.
    StepSeconds(0.5);
    EXPECT_FALSE(flash.enabled());
    EXPECT_EQ(flash.transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(flash.color().a, 1.0f);

    group.SetSprite(1);
    EXPECT_FALSE(flash.enabled()) << "the same index does not flash again";
    // The list holds indices 0 and 1, so 2 is just past its end and −1 just before its start. Both
    // leave the picture and num as they were.
    for (int bad : {2, -1}) {
        group.SetSprite(bad);
        EXPECT_EQ(image.sprite(), m_hover);
        EXPECT_EQ(group.num, 1);
    }
}

} // namespace
} // namespace game
