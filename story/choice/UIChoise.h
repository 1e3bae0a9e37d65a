#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"
#include "story/choice/ChoiseType.h"

namespace engine {
class Animator;
}

namespace game {

class ButtonsManagerUIBase;
class UIChoiseItem;

// A choice screen: its rows (Option0 … OptionN in the template) take the option texts of one choice.
// - Option k goes to row k. A text that arrives as "Selected" + text is an option already taken.
//   An empty text is an option that is not offered (its line was missing): its row is not shown.
// - Plain (ChatNormal): rows with a text are shown at x 965, taken ones hidden, later rows keep their
//   places; rows beyond the texts are hidden.
// - Arrow (ChatNormal2): every row with a text is shown, its text as it is; the pad takes a row with
//   one push.
// - Key (ChatKey): "title$answer$third" → 【title】, answer, and the third field with every other
//   character from the first in white; a text without "$" is the answer alone.
// - Forum, phone, observation (BBS, Phone, Observe): the text with its red "#ff0000ff" turned into
//   "#8d2e2cff".
// - Key, forum, phone and observation rows keep taken options in place, disabled and (except on the
//   observation screen) tinted dark.
// - The controller answers only once the screen has appeared (appearTime after the rows are filled).
class UIChoise : public UIBase {
public:
    static constexpr std::string_view kSelected = "Selected";
    static constexpr float kPlainX = 965.0f;

    std::vector<engine::Ref<UIChoiseItem>> uichoises;
    engine::Ref<engine::Animator> anim;
    engine::Ref<ButtonsManagerUIBase> buttonManagers;
    float appearTime = 0.2f;

    void SetContents(const std::vector<std::string>& contents, ChoiseType choisetype);
    // Rows a player can take now: shown, enabled and usable.
    int optionCount() const;
    // The third field of a key option as shown: characters 0, 2, 4 … wrapped in white colour tags.
    static std::string DecorateThird(const std::string& field);
    // Splits a key option into its three fields; missing fields are empty.
    static std::vector<std::string> SplitKey(const std::string& text);

    void ReadFields(const engine::TemplateFields& fields) override;
    void OnTemplateReady() override;
    void CloseUIBase() override;

private:
    void SetPlain(const std::vector<std::string>& contents);
    void SetArrow(const std::vector<std::string>& contents);
    void SetRows(const std::vector<std::string>& contents, ChoiseType choisetype);
    void StartAppear();
    engine::Routine IE_Appear(float seconds);

    engine::RoutineHandle m_appear;
};

} // namespace game
