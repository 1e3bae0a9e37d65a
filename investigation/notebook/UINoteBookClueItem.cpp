/*
 * Runs one clue token, which can stand in the clue list, in an answer box or in a chat post;
 * cluetype decides how it looks and what clicks do. Clicks show its tooltip, and in the posting
 * view a second click within a short wait moves the clue between list and box. The manager changes
 * the boxes, while the token updates its own look and, for list tokens, the saved flags in the
 * list's entry. Box and list tokens are separate objects for the same clue, so taking a clue out
 * of a box must also free its list token.
 */
#include "investigation/notebook/UINoteBookClueItem.h"

#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/input/InputCursor.h"
#include "framework/modules/MonoCenter.h"
#include "investigation/notebook/NoteBookManager.h"
#include "stage/dialog/DialogManager.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

constexpr int kMoveSound = 1008;
// Removing a clue during question 54's scripted answer turns the list to the token's position itself.
constexpr int kPositionPagedQuestion = 54;

bool PostingViewShown() {
    return NoteBookManager::Instance().viewPage == kPostingView;
}

UINoteBookClue* ClueList() {
    return NoteBookManager::Instance().notebookClue.Get();
}

// Where the fixed tooltip goes, by token kind and view: x, y (width 936, height 500 always).
engine::Vec2 TooltipAt(QuestionClueType type, bool postingView) {
    switch (type) {
    case QuestionClueType::inClueBox:
        return postingView ? engine::Vec2{-200, 0} : engine::Vec2{404, 0};
    case QuestionClueType::inQuestion:
        return postingView ? engine::Vec2{350, 0} : engine::Vec2{-505, -100};
    case QuestionClueType::inChatPost:
        return {1100, 700};
    }
    return {0, 0};
}

} // namespace

// Sets type and record before calling SetUsed, which needs both to pick colours and find the list
// entry. A box holding a clue must be given used as false, because a used box is drawn as empty
// and loses the text written here.
void UINoteBookClueItem::InitItem(std::shared_ptr<data::NoteClue> clueRecord, bool used, bool show,
                                  QuestionClueType clueType) {
    UIItem::Init();
    cluetype = clueType;
    clue = std::move(clueRecord);
    hoverFixed = true;
    isused = used;
    if (!clue && clueType != QuestionClueType::inQuestion) {
        engine::Log::Warning("UINoteBookClueItem: " + owner().Path() + " is given no clue; it shows as empty");
    }
    if (clue) {
        if (engine::Text* text = content.Get()) text->text(clue->content());
        hoverContent = clue->detialcontent();
        SetUsed(used);
        owner().SetActive(show);
        return;
    }
    SetUsed(true);
    hoverContent.clear();
    // An empty box keeps its active state whatever show says; tokens of the other kinds follow
    // show.
    if (clueType != QuestionClueType::inQuestion) owner().SetActive(show);
}

// The flag means different things by type: on a list token it says the clue sits in a box and is
// written to the saved entry, on a box token it says the box is empty and replaces the text.
void UINoteBookClueItem::SetUsed(bool state) {
    if (engine::Image* bg = background.Get()) bg->sprite(state ? selectedBg : oriBg);
    const bool list = cluetype == QuestionClueType::inClueBox;
    if (engine::Text* text = content.Get()) text->color(!state ? kFreeText : list ? kUsedListText : kUsedBoxText);
    if (list) {
        if (NoteClueItem* entry = ListEntry()) entry->clueData.used = state;
    } else if (cluetype == QuestionClueType::inQuestion && state) {
        if (engine::Text* text = content.Get()) text->text(kEmptyBoxText);
    }
    isused = state;
}

void UINoteBookClueItem::ShowNewMark(bool show) {
    if (engine::SceneObject* mark = preOutline.Get()) mark->SetActive(show);
}

// Seeing the tooltip counts as having looked at the clue, so the saved flag and the mark are
// cleared together. Box and chat tokens leave the flag alone.
void UINoteBookClueItem::TooltipShown() {
    if (cluetype != QuestionClueType::inClueBox) return;
    NoteClueItem* entry = ListEntry();
    if (!entry || !entry->clueData.isNew) return;
    entry->clueData.isNew = false;
    ShowNewMark(false);
}

// Entering does not open a tooltip; it notes whether one is already up for some target.
// PointerClick uses that note once.
void UINoteBookClueItem::PointerEnter() {
    if (!DialogManager::HasInstance()) return;
    if (UIHover* hover = DialogManager::Instance().uihover.Get(); hover && hover->hoverTarget) showHoverState = true;
}

void UINoteBookClueItem::PointerExit() {}

// In the posting view the first click arms the double click and goes on to the tooltip; a second
// one while armed moves the clue and closes the tooltip through the base class. In other views
// nothing is armed, so clicks there never move a clue.
void UINoteBookClueItem::PointerClick() {
    const bool posting = PostingViewShown();
    if (posting) {
        if (doubleClickState) {
            DoubleClick();
            CancelDoubleClick();
            UIItem::PointerExit();
            return;
        }
        ArmDoubleClick();
    }
    // The rectangle depends on the view, so it is set anew on each click before the tooltip is
    // opened.
    PlaceTooltip(posting);
    // A tooltip that was up when the pointer entered uses up this click; the next click opens this
    // token's own.
    if (showHoverState) {
        showHoverState = false;
        return;
    }
    UIItem::PointerEnter();
}

void UINoteBookClueItem::PlaceTooltip(bool postingView) {
    const engine::Vec2 at = TooltipAt(cluetype, postingView);
    hoverFixedRect = engine::Rect{at.x, at.y, 936, 500};
}

// Stops the earlier timer first; left running, it would end the new waiting time too early.
void UINoteBookClueItem::ArmDoubleClick() {
    CancelDoubleClick();
    doubleClickState = true;
    if (MonoCenter* hub = MonoCenter::Instance.Get())
        m_doubleClickTimer = engine::Routines::Start(hub->owner(), IE_AutoSetState());
}

void UINoteBookClueItem::CancelDoubleClick() {
    engine::Routines::Stop(m_doubleClickTimer);
    m_doubleClickTimer = {};
    doubleClickState = false;
}

engine::Routine UINoteBookClueItem::IE_AutoSetState() {
    // The routine runs on the hub object, so the token may be gone when the wait ends.
    engine::Ref<UINoteBookClueItem> self(this);
    co_await engine::WaitSeconds(kDoubleClickSeconds);
    if (UINoteBookClueItem* token = self.Get()) token->doubleClickState = false;
}

// Puts the cursor back to normal and hides the flying copy before the clue moves, so no drag
// display is left behind. An empty box and a chat token get that cleanup and nothing more.
void UINoteBookClueItem::DoubleClick() {
    if (InputCursor* cursor = InputCursor::Instance.Get()) {
        cursor->lockState = false;
        cursor->SetCursor(InputCursorType::Normal, InputCursorMode::Normal);
    }
    if (UINoteBookClue* list = ClueList()) {
        if (engine::RectTransform* drag = list->DragItem.Get()) {
            if (engine::SceneObject* label = drag->owner().GetChild(0))
                if (engine::Text* text = label->GetComponent<engine::Text>()) text->text("");
            drag->owner().SetActive(false);
        }
    }
    if (cluetype == QuestionClueType::inQuestion && clue)
        TakeOutOfBox();
    else if (cluetype == QuestionClueType::inClueBox && clue)
        PutIntoBox();
}

void UINoteBookClueItem::TakeOutOfBox() {
    const int id = clue->id(); // the box is redrawn empty by the removal
    NoteBookManager& notebook = NoteBookManager::Instance();
    // When the manager refuses the removal, the list token stays used and no page is turned.
    if (!notebook.DeleteInQuestionClueBox(this, id)) return;
    UINoteBookClue* list = ClueList();
    NoteClueItem* entry = list ? list->FindClue(id) : nullptr;
    UINoteBookClueItem* token = entry ? entry->clueItem.Get() : nullptr;
    if (!token) return;
    const UINoteBookQuestion* page = notebook.notebookQuestion.Get();
    const bool positionPaged = page && page->currentQuestion && page->currentQuestion->id() == kPositionPagedQuestion;
    // The list turns to where the freed token is. For a token at position 3, PageOf asks for page
    // 1, while question 54 asks for page 3; ShowPage limits either request to the pages there are.
    list->ShowPage(positionPaged ? list->PositionOf(*token) : list->PageOf(*token));
    // Frees the list token and, through SetUsed, the saved flag, so the clue can be put into a box
    // again.
    token->SetUsed(false);
    CallManager::Instance().PlayMenuSFX(kMoveSound);
}

// Relies on DoubleClick having checked clue. A clue already in a box is turned away at once, so it
// cannot fill two boxes.
void UINoteBookClueItem::PutIntoBox() {
    NoteClueItem* entry = ListEntry();
    if (entry && entry->clueData.used) return;
    if (NoteBookManager::Instance().AddInQuestionClueBox(clue->id())) {
        CallManager::Instance().PlayMenuSFX(kMoveSound);
        SetUsed(true);
    }
    // The new mark goes even when the manager took no clue, since the player has handled the token
    // by then.
    if (entry) entry->clueData.isNew = false;
    ShowNewMark(false);
}

// Moves a clue in two steps from the list but in one from a box. A list token that is not yet the
// list's clickedItem is just handed to SetDirtyClickClue; activated again as the clickedItem, it
// goes into a box if the posting view is shown.
void UINoteBookClueItem::ActiveNoteClue() {
    NoteBookManager& notebook = NoteBookManager::Instance();
    if (cluetype == QuestionClueType::inClueBox && clue && !isused) {
        if (NoteClueItem* entry = ListEntry(); entry && entry->clueData.isNew) {
            entry->clueData.isNew = false;
            ShowNewMark(false);
        }
        UINoteBookClue* list = ClueList();
        if (!list || list->clickedItem.Get() != this) {
            notebook.SetDirtyClickClue(this);
            return;
        }
        if (!PostingViewShown()) return;
        // The manager's answer becomes the used state directly, so a refused clue stays free. The
        // sound plays either way, unlike in PutIntoBox.
        SetUsed(notebook.AddInQuestionClueBox(clue->id()));
        CallManager::Instance().PlayMenuSFX(kMoveSound);
        return;
    }
    if (cluetype == QuestionClueType::inQuestion && clue && PostingViewShown()) {
        // The id is read before the removal, which redraws the box without its clue. The list
        // token is then freed without turning the list's page.
        const int id = clue->id();
        if (notebook.DeleteInQuestionClueBox(this, id)) {
            if (NoteClueItem* entry = ClueList() ? ClueList()->FindClue(id) : nullptr)
                if (UINoteBookClueItem* token = entry->clueItem.Get()) token->SetUsed(false);
            CallManager::Instance().PlayMenuSFX(kMoveSound);
        }
        PointerExit();
    }
}

// Looks the entry up by the clue's id, so a box token would get the entry of its list counterpart.
// Gives nullptr for a token without a clue, without a list, or while its clue is not filed yet.
NoteClueItem* UINoteBookClueItem::ListEntry() const {
    UINoteBookClue* list = ClueList();
    return list && clue ? list->FindClue(clue->id()) : nullptr;
}

void UINoteBookClueItem::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.Bind("content", content);
    f.Bind("preOutline", preOutline);
    f.Bind("background", background);
    oriBg = f.Sprite("oriBg");
    selectedBg = f.Sprite("selectedBg");
    // A template that names no type makes a list token; InitItem later overwrites the value.
    cluetype = static_cast<QuestionClueType>(f.Int("cluetype", 0));
}

} // namespace game
