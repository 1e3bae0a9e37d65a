/*
 * Checks the tween shortcuts for UI graphics, canvas groups, cameras and materials by stepping
 * time and reading the values back. Each test spawns its own objects, starts tweens of known
 * length, steps by StepSeconds or StepFrames, then compares. Steps that go past a tween's end
 * expect exact end values, while steps that stop midway use a linear ease so the expected value
 * can be worked out by hand.
 */
#include "engine/tween/UITweens.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class UITweensTest : public testing::TweenFixture {
protected:
    // The object has no parent, so no canvas is needed for these tests.
    template <typename T> T& Spawn(const char* name) { return SceneObject::CreateUI(name, nullptr).AddComponent<T>(); }
};

TEST_F(UITweensTest, ShortcutsReachTheirEndValues) {
    auto& image = Spawn<Image>("Image");
    // Gives the image a material of its own; the last test shows that a material tween on the
    // shared default changes nothing.
    image.material(Material::Create("UI/Wipe"));
    auto& text = Spawn<Text>("Text");
    auto& group = Spawn<CanvasGroup>("Group");
    auto& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    auto& particles = SceneObject::Create("Particles");
    auto effect = Material::Create("UI/Dissolve");

    Tweens::Fade(image, 0.25f, 0.5f);
    Tweens::FillAmount(image, 0.5f, 0.5f);
    Tweens::MaterialFloat(image, "_Fill", 0.0f, 0.5f);
    Tweens::MaterialColor(image, "_TintColor", Color(1, 0, 0, 1), 0.5f);
    Tweens::ColorTo(text, Color(0, 0, 1, 0.5f), 0.5f);
    Tweens::Fade(group, 0.0f, 0.5f);
    Tweens::FieldOfView(camera, 30.0f, 0.5f);
    Tweens::OrthoSize(camera, 2.0f, 0.5f);
    Tweens::MaterialFloat(particles, effect, "_Dissloveamount", 1.0f, 0.5f);
    // Runs 0.1 s past the common 0.5 s duration, so every tween has landed and the checks can
    // demand exact equality.
    StepSeconds(0.6);

    EXPECT_EQ(image.color(), Color(1, 1, 1, 0.25f)); // a fade moves the alpha only
    EXPECT_EQ(image.fillAmount(), 0.5f);
    EXPECT_EQ(image.material()->GetFloat("_Fill"), 0.0f);
    EXPECT_EQ(image.material()->GetColor("_TintColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(text.color(), Color(0, 0, 1, 0.5f));
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(camera.fieldOfView(), 30.0f);
    EXPECT_EQ(camera.orthographicSize(), 2.0f);
    EXPECT_EQ(effect->GetFloat("_Dissloveamount"), 1.0f);
    // Finished tweens must also leave the active count, not just stop moving.
    EXPECT_EQ(Tweens::TotalActive(), 0u);
}

TEST_F(UITweensTest, KillByTargetStopsEveryShortcutOnIt) {
    auto& image = Spawn<Image>("Image");
    image.material(Material::Create("UI/Wipe"));
    Tweens::Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::MaterialFloat(image, "_Fill", 0.0f, 1.0f).SetEase(Ease::Linear);
    auto& other = Spawn<Image>("Other");
    Tweens::Fade(other, 0.0f, 1.0f);
    StepSeconds(0.5);

    // The material tween counts too: its target is the image, although it writes to the image's
    // material.
    EXPECT_EQ(Tweens::Kill(image), 2);
    // Both values are read after the kill, so a single further write in the next second would
    // break the exact comparisons below.
    const float alpha = image.color().a;
    const float fill = image.material()->GetFloat("_Fill");
    EXPECT_NEAR(alpha, 0.5f, 0.05f);
    StepSeconds(1.0);
    EXPECT_EQ(image.color().a, alpha);
    EXPECT_EQ(image.material()->GetFloat("_Fill"), fill);
    EXPECT_EQ(other.color().a, 0.0f); // another target's tween ran on
}

TEST_F(UITweensTest, TypeTextRevealsCharactersOverTime) {
    auto& text = Spawn<Text>("Line");
    // Four visible characters over 1 s, shown as round-down(t × 4): about 0.5 s gives 2, 0.8 s
    // gives 3 (from 3.2), and 1.1 s is past the end and gives 4.
    Tweens::TypeText(text, "<color=#ff0000>你好</color>世界", 1.0f).SetEase(Ease::Linear);
    StepFrames(1);
    EXPECT_EQ(text.text(), ""); // nothing typed at the start
    StepSeconds(0.5);
    EXPECT_EQ(text.text(), "<color=#ff0000>你好</color>"); // tags cost no time, and stay closed
    StepSeconds(0.3);
    EXPECT_EQ(text.text(), "<color=#ff0000>你好</color>世");
    StepSeconds(0.3);
    EXPECT_EQ(text.text(), "<color=#ff0000>你好</color>世界");
}

TEST_F(UITweensTest, VisibleCharactersRevealsTheTextItHolds) {
    auto& text = Spawn<Text>("Line");
    text.text("abcd");
    text.visibleCharacters(0);
    Tweens::VisibleCharacters(text, 4, 1.0f).SetEase(Ease::Linear);
    StepSeconds(0.5);
    EXPECT_EQ(text.visibleCharacters(), 2);
    StepSeconds(0.6);
    EXPECT_EQ(text.visibleCharacters(), 4);

    // From "show all" (-1) it counts down from the whole text.
    text.visibleCharacters(-1);
    // After 0.26 s the value is 4 - 4 × 0.26 = 2.96, and the expected 2 shows that the count
    // rounds down.
    Tweens::VisibleCharacters(text, 0, 1.0f).SetEase(Ease::Linear);
    StepSeconds(0.26);
    EXPECT_EQ(text.visibleCharacters(), 2);
}

TEST_F(UITweensTest, MaterialTweenOnTheSharedDefaultWarnsAndChangesNothing) {
    auto& image = Spawn<Image>("Plain");
    std::vector<std::string> warnings;
    // Echo comes back on before the assertions, because a failing ASSERT_EQ leaves the test at
    // once.
    Log::SetEcho(false);
    const int token = Log::Subscribe([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Warning) warnings.push_back(m);
    });
    Tweens::MaterialFloat(image, "_Fill", 0.0f, 0.2f);
    StepSeconds(0.3);
    // The subscriber captures the local vector by reference, so it must be removed before the test
    // returns.
    Log::Unsubscribe(token);
    Log::SetEcho(true);
    // One warning for the whole run, not one per frame; the assert also guards the warnings[0]
    // access that follows.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Plain'"), std::string::npos) << warnings[0];
    EXPECT_FALSE(Material::DefaultUI()->HasProperty("_Fill"));
}

} // namespace
} // namespace engine
