/*
 * Runs a skill check on screen: a counter spins, settles on a number, and a click then continues
 * the chat at the line that belongs to the outcome. The four Set…Value methods share one path:
 * Open resets and fills the screen, Roll animates the count, and its settled callback shows the
 * result and calls ReturnResult. SetRandomValue derives the outcome from the number rolled, while
 * the others know the outcome and pick a number to fit. The chat stage is hidden from Open until
 * Back, which shows it again and restarts the chat. ShowCount keeps res equal to the number on
 * screen, and that is the value judged.
 */
#include "story/choice/UIChoiseJudge.h"

#include <cmath>
#include <random>

#include "engine/anim/Animator.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/ResourceManager.h"
#include "framework/input/InputCenter.h"
#include "frontend/settings/GameSettingManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "stage/presenter/UIChatExpression.h"
#include "story/characters/CharacterManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

constexpr int kOpenSound = 1009;
constexpr int kSuccessSound = 1010;
constexpr int kFailedSound = 1011;
// Roll takes both durations as arguments, and SetBigFailedValue passes these two in swapped order.
constexpr float kSpin = 0.25f;
constexpr float kSettle = 0.5f;
constexpr int kChatLayer = 51;

// SetSkill hides the stage and Back shows it, so the two calls have to stay paired or the chat
// would remain hidden.
void SetStageShown(bool shown) {
    if (ChatManager::HasInstance())
        if (UIChatExpression* stage = ChatManager::Instance().uichatExpression.Get())
            if (engine::SceneObject* root = stage->expressionsRoot.Get()) root->SetActive(shown);
    if (DialogManager::HasInstance())
        if (UIDialog* dialog = DialogManager::Instance().uidialog.Get()) dialog->owner().SetActive(shown);
}

void PlayMenu(int id) {
    if (CallManager::HasInstance()) CallManager::Instance().PlayMenuSFX(id);
}

std::mt19937& Generator() {
    // The generator is seeded once, on first use, and shared by all rolls after that.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

int UIChoiseJudge::Random(int lo, int hi) {
    // Both ends are included. An empty range returns lo before the hook or the distribution is
    // reached, since uniform_int_distribution requires lo not to exceed hi.
    if (hi < lo) return lo;
    if (randomRange) return randomRange(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(Generator());
}

std::string UIChoiseJudge::CountText(int value) {
    // 100 is shown as "00", so the counter needs no third digit. Smaller numbers are not padded: 7
    // shows as "7".
    return value == 100 ? "00" : std::to_string(value);
}

int UIChoiseJudge::SkillValue(int characterid, int skillid) {
    std::shared_ptr<CharacterBase> character =
        CharacterManager::HasInstance() ? CharacterManager::Instance().characterBases.GetValue(characterid) : nullptr;
    if (!character) {
        engine::Log::Warning("UIChoiseJudge: no character " + std::to_string(characterid) + "; skill 0");
        return 0;
    }
    const std::string* text = character->attribute.Find(skillid);
    int value = 0;
    // An attribute that is missing or is not a whole number counts as skill 0. CheckValue then
    // answers Failed for any roll of 0 or more, so missing data cannot win a check.
    if (!text || !CharacterBase::ParseValue(*text, value)) {
        engine::Log::Warning("UIChoiseJudge: " + character->name + " has no whole-number attribute " +
                             std::to_string(skillid) + "; skill 0");
        return 0;
    }
    return value;
}

UIChoiseJudge::CheckState UIChoiseJudge::CheckValue(int skill, int value) {
    const float v = static_cast<float>(value);
    const float s = static_cast<float>(skill);
    // The limits are strict. For skill 50 a fifth is 10: 9 is a big success, 11 to 49 a success,
    // and 10, 50 or more give Failed.
    if (v < 0.2f * s) return CheckState::Bigsuccess;
    if (v > 0.2f * s && v < s) return CheckState::Success;
    return CheckState::Failed;
}

UIChoiseJudge::CheckState UIChoiseJudge::Check(int characterid, int skillid, int value) const {
    return CheckValue(SkillValue(characterid, skillid), value);
}

std::pair<int, int> UIChoiseJudge::SuccessRange(int skill, bool big) {
    // Big: every v ≥ 1 with v < 0.2 s. Ordinary: every v with 0.2 s < v < s.
    const int fifthCeil = static_cast<int>(std::ceil(0.2f * static_cast<float>(skill)));
    // Floor and ceiling differ unless the fifth is whole. Skill 52 gives 10.4, so big is 1 to 10
    // and ordinary 11 to 51. Skill 50 gives 10 for both, so big is 1 to 9 and ordinary 11 to 49,
    // which leaves out 10 as CheckValue does.
    const int fifthFloor = static_cast<int>(std::floor(0.2f * static_cast<float>(skill)));
    if (big) return {1, fifthCeil - 1};
    return {fifthFloor + 1, skill - 1};
}

std::pair<int, int> UIChoiseJudge::FailedRange(int skill) {
    // The range starts just above the skill: skill 60 gives 61 to 100.
    return {skill + 1, 100};
}

std::shared_ptr<engine::Sprite> UIChoiseJudge::LoadCloseUp(int characterID) {
    return ResourceManager::Instance().LoadUITexture("CharExpressions/SkillJudge/" + std::to_string(characterID));
}

void UIChoiseJudge::ShowCount(int value) {
    // res is stored even when there is no text to show it, because the check after the roll reads
    // it.
    res = value;
    if (engine::Text* text = resultCount.Get()) text->text(CountText(value));
}

void UIChoiseJudge::Open(int characterid, int skillid) {
    if (engine::Image* stamp = resultText.Get()) stamp->sprite(nullptr);
    if (engine::Text* text = resultContent.Get()) text->text("");
    // An empty shownState means no result has been stamped since the screen opened.
    shownState.reset();
    // The scale is global: it sets the speed of all tweens, not just this roll's, back to normal.
    engine::Tweens::globalTimeScale(1.0f);
    ShowCount(0);
    std::shared_ptr<CharacterBase> character =
        CharacterManager::HasInstance() ? CharacterManager::Instance().characterBases.GetValue(characterid) : nullptr;
    if (!character) engine::Log::Warning("UIChoiseJudge: no character " + std::to_string(characterid));
    SetSkill(character.get(), skillid);
}

void UIChoiseJudge::SetSkill(const CharacterBase* character, int skillid) {
    PlayMenu(kOpenSound);
    SetStageShown(false);
    if (engine::Animator* a = anim.Get()) {
        // Playing the default state starts the opening animation over when the screen is used
        // again.
        const std::string state = a->defaultState();
        if (!state.empty()) a->Play(state);
    }
    // The stamp stays hidden during the roll, and ShowResult enables it.
    if (engine::Image* stamp = resultText.Get()) stamp->enabled(false);
    std::string title;
    std::string value = "0";
    std::string name;
    // Without a character the screen still opens, with empty name and title, a count of 0 and no
    // face, so the check can run to its end.
    if (character) {
        name = character->name;
        if (character->attri)
            if (std::shared_ptr<data::CharacterAttribute> row = character->attri->GetValue(skillid))
                title = row->title();
        // The attribute's text is shown as stored, without the whole-number parsing that
        // SkillValue does.
        if (const std::string* current = character->attribute.Find(skillid)) value = *current;
    }
    if (engine::Text* t = skillTitle.Get()) t->text(title);
    if (engine::Text* t = skillCount.Get()) t->text("（" + value + "）");
    if (engine::Text* t = nameText.Get()) t->text(name);
    if (engine::Image* face = faceImage.Get()) {
        face->sprite(character ? LoadCloseUp(character->characterID) : nullptr);
        if (face->sprite()) face->SetNativeSize();
    }
}

void UIChoiseJudge::Roll(float spinTime, int target, float settleTime, std::function<void()> settled) {
    m_rolling = true;
    // A roll still running would keep writing m_count and could report its own result, so it is
    // killed before the new one starts.
    engine::Tweens::Kill(*this);
    m_count = static_cast<float>(Random(0, 19));
    ShowCount(static_cast<int>(m_count));
    // The spin starts at 0 to 19 and ends at 71 to 100, so the count visibly runs up before it
    // settles. It might go from 12 to 85 and then down to a target of 40.
    const float spinTo = static_cast<float>(Random(71, 100));
    engine::Ref<UIChoiseJudge> self(this);
    auto update = [self] {
        if (UIChoiseJudge* s = self.Get()) s->ShowCount(static_cast<int>(s->m_count));
    };
    engine::Tweens::To(
        *this, [](UIChoiseJudge& s) { return s.m_count; }, [](UIChoiseJudge& s, float v) { s.m_count = v; }, spinTo,
        spinTime)
        .SetEase(engine::Ease::Linear)
        .OnUpdate(update)
        .OnComplete([self, target, settleTime, update, settled = std::move(settled)] {
            UIChoiseJudge* s = self.Get();
            if (!s) return;
            // The second tween is created when the first completes, so it sets out from the number
            // the spin reached.
            engine::Tweens::To(
                *s, [](UIChoiseJudge& j) { return j.m_count; }, [](UIChoiseJudge& j, float v) { j.m_count = v; },
                static_cast<float>(target), settleTime)
                .SetEase(engine::Ease::Linear)
                .OnUpdate(update)
                .OnComplete([self, target, settled] {
                    UIChoiseJudge* j = self.Get();
                    if (!j) return;
                    // The tweened count is cut to a whole number, so 39.9 shows as 39. Setting the
                    // target here makes the shown number and res exact before the result is
                    // judged.
                    j->ShowCount(target);
                    // The flag is cleared before the callback, which therefore finds the roll
                    // finished.
                    j->m_rolling = false;
                    if (settled) settled();
                });
        });
}

void UIChoiseJudge::SetRandomValue(int characterid, int skillid, int bigSuccessResult, int successResult,
                                   int failedResult) {
    Open(characterid, skillid);
    // The target is drawn before Roll's two own numbers, and also when nextRoll replaces it. A
    // randomRange hook thus gets three calls per check either way.
    int target = Random(1, 99);
    if (nextRoll) {
        target = *nextRoll;
        // nextRoll serves one check and is then emptied, so the next one is random again.
        nextRoll.reset();
    }
    engine::Ref<UIChoiseJudge> self(this);
    Roll(kSpin, target, kSettle, [self, characterid, skillid, bigSuccessResult, successResult, failedResult] {
        UIChoiseJudge* s = self.Get();
        if (!s) return;
        // The outcome is worked out after the roll, from res and the skill as it stands then. The
        // three results are chat line numbers, one of which goes to Back.
        const CheckState state = s->Check(characterid, skillid, s->res);
        s->ShowResult(state);
        s->ReturnResult(state == CheckState::Bigsuccess ? bigSuccessResult
                        : state == CheckState::Success  ? successResult
                                                        : failedResult);
    });
}

void UIChoiseJudge::SetSuccessValue(int characterid, int skillid, bool isbig, int result) {
    Open(characterid, skillid);
    const auto [lo, hi] = SuccessRange(SkillValue(characterid, skillid), isbig);
    engine::Ref<UIChoiseJudge> self(this);
    // The number is picked from the range of the wanted outcome, and the stamp follows isbig
    // without checking the number again.
    Roll(kSpin, Random(lo, hi), kSettle, [self, isbig, result] {
        if (UIChoiseJudge* s = self.Get()) {
            s->ShowResult(isbig ? CheckState::Bigsuccess : CheckState::Success);
            s->ReturnResult(result);
        }
    });
}

void UIChoiseJudge::SetFailedValue(int characterid, int skillid, int result) {
    Open(characterid, skillid);
    const auto [lo, hi] = FailedRange(SkillValue(characterid, skillid));
    engine::Ref<UIChoiseJudge> self(this);
    // As with the success, the outcome is fixed beforehand; the number is chosen to lie above the
    // skill.
    Roll(kSpin, Random(lo, hi), kSettle, [self, result] {
        if (UIChoiseJudge* s = self.Get()) {
            s->ShowResult(CheckState::Failed);
            s->ReturnResult(result);
        }
    });
}

void UIChoiseJudge::SetBigFailedValue(int characterid, int skillid, int min, int result, const std::string& content) {
    Open(characterid, skillid);
    engine::Ref<UIChoiseJudge> self(this);
    // The big failure spins longer and settles faster than the other outcomes.
    Roll(kSettle, Random(min, 99), kSpin, [self, result, content] {
        UIChoiseJudge* s = self.Get();
        if (!s) return;
        // This outcome shows its text in place of a stamp: ShowResult is not called, so the stamp
        // stays hidden, no result sound plays and shownState stays empty.
        if (engine::Text* text = s->resultContent.Get()) text->text(content);
        s->ReturnResult(result);
    });
}

void UIChoiseJudge::ShowResult(CheckState state) {
    // The state is recorded before the stamp is looked up, so it is known even on a screen without
    // one.
    shownState = state;
    engine::Image* stamp = resultText.Get();
    if (!stamp) return;
    // The stamp pops toward the viewer for a tenth of a second.
    engine::Tweens::Kill(stamp->transform());
    engine::Tweens::PunchPosition(stamp->transform(), engine::Vec3{0, 0, -30.0f}, 0.1f, 10, 1);
    stamp->enabled(true);
    switch (state) {
    case CheckState::Failed:
        PlayMenu(kFailedSound);
        stamp->sprite(resultFailed);
        break;
    case CheckState::Success:
        PlayMenu(kSuccessSound);
        stamp->sprite(resultSuccess);
        break;
    case CheckState::Bigsuccess:
        PlayMenu(kSuccessSound);
        stamp->sprite(resultBigSuccess);
        break;
    }
    if (stamp->sprite()) stamp->SetNativeSize();
}

void UIChoiseJudge::ReturnResult(int nextChatNum) {
    InputCenter& input = InputCenter::Instance();
    // Earlier click events are removed before the new one is added, so the next click leads back
    // to the chat and does not set off an older action as well.
    input.DeleteAllClickEvent();
    engine::Ref<UIChoiseJudge> self(this);
    input.RegisterClickEvent(kBackEvent, [self, nextChatNum] {
        if (UIChoiseJudge* s = self.Get()) s->Back(nextChatNum);
    });
}

void UIChoiseJudge::Back(int nextChatNum) {
    // The order matters: the screen closes and the stage returns before StartChat, so the next
    // line plays on a visible stage.
    CloseUIBase();
    SetStageShown(true);
    if (GameSettingManager::Instance().secoundContent()) ChoiseManager::StopSkipAuto();
    if (ChoiseManager::HasInstance())
        if (UIViewer* base = ChoiseManager::Instance().uiviewerBase.Get()) base->SetLayerOrder(kChatLayer);
    ChatManager& chat = ChatManager::Instance();
    // The lock is lifted before StartChat. The chat type and name come from the save data
    // unchanged, so the same chat goes on, at the line chosen by the outcome.
    chat.lockChat = false;
    chat.StartChat(chat.chatSaveData->chatType, chat.chatSaveData->currentChatdataName, nextChatNum);
}

void UIChoiseJudge::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("anim", anim);
    f.Bind("resultCount", resultCount);
    f.Bind("resultText", resultText);
    f.Bind("skillCount", skillCount);
    f.Bind("skillTitle", skillTitle);
    f.Bind("nameText", nameText);
    f.Bind("resultContent", resultContent);
    // There is one stamp picture for each CheckState; the big failure has none, as it shows text.
    resultSuccess = f.Sprite("resultSuccess");
    resultBigSuccess = f.Sprite("resultBigSuccess");
    resultFailed = f.Sprite("resultFailed");
    f.Bind("faceImage", faceImage);
}

} // namespace game
