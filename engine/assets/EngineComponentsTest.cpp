/*
 * Checks that template JSON reaches the engine's components, driven by two tables. The entries of
 * kCases become the children of a single template, so they can refer to each other by name; it is
 * instantiated once with no warning allowed, and each entry then checks its own object. The
 * entries of kMistakes each get a template of their own, instantiated twice, which must log the
 * expected warning once and leave the defaults in place. A last test builds small widget trees and
 * steps frames to see that bound references work. The fixture points the global install directory
 * at the test data and puts it back afterwards.
 */
#include "engine/assets/EngineComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/UIParticles.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

using nlohmann::json;

// One object of the test template: its name, one component with its fields, and what must have been read.
struct FieldCase {
    // Must be unique in the table: it is the name that Find looks up and that other entries use as
    // a reference.
    const char* object;
    // The registered type name, which the registration test looks up as well.
    const char* type;
    // Text of a JSON object; Child adds the "type" key to it.
    const char* fields;
    // Runs after the whole template is instantiated, so it may look at the other entries' objects
    // too.
    std::function<void(SceneObject&)> check;
};

// Uses EXPECT because the ASSERT macros return without a value and do not compile in a function
// that returns a reference.
template <typename T> T& Get(SceneObject& o) {
    T* c = o.GetComponent<T>();
    EXPECT_NE(c, nullptr) << o.name();
    return *c;
}
// References in the table are paths from the template's root. Each entry is a direct child of that
// root, so the parent is where the same path has to be looked up.
RectTransform* RectOf(SceneObject& o, const char* path) {
    return o.parent()->Find(path)->rectTransform();
}
// Finds the component that a reference such as "worldCamera": "Camera" should have been bound to.
template <typename T> T* Sibling(SceneObject& o, const char* path) {
    return o.parent()->Find(path)->GetComponent<T>();
}
// Tolerance for values that are not compared exactly, such as a colour channel converted from a
// byte.
constexpr float kEps = 1e-4f;

// Every engine component with a value other than its default for each key it reads.
const FieldCase kCases[] = {
    {"Image", "Image",
     R"({"color": "#FF000080", "raycastTarget": false, "maskable": false, "sprite": "templates/UITexture/Heart",
         "imageType": "Filled", "preserveAspect": true, "fillCenter": false, "fillMethod": "Radial90",
         "fillAmount": 0.5, "fillClockwise": false, "fillOrigin": 2,
         "material": {"shader": "UI/Wipe", "blendMode": "Additive", "floats": {"_Fill": 0.25},
                      "colors": {"_TintColor": [0, 1, 0, 1]}, "vectors": {"_Offset": [1, 2, 3, 4]}}})",
     [](SceneObject& o) {
         auto& c = Get<Image>(o);
         // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
         EXPECT_NEAR(c.color().a, 128.0f / 255.0f, kEps);
         EXPECT_EQ(c.color().r, 1.0f);
         EXPECT_FALSE(c.raycastTarget());
         EXPECT_FALSE(c.maskable());
         ASSERT_NE(c.sprite(), nullptr);
         // The sprite is named after the last part of its path.
         EXPECT_EQ(c.sprite()->name(), "Heart");
         EXPECT_EQ(c.type(), Image::Type::Filled);
         EXPECT_TRUE(c.preserveAspect());
         EXPECT_FALSE(c.fillCenter());
         EXPECT_EQ(c.fillMethod(), Image::FillMethod::Radial90);
         EXPECT_EQ(c.fillAmount(), 0.5f);
         EXPECT_FALSE(c.fillClockwise());
         EXPECT_EQ(c.fillOrigin(), 2);
         ASSERT_NE(c.material(), nullptr);
         EXPECT_EQ(c.material()->name(), "UI/Wipe");
         EXPECT_EQ(c.material()->blendMode(), BlendMode::Additive);
         // UI/Wipe starts with _Fill at 1, so 0.25 can only have come from the template.
         EXPECT_EQ(c.material()->GetFloat("_Fill"), 0.25f);
         // Colours may be lists of numbers, as here, or hex strings, as in the image's own
         // "color".
         EXPECT_EQ(c.material()->GetColor("_TintColor"), Color(0, 1, 0, 1));
         EXPECT_EQ(c.material()->GetVector("_Offset"), Vec4(1, 2, 3, 4));
     }},
    {"RawImage", "RawImage", R"({"texture": "templates/UITexture/Atlas", "uvRect": [0.25, 0, 0.5, 1]})",
     [](SceneObject& o) {
         auto& c = Get<RawImage>(o);
         EXPECT_NE(c.texture(), nullptr);
         // The last two numbers are the size, not the opposite corner: the rect starts at x 0.25
         // and is 0.5 wide.
         EXPECT_EQ(c.uvRect(), Rect(0.25f, 0, 0.5f, 1));
     }},
    {"Text", "Text",
     R"({"text": "你好<b>世界</b>", "fontSize": 32, "color": "#00FF00FF", "alignment": "MiddleCenter",
         "lineSpacing": 1.5, "supportRichText": false, "horizontalOverflow": "Overflow", "verticalOverflow": 1,
         "fontStyle": "BoldAndItalic", "raycastTarget": false})",
     [](SceneObject& o) {
         auto& c = Get<Text>(o);
         // The tags stay in the stored text even though supportRichText is false.
         EXPECT_EQ(c.text(), "你好<b>世界</b>");
         EXPECT_EQ(c.fontSize(), 32);
         EXPECT_EQ(c.color(), Color(0, 1, 0, 1));
         EXPECT_EQ(c.alignment(), TextAnchor::MiddleCenter);
         EXPECT_EQ(c.lineSpacing(), 1.5f);
         EXPECT_FALSE(c.supportRichText());
         EXPECT_EQ(c.horizontalOverflow(), HorizontalWrapMode::Overflow);
         // Given as the integer 1, while the horizontal setting is given by name; both must end up
         // as Overflow.
         EXPECT_EQ(c.verticalOverflow(), VerticalWrapMode::Overflow);
         EXPECT_EQ(c.fontStyle(), FontStyle::BoldAndItalic);
         EXPECT_FALSE(c.raycastTarget());
     }},
    {"Canvas", "Canvas",
     R"({"renderMode": "WorldSpace", "sortingOrder": 7, "overrideSorting": true, "planeDistance": 50,
         "referencePixelsPerUnit": 64, "worldCamera": "Camera"})",
     [](SceneObject& o) {
         auto& c = Get<Canvas>(o);
         EXPECT_EQ(c.renderMode(), RenderMode::WorldSpace);
         EXPECT_EQ(c.sortingOrder(), 7);
         EXPECT_TRUE(c.overrideSorting());
         EXPECT_EQ(c.planeDistance(), 50.0f);
         EXPECT_EQ(c.referencePixelsPerUnit(), 64.0f);
         // The Camera entry comes later in the table, so this reference can be bound only once the
         // later children exist.
         EXPECT_EQ(c.worldCamera(), Sibling<Camera>(o, "Camera"));
     }},
    {"CanvasScaler", "CanvasScaler",
     R"({"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720], "screenMatchMode": "Expand",
         "matchWidthOrHeight": 1, "scaleFactor": 2})",
     [](SceneObject& o) {
         auto& c = Get<CanvasScaler>(o);
         EXPECT_EQ(c.uiScaleMode(), ScaleMode::ScaleWithScreenSize);
         EXPECT_EQ(c.referenceResolution(), Vec2(1280, 720));
         EXPECT_EQ(c.screenMatchMode(), ScreenMatchMode::Expand);
         EXPECT_EQ(c.matchWidthOrHeight(), 1.0f);
         EXPECT_EQ(c.scaleFactor(), 2.0f);
     }},
    {"CanvasGroup", "CanvasGroup",
     R"({"alpha": 0.5, "interactable": false, "blocksRaycasts": false, "ignoreParentGroups": true})",
     [](SceneObject& o) {
         auto& c = Get<CanvasGroup>(o);
         EXPECT_EQ(c.alpha(), 0.5f);
         EXPECT_FALSE(c.interactable());
         EXPECT_FALSE(c.blocksRaycasts());
         EXPECT_TRUE(c.ignoreParentGroups());
     }},
    {"GraphicRaycaster", "GraphicRaycaster", "{}", [](SceneObject& o) { Get<GraphicRaycaster>(o); }},
    {"Mask", "Mask", R"({"showMaskGraphic": false})",
     [](SceneObject& o) { EXPECT_FALSE(Get<Mask>(o).showMaskGraphic()); }},
    {"RectMask2D", "RectMask2D", R"({"padding": [1, 2, 3, 4]})",
     [](SceneObject& o) { EXPECT_EQ(Get<RectMask2D>(o).padding(), Vec4(1, 2, 3, 4)); }},
    {"Button", "Button",
     R"({"interactable": false, "transition": "SpriteSwap", "targetGraphic": "Image",
         "colors": {"normalColor": "#102030FF", "colorMultiplier": 2, "fadeDuration": 0.3},
         "spriteState": {"pressedSprite": "templates/UITexture/Heart"},
         "animationTriggers": {"pressedTrigger": "Push"}})",
     [](SceneObject& o) {
         auto& c = Get<Button>(o);
         EXPECT_FALSE(c.interactable());
         EXPECT_EQ(c.transition(), SelectableTransition::SpriteSwap);
         EXPECT_EQ(c.targetGraphic(), Sibling<Image>(o, "Image")); // Awake kept the bound graphic
         // Green is the second pair of hex digits: 0x20 is 32, and 32 / 255 is about 0.125.
         EXPECT_NEAR(c.colors().normalColor.g, 32.0f / 255.0f, kEps);
         EXPECT_EQ(c.colors().colorMultiplier, 2.0f);
         EXPECT_EQ(c.colors().fadeDuration, 0.3f);
         // The template's "colors" object leaves this colour out, so a partial object must change
         // just the keys it holds and keep the rest of the ColorBlock defaults.
         EXPECT_EQ(c.colors().pressedColor, ColorBlock().pressedColor);
         EXPECT_NE(c.spriteState().pressedSprite, nullptr);
         EXPECT_EQ(c.spriteState().highlightedSprite, nullptr);
         EXPECT_EQ(c.animationTriggers().pressedTrigger, "Push");
         // Setting pressedTrigger alone leaves the other triggers at their own names.
         EXPECT_EQ(c.animationTriggers().normalTrigger, "Normal");
     }},
    {"ToggleGroup", "ToggleGroup", R"({"allowSwitchOff": true})",
     [](SceneObject& o) { EXPECT_TRUE(Get<ToggleGroup>(o).allowSwitchOff()); }},
    {"Toggle", "Toggle", R"({"isOn": true, "group": "ToggleGroup", "graphic": "Image"})",
     [](SceneObject& o) {
         auto& c = Get<Toggle>(o);
         EXPECT_TRUE(c.isOn());
         // Both references name other entries of the table, and the group must be the very
         // component on that object, not a copy.
         EXPECT_EQ(c.group(), Sibling<ToggleGroup>(o, "ToggleGroup"));
         EXPECT_EQ(c.graphic(), Sibling<Image>(o, "Image"));
         EXPECT_EQ(c.group()->GetFirstActiveToggle(), &c); // registered with its group
     }},
    {"Slider", "Slider",
     R"({"minValue": 2, "maxValue": 10, "wholeNumbers": true, "value": 4.6, "direction": "TopToBottom",
         "fillRect": "Image", "handleRect": "RawImage"})",
     [](SceneObject& o) {
         auto& c = Get<Slider>(o);
         EXPECT_EQ(c.minValue(), 2.0f);
         EXPECT_EQ(c.maxValue(), 10.0f);
         EXPECT_TRUE(c.wholeNumbers());
         // The value 4.6 becomes 5, which lies inside the range 2 to 10 and so is not clamped as
         // well.
         EXPECT_EQ(c.value(), 5.0f); // rounded, as whole numbers are
         EXPECT_EQ(c.direction(), SliderDirection::TopToBottom);
         EXPECT_EQ(c.fillRect(), RectOf(o, "Image"));
         EXPECT_EQ(c.handleRect(), RectOf(o, "RawImage"));
     }},
    {"Scrollbar", "Scrollbar",
     R"({"value": 0.5, "size": 0.3, "numberOfSteps": 3, "direction": 2, "handleRect": "Image"})",
     [](SceneObject& o) {
         auto& c = Get<Scrollbar>(o);
         // With three evenly spaced steps the positions are 0, 0.5 and 1, so 0.5 survives being
         // rounded to a step.
         EXPECT_EQ(c.value(), 0.5f);
         EXPECT_EQ(c.size(), 0.3f);
         EXPECT_EQ(c.numberOfSteps(), 3);
         // The integer 2 picks the third entry of kSliderDirectionNames, BottomToTop.
         EXPECT_EQ(c.direction(), SliderDirection::BottomToTop);
         EXPECT_EQ(c.handleRect(), RectOf(o, "Image"));
     }},
    {"ViewBar", "Scrollbar", "{}", [](SceneObject& o) { Get<Scrollbar>(o); }}, // driven by the ScrollRect
    {"ScrollRect", "ScrollRect",
     R"({"content": "Image", "viewport": "RawImage", "horizontal": false, "movementType": "Clamped",
         "elasticity": 0.3, "inertia": false, "decelerationRate": 0.5, "scrollSensitivity": 20,
         "horizontalScrollbar": null, "verticalScrollbar": "ViewBar"})",
     [](SceneObject& o) {
         auto& c = Get<ScrollRect>(o);
         EXPECT_EQ(c.content(), RectOf(o, "Image"));
         EXPECT_EQ(c.viewport(), RectOf(o, "RawImage"));
         EXPECT_FALSE(c.horizontal());
         // "vertical" is not in the JSON, so it keeps its default beside the "horizontal" that was
         // turned off.
         EXPECT_TRUE(c.vertical());
         EXPECT_EQ(c.movementType(), MovementType::Clamped);
         EXPECT_EQ(c.elasticity(), 0.3f);
         EXPECT_FALSE(c.inertia());
         EXPECT_EQ(c.decelerationRate(), 0.5f);
         EXPECT_EQ(c.scrollSensitivity(), 20.0f);
         // An explicit null means no scrollbar, and it must not log, since the test allows no
         // warnings.
         EXPECT_EQ(c.horizontalScrollbar(), nullptr);
         // Bound to ViewBar and not to the Scrollbar entry, whose value and size the scroll view
         // could change before they are checked.
         EXPECT_EQ(c.verticalScrollbar(), Sibling<Scrollbar>(o, "ViewBar"));
     }},
    {"HorizontalLayoutGroup", "HorizontalLayoutGroup",
     R"({"padding": {"left": 1, "right": 2, "top": 3, "bottom": 4}, "spacing": 5, "childAlignment": "LowerRight",
         "childControlWidth": false, "childControlHeight": false, "childForceExpandWidth": false,
         "childForceExpandHeight": false})",
     [](SceneObject& o) {
         auto& c = Get<HorizontalLayoutGroup>(o);
         // The four sides hold different numbers, so two swapped keys would show.
         EXPECT_EQ(c.padding().left, 1.0f);
         EXPECT_EQ(c.padding().right, 2.0f);
         EXPECT_EQ(c.padding().top, 3.0f);
         EXPECT_EQ(c.padding().bottom, 4.0f);
         EXPECT_EQ(c.spacing(), 5.0f);
         EXPECT_EQ(c.childAlignment(), TextAnchor::LowerRight);
         EXPECT_FALSE(c.childControlWidth());
         EXPECT_FALSE(c.childControlHeight());
         EXPECT_FALSE(c.childForceExpandWidth());
         EXPECT_FALSE(c.childForceExpandHeight());
     }},
    {"VerticalLayoutGroup", "VerticalLayoutGroup", R"({"spacing": 8, "childAlignment": 4})",
     [](SceneObject& o) {
         auto& c = Get<VerticalLayoutGroup>(o);
         // No key sets this; it follows from the component type.
         EXPECT_TRUE(c.isVertical());
         EXPECT_EQ(c.spacing(), 8.0f);
         // The integer 4 counts through kTextAnchorNames from 0: three Upper names, then
         // MiddleLeft at 3 and MiddleCenter at 4.
         EXPECT_EQ(c.childAlignment(), TextAnchor::MiddleCenter);
     }},
    {"ContentSizeFitter", "ContentSizeFitter", R"({"horizontalFit": "PreferredSize", "verticalFit": "minSize"})",
     [](SceneObject& o) {
         auto& c = Get<ContentSizeFitter>(o);
         EXPECT_EQ(c.horizontalFit(), FitMode::PreferredSize);
         EXPECT_EQ(c.verticalFit(), FitMode::MinSize); // names match whatever their case
     }},
    {"LayoutElement", "LayoutElement",
     R"({"ignoreLayout": true, "minWidth": 10, "minHeight": 11, "preferredWidth": 20, "preferredHeight": 21,
         "flexibleWidth": 1, "flexibleHeight": 2})",
     [](SceneObject& o) {
         auto& c = Get<LayoutElement>(o);
         EXPECT_TRUE(c.ignoreLayout);
         // Each size has its own number, so a key read into the wrong field would show.
         EXPECT_EQ(c.minWidth, 10.0f);
         EXPECT_EQ(c.minHeight, 11.0f);
         EXPECT_EQ(c.preferredWidth, 20.0f);
         EXPECT_EQ(c.preferredHeight, 21.0f);
         EXPECT_EQ(c.flexibleWidth, 1.0f);
         EXPECT_EQ(c.flexibleHeight, 2.0f);
     }},
    {"Camera", "Camera",
     R"({"orthographic": true, "orthographicSize": 3, "fieldOfView": 40, "nearClipPlane": 0.1,
         "farClipPlane": 50, "clearFlags": "DepthOnly", "backgroundColor": "#000000FF", "rect": [0, 0, 0.5, 1],
         "depth": 2, "cullingMask": ["UI"], "isMain": true})",
     [](SceneObject& o) {
         auto& c = Get<Camera>(o);
         EXPECT_TRUE(c.orthographic());
         EXPECT_EQ(c.orthographicSize(), 3.0f);
         EXPECT_EQ(c.fieldOfView(), 40.0f);
         EXPECT_NEAR(c.nearClipPlane(), 0.1f, kEps);
         EXPECT_EQ(c.farClipPlane(), 50.0f);
         EXPECT_EQ(c.clearFlags(), CameraClearFlags::DepthOnly);
         EXPECT_EQ(c.backgroundColor(), Color(0, 0, 0, 1));
         EXPECT_EQ(c.rect(), Rect(0, 0, 0.5f, 1));
         EXPECT_EQ(c.depth(), 2.0f);
         // The mask is written and compared as a list of names, not as a number.
         EXPECT_EQ(c.cullingMask(), std::vector<std::string>{"UI"});
         EXPECT_TRUE(c.isMain());
     }},
    {"BoxCollider", "BoxCollider", R"({"center": [1, 2, 3], "size": [4, 5, 6], "followRect": true})",
     [](SceneObject& o) {
         auto& c = Get<BoxCollider>(o);
         EXPECT_TRUE(c.followRect());
         EXPECT_EQ(c.center().z, 3.0f); // x and y follow the rect
         EXPECT_EQ(c.size().z, 6.0f);
     }},
    {"Animator", "Animator",
     R"({"states": [{"name": "Show", "speed": 2, "clip": {"curves": [{"property": "alpha",
                      "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]}},
                    {"name": "Hide", "clip": {"length": 0.5, "curves": []}}],
         "transitions": [{"from": "Show", "to": "Hide", "trigger": "Close", "exitTime": 0.5, "duration": 0.1}],
         "defaultState": "Hide", "speed": 0.5, "updateMode": "Unscaled"})",
     [](SceneObject& o) {
         auto& c = Get<Animator>(o);
         EXPECT_TRUE(c.HasState("Show"));
         EXPECT_EQ(c.defaultState(), "Hide");
         // "Hide" is the second state listed, so starting in the first one would fail here.
         EXPECT_EQ(c.currentState(), "Hide"); // played when it became live
         EXPECT_EQ(c.speed(), 0.5f);
         EXPECT_EQ(c.updateMode(), Animator::UpdateMode::Unscaled);
         // Restarts from "Show", the state that the transition leaves; without it the last check
         // would pass without any transition.
         ASSERT_TRUE(c.Play("Show"));
         c.SetTrigger("Close");
         // The state's speed 2 and the animator's 0.5 multiply to 1, so 0.6 seconds covers 0.6 of
         // the one-second clip, beyond the exitTime of 0.5.
         c.Advance(0.6f); // past the exit time, with the trigger set
         EXPECT_EQ(c.currentState(), "Hide");
     }},
    {"ParticleSystem", "ParticleSystem",
     R"({"duration": 2, "looping": false, "playOnAwake": false, "startLifetime": [1, 2], "startSpeed": 3,
         "startSize": [0.5, 1], "startRotation": 45, "startColor": {"min": "#FF0000FF", "max": "#0000FFFF"},
         "gravityModifier": 0.5, "simulationSpace": "World", "useUnscaledTime": true, "maxParticles": 50,
         "rateOverTime": 0, "bursts": [{"time": 0.5, "count": 5, "cycles": 2, "interval": 0.1}],
         "shape": "Circle", "radius": 2, "angle": 10, "boxSize": [2, 3, 4],
         "colorOverLifetime": [{"time": 1, "color": "#FFFFFF00"}, {"time": 0, "color": "#FFFFFFFF"}],
         "sizeOverLifetime": [{"time": 0, "value": 2}], "material": "UI/Dissolve", "randomSeed": 42})",
     [](SceneObject& o) {
         auto& c = Get<ParticleSystem>(o);
         const ParticleSettings& s = c.settings();
         EXPECT_EQ(s.duration, 2.0f);
         EXPECT_FALSE(s.looping);
         EXPECT_FALSE(s.playOnAwake);
         EXPECT_FALSE(c.isPlaying()); // playOnAwake was read before Awake
         EXPECT_EQ(s.startLifetime.min, 1.0f);
         EXPECT_EQ(s.startLifetime.max, 2.0f);
         // A single number fills both ends of the range, while [1, 2] above sets them apart.
         EXPECT_EQ(s.startSpeed.min, 3.0f);
         EXPECT_EQ(s.startSpeed.max, 3.0f);
         EXPECT_EQ(s.startSize.min, 0.5f);
         EXPECT_EQ(s.startRotation.max, 45.0f);
         EXPECT_EQ(s.startColor.min, Color(1, 0, 0, 1));
         EXPECT_EQ(s.startColor.max, Color(0, 0, 1, 1));
         EXPECT_EQ(s.gravityModifier, 0.5f);
         EXPECT_EQ(s.simulationSpace, SimulationSpace::World);
         EXPECT_TRUE(s.useUnscaledTime);
         EXPECT_EQ(s.maxParticles, 50);
         // Zero is a value like any other here and must not be taken for a missing key.
         EXPECT_EQ(s.rateOverTime, 0.0f);
         // Stops this check before the indexing below if the list has the wrong size.
         ASSERT_EQ(s.bursts.size(), 1u);
         EXPECT_EQ(s.bursts[0].time, 0.5f);
         EXPECT_EQ(s.bursts[0].count, 5);
         EXPECT_EQ(s.bursts[0].cycles, 2);
         EXPECT_EQ(s.bursts[0].interval, 0.1f);
         EXPECT_EQ(s.shape, ParticleShape::Circle);
         EXPECT_EQ(s.radius, 2.0f);
         EXPECT_EQ(s.angle, 10.0f);
         EXPECT_EQ(s.boxSize, Vec3(2, 3, 4));
         ASSERT_EQ(s.colorOverLifetime.size(), 2u);
         EXPECT_EQ(s.colorOverLifetime[0].time, 0.0f); // keys sorted by time
         // The key at time 1 is written first in the JSON with alpha 00. Finding that alpha at
         // index 1 shows that the colours moved together with their times.
         EXPECT_EQ(s.colorOverLifetime[1].color.a, 0.0f);
         ASSERT_EQ(s.sizeOverLifetime.size(), 1u);
         EXPECT_EQ(s.sizeOverLifetime[0].value, 2.0f);
         ASSERT_NE(s.material, nullptr);
         // Here the material is a plain shader name, the short form; the Image entry covers the
         // object form.
         EXPECT_EQ(s.material->name(), "UI/Dissolve");
         EXPECT_EQ(c.randomSeed(), 42u);
     }},
    // A key left out keeps the component's own default, which need not be the base class's.
    {"UIParticles", "UIParticles", "{}", [](SceneObject& o) { EXPECT_FALSE(Get<UIParticles>(o).raycastTarget()); }},
    {"AudioSource", "AudioSource",
     R"({"cueSheet": "SFX", "category": "Menu", "cueName": "1003", "loop": true, "fadeInTime": 200,
         "fadeOutTime": 300, "volume": 0.5})",
     [](SceneObject& o) {
         auto& c = Get<AudioSource>(o);
         EXPECT_EQ(c.cueSheet(), "SFX");
         EXPECT_EQ(c.category(), "Menu");
         // A cue name made of digits is still a string and must stay one.
         EXPECT_EQ(c.cueName(), "1003");
         // An optional, so a loop setting given in the template differs from one that was never
         // set.
         EXPECT_EQ(c.loop(), std::optional<bool>(true));
         EXPECT_EQ(c.fadeInTime(), 200);
         EXPECT_EQ(c.fadeOutTime(), 300);
         EXPECT_EQ(c.volume(), 0.5f);
     }},
};

// Gives each test the test data as its install directory and an empty resource cache.
class EngineComponentsTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The install directory is global, so the old one is kept for TearDown; otherwise later
        // tests would load from the test data.
        m_oldInstall = Paths::installDir();
        Paths::SetInstallDir(MISTLIGHT_TEST_DATA);
        // Cleared after the switch, so a resource cached under the same path from the old
        // directory is not reused.
        Resources::ClearCache();
    }
    void TearDown() override {
        // Undoes SetUp in reverse, with the base fixture last; the cache goes too, so nothing
        // loaded from the test data outlives the test.
        Resources::ClearCache();
        Paths::SetInstallDir(m_oldInstall);
        EngineFixture::TearDown();
    }

    // A UI root with one child per entry: {"name", "type", fields} or a whole object.
    static std::shared_ptr<const Template> MakeTemplate(const json& children, const std::string& path) {
        json root = {{"name", "Root"}, {"rect", json::object()}, {"children", children}};
        // The parser's message goes into the failure text. The caller still gets a null template
        // and has to check for it.
        std::string error;
        auto tmpl = Template::FromJson(std::move(root), path, &error);
        EXPECT_NE(tmpl, nullptr) << error;
        return tmpl;
    }
    static json Child(const std::string& name, const std::string& type, json fields) {
        // The fields are taken by value, so adding the type does not touch the caller's JSON.
        fields["type"] = type;
        // json::array makes "components" a list even with a single entry, which a bare brace list
        // would not guarantee.
        return {{"name", name}, {"rect", json::object()}, {"components", json::array({fields})}};
    }

    std::string m_oldInstall;
};

// Covers the successful reads: the JSON in kCases must be accepted in full, then each component is
// compared with it.
TEST_F(EngineComponentsTest, EveryEngineComponentReadsEachOfItsKeys) {
    json children = json::array();
    for (const FieldCase& c : kCases)
        children.push_back(Child(c.object, c.type, json::parse(c.fields)));
    // All entries share one template because several refer to others by name, such as the Button
    // to "Image".
    auto tmpl = MakeTemplate(children, "tests/Everything");
    ASSERT_NE(tmpl, nullptr);

    // Capturing starts after the template is built, so the lines counted are those of the
    // instantiation.
    testing::LogCapture warnings(testing::LogCapture::NotInfo);
    SceneObject* root = Templates::Instantiate(tmpl, nullptr);
    ASSERT_NE(root, nullptr);
    // No key went unread, no value was refused.
    EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
    for (const FieldCase& c : kCases) {
        // Names the entry in any failure inside check, whose own lines may not tell which object
        // was meant.
        SCOPED_TRACE(c.object);
        SceneObject* object = root->Find(c.object);
        ASSERT_NE(object, nullptr);
        // An ASSERT inside check returns from that lambda alone, so the remaining entries are
        // still checked.
        c.check(*object);
    }
}

TEST_F(EngineComponentsTest, RegistrationHappensAtStartAndAgainChangesNothing) {
    // The test has not called RegisterEngineComponents itself yet, so the names must already be
    // there from the fixture's start.
    for (const FieldCase& c : kCases)
        EXPECT_TRUE(ComponentRegistry::IsRegistered(c.type)) << c.type;
    testing::LogCapture warnings(testing::LogCapture::NotInfo);
    // Hits the early return, so it must not log anything.
    RegisterEngineComponents();
    EXPECT_TRUE(warnings.lines.empty());
}

// Needs no object name, unlike FieldCase, because each mistake sits alone in its template on an
// object called "Widget".
struct MistakeCase {
    const char* type;
    const char* fields;
    const char* logged; // part of the one warning
    // Run on both copies, so the second must fall back to the default just like the first.
    std::function<void(SceneObject&)> check;
};
// Covers the ways a field can be refused: an unknown name, a number out of range, a wrong type, a
// misspelt key, a list of the wrong length and a reference to a state that does not exist.
const MistakeCase kMistakes[] = {
    {"Image", R"({"imageType": "Fill", "fillMethod": 7})",
     "key 'imageType' expects one of Simple, Sliced, Tiled, Filled",
     [](SceneObject& o) {
         // "Fill" is not accepted as short for "Filled": names must match in full, apart from
         // case.
         EXPECT_EQ(Get<Image>(o).type(), Image::Type::Simple);
         // The 7 is refused on its own account, with a warning that the entry's text does not look
         // for.
         EXPECT_EQ(Get<Image>(o).fillMethod(), Image::FillMethod::Radial360);
     }},
    {"Text", R"({"alignment": 12})", "key 'alignment'",
     [](SceneObject& o) { EXPECT_EQ(Get<Text>(o).alignment(), TextAnchor::UpperLeft); }},
    {"Slider", R"({"direction": true})", "key 'direction'",
     [](SceneObject& o) { EXPECT_EQ(Get<Slider>(o).direction(), SliderDirection::LeftToRight); }},
    {"Image", R"({"fillAmout": 0.5})", "unknown key 'fillAmout'",
     [](SceneObject& o) { EXPECT_EQ(Get<Image>(o).fillAmount(), 1.0f); }},
    {"Camera", R"({"rect": [0, 0, 1]})", "key 'rect' expects four numbers",
     [](SceneObject& o) { EXPECT_EQ(Get<Camera>(o).rect(), Rect(0, 0, 1, 1)); }},
    {"Image", R"({"material": {"shader": "UI/Wipe", "floats": {"_Fill": "full"}}})", "key 'material.floats._Fill'",
     [](SceneObject& o) { EXPECT_EQ(Get<Image>(o).material()->GetFloat("_Fill"), 1.0f); }}, // the shader's
    {"Image", R"({"material": 3})", "key 'material' expects a shader name or a material object",
     [](SceneObject& o) { EXPECT_EQ(Get<Image>(o).material(), nullptr); }},
    {"Animator",
     R"({"states": [{"name": "A", "clip": {"length": 1, "curves": []}}], "transitions": [{"to": "B", "trigger": "Go"}]})",
     "transition '' -> 'B' names a state the animator does not have",
     [](SceneObject& o) { EXPECT_EQ(Get<Animator>(o).currentState(), "A"); }},
    {"ParticleSystem", R"({"startSize": [1, 2, 3]})", "key 'startSize' expects a number or [min, max]",
     [](SceneObject& o) { EXPECT_EQ(Get<ParticleSystem>(o).settings().startSize.max, 1.0f); }},
};

// The two copies come from one template, and the message may appear once over both.
TEST_F(EngineComponentsTest, MistakesAreLoggedOncePerTemplateAndTheDefaultKept) {
    for (const MistakeCase& m : kMistakes) {
        SCOPED_TRACE(m.fields);
        auto tmpl = MakeTemplate(json::array({Child("Widget", m.type, json::parse(m.fields))}), "tests/Mistake");
        ASSERT_NE(tmpl, nullptr);
        // Lives for one turn of the loop, so each entry counts from zero, and it must be open
        // before the first copy is made.
        testing::LogCapture warnings(testing::LogCapture::NotInfo);
        SceneObject* first = Templates::Instantiate(tmpl, nullptr);
        SceneObject* second = Templates::Instantiate(tmpl, nullptr);
        ASSERT_TRUE(first && second);
        // The count can also fail because nothing was logged, so the list is checked for a first
        // line before it is printed.
        EXPECT_EQ(warnings.Count(m.logged), 1) << (warnings.lines.empty() ? "" : warnings.lines.front());
        for (SceneObject* copy : {first, second})
            m.check(*copy->Find("Widget"));
        first->Destroy();
        second->Destroy();
        // Both copies are destroyed and a frame is run before the next entry builds its own
        // widgets.
        StepFrames(1);
    }
}

// Widgets whose references need more than an assignment: a toggle joins its group, a scroll view
// listens to its scrollbar.
TEST_F(EngineComponentsTest, BoundReferencesAreConnectedOnceTheWidgetsAreLive) {
    // "View/Content" is a path from the template's root, even though the ScrollRect that uses it
    // sits on View itself. The content is 300 high in a view of 100, which leaves 200 to scroll.
    const json children = json::parse(R"([
      {"name": "Tabs", "rect": {}, "components": [{"type": "ToggleGroup"}]},
      {"name": "A", "rect": {}, "components": [{"type": "Toggle", "group": "Tabs", "isOn": true}]},
      {"name": "B", "rect": {}, "components": [{"type": "Toggle", "group": "Tabs", "isOn": true}]},
      {"name": "View", "rect": {"sizeDelta": [100, 100]},
       "components": [{"type": "ScrollRect", "content": "View/Content", "horizontal": false,
                       "verticalScrollbar": "Bar", "inertia": false}],
       "children": [{"name": "Content", "rect": {"sizeDelta": [100, 300]}}]},
      {"name": "Bar", "rect": {"sizeDelta": [20, 100]}, "components": [{"type": "Scrollbar", "direction": "BottomToTop"}]}
    ])");
    auto tmpl = MakeTemplate(children, "tests/References");
    ASSERT_NE(tmpl, nullptr);
    SceneObject* root = Templates::Instantiate(tmpl, nullptr);
    ASSERT_NE(root, nullptr);
    // Runs a frame so the widgets are live before their connections are tested.
    StepFrames(1);

    auto* a = root->Find("A")->GetComponent<Toggle>();
    auto* b = root->Find("B")->GetComponent<Toggle>();
    // A and B both ask to be on, and the one listed first keeps it.
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn()); // the group keeps one on
    // Goes through the group at run time: switching B on must switch A off without touching A
    // here.
    b->isOn(true);
    EXPECT_FALSE(a->isOn());

    auto* view = root->Find("View")->GetComponent<ScrollRect>();
    auto* bar = root->Find("Bar")->GetComponent<Scrollbar>();
    // The bar is set, not the view, so the view can reach 0 only by listening to it.
    bar->value(0.0f);
    StepFrames(1);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.0f, 1e-3f);
    // Testing both ends matters: wherever the view started, at least one of the two positions had
    // to be reached by moving.
    bar->value(1.0f);
    StepFrames(1);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

} // namespace
} // namespace engine
