/*
 * Runs the bad ending's screen from its opening to the scene change. Show fills in the ending's
 * newspaper, locks the settings and starts the date dials, which keep themselves going: Flip
 * builds one turn, and its completion calls EndFlip, which draws the next value and flips again.
 * Part 1 meanwhile gives way to part 2, whose exits go through the over-mask. Over then shows the
 * last part from behind a black cover and ends in Leave, which picks the title or the chapter's
 * start. The group chosen by Show also decides which last part Over reveals.
 */
#include "frontend/endings/UIGameOver1.h"

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/modules/EngineManager.h"
#include "framework/modules/GameManager.h"
#include "framework/util/Extensions.h"
#include "frontend/save/SaveManager.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIHoverMask.h"
#include "story/calendar/CalendarManager.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

// Shared by every cover fade here, so changing it moves the timing of both the opening and the way
// out.
constexpr float kMaskFade = 1.0f;
constexpr float kShakeFrequency = 30.0f;
constexpr float kShakeAmplitude = 8.0f;

float AlphaOf(engine::Image& image) {
    return image.color().a;
}
// The covers are always black.
void SetAlpha(engine::Image& image, float alpha) {
    image.color(engine::Color(0, 0, 0, alpha));
}
engine::Tween& Fade(engine::Image& mask, float alpha, float seconds) {
    return engine::Tweens::To(mask, AlphaOf, SetAlpha, alpha, seconds);
}

// A dial card turns about its x axis only, from 0° to 180°, so its angle reads back from the rotation
// unambiguously (an Euler read-back at 90° would not).
float TurnOf(engine::Transform& card) {
    // For a turn about x alone, x is the sine and w the cosine of half the angle. At 90° both are
    // about 0.707, their arctangent is 45° and doubling it gives 90°.
    const engine::Quat q = card.localRotation();
    return 2.0f * std::atan2(q.x, q.w) * 57.29578f;
}
void SetTurn(engine::Transform& card, float degrees) {
    card.localEulerAngles({degrees, 0, 0});
}

// Does nothing when there is no engine manager or no loading object; leaving goes on without it.
void ShowLoading() {
    if (EngineManager* engineManager = EngineManager::Instance.Get())
        if (engine::SceneObject* loading = engineManager->Loading.Get()) loading->SetActive(true);
}

} // namespace

void UIGameOver1::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    const std::vector<engine::TemplateFields> groups = f.FieldsList("gameoverSpritegroup");
    // Replaces the whole list, so reading again does not add to older groups. Pointers handed out
    // by GroupFor do not survive this.
    gameoverSpritegroup.assign(groups.size(), GameOverSpriteGroup{});
    for (size_t i = 0; i < groups.size(); ++i) {
        gameoverSpritegroup[i].id = groups[i].Int("id", 0);
        gameoverSpritegroup[i].newsPaper = groups[i].Sprite("newsPaper");
        gameoverSpritegroup[i].content = groups[i].Sprite("content");
        groups[i].Bind("part3", gameoverSpritegroup[i].part3);
    }
    // Template names count from 1 and the arrays from 0: "newspaper1" fills index 0, and the dial
    // faces below follow the same rule.
    for (size_t i = 0; i < newspapers.size(); ++i)
        f.Bind("newspaper" + std::to_string(i + 1), newspapers[i]);
    f.Bind("newsContent", newsContent);
    f.Bind("contentRoot", contentRoot);
    f.Bind("part1", part1);
    f.Bind("part2", part2);
    f.Bind("part3", part3);
    f.Bind("mask1", mask1);
    f.Bind("mask2", mask2);
    f.Bind("mask3", mask3);
    f.BindList("clock", clock);
    f.Bind("dayCenter", dayCenter);
    f.Bind("weekCenter", weekCenter);
    f.Bind("monthCenter", monthCenter);
    for (size_t i = 0; i < 4; ++i) {
        f.Bind("day" + std::to_string(i + 1), days[i]);
        f.Bind("month" + std::to_string(i + 1), months[i]);
        f.Bind("week" + std::to_string(i + 1), weekFaces[i]);
    }
    f.Bind("goDay3", goDay3);
    f.Bind("goWeek3", goWeek3);
    f.Bind("goMonth3", goMonth3);
    // The order is the weekday order, since ShowFaces finds a picture by its position.
    weeks.clear();
    for (const std::string& path : f.StringList("weeks"))
        weeks.push_back(engine::Resources::LoadSprite(path));
}

void UIGameOver1::Awake() {
    RegisterMethod("ShowContent", [this] { BTN_ShowContent(true); });
    RegisterMethod("HideContent", [this] { BTN_ShowContent(false); });
    // The exit row leaves through the over-mask's choices: 1 the title, 2 the chapter's start.
    RegisterMethod("BackTitle", [] {
        if (UIHoverMask* mask = DialogManager::Instance().uimask.Get()) mask->GameOver(1);
    });
    RegisterMethod("Restart", [] {
        if (UIHoverMask* mask = DialogManager::Instance().uimask.Get()) mask->GameOver(2);
    });
}

// Returns the first group with this id, else the first group of the list after logging an error,
// and null only when the list is empty. The pointer leads into the list and is meant for immediate
// use.
const GameOverSpriteGroup* UIGameOver1::GroupFor(int id) const {
    for (const GameOverSpriteGroup& group : gameoverSpritegroup)
        if (group.id == id) return &group;
    if (gameoverSpritegroup.empty()) {
        engine::Log::Error("UIGameOver1: no ending group at all on " + owner().Path() + "; ending " +
                           std::to_string(id) + " shows no newspaper and no last part");
        return nullptr;
    }
    engine::Log::Error("UIGameOver1: no ending group " + std::to_string(id) + " on " + owner().Path() +
                       "; showing ending " + std::to_string(gameoverSpritegroup.front().id) + " instead");
    return &gameoverSpritegroup.front();
}

void UIGameOver1::Show(int id) {
    // With no group at all the pictures and the last part stay as they are, and the rest of the
    // opening still runs.
    if (const GameOverSpriteGroup* group = GroupFor(id)) {
        for (const engine::Ref<engine::Image>& ref : newspapers)
            if (engine::Image* paper = ref.Get()) paper->sprite(group->newsPaper);
        if (engine::Image* page = newsContent.Get()) page->sprite(group->content);
        part3 = group->part3;
    }
    CallManager::Instance().PlayMenuSFX(kOpenSound);
    UIGameSettingPopup::SetActive(false);
    UIGameSettingPopup::settingLock = true;
    // Has to come before the tweens below: a scale left over from skipping would rush the whole
    // opening.
    engine::Tweens::globalTimeScale(1.0f);

    // This cover starts clear and darkens late, to hide the change from part 1 to part 2, while
    // mask1 starts black and clears at once.
    if (engine::Image* mask = mask2.Get()) {
        mask->owner().SetActive(true);
        SetAlpha(*mask, 0.0f);
        Fade(*mask, 1.0f, kMaskFade).SetDelay(kMask2Delay);
    }
    if (engine::Image* mask = mask1.Get()) {
        mask->owner().SetActive(true);
        SetAlpha(*mask, 1.0f);
        Fade(*mask, 0.0f, kMaskFade);
    }
    // The first flip of each dial goes from its stored last value to the rule's first one; from
    // then on the dials carry on by themselves.
    DayChange(kDials[kDay].first);
    WeekChange(kDials[kWeek].first);
    MonthChange(kDials[kMonth].first);
    for (const engine::Ref<engine::Transform>& part : clock)
        TransformExtension::DOPunchShake(part.Get(), kShakeFrequency, kShakeAmplitude, {1, 1, 1});

    if (engine::RectTransform* first = part1.Get())
        engine::Tweens::AnchorPos3D(*first, {0, 0, 1500}, kPart1Move).SetDelay(kPart1Delay).OnComplete([this] {
            CallManager::Instance().PlayMenuSFX(kPart2Sound);
            if (engine::Transform* second = part2.Get()) second->owner().SetActive(true);
            if (engine::RectTransform* moved = part1.Get()) moved->owner().SetActive(false);
        });
}

int UIGameOver1::NextValue(Dial dial, int value, int step) {
    const DialRule& rule = kDials[dial];
    const int sum = value + step;
    // A sum below wrapAt stands, so day 27 + 4 stays 31, while 30 + 3 = 33 leaves a remainder of
    // 2. A sum that is an exact multiple of the modulus at or above wrapAt would give 0, so a
    // change to a rule's step range must keep clear of that.
    return sum >= rule.wrapAt ? sum % rule.modulus : sum;
}

void UIGameOver1::DayChange(int day) {
    Flip(kDay, day);
}
void UIGameOver1::WeekChange(int week) {
    Flip(kWeek, week);
}
void UIGameOver1::MonthChange(int month) {
    Flip(kMonth, month);
}

// The first two faces take the old value and the last two the new one. When the day goes from 16
// to 2 they read 16, 16, 2, 2.
void UIGameOver1::ShowFaces(Dial dial, int oldValue, int newValue) {
    if (dial == kWeek) {
        // Weekdays are pictures: weekday w is weeks[w - 1].
        const auto picture = [this](int w) -> std::shared_ptr<engine::Sprite> {
            // A weekday without a picture gives a null sprite instead of reading past the list.
            if (w < 1 || w > static_cast<int>(weeks.size())) return nullptr;
            return weeks[static_cast<size_t>(w - 1)];
        };
        for (size_t i = 0; i < weekFaces.size(); ++i)
            if (engine::Image* face = weekFaces[i].Get()) face->sprite(picture(i < 2 ? oldValue : newValue));
        return;
    }
    const std::array<engine::Ref<engine::Text>, 4>& faces = dial == kDay ? days : months;
    for (size_t i = 0; i < faces.size(); ++i)
        if (engine::Text* face = faces[i].Get()) face->text(std::to_string(i < 2 ? oldValue : newValue));
}

void UIGameOver1::Flip(Dial dial, int value) {
    const DialRule& rule = kDials[dial];
    engine::Transform* card = (dial == kDay ? dayCenter : dial == kWeek ? weekCenter : monthCenter).Get();
    engine::SceneObject* newFace = (dial == kDay ? goDay3 : dial == kWeek ? goWeek3 : goMonth3).Get();
    int& last = dial == kDay ? lastDay : dial == kWeek ? lastWeek : lastMonth;
    // Counted before the card check, so a dial without a card still counts the one flip it was
    // asked for.
    ++m_flips[dial];
    if (!card) return; // a clock without that dial: nothing turns, nothing flips again
    // The card goes back to its front before the faces change. The new face is hidden along with
    // it and comes back only at 90°, when the card stands edge-on and the swap does not show.
    card->localEulerAngles({0, 0, 0});
    if (newFace) newFace->SetActive(false);
    ShowFaces(dial, last, value);

    // The second half is three times as fast as the first: its tween runs a third of the half time.
    // NOTE: the whole turn is one sequence made here, so a turning dial allocates nothing until its next flip.
    engine::Sequence& turn = engine::Tweens::NewSequence();
    if (rule.delay > 0) turn.AppendInterval(rule.delay);
    turn.Append(engine::Tweens::To(*card, TurnOf, SetTurn, 90.0f, rule.halfTime).SetEase(engine::Ease::Linear));
    // Holds a reference rather than the raw pointer, because the callback runs later and checks
    // whether the face is still there.
    turn.AppendCallback([ref = engine::Ref<engine::SceneObject>(newFace)] {
        if (engine::SceneObject* face = ref.Get()) face->SetActive(true);
    });
    turn.Append(engine::Tweens::To(*card, TurnOf, SetTurn, 180.0f, rule.halfTime / kSecondHalfSpeed)
                    .SetEase(engine::Ease::Linear));
    // The next flip starts once this sequence has completed: from its own last callback, the sequence would
    // still set the card to its end angle after the next flip had reset it.
    turn.OnComplete([this, dial, value] { EndFlip(dial, value); });
    // Ties the sequence to the card, so that it can be found and killed through it.
    turn.SetTarget(*card);
}

void UIGameOver1::EndFlip(Dial dial, int value) {
    const DialRule& rule = kDials[dial];
    int& last = dial == kDay ? lastDay : dial == kWeek ? lastWeek : lastMonth;
    // Has to be stored before Flip, which reads it as the old value for the first two faces.
    last = value;
    // Both ends of the range can be drawn. The call back into Flip does not pile up, since Flip
    // merely builds the next sequence and returns.
    const int step = std::uniform_int_distribution<int>(rule.stepMin, rule.stepMax)(m_random);
    Flip(dial, NextValue(dial, value, step));
}

void UIGameOver1::BTN_ShowContent(bool state) {
    // Sounds on opening and closing alike, even when there is no page to show.
    CallManager::Instance().PlaySFX(kContentSound, false);
    engine::SceneObject* page = contentRoot.Get();
    if (!page) return;
    if (state) {
        // A growth still running would go on driving the scale against the new one, so it is ended
        // before the page returns to its starting size.
        engine::Tweens::Kill(page->transform());
        page->transform().localScale({kContentFrom, kContentFrom, kContentFrom});
        engine::Tweens::Scale(page->transform(), kContentTo, kContentGrow);
    }
    page->SetActive(state);
}

// Fades to black, brings up the last part unseen, clears, holds, fades to black again and leaves.
// The whole run lasts three cover fades plus the hold. Without the cover it leaves at once and the
// last part is not shown.
void UIGameOver1::Over(int id) {
    engine::Image* mask = mask3.Get();
    if (!mask) {
        engine::Log::Error("UIGameOver1: no mask3 on " + owner().Path() + "; leaving at once");
        Leave(id);
        return;
    }
    mask->owner().SetActive(true);
    SetAlpha(*mask, 0.0f);
    engine::Sequence& seq = engine::Tweens::NewSequence();
    seq.Append(Fade(*mask, 1.0f, kMaskFade));
    seq.AppendCallback([this] {
        if (engine::Transform* last = part3.Get()) last->owner().SetActive(true);
    });
    seq.Append(Fade(*mask, 0.0f, kMaskFade));
    seq.AppendInterval(kOverHold);
    seq.Append(Fade(*mask, 1.0f, kMaskFade));
    // The choice is captured by value and is acted on only when the screen is black for the second
    // time.
    seq.AppendCallback([this, id] { Leave(id); });
    seq.SetTarget(*mask);
}

void UIGameOver1::Leave(int id) {
    // The loading picture goes up first, so it covers every way out below, including the fallback.
    ShowLoading();
    if (id == kTitleEnding) {
        GameManager::Instance().GameOver(1);
        return;
    }
    // Each chapter's start has a slot of its own, the base plus the chapter number; with a base of
    // 90, chapter 6 gives "96".
    const int slot = kChapterSlotBase + CalendarManager::Instance().currentChapter;
    const std::string name = std::to_string(slot);
    SaveManager& saves = SaveManager::Instance();
    // The restart loads the chapter's start save; one that is missing or does not read would leave the
    // game scene with nothing to load.
    if (!saves.LoadData(name)) {
        engine::Log::Error("UIGameOver1: the chapter start save '" + name +
                           "' does not read; returning to the title instead");
        GameManager::Instance().GameOver(1);
        return;
    }
    // Set only after the save has been read, so a failed restart leaves the old name alone, and
    // before the scene change, as the game scene loads the save named here.
    saves.currentDataName = name;
    GameManager::Instance().GameOver(2);
}

} // namespace game
