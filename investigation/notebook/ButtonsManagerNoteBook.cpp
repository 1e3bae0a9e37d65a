/*
 * Lets a game pad work the investigation notebook. InitChoiseButtons and InitStoryListBtns build
 * the ring of items that can take focus, either clue tokens or story tabs, and Step then moves the
 * focus, turns pages and reads the face buttons. Step does nothing until SetUp has created the
 * direction filter, and acts just while MayAct agrees. Pad and mouse take turns: moving the focus
 * hides the system cursor, moving the mouse shows it again, and the face buttons are read only
 * while it is hidden. Holding confirm with all clue slots filled posts the question, and separate
 * attach and detach handlers fade the button hints.
 */
#include "investigation/notebook/ButtonsManagerNoteBook.h"

#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/input/Controllers.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/input/ControllerButtons.h"
#include "framework/modules/GameManager.h"
#include "framework/ui/ForgedLayer.h"
#include "framework/ui/UIButtonChoose.h"
#include "investigation/notebook/NoteBookManager.h"
#include "investigation/notebook/UINoteBookClueItem.h"
#include "investigation/notebook/UINoteBookViewerTween.h"
#include "stage/chat/ChatManager.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

using engine::ControllerButton;
using engine::Direction;

// The item stores its element as a plain Behaviour. The cast gives null for no item, an empty
// reference or an element that is not a UIItem, so callers need a single test.
UIItem* ElementOf(const ButtonItem* item) {
    return item ? dynamic_cast<UIItem*>(item->button.Get()) : nullptr;
}

void SetActive(const engine::Ref<engine::SceneObject>& obj, bool active) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(active);
}

// A button's template click actions and its own action, run even when the button cannot be used.
void RunClickActions(UIButtonChoose& button) {
    button.clickEvent.Invoke();
    if (button.action) {
        // Runs a copy, so that the action may replace or clear the button's `action` without
        // destroying the function being executed.
        const std::function<void()> run = button.action;
        run();
    }
}

void SetFill(const engine::Ref<engine::Image>& image, float fill) {
    if (engine::Image* i = image.Get()) i->fillAmount(fill);
}

// Looks for an empty slot instead of counting clues: one null entry is enough to answer false, as
// is having no current question.
bool HoldsThreeClues(const UINoteBookQuestion& page) {
    if (!page.currentQuestion) return false;
    for (const std::shared_ptr<data::NoteClue>& clue : page.currentQuestion->clueboxData)
        if (!clue) return false;
    return true;
}

} // namespace

void ButtonsManagerNoteBook::Awake() {
    // The handlers capture `this`, so the tokens are kept for OnDestroy to unsubscribe; a pad
    // plugged in later would otherwise call into a destroyed object.
    m_attachedToken = engine::Controllers::onAttached += [this](const engine::ControllerDevice& d) { OnAttached(d); };
    m_detachedToken = engine::Controllers::onDetached += [this](const engine::ControllerDevice& d) { OnDetached(d); };
}

void ButtonsManagerNoteBook::OnDestroy() {
    engine::Controllers::onAttached.Unsubscribe(m_attachedToken);
    engine::Controllers::onDetached.Unsubscribe(m_detachedToken);
}

// Prepares the direction filter, finds the two fill images of the post button and shows the hints
// for the device in use. Unlike the attach and detach handlers it sets the hints at once, with no
// fade.
void ButtonsManagerNoteBook::SetUp() {
    filteredDirection = std::make_unique<engine::DirectionFilter>(0.5f);
    UINoteBookQuestion* page = question.Get();
    // Looked up until the first image is found; later calls keep the images and whatever fill they
    // show.
    if (!postImage && page) {
        UIButtonChoose* post = page->postBTN.Get();
        ForgedLayer* raised = post ? post->forgeLayer.Get() : nullptr;
        if (raised) {
            engine::SceneObject& layer = raised->owner();
            // The images are found by position: the first child of the layer's child 1, and child
            // 0 itself. Reordering the children in the template would fill the wrong images or
            // none.
            if (engine::SceneObject* one = layer.GetChild(1); one && one->GetChild(0))
                postImage = engine::Ref<engine::Image>(one->GetChild(0)->GetComponent<engine::Image>());
            if (engine::SceneObject* zero = layer.GetChild(0))
                postImage1 = engine::Ref<engine::Image>(zero->GetComponent<engine::Image>());
        }
        SetFill(postImage, 0);
        SetFill(postImage1, 0);
    }
    engine::CanvasGroup* hints = page ? page->teach.Get() : nullptr;
    if (!hints) return;
    // There is an active device object even with no pad plugged in, so attached() has to be asked.
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    if (!device.attached()) {
        hints->alpha(0);
        return;
    }
    hints->owner().SetActive(true);
    hints->alpha(1);
    RefreshHints(device.isPlayStationStyle(), NoteBookManager::Instance().viewPage);
}

void ButtonsManagerNoteBook::OnAttached(const engine::ControllerDevice& device) {
    engine::CanvasGroup* hints = question ? question.Get()->teach.Get() : nullptr;
    if (!hints) return;
    // A fade-out from OnDetached may still be running and would work against the fade-in.
    engine::Tweens::Kill(*hints);
    // The end of a fade-out leaves the object inactive, so it has to be switched on before it can
    // fade in.
    hints->owner().SetActive(true);
    engine::Tweens::Fade(*hints, 1, kHintFadeSeconds);
    RefreshHints(device.isPlayStationStyle(), NoteBookManager::Instance().viewPage);
}

void ButtonsManagerNoteBook::OnDetached(const engine::ControllerDevice&) {
    engine::CanvasGroup* hints = question ? question.Get()->teach.Get() : nullptr;
    if (!hints) return;
    engine::Tweens::Kill(*hints);
    // The page may be destroyed before the fade ends, so the callback holds a reference it can
    // test instead of a raw pointer.
    engine::Ref<engine::CanvasGroup> ref(hints);
    engine::Tweens::Fade(*hints, 0, kHintFadeSeconds).OnComplete([ref] {
        if (engine::CanvasGroup* h = ref.Get()) h->owner().SetActive(false);
    });
}

// Shows one hint out of six: the one for this view in the set for this kind of pad. With another
// pad than a PlayStation one and view 1, xboxteachPost is shown and the other five are hidden. A
// view outside 0 to 2 hides them all.
void ButtonsManagerNoteBook::RefreshHints(bool playStation, int view) {
    UINoteBookQuestion* page = question.Get();
    if (!page) return;
    // The position in each array is the view number, so both lists have to keep the same order.
    const engine::Ref<engine::SceneObject>* shown[3] = {&page->ds4teachQues, &page->ds4teachPost, &page->ds4teachClue};
    const engine::Ref<engine::SceneObject>* other[3] = {&page->xboxteachQues, &page->xboxteachPost,
                                                        &page->xboxteachClue};
    // Swaps the local pointers only; the page's own references stay as they are.
    if (!playStation) std::swap(shown, other);
    for (int v = 0; v < 3; ++v) {
        SetActive(*shown[v], v == view);
        SetActive(*other[v], false);
    }
}

// Starts a new ring of clue tokens for a view. The question view has a fixed list of tokens, while
// the posting and clue views share the tokens under the current chapter's root. Any other page
// number just drops the focus and leaves the story list.
void ButtonsManagerNoteBook::InitChoiseButtons(int page) {
    ClearSelect();
    inStroyList = false;
    std::vector<engine::Behaviour*> elements;
    if (page == kQuestionView) {
        for (const engine::Ref<UINoteBookClueItem>& ref : questionClueItems)
            if (UINoteBookClueItem* token = ref.Get()) elements.push_back(token);
    } else if (page == kPostingView || page == kClueView) {
        UINoteBookClue* clues = NoteBookManager::Instance().notebookClue.Get();
        engine::Transform* root = clues ? clues->ChapterRoot(clues->currentChapter) : nullptr;
        // A missing root ends the loop at once, so a notebook without clues or chapter gives an
        // empty list.
        for (size_t i = 0; root && i < root->owner().childCount(); ++i) {
            engine::SceneObject* child = root->owner().GetChild(i);
            // Inactive children are left out, as focus could otherwise land on a token the player
            // cannot see.
            if (!child->activeSelf()) continue;
            if (auto* token = child->GetComponent<UINoteBookClueItem>()) elements.push_back(token);
        }
    } else {
        return;
    }
    if (elements.empty()) return;
    hasButton = true;
    canUseButons.clear();
    for (engine::Behaviour* element : elements)
        AppendFocus(*element);
    LinkRing();
}

// Switches the ring to the active story tabs. hasButton is set even if no tab is active, which
// FirstMove allows for by checking for an empty list.
void ButtonsManagerNoteBook::InitStoryListBtns() {
    ClearSelect();
    inStroyList = true;
    hasButton = true;
    canUseButons.clear();
    for (const engine::Ref<UIButtonChoose>& ref : stroyLists)
        if (UIButtonChoose* tab = ref.Get(); tab && tab->owner().activeSelf()) AppendFocus(*tab);
    LinkRing();
}

void ButtonsManagerNoteBook::AppendFocus(engine::Behaviour& element) {
    ButtonItem* item = element.owner().GetComponent<ButtonItem>();
    // Rings are rebuilt often over the same elements, so an existing ButtonItem is reused and
    // pointed at this manager again instead of adding a second one.
    if (!item) item = &element.owner().AddComponent<ButtonItem>();
    item->button = engine::Ref<engine::Behaviour>(&element);
    item->btnmgr = engine::Ref<ButtonsManager>(this);
    canUseButons.push_back(engine::Ref<ButtonItem>(item));
}

// Drops the focus but keeps the ring, so the next up or down press starts again at its first item
// through FirstMove.
void ButtonsManagerNoteBook::ClearSelect() {
    // Has to come before the reset, after which the focused element can no longer be reached to
    // end its hover state.
    if (UIItem* focused = ElementOf(currentBtn.Get())) focused->PointerExit();
    currentBtn.Reset();
    if (UINoteBookQuestion* page = question.Get()) SetActive(page->virMouse, false);
}

// Adds the hover state to the base selection. The old element is left before the base call, while
// currentBtn still leads to it; selecting the focused item again leaves and re-enters it.
void ButtonsManagerNoteBook::Select(ButtonItem& btn) {
    if (UIItem* old = ElementOf(currentBtn.Get())) old->PointerExit();
    ButtonsManager::Select(btn);
    if (UIItem* now = ElementOf(&btn)) now->PointerEnter();
}

// Null when nothing has focus and also when a story tab has it, so a result means a clue token.
UINoteBookClueItem* ButtonsManagerNoteBook::FocusedToken() const {
    return dynamic_cast<UINoteBookClueItem*>(ElementOf(currentBtn.Get()));
}

// Decides whether the pad may be read in this step: the manager must have the focus, its object
// must be active, the notebook must be started and no chat may be running.
bool ButtonsManagerNoteBook::MayAct() {
    // Takes over from a manager whose object is no longer active; one that is still active keeps
    // its place. This has to happen before HasFocus is asked.
    if (ButtonsManager* holder = lastButtonMgr.Get(); holder && holder != this && !holder->owner().activeInHierarchy())
        lastButtonMgr = engine::Ref<ButtonsManager>(this);
    if (!HasFocus() || !owner().activeInHierarchy()) return false;
    // While the game takes no input (an automatic answer plays), the pad is not read either.
    if (!GameManager::Instance().isGameEngineStart) return false;
    if (NoteBookManager::Instance().moduleState() != ModuleState::Start) return false;
    // HasInstance is asked first, so the chat manager is consulted only if there is one.
    return !ChatManager::HasInstance() || ChatManager::Instance().moduleState() != ModuleState::Start;
}

void ButtonsManagerNoteBook::Step() {
    if (!MayAct()) return;
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    controllerAttached = device.attached();
    if (!controllerAttached || !filteredDirection) return;
    RunBumpers(device);
    // Updated once per step, before the focus methods below, which all read their presses from it.
    filteredDirection->Update(device.direction(), engine::Time::deltaTime());
    // The press that sets the first focus is used up here. If MoveFocus saw it too, the focus
    // would jump on to the second item in the same step.
    if (FirstMove()) return;
    MoveFocus();
    PlaceVirtualPointer();
    MouseTakeover();
    // With the cursor showing, the mouse is in charge. The bumpers and directions above still
    // work, and holding up or down on a focused item hides the cursor and brings the face buttons
    // back.
    if (engine::Cursor::visible()) return;
    FaceButtons(device);
}

void ButtonsManagerNoteBook::RunBumpers(const engine::ControllerDevice& device) {
    UINoteBookQuestion* page = question.Get();
    UINoteBookViewerTween* slider = page ? page->viewerTween.Get() : nullptr;
    if (!slider) return;
    // LB wins if both bumpers go down in the same frame. The arrow must also be active in the
    // hierarchy, so a hidden one does not slide the view.
    UIButtonChoose* arrow = device.WasPressed(ControllerButton::LB)   ? slider->left.Get()
                            : device.WasPressed(ControllerButton::RB) ? slider->right.Get()
                                                                      : nullptr;
    if (arrow && arrow->owner().activeInHierarchy()) RunClickActions(*arrow);
}

// Gives the ring its first focus on an up or down press. True means the press was used, even if no
// item could take the focus; false lets Step go on to MoveFocus.
bool ButtonsManagerNoteBook::FirstMove() {
    const engine::DirectionFilter& filter = *filteredDirection;
    const bool upDown = filter.WasPressed(Direction::Up) || filter.WasPressed(Direction::Down);
    if (!hasButton || !upDown || currentBtn) return false;
    ButtonItem* first = canUseButons.empty() ? nullptr : canUseButons.front().Get();
    if (!first) return false;
    if (!first->IsHidden()) {
        Select(*first);
    } else if (ButtonItem* down = first->selectDown.Get()) {
        if (ButtonItem* further = down->selectDown.Get()) Select(*further);
    }
    return true;
}

// Selects the target or, if it is hidden, the item one link further the same way. `link` names the
// link to follow, so one method serves both directions: moving down from A to a hidden B selects
// B's selectDown. It steps over one item at most.
void ButtonsManagerNoteBook::SelectStepping(ButtonItem& target, engine::Ref<ButtonItem> ButtonItem::*link) {
    if (!target.IsHidden()) {
        Select(target);
    } else if (ButtonItem* beyond = (target.*link).Get()) {
        Select(*beyond);
    }
}

// Up is tested before down, and both before left and right, so one call handles a single
// direction. Up and down move along the ring, while left and right turn a page.
void ButtonsManagerNoteBook::MoveFocus() {
    const engine::DirectionFilter& filter = *filteredDirection;
    ButtonItem* current = currentBtn.Get();
    if (filter.WasPressed(Direction::Up)) {
        if (hasButton && current && current->selectUp) SelectStepping(*current->selectUp.Get(), &ButtonItem::selectUp);
        return;
    }
    if (filter.WasPressed(Direction::Down)) {
        if (hasButton && current && current->selectDown)
            SelectStepping(*current->selectDown.Get(), &ButtonItem::selectDown);
        return;
    }
    const bool left = filter.WasPressed(Direction::Left);
    if (!left && !filter.WasPressed(Direction::Right)) return;
    UINoteBookQuestion* page = question.Get();
    UINoteBookClue* clues = NoteBookManager::Instance().notebookClue.Get();
    if (!page) return;
    const int view = NoteBookManager::Instance().viewPage;
    // The question view turns pages with the page's own arrows, but not while the story tabs have
    // the ring. The other views use the arrows of the clue list. An inactive arrow means there is
    // no page to turn to.
    UIButtonChoose* questionArrow = (left ? page->pageUP : page->pageDown).Get();
    UIButtonChoose* clueArrow = clues ? (left ? clues->upPage : clues->nextPage).Get() : nullptr;
    UIButtonChoose* arrow = nullptr;
    if (view == kQuestionView && !inStroyList && questionArrow && questionArrow->owner().activeSelf())
        arrow = questionArrow;
    else if (view != kQuestionView && clueArrow && clueArrow->owner().activeSelf())
        arrow = clueArrow;
    if (!arrow || !arrow->action) return;
    // Turning the page changes the tokens, so the focus and the virtual pointer are dropped before
    // the action runs.
    ClearSelect();
    const std::function<void()> run = arrow->action;
    run();
}

// Follows held directions, not single presses, so the pointer stays on the focused item for as
// long as up or down is held.
void ButtonsManagerNoteBook::PlaceVirtualPointer() {
    const engine::DirectionFilter& filter = *filteredDirection;
    const bool upDown = filter.IsHeld(Direction::Up) || filter.IsHeld(Direction::Down);
    ButtonItem* current = currentBtn.Get();
    UINoteBookQuestion* page = question.Get();
    engine::SceneObject* pointer = page ? page->virMouse.Get() : nullptr;
    if (!upDown || !current || !pointer) return;
    // This is what hands control to the pad, since Step skips the face buttons while the cursor is
    // visible.
    engine::Cursor::visible(false);
    pointer->SetActive(true);
    pointer->transform().position(current->owner().transform().position() + kPointerOffset);
}

// Gives control back to the mouse once it has moved since the last step. currentBtn is kept, so a
// later up or down moves on from the same item.
void ButtonsManagerNoteBook::MouseTakeover() {
    const engine::Vec2 mouse = engine::Input::mousePosition();
    if (mouse != oriMousePos && !engine::Cursor::visible()) {
        if (UIItem* focused = ElementOf(currentBtn.Get())) focused->PointerExit();
        engine::Cursor::visible(true);
        if (UINoteBookQuestion* page = question.Get()) SetActive(page->virMouse, false);
    }
    // Recorded even while the cursor is visible. Otherwise the first check after the pad hides it
    // would find an old difference and show it again.
    oriMousePos = mouse;
}

void ButtonsManagerNoteBook::FaceButtons(const engine::ControllerDevice& device) {
    UINoteBookQuestion* page = question.Get();
    // The hold is handled apart from the presses below, so with three clues in place one confirm
    // press starts the hold and also acts on the focused item.
    if (page && HoldsThreeClues(*page)) {
        if (device.IsHeld(ConfirmButton(device)))
            PostQuestion();
        else if (ConfirmReleased(device))
            CanclePostQuestion();
    }
    if (ConfirmPressed(device)) {
        Confirm(device);
    } else if (CancelPressed(device)) {
        Cancel();
    } else if (device.WasPressed(ControllerButton::Action3) && NoteBookManager::Instance().viewPage == kQuestionView) {
        // Switches the ring between the question's tokens and the story tabs.
        if (inStroyList)
            InitChoiseButtons(kQuestionView);
        else
            InitStoryListBtns();
    }
}

// Acts on the focused item according to its kind: a token is posted in the posting view and
// clicked elsewhere, and a tab is clicked and has its forged layer set.
void ButtonsManagerNoteBook::Confirm(const engine::ControllerDevice& device) {
    if (ButtonItem* current = currentBtn.Get()) {
        current->PointerClick();
        if (UINoteBookClueItem* token = FocusedToken()) {
            if (NoteBookManager::Instance().viewPage == kPostingView) {
                UINoteBookQuestion* page = question.Get();
                // Without a question or its data this is false; SelectPostingClue makes its own
                // check for a missing question.
                const bool full = page && page->currentQuestion && page->currentQuestion->questionData &&
                                  page->currentQuestion->questionData->currentClues.size() >= 3;
                if (device.isPlayStationStyle() || !full) SelectPostingClue();
            } else {
                token->PointerClick();
            }
        } else if (auto* button = dynamic_cast<UIButtonChoose*>(ElementOf(current))) {
            button->PointerClick();
            button->SeForgeLayertState(true);
        }
    }
    // Fires with or without a focused item.
    confirmEvent.Invoke();
}

// In the posting view one press takes back the last clue and, unless autoClose is set, raises the
// cancel event as well.
void ButtonsManagerNoteBook::Cancel() {
    if (NoteBookManager::Instance().viewPage == kPostingView) CanclePostingClue();
    if (!autoClose) cancleEvent.Invoke();
}

// Called on each step while confirm is held. It adds up the hold time, fills both images and runs
// the post button's action once kHoldSeconds is reached.
void ButtonsManagerNoteBook::PostQuestion() {
    UINoteBookQuestion* page = question.Get();
    UIButtonChoose* post = page ? page->postBTN.Get() : nullptr;
    if (!post) return;
    // A hold time of zero marks the first step of a hold, so the hover state is entered once.
    if (holdTime == 0) post->PointerEnter();
    holdTime += engine::Time::deltaTime();
    // The fill is the share of the hold done: 0.75 s of 1.5 s fills half.
    SetFill(postImage, holdTime / kHoldSeconds);
    SetFill(postImage1, holdTime / kHoldSeconds);
    // Each shake lasts one frame step and is started anew by the next call, scaled by the time
    // held so far: 25 after half a second.
    if (ForgedLayer* raised = post->forgeLayer.Get())
        engine::Tweens::ShakePosition(raised->owner().transform(), engine::Time::deltaTime(), holdTime * 50, 20, 180,
                                      false);
    // The small margin absorbs the rounding of summed frame steps: ninety 1/60 s frames are 1.5 s.
    if (holdTime + 1e-4f < kHoldSeconds || !post->owner().activeInHierarchy()) return;
    if (post->action) {
        const std::function<void()> run = post->action;
        run();
    }
    // Back to zero, so the next hold counts from the start.
    holdTime = 0;
    if (!currentBtn && engine::Cursor::visible()) return;
    if (UIItem* focused = ElementOf(currentBtn.Get())) focused->PointerExit();
    // With the cursor visible Step no longer reaches the face buttons, so a confirm button that is
    // still held does not begin a second hold.
    engine::Cursor::visible(true);
    SetActive(page->virMouse, false);
}

void ButtonsManagerNoteBook::CanclePostQuestion() {
    UINoteBookQuestion* page = question.Get();
    UIButtonChoose* post = page ? page->postBTN.Get() : nullptr;
    if (post) post->PointerExit();
    holdTime = 0;
    // Both fills: a cancelled hold must not leave the outer ring part-filled.
    SetFill(postImage, 0);
    SetFill(postImage1, 0);
    if (ForgedLayer* raised = post ? post->forgeLayer.Get() : nullptr) {
        // The shake is stopped before the position is reset, as a running tween could move the
        // layer off its place again.
        engine::Tweens::Kill(raised->owner().transform());
        raised->owner().transform().localPosition({0, 0, 0});
    }
}

// Puts the focused clue into the current question. It needs an unsolved question, the posting view
// and a token of the clue box that holds a clue and is not used yet; otherwise nothing happens.
void ButtonsManagerNoteBook::SelectPostingClue() {
    UINoteBookQuestion* page = question.Get();
    if (!page || !page->currentQuestion || page->currentQuestion->solved() != 0) return;
    UINoteBookClueItem* token = FocusedToken();
    if (!token || token->isused || NoteBookManager::Instance().viewPage != kPostingView ||
        token->cluetype != QuestionClueType::inClueBox || !token->clue)
        return;
    NoteBookManager& notebook = NoteBookManager::Instance();
    // The result becomes the used mark of the token in the clue list, so a clue that was not taken
    // stays available.
    const bool state = notebook.AddInQuestionClueBox(token->clue->id());
    if (UINoteBookClue* clues = notebook.notebookClue.Get())
        if (NoteClueItem* entry = clues->FindClue(token->clue->id()))
            if (UINoteBookClueItem* listToken = entry->clueItem.Get()) listToken->SetUsed(state);
    CallManager::Instance().PlayMenuSFX(kMoveSound);
}

// Takes the last posted clue back out of an unsolved question and frees its token in the clue
// list.
void ButtonsManagerNoteBook::CanclePostingClue() {
    UINoteBookQuestion* page = question.Get();
    if (!page || !page->currentQuestion || page->currentQuestion->solved() != 0) return;
    int last = -1;
    // Scans all slots and keeps the last filled one, so gaps do not matter: with slots 0 and 2
    // filled the result is 2, with none filled it stays -1.
    for (size_t i = 0; i < page->currentQuestion->clueboxData.size(); ++i)
        if (page->currentQuestion->clueboxData[i]) last = static_cast<int>(i);
    if (last < 0) return;
    // clueBoxs and clueboxData run in parallel, so one index gives both the box on the page and
    // the clue in it.
    UINoteBookClueItem* box = page->clueBoxs[static_cast<size_t>(last)].Get();
    if (!box || box->cluetype != QuestionClueType::inQuestion) return;
    // Read before the deletion, which may empty the slot the id comes from.
    const int id = page->currentQuestion->clueboxData[static_cast<size_t>(last)]->id();
    NoteBookManager& notebook = NoteBookManager::Instance();
    if (!notebook.DeleteInQuestionClueBox(box, id)) return;
    UINoteBookClue* clues = notebook.notebookClue.Get();
    NoteClueItem* entry = clues ? clues->FindClue(id) : nullptr;
    if (UINoteBookClueItem* listToken = entry ? entry->clueItem.Get() : nullptr) {
        // Turns the clue list to the page of the freed token, so the player sees it become
        // available.
        clues->ShowPage(clues->PageOf(*listToken));
        listToken->SetUsed(false);
    }
    CallManager::Instance().PlayMenuSFX(kMoveSound);
}

// The strings are field names in the template, so their spelling has to match it. The two fill
// images are not bound here, as SetUp finds them.
void ButtonsManagerNoteBook::ReadFields(const engine::TemplateFields& f) {
    ButtonsManager::ReadFields(f);
    f.BindList("stroyLists", stroyLists);
    f.BindList("questionClueItems", questionClueItems);
    f.Bind("question", question);
}

} // namespace game
