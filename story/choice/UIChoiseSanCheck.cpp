/*
 * Plays the sanity check as one timed routine whose outcome and loss are handed in; only the roll
 * is drawn here, to fit the outcome. StartSanCheck stops the earlier run, resets the widgets,
 * stores the inputs in fields and starts ShowResult, which reads them as it goes through its
 * steps. Tweens run beside the routine and are not awaited, so the waits between the steps set the
 * pace. At the end Next releases the chat and closes the screen. A widget that is not bound is
 * skipped and the timing stays the same.
 */
#include "story/choice/UIChoiseSanCheck.h"

#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManager.h"
#include "framework/data/ResourceManager.h"
#include "stage/chat/ChatManager.h"
#include "story/choice/UIChoiseJudge.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

constexpr int kTickSound = 1001;
constexpr int kRollSound = 1009;
constexpr int kSuccessSound = 1010;
constexpr int kFailedSound = 1011;
constexpr int kOpenSound = 1012;
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color kClear{1, 1, 1, 0};

// Silent when there is no CallManager, so the sequence can run without sound.
void PlaySFX(int id) {
    if (CallManager::HasInstance()) CallManager::Instance().PlaySFX(id, false);
}

// Sets the alpha to 0 as well as switching the object off, because ShowFading fades from the
// current alpha and would otherwise have nothing to fade in.
template <typename G> void Hide(const engine::Ref<G>& ref) {
    if (G* image = ref.Get()) {
        image->owner().SetActive(false);
        image->color(kClear);
    }
}

template <typename G> void ShowFading(const engine::Ref<G>& ref, float seconds) {
    if (G* image = ref.Get()) {
        image->owner().SetActive(true);
        engine::Tweens::Fade(*image, 1.0f, seconds);
    }
}

// Undoes what a run does to a loss text: step 4 turns it white or fades it out, and step 5 moves
// it.
void Place(const engine::Ref<engine::Text>& ref, engine::Vec2 at) {
    engine::Text* text = ref.Get();
    if (!text) return;
    text->owner().SetActive(true);
    text->color(kGrey);
    if (engine::RectTransform* rect = text->owner().rectTransform()) rect->anchoredPosition(at);
}

} // namespace

// Picks a number that fits an outcome already decided. SAN 60 gives 1 … 59 for a success and 61 …
// 98 for a failure. From SAN 98 on the failure range is upside down, and Random then returns its
// lower end, so 98 gives 99.
int UIChoiseSanCheck::RollFor(int san, bool success) {
    if (success) return san <= 1 ? 1 : UIChoiseJudge::Random(1, san - 1);
    return UIChoiseJudge::Random(san + 1, 98);
}

// Works on its own copy of the text. The search goes on from the place just cut: "0D3+0D2" becomes
// "3+0D2", then "3+2". A text such as "10D3" does not start with "0" and stays whole.
std::string UIChoiseSanCheck::LossText(std::string xdy1) {
    if (xdy1.empty() || xdy1[0] != '0') return xdy1;
    for (size_t at = xdy1.find("0D"); at != std::string::npos; at = xdy1.find("0D", at))
        xdy1.erase(at, 2);
    return xdy1;
}

// Puts the widgets back to their state before step 0, so the same screen can play again. It also
// sets showRes3 to 0, which is why StartSanCheck fills in its values afterwards.
void UIChoiseSanCheck::Init() {
    for (const engine::Ref<engine::Image>& stamp : sanResult)
        Hide(stamp);
    Place(xDy1, kLossPlace);
    Place(xDy2, kFailedLossPlace);
    for (engine::Text* text : {fianlResult.Get(), sanResultCount.Get(), xdyResult.Get()})
        if (text) text->text("");
    Hide(arrow1);
    Hide(arrow2);
    if (engine::Image* bar = sanBottom.Get()) bar->fillAmount(0.0f);
    showRes1 = showRes2 = showRes3 = 0;
    ticks = 0;
    if (engine::Image* mask = backMask.Get()) mask->color({0, 0, 0, 0});
    if (engine::RectTransform* root = targetRoot.Get()) root->anchoredPosition3D(kPanelRest);
    for (const engine::Ref<engine::Image>& ref : frontMasks)
        if (engine::Image* mask = ref.Get()) mask->color(kClear);
}

// The old routine and the tweens on this object, which include the counters and the count-down,
// stop before Init; otherwise they could write over the reset values.
void UIChoiseSanCheck::StartSanCheck(int characterID, int sanOri, const std::string& xdy1, const std::string& xdy2,
                                     bool result, int xdyResultCount) {
    engine::Routines::Stop(m_routine);
    engine::Tweens::Kill(*this);
    Init();
    if (engine::Image* image = face.Get())
        image->sprite(
            ResourceManager::Instance().LoadUITexture("CharExpressions/SanCheckFace/" + std::to_string(characterID)));
    // A missing table, a missing record and a blank name all end as an empty name, which is logged
    // while the check goes on.
    std::string name;
    if (auto table = DataManager<data::Characters>::GetDictionary())
        if (std::shared_ptr<data::Characters> record = table->GetValue(characterID)) name = record->name();
    if (name.empty())
        engine::Log::Warning("UIChoiseSanCheck: no character " + std::to_string(characterID) + "; no name shown");
    if (engine::Text* text = charaName.Get()) text->text(name);
    if (engine::Text* text = sanOriCount.Get()) text->text("（" + std::to_string(sanOri) + "）");
    resultCheck = result;
    if (engine::Text* text = xDy1.Get()) text->text(LossText(xdy1));
    if (engine::Text* text = xDy2.Get()) text->text(xdy2);
    int_xdyResult = xdyResultCount;
    int_sanOri = sanOri;
    if (engine::Text* text = fianlResult.Get()) text->text(std::to_string(sanOri));
    // The count-down in step 8 starts from this value.
    showRes3 = sanOri;
    // The handle is kept so that the next StartSanCheck can stop this run.
    m_routine = engine::Routines::Start(owner(), ShowResult());
}

// Spins from 1 … 19 up to 70 … 98 in half a second, then runs to the target in another half. The
// callers wait at least that full second before their next step. The number lives in a shared
// pointer because the tweens go on after this method returns.
void UIChoiseSanCheck::Counter(int& field, engine::Text* text, int target) {
    auto value = std::make_shared<float>(static_cast<float>(UIChoiseJudge::Random(1, 19)));
    const float spinTo = static_cast<float>(UIChoiseJudge::Random(70, 98));
    engine::Ref<engine::Text> label(text);
    // Points into this object, so the update checks that the screen still exists before it writes.
    int* out = &field;
    engine::Ref<UIChoiseSanCheck> self(this);
    auto update = [self, value, out, label] {
        if (!self.Get()) return;
        *out = static_cast<int>(*value);
        if (engine::Text* t = label.Get()) t->text(std::to_string(*out));
    };
    // The second tween starts only when this one completes, and shares its value, so the counter
    // moves on without a jump.
    engine::Tweens::To(
        *this, [value] { return *value; }, [value](float v) { *value = v; }, spinTo, 0.5f)
        .SetEase(engine::Ease::Linear)
        .OnUpdate(update)
        .OnComplete([self, value, target, update] {
            UIChoiseSanCheck* s = self.Get();
            if (!s) return;
            engine::Tweens::To(
                *s, [value] { return *value; }, [value](float v) { *value = v; }, static_cast<float>(target), 0.5f)
                .SetEase(engine::Ease::Linear)
                .OnUpdate(update);
        });
}

// Each step starts its tweens and sounds, then waits. A wait may be shorter than a tween: the back
// mask fades for 0.5 s while step 1 begins after 0.2 s. When changing a duration, check the wait
// that follows it.
engine::Routine UIChoiseSanCheck::ShowResult() {
    // 0: the panel comes in.
    if (engine::Image* mask = backMask.Get()) engine::Tweens::Fade(*mask, 0.5f, 0.5f);
    if (engine::RectTransform* root = targetRoot.Get()) engine::Tweens::AnchorPos3D(*root, {0, 0, 0}, 0.2f);
    for (const engine::Ref<engine::Image>& ref : frontMasks)
        if (engine::Image* mask = ref.Get()) engine::Tweens::Fade(*mask, 1.0f, 0.2f);
    PlaySFX(kOpenSound);
    co_await engine::WaitSeconds(0.2);
    // 1: the roll.
    roll = RollFor(int_sanOri, resultCheck);
    ShowFading(arrow1, 0.2f);
    co_await engine::WaitSeconds(0.5);
    // 2: the roll counter.
    PlaySFX(kRollSound);
    Counter(showRes1, sanResultCount.Get(), roll);
    co_await engine::WaitSeconds(1.0);
    // 3: the stamp.
    PlaySFX(resultCheck ? kSuccessSound : kFailedSound);
    const size_t stamp = resultCheck ? 0 : 1;
    if (stamp < sanResult.size()) ShowFading(sanResult[stamp], 0.5f);
    co_await engine::WaitSeconds(1.5);
    // 4: the loss text that applies is lit, the other fades.
    engine::Text* applies = (resultCheck ? xDy1 : xDy2).Get();
    engine::Text* other = (resultCheck ? xDy2 : xDy1).Get();
    // Both outcomes end at kLossPlace. The success text already stands there, so only the failure
    // text visibly slides, from x 332.275 to 79.1.
    if (applies) engine::Tweens::ColorTo(*applies, engine::Color::White(), 0.5f);
    if (other) engine::Tweens::Fade(*other, 0.0f, 0.5f);
    co_await engine::WaitSeconds(0.5);
    // 5: it slides into place.
    if (applies)
        if (engine::RectTransform* rect = applies->owner().rectTransform())
            engine::Tweens::AnchorPos(*rect, kLossPlace, 0.2f);
    co_await engine::WaitSeconds(0.5);
    // 6.
    ShowFading(arrow2, 0.2f);
    co_await engine::WaitSeconds(0.5);
    // 7: the loss counter, or the plain loss text.
    PlaySFX(kRollSound);
    // Read back from the label, so a success text has already lost its "0D": "0D3" is now "3", has
    // no D and is shown as it is, while "1D6" spins the counter to int_xdyResult. The count-down
    // uses int_xdyResult in both cases.
    const std::string loss = applies ? applies->text() : "";
    if (loss.find('D') != std::string::npos)
        Counter(showRes2, xdyResult.Get(), int_xdyResult);
    else if (engine::Text* text = xdyResult.Get())
        text->text(loss);
    co_await engine::WaitSeconds(1.5);
    // 8: the SAN value counts down, a tick per step.
    const int newSan = int_sanOri - int_xdyResult;
    auto value = std::make_shared<float>(static_cast<float>(showRes3));
    engine::Ref<UIChoiseSanCheck> self(this);
    engine::Tweens::To(
        *this, [value] { return *value; }, [value](float v) { *value = v; }, static_cast<float>(newSan), 0.5f)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([self, value] {
            UIChoiseSanCheck* s = self.Get();
            if (!s) return;
            s->showRes3 = static_cast<int>(*value);
            engine::Text* text = s->fianlResult.Get();
            const std::string shown = std::to_string(s->showRes3);
            // Ticks when the shown whole number changes, not on each update. From 60 to 56 that is
            // 59, 58, 57 and 56, four ticks; an update that jumps over a number gives one tick for
            // the jump, and a loss of 0 gives none.
            if (text && text->text() != shown) {
                PlaySFX(kTickSound);
                ++s->ticks;
                text->text(shown);
            }
        });
    if (engine::Image* bar = sanBottom.Get()) engine::Tweens::FillAmount(*bar, 1.0f, 0.2f);
    co_await engine::WaitSeconds(1.0);
    // 9.
    Next();
}

// Takes the lock off the chat before resuming it and calling CallManager. Either manager may be
// absent; the screen closes all the same.
void UIChoiseSanCheck::Next() {
    if (ChatManager::HasInstance()) {
        ChatManager& chat = ChatManager::Instance();
        chat.lockChat = false;
        chat.PauseChat(false, true);
    }
    if (CallManager::HasInstance()) CallManager::Instance().Next();
    CloseUIBase();
}

// The strings are the keys the widgets are bound by, so an odd spelling such as "fianlResult" has
// to match the template's data.
void UIChoiseSanCheck::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("face", face);
    f.Bind("charaName", charaName);
    f.Bind("arrow1", arrow1);
    f.Bind("sanOriCount", sanOriCount);
    f.Bind("sanResultCount", sanResultCount);
    f.BindList("sanResult", sanResult);
    f.Bind("xDy1", xDy1);
    f.Bind("xDy2", xDy2);
    f.Bind("xdyResult", xdyResult);
    f.Bind("arrow2", arrow2);
    f.Bind("fianlResult", fianlResult);
    f.Bind("sanBottom", sanBottom);
    f.Bind("backMask", backMask);
    f.BindList("frontMasks", frontMasks);
    f.Bind("targetRoot", targetRoot);
}

} // namespace game
