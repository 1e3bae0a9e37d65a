/*
 * Shows two kinds of things over the game: a single corner notice, reused for every clue or
 * question, and free items, which are pictures or captions placed anywhere. A notice goes from
 * ShowFixedDialog through a routine that lets an older one leave, then BringInFixedDialog fills
 * the item, starts its tween and schedules its close. Free items go through ShowFreeDialog, which
 * moves a picture that already exists or creates a new item. Pictures are kept and found again by
 * object name, while captions are made afresh and destroyed. uidialogFreeItems maps the content
 * string to the item shown last for it.
 */
#include "stage/dialog/UIDialog.h"

#include <charconv>

#include "engine/app/Time.h"
#include "engine/assets/Paths.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManager.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/util/Extensions.h"
#include "proto/DataRecords.pb.h"
#include "stage/chat/ChatManager.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

// Where the notice's parts sit for one kind, in canvas units.
struct NoticeLayout {
    engine::Vec2 title;
    engine::Vec2 textPosition;
    engine::Vec2 textSize;
    engine::Vec2 countdown;
    engine::Vec3 startPosition; // also where it leaves to
    // At 1 the notice keeps its size while it moves; at 0 it grows from nothing and shrinks back
    // when it leaves.
    float startScale = 1.0f;
    engine::Vec3 inPosition;
    // The leave takes the same time as the arrival.
    float inSeconds = 0.4f;
};

// A Question slides along x from the left edge; the other kinds grow from the upper left.
constexpr NoticeLayout kQuestionLayout{{115, 80},       {-40, 7.5f}, {655, 155},     {150, 5},
                                       {-1210, 310, 0}, 1.0f,        {-742, 310, 0}, 0.2f};
constexpr NoticeLayout kOtherLayout{{400, 80},      {0, 7.5f}, {800, 155},     {225, -15},
                                    {-850, 520, 0}, 0.0f,      {-680, 310, 0}, 0.4f};

// Arrival and leave both read their places from here, so they must ask with the same kind;
// lastFixedDialogType keeps it for the leave.
const NoticeLayout& LayoutOf(DialogFixedContentType type) {
    return type == DialogFixedContentType::Question ? kQuestionLayout : kOtherLayout;
}

void SetAnchored(engine::Component* part, engine::Vec2 position) {
    if (!part) return;
    if (engine::RectTransform* r = part->owner().rectTransform()) r->anchoredPosition(position);
}

float AlphaOf(engine::Image& image) {
    return image.color().a;
}
// The colour is read afresh at each step, so a change of its other channels during a fade is kept.
void SetAlpha(engine::Image& image, float alpha) {
    engine::Color c = image.color();
    c.a = alpha;
    image.color(c);
}
engine::Tween& FadeImage(engine::Image& image, float alpha, float seconds) {
    return engine::Tweens::To(image, AlphaOf, SetAlpha, alpha, seconds);
}

// An integer content names a picture; anything else is a caption.
bool ParsePictureId(const std::string& content, int& id) {
    // The whole string must be one number that fits an int: "12" gives 12, while "12a", " 12" and
    // a number too large are captions. For "12a" the id is written although the answer is false,
    // so use it after true only. "-1" counts as a number as well.
    if (content.empty()) return false;
    const char* end = content.data() + content.size();
    auto [ptr, ec] = std::from_chars(content.data(), end, id);
    return ec == std::errc() && ptr == end;
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would match forever.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// What a caption shows: the plain kind is wrapped every 28 columns; the others keep their lines, show
// " 》 " as an arrow and get a space at each end.
// The emphasis goes in first: its tags take no columns, while the brackets it replaces would.
std::string CaptionText(const std::string& itemType, std::string text) {
    text = RedEmphasis(std::move(text));
    if (itemType == "DialogFreeItem") {
        int lines = 0;
        return StringExtension::SplitByLength(text, 28, lines);
    }
    // The spaces belong to the pattern: "客厅 》 书房" becomes " 客厅→书房 ", while a 》 without a space on
    // both sides stays as it is.
    ReplaceAll(text, " 》 ", "→");
    return " " + text + " ";
}

void StopSkipAndAuto() {
    CallManager::Instance().CallChatFuncSkipAuto(ChatState::Null, false);
}

} // namespace

void UIDialog::Init() {
    UIBase::Init();
    // This one item serves all notices. If it or its component is missing, the reference stays
    // empty and the methods below that touch the item return early.
    engine::SceneObject* notice = AddItem("DialogFixedItem", nullptr, -1);
    if (notice) {
        fixedDialogItem = engine::Ref<engine::SceneObject>(notice);
        uidialogFixedItem = engine::Ref<UIDialogFixedItem>(notice->GetComponent<UIDialogFixedItem>());
        if (!uidialogFixedItem)
            engine::Log::Error("UIDialog: the item DialogFixedItem has no UIDialogFixedItem; notices are off");
    }
    if (UIDialogFixedItem* item = uidialogFixedItem.Get()) item->SetShown(false);
    isactivefixedDialog = false;
    uidialogFreeItems.Clear();
}

// Turns a kind and a record id into a finished text before anything is shown or heard. A clue
// reads the NoteClue table; Question and Update both read NoteQuestion. An unknown kind or a
// missing record is logged and leaves the notice now on screen alone.
void UIDialog::ShowFixedDialog(DialogFixedContentType type, int id) {
    const int kind = static_cast<int>(type);
    if (kind < 0 || kind > static_cast<int>(DialogFixedContentType::Update)) {
        engine::Log::Warning("UIDialog: notice kind " + std::to_string(kind) + " is unknown; notice skipped");
        return;
    }
    Notice notice{type, {}};
    if (type == DialogFixedContentType::Clue) {
        std::shared_ptr<data::NoteClue> clue = DataManager<data::NoteClue>::GetData(id);
        if (!clue) {
            engine::Log::Warning("UIDialog: no NoteClue " + std::to_string(id) + "; notice skipped");
            return;
        }
        notice.text = clue->content();
    } else {
        std::shared_ptr<data::NoteQuestion> question = DataManager<data::NoteQuestion>::GetData(id);
        if (!question) {
            engine::Log::Warning("UIDialog: no NoteQuestion " + std::to_string(id) + "; notice skipped");
            return;
        }
        notice.text = question->content();
    }
    CallManager::Instance().PlayMenuSFX(kNoticeSound);
    // The show outlives a closed screen: it runs on the hub, and re-checks the screen after its wait.
    MonoCenter* hub = MonoCenter::Instance.Get();
    engine::SceneObject& host = hub ? hub->owner() : owner();
    engine::Routines::Start(host, IE_ShowFixedDialog(engine::Ref<UIDialog>(this), std::move(notice)));
}

// The parameters are taken by value because the routine outlives the call: they are copied into
// its frame, where references to the caller's objects would dangle after the wait. The screen is a
// Ref that is resolved again after the wait, since it may be gone by then.
engine::Routine UIDialog::IE_ShowFixedDialog(engine::Ref<UIDialog> self, Notice notice) {
    // Without an active notice there is no wait, and the new one comes in at once. A notice that
    // is already leaving counts as not active.
    if (UIDialog* dialog = self.Get(); dialog && dialog->isactivefixedDialog) {
        dialog->CloseFixedDialog();
        co_await engine::WaitSeconds(kNoticeSwapSeconds);
    }
    if (UIDialog* dialog = self.Get()) dialog->BringInFixedDialog(notice);
}

void UIDialog::BringInFixedDialog(const Notice& notice) {
    UIDialogFixedItem* item = uidialogFixedItem.Get();
    if (!item) return;
    item->SetShown(true);
    // The leave reads this kind to find its way back, so it must be set whenever a notice is
    // brought in.
    lastFixedDialogType = notice.type;
    LayOutFixedDialog(notice.type);
    // The bar's time and the scheduled close start together from the same length, so the bar runs
    // empty about when the notice leaves.
    fixedDialogTime = fixedDialogTimeCD;
    isactivefixedDialog = true;
    // One pending close at a time: a notice that replaced another must not leave at the old one's time.
    engine::Routines::Stop(m_scheduledClose);
    m_scheduledClose = engine::Routines::Start(owner(), IE_CloseFixedDialogLater(fixedDialogTimeCD));
    item->ShowKindPictures(static_cast<int>(notice.type));
    item->owner().SetActive(true);
    if (engine::Text* text = item->content.Get()) text->text(notice.text);
    const DialogFixedContentType type = notice.type;
    // The item keeps this action after the call, so it holds a Ref to the screen and its own copy
    // of the kind, not the notice passed in.
    item->action = [self = engine::Ref<UIDialog>(this), type] {
        if (UIDialog* dialog = self.Get()) dialog->OnFixedDialogClick(type);
    };
}

void UIDialog::LayOutFixedDialog(DialogFixedContentType type) {
    UIDialogFixedItem* item = uidialogFixedItem.Get();
    if (!item) return;
    const NoticeLayout& layout = LayoutOf(type);
    SetAnchored(item->titleTex.Get(), layout.title);
    if (engine::Text* text = item->content.Get()) {
        SetAnchored(text, layout.textPosition);
        if (engine::RectTransform* r = text->owner().rectTransform()) r->sizeDelta(layout.textSize);
    }
    SetAnchored(item->timeFill.Get(), layout.countdown);
    engine::Transform& t = item->owner().transform();
    // A notice still leaving must not finish its leave (and hide the canvas) over the new one.
    engine::Tweens::Kill(t);
    // Scale and position are reset after the old tweens are killed, since a running tween would
    // write over them. The new tweens start from these values.
    t.localScale({layout.startScale, layout.startScale, 1});
    t.localPosition(layout.startPosition);
    if (type == DialogFixedContentType::Question) {
        // Moving x is enough for a Question: its start and end share the height 310 and its scale
        // is 1 throughout.
        engine::Tweens::LocalMoveX(t, layout.inPosition.x, layout.inSeconds).SetEase(engine::Ease::OutSine);
        return;
    }
    engine::Tweens::Scale(t, 1.0f, layout.inSeconds).SetEase(engine::Ease::OutSine);
    engine::Tweens::LocalMove(t, layout.inPosition, layout.inSeconds).SetEase(engine::Ease::OutSine);
}

engine::Routine UIDialog::IE_CloseFixedDialogLater(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // CloseFixedDialog stops the routine in m_scheduledClose, which here is the one now running.
    // The handle is cleared first so that it does not stop itself.
    m_scheduledClose = {};
    CloseFixedDialog();
}

// The countdown, a click and a newer notice all come through here. The pending close is stopped,
// so a notice closed early is not closed a second time later. The flag drops at once, but the
// canvas stays shown until the leave tween ends.
void UIDialog::CloseFixedDialog() {
    engine::Routines::Stop(m_scheduledClose);
    m_scheduledClose = {};
    isactivefixedDialog = false;
    UIDialogFixedItem* item = uidialogFixedItem.Get();
    if (!item) return;
    engine::Transform& t = item->owner().transform();
    engine::Tweens::Kill(t);
    const NoticeLayout& layout = LayoutOf(lastFixedDialogType);
    // The leave may end after the item is gone, so the callback holds a Ref and tests it.
    auto hide = [ref = engine::Ref<UIDialogFixedItem>(item)] {
        if (UIDialogFixedItem* notice = ref.Get()) notice->SetShown(false);
    };
    if (lastFixedDialogType == DialogFixedContentType::Question) {
        engine::Tweens::LocalMoveX(t, layout.startPosition.x, layout.inSeconds)
            .SetEase(engine::Ease::OutSine)
            .OnComplete(hide);
        return;
    }
    engine::Tweens::Scale(t, 0.0f, layout.inSeconds).SetEase(engine::Ease::OutSine);
    // Shrinking and moving take equally long, so hiding at the end of the move alone is enough.
    engine::Tweens::LocalMove(t, layout.startPosition, layout.inSeconds)
        .SetEase(engine::Ease::OutSine)
        .OnComplete(hide);
}

// Called each frame by the hub, this just moves the bar; IE_CloseFixedDialogLater does the
// closing. With 1.25 s of 2.5 s left the fill is 0.5, and a life of zero gives an empty bar
// instead of a division by zero.
void UIDialog::DialogUpdate() {
    if (!isactivefixedDialog) return;
    fixedDialogTime -= engine::Time::deltaTime();
    UIDialogFixedItem* item = uidialogFixedItem.Get();
    if (engine::Image* fill = item ? item->timeFill.Get() : nullptr)
        fill->fillAmount(fixedDialogTimeCD > 0 ? fixedDialogTime / fixedDialogTimeCD : 0.0f);
}

void UIDialog::OnFixedDialogClick(DialogFixedContentType type) {
    ChatManager::Instance().PauseChat(true, true);
    // An Update opens the Question page as well, because its text comes from the same records.
    CallManager::Instance().CallOpenNoteBook(type == DialogFixedContentType::Clue ? "Clue" : "Question");
    CloseFixedDialog();
}

// Falls back to the screen's own transform when no root is bound, so the result is never null and
// callers use it unchecked.
engine::Transform* UIDialog::FreeRoot() {
    if (engine::Transform* root = uidialogFreeItemRoot.Get()) return root;
    return &owner().transform();
}

void UIDialog::ShowFreeDialog(const std::string& itemType, const std::string& content, float x, float y) {
    int pictureId = 0;
    const bool isPicture = ParsePictureId(content, pictureId);
    if (!isPicture) StopSkipAndAuto();
    if (isPicture) {
        // The search goes through the scene, not the list, because a closed picture has lost its
        // list entry but still exists, switched off. The item found keeps its kind; the itemType
        // passed in is not used for it.
        engine::SceneObject* found = FreeRoot()->owner().FindChild(content);
        if (UIDialogFreeItem* item = found ? found->GetComponent<UIDialogFreeItem>() : nullptr) {
            MovePicture(*item, x, y);
            uidialogFreeItems.SetValue(content, engine::Ref<UIDialogFreeItem>(item));
            return;
        }
    }
    std::shared_ptr<engine::Sprite> picture;
    if (isPicture) {
        // Record, name and picture are all checked before an item is created, so a failed lookup
        // leaves nothing in the scene.
        std::shared_ptr<data::TEXDialogItem> record = DataManager<data::TEXDialogItem>::GetData(pictureId);
        if (!record) {
            engine::Log::Warning("UIDialog: no TEXDialogItem " + content + "; free dialog skipped");
            return;
        }
        // The name comes from data and becomes part of a resource path, so it has to pass this
        // check before it is joined to the folder.
        if (!engine::Paths::SafeName(record->texname())) {
            engine::Log::Warning("UIDialog: TEXDialogItem " + content + " has an unsafe picture name '" +
                                 record->texname() + "'; free dialog skipped");
            return;
        }
        picture = ResourceManager::Instance().LoadUITexture("Dialog/Free/" + record->texname());
        if (!picture) {
            engine::Log::Warning("UIDialog: no picture Dialog/Free/" + record->texname() + " for free dialog " +
                                 content + "; skipped");
            return;
        }
    }
    UIDialogFreeItem* item = AddFreeItem(itemType);
    if (!item) return;
    // The key is the content as passed in. The same caption shown twice replaces the entry, and
    // the older object then stays until everything is closed with "-1".
    uidialogFreeItems.SetValue(content, engine::Ref<UIDialogFreeItem>(item));
    if (isPicture) {
        ShowPictureContent(*item, picture);
        // The name is what marks this object as a picture: ShowFreeDialog finds it by that name
        // and HideFreeItem keeps it because the name is a number.
        item->owner().name(content);
    } else {
        StopSkipAndAuto();
        ShowTextContent(*item, CaptionText(itemType, content));
    }
    item->Place(x, y);
}

UIDialogFreeItem* UIDialog::AddFreeItem(const std::string& itemType) {
    engine::SceneObject* obj = AddItem(itemType, FreeRoot(), -1);
    if (!obj) return nullptr;
    UIDialogFreeItem* item = obj->GetComponent<UIDialogFreeItem>();
    if (!item) {
        engine::Log::Error("UIDialog: the item " + itemType + " has no UIDialogFreeItem; free dialog skipped");
        // An object without the component could be neither listed nor closed, so it is removed
        // again.
        obj->Destroy();
        return nullptr;
    }
    item->itemType = itemType;
    return item;
}

void UIDialog::ShowPictureContent(UIDialogFreeItem& item, const std::shared_ptr<engine::Sprite>& picture) {
    if (engine::Image* image = item.texture.Get()) {
        image->owner().SetActive(true);
        image->enabled(true);
        // The sprite must be set before SetNativeSize, which takes the size from it: a picture of
        // 40 by 30 pixels gives a 40 by 30 item.
        image->sprite(picture);
        image->SetNativeSize();
    }
    if (engine::Text* text = item.content.Get()) text->owner().SetActive(false);
    if (engine::Image* back = item.bottom.Get()) back->enabled(false);
}

void UIDialog::ShowTextContent(UIDialogFreeItem& item, const std::string& text) {
    // A canvas already on the item is used again, otherwise one is added. With its own sorting the
    // caption no longer takes its order from the viewer's canvas.
    engine::Canvas* canvas = item.owner().GetComponent<engine::Canvas>();
    if (!canvas) canvas = &item.owner().AddComponent<engine::Canvas>();
    canvas->overrideSorting(true);
    canvas->sortingOrder(100);
    if (engine::Image* image = item.texture.Get()) image->enabled(false);
    if (engine::Text* caption = item.content.Get()) {
        caption->owner().SetActive(true);
        caption->enabled(true);
        caption->text(text);
    }
}

// A visible picture fades out, jumps and fades in; a hidden one is placed first and then fades in.
// The item's position holds the target from the start, even while the picture still stands in its
// old place.
void UIDialog::MovePicture(UIDialogFreeItem& item, float x, float y) {
    item.position = {x, y};
    engine::Image* image = item.texture.Get();
    if (!image) {
        item.Place(x, y);
        item.owner().SetActive(true);
        return;
    }
    // A fade still running is brought to its end first, so the alpha read below is settled and two
    // fades do not work on the image at once.
    engine::Tweens::Complete(*image);
    if (item.owner().activeSelf() && AlphaOf(*image) > 0) {
        engine::Sequence& seq = engine::Tweens::NewSequence();
        seq.Append(FadeImage(*image, 0.0f, kFreeFadeSeconds));
        seq.AppendCallback([ref = engine::Ref<UIDialogFreeItem>(&item), x, y] {
            if (UIDialogFreeItem* moved = ref.Get()) moved->Place(x, y);
        });
        seq.Append(FadeImage(*image, 1.0f, kFreeFadeSeconds));
        // With the image as target, the Complete call above finds this sequence when the picture
        // is moved again.
        seq.SetTarget(*image);
        return;
    }
    item.Place(x, y);
    // Alpha goes to 0 before the item is switched on, so it does not flash at full strength ahead
    // of its fade.
    SetAlpha(*image, 0.0f);
    FadeImage(*image, 1.0f, kFreeFadeSeconds);
    item.owner().SetActive(true);
}

void UIDialog::HideFreeItem(UIDialogFreeItem& item) {
    // Pictures are found again by name; a caption never is, so it goes.
    int pictureId = 0;
    if (ParsePictureId(item.owner().name(), pictureId))
        item.owner().SetActive(false);
    else
        item.owner().Destroy();
}

void UIDialog::CloseFreeDialog(const std::string& id) {
    if (id == "-1") {
        // The children are walked instead of the list, because an older caption with the same text
        // is no longer listed. They are gathered beforehand, switched-off ones included, so hiding
        // or destroying one does not disturb the loop. Just direct children of the root count as
        // free items.
        std::vector<UIDialogFreeItem*> items;
        FreeRoot()->owner().GetComponentsInChildren(items, true);
        for (UIDialogFreeItem* item : items)
            if (item->owner().parent() == &FreeRoot()->owner()) HideFreeItem(*item);
        uidialogFreeItems.Clear();
        return;
    }
    engine::Ref<UIDialogFreeItem>* entry = uidialogFreeItems.Find(id);
    if (!entry) return;
    // The item may already be gone, in which case there is nothing to hide, but its entry is still
    // erased.
    if (UIDialogFreeItem* item = entry->Get()) HideFreeItem(*item);
    uidialogFreeItems.Erase(id);
}

void UIDialog::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    // If this stays unbound, FreeRoot puts the free items directly under the screen.
    f.Bind("uidialogFreeItemRoot", uidialogFreeItemRoot);
}

} // namespace game
