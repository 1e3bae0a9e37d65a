#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace engine {
class Animator;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace game {

class CharacterBase;

// The skill-check screen: a character's face, name, skill and value, a counter that spins and settles
// on the roll, and a stamp with the outcome; the next click jumps to the outcome's line.
// - Rolled check (SetRandomValue): the counter settles on 1 … 99 and Check decides.
// - Shown outcomes: success settles on a number that Check reads as that outcome (big: below a fifth
//   of the skill; ordinary: above it and below the skill), failure above the skill (100 shows "00"),
//   big failure on min … 99 with no stamp: its result text shows where the stamp would be.
// - Check(v) against skill s: v < 0.2 s big success; 0.2 s < v < s success; anything else fails.
// - A character, attribute or value that cannot be read is logged once and counts as skill 0; the
//   screen still runs to its click.
// - The leave click exists only once the counter has settled. Back closes the screen, shows the stage
//   and the dialog again, puts the choice viewer on layer 51 and jumps the chat to the line.
class UIChoiseJudge : public UIBase {
public:
    enum class CheckState : int32_t { Bigsuccess = 0, Success = 1, Failed = 2 };
    static constexpr const char* kBackEvent = "ChoiseJudgeBack";

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Text> resultCount;
    engine::Ref<engine::Image> resultText;
    engine::Ref<engine::Text> skillCount;
    engine::Ref<engine::Text> skillTitle;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> resultContent; // the big failure's text, where the stamp would be
    std::shared_ptr<engine::Sprite> resultSuccess;
    std::shared_ptr<engine::Sprite> resultBigSuccess;
    std::shared_ptr<engine::Sprite> resultFailed;
    engine::Ref<engine::Image> faceImage;
    int res = 0;

    // The number the next rolled check settles on, used once (play scripts and tests).
    static inline std::optional<int> nextRoll;
    // An inclusive random integer; an upper end below the lower gives the lower end.
    static inline std::function<int(int, int)> randomRange;

    void SetRandomValue(int characterid, int skillid, int bigSuccessResult, int successResult, int failedResult);
    void SetSuccessValue(int characterid, int skillid, bool isbig, int result);
    void SetFailedValue(int characterid, int skillid, int result);
    void SetBigFailedValue(int characterid, int skillid, int min, int result, const std::string& content);
    void SetSkill(const CharacterBase* character, int skillid);
    static std::shared_ptr<engine::Sprite> LoadCloseUp(int characterID);
    CheckState Check(int characterid, int skillid, int value) const;
    void ShowResult(CheckState state);
    void ReturnResult(int nextChatNum);
    void Back(int nextChatNum);

    // The skill value of a character, 0 (logged) when it cannot be read.
    static int SkillValue(int characterid, int skillid);
    static CheckState CheckValue(int skill, int value);
    // The settle ranges of the shown outcomes, agreeing with CheckValue wherever a number can.
    static std::pair<int, int> SuccessRange(int skill, bool big);
    static std::pair<int, int> FailedRange(int skill);
    static int Random(int lo, int hi);
    // What the counter shows for a number.
    static std::string CountText(int value);
    // The outcome shown last (none while rolling): what a play script reads.
    std::optional<CheckState> shownState;
    bool rolling() const { return m_rolling; }

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void Open(int characterid, int skillid);
    void Roll(float spinTime, int target, float settleTime, std::function<void()> settled);
    void ShowCount(int value);

    float m_count = 0.0f;
    bool m_rolling = false;
};

} // namespace game
