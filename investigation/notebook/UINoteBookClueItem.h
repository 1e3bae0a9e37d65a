#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/ui/UIItem.h"
#include "investigation/notebook/NoteBookRecords.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
class Text;
} // namespace engine

namespace game {

// A clue token: a clue in a chapter's clue list, in one of the question page's answer boxes, or in a
// chat's post view (cluetype).
// - A click shows the clue's detail in a fixed tooltip area that depends on the token's kind and on
//   whether the posting view is shown.
// - On the posting view only, a second click within kDoubleClickSeconds is a double click: it moves the
//   clue from the list into the first empty answer box, or from an answer box back into the list.
// - ActiveNoteClue does the same move by two activations, for the controller and the answer check.
// - A list token's used look and its clue's saved `used` flag always agree: SetUsed sets both.
// - Drags are not handled: no clue is dragged anywhere.
class UINoteBookClueItem : public UIItem {
public:
    static constexpr float kDoubleClickSeconds = 0.3f;
    static constexpr const char* kEmptyBoxText = "填入情报";
    static constexpr engine::Color kFreeText{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
    static constexpr engine::Color kUsedListText{136 / 255.0f, 142 / 255.0f, 156 / 255.0f, 1};
    static constexpr engine::Color kUsedBoxText{98 / 255.0f, 98 / 255.0f, 89 / 255.0f, 1};

    // Set when the pointer enters a token while the hover window has a tooltip target; the next token
    // click then only clears it. Shared by every token.
    static inline bool showHoverState = false;

    engine::Ref<engine::Text> content;
    engine::Ref<engine::SceneObject> preOutline; // the new mark; list tokens only
    engine::Ref<engine::Image> background;
    std::shared_ptr<engine::Sprite> oriBg;
    std::shared_ptr<engine::Sprite> selectedBg;
    std::shared_ptr<data::NoteClue> clue; // nullptr: an empty answer box
    bool isused = false;
    QuestionClueType cluetype = QuestionClueType::inClueBox;
    bool doubleClickState = false;

    void InitItem(std::shared_ptr<data::NoteClue> clueRecord, bool used, bool show, QuestionClueType clueType);
    void SetUsed(bool state);
    void ShowNewMark(bool show);
    // The hover window showed this token's tooltip: a new clue is new no more.
    void TooltipShown();

    void PointerEnter() override;
    void PointerExit() override;
    void PointerClick() override;
    void DoubleClick();
    void ActiveNoteClue();

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    engine::Routine IE_AutoSetState();
    void ArmDoubleClick();
    void CancelDoubleClick();
    void PlaceTooltip(bool postingView);
    void TakeOutOfBox();
    void PutIntoBox();
    // The clue's entry in the clue list, or nullptr.
    NoteClueItem* ListEntry() const;

    engine::RoutineHandle m_doubleClickTimer;
};

} // namespace game
