/*
 * Shows the phone's contact list and lets mouse and pad work it. UIPhoneBook keeps one row per
 * character id; AddPhoneBookItem finds or builds the row and hands it the message, and the row
 * updates its preview, badge and place in the list. Clicking a row clears its badge, makes it the
 * book's current row and opens the message view. ButtonsManagerPhone collects the rows each time
 * the list opens and turns pad input into the same row clicks, switching between the real cursor
 * and the frame's virtual one.
 */
#include "apps/phone/UIPhoneBook.h"

#include "apps/phone/PhoneManager.h"
#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/input/Controllers.h"
#include "engine/input/Cursor.h"
#include "engine/input/DirectionFilter.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/ResourceManager.h"
#include "framework/input/ButtonItem.h"
#include "framework/input/ControllerButtons.h"
#include "framework/input/InputCenter.h"
#include "framework/input/InputCursor.h"
#include "story/characters/CharacterBase.h"
#include "story/script/TextInstruction.h"

namespace game {
namespace {

void SetPhoneCursor(InputCursorMode mode) {
    if (InputCursor* cursor = InputCursor::Instance.Get()) cursor->SetCursor(InputCursorType::Phone, mode);
}

// Null when there is no phone or no frame; the callers check for that, so the list also works
// without a frame.
UIPhoneBG* Frame() {
    return PhoneManager::HasInstance() ? PhoneManager::Instance().uiphoneBG.Get() : nullptr;
}

engine::Image* VirtualCursorImage() {
    UIPhoneBG* frame = Frame();
    engine::Transform* pointer = frame ? frame->virMouse.Get() : nullptr;
    return pointer ? pointer->owner().GetComponent<engine::Image>() : nullptr;
}

// The first `count` code points of a UTF-8 text, and whether anything was left out.
std::string Cut(const std::string& text, size_t count, bool& cut) {
    size_t i = 0, points = 0;
    while (i < text.size() && points < count) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how long a code point is, so a character is not split. With "aéb"
        // and a count of 2, i goes 0, 1, 3: the result is "aé", and `cut` is true because one byte
        // remains.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++points;
    }
    // A sequence broken off at the end of the text can carry i past the size.
    i = std::min(i, text.size());
    cut = i < text.size();
    return text.substr(0, i);
}

} // namespace

// Rows.

void UIPhoneBookItem::Init() {
    UIItem::Init();
}

int UIPhoneBookItem::characterID() const {
    // -1 stands for a row that has not been given its character yet.
    return character ? character->characterID : -1;
}

// The length is counted in code points, and the dots come on top of it: a text of exactly
// kPreviewLength is shown whole, one code point more is cut and gets "...".
std::string UIPhoneBookItem::Preview(const data::ChatBase& chat) {
    const std::string shown = TextInstruction::ContentAnalysis(chat, false, ModuleType::Phone);
    // rfind with position 0 tests only the start of the text, so "Image_" further inside a message
    // does not make it a picture.
    if (shown.rfind("Image_", 0) == 0 || shown.rfind("GIF_", 0) == 0) return kPicturePreview;
    bool cut = false;
    std::string preview = Cut(shown, kPreviewLength, cut);
    return cut ? preview + "..." : preview;
}

void UIPhoneBookItem::AddMessage(const std::shared_ptr<CharacterBase>& chara, const data::ChatBase& chat, bool isload) {
    // Name and face are filled in once, with the first message that brings a character; later
    // messages change only the preview, the badge and the row's place.
    if (!character && chara) {
        character = chara;
        if (engine::Text* title = titleName.Get()) title->text(chara->name);
        if (engine::Image* picture = face.Get(); picture && ResourceManager::HasInstance()) {
            ResourceManager& resources = ResourceManager::Instance();
            std::shared_ptr<engine::Sprite> sprite =
                resources.LoadUITexture("Phone/Face/" + std::to_string(chara->characterID));
            // A character without a face picture of its own gets the shared "other" one.
            picture->sprite(sprite ? sprite : resources.LoadUITexture("Phone/Face/other"));
        }
    }
    if (engine::Text* preview = content.Get()) preview->text(Preview(chat));
    const int unread = PhoneManager::HasInstance() ? PhoneManager::Instance().characterMsgs.GetValue(characterID()) : 0;
    // Loading shows the stored count and leaves the order alone. A live message shows one more
    // than the stored count (stored 2, badge 3) and moves the row to the top.
    if (isload) {
        SetPhoneBookItemPopup(unread);
        return;
    }
    SetPhoneBookItemPopup(unread + 1);
    owner().SetSiblingIndex(0);
}

void UIPhoneBookItem::SetPhoneBookItemPopup(int value) {
    engine::Text* label = popupCount.Get();
    // The badge is the label's parent, so switching it off hides the number together with its
    // background.
    engine::SceneObject* badge = label ? label->owner().parent() : nullptr;
    if (!badge) return;
    if (value != 0) {
        if (!badge->activeSelf()) badge->SetActive(true);
        label->text(std::to_string(value));
    } else {
        badge->SetActive(false);
    }
}

void UIPhoneBookItem::ClearPhoneBookItemPopup() {
    SetPhoneBookItemPopup(0);
}

void UIPhoneBookItem::ShowMessage() {
    if (!PhoneManager::HasInstance() || !character) return;
    PhoneManager& phone = PhoneManager::Instance();
    phone.SetPhonePopupValue(characterID(), -1);
    hoverContent.clear();
    SetPhoneBookItemPopup(0);
    // The row is made current before the message view is shown, so the book already points at this
    // contact while the view opens.
    if (UIPhoneBook* book = phone.uiphonebook.Get()) book->currentPhoneBookMsg(this);
    phone.ShowPhoneMsg();
}

void UIPhoneBookItem::PointerClick() {
    UIItem::PointerClick();
    // A hidden cursor means the pad was in use; a click gives the real cursor back and turns off
    // the virtual one's image.
    if (!engine::Cursor::visible()) {
        engine::Cursor::visible(true);
        if (engine::Image* pointer = VirtualCursorImage()) pointer->enabled(false);
    }
    // ShowMessage runs code outside this row, which may destroy it. The Ref is asked again
    // afterwards, and `this` is not touched any more.
    engine::Ref<UIPhoneBookItem> self(this);
    ShowMessage();
    UIPhoneBookItem* row = self.Get();
    if (row && row->action) {
        // A copy, so the action can be replaced or the row destroyed while it runs.
        std::function<void()> step = row->action;
        step();
    }
}

void UIPhoneBookItem::PointerDown() {
    SetPhoneCursor(InputCursorMode::Click);
}
void UIPhoneBookItem::PointerUp() {
    SetPhoneCursor(InputCursorMode::Normal);
}

void UIPhoneBookItem::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.Bind("content", content);
    f.Bind("titleName", titleName);
    f.Bind("popupCount", popupCount);
    f.Bind("face", face);
}

void UIPhoneButtonChoose::PointerDown() {
    UIButtonChoose::PointerDown();
    SetPhoneCursor(InputCursorMode::Click);
}

void UIPhoneButtonChoose::PointerUp() {
    UIButtonChoose::PointerUp();
    SetPhoneCursor(InputCursorMode::Normal);
}

// Pad navigation of the rows.

void ButtonsManagerPhone::Awake() {
    ButtonsManager::Awake();
    // The handlers hold a Ref and not `this`, so an event that arrives when the object is gone
    // does nothing.
    engine::Ref<ButtonsManagerPhone> self(this);
    m_attachSub = engine::Controllers::onAttached.Subscribe([self](const engine::ControllerDevice& device) {
        if (ButtonsManagerPhone* pad = self.Get()) pad->OnAttached(device);
    });
    m_detachSub = engine::Controllers::onDetached.Subscribe([self](const engine::ControllerDevice&) {
        if (ButtonsManagerPhone* pad = self.Get()) pad->OnDetached();
    });
}

ButtonsManagerPhone::~ButtonsManagerPhone() {
    engine::Controllers::onAttached.Unsubscribe(m_attachSub);
    engine::Controllers::onDetached.Unsubscribe(m_detachSub);
}

void ButtonsManagerPhone::OnAttached(const engine::ControllerDevice& device) {
    UIPhoneBG* frame = Frame();
    engine::CanvasGroup* hints = frame ? frame->teaching.Get() : nullptr;
    if (!hints) return;
    // A fade-out left running by OnDetached would work against this fade and switch the hints off
    // when it ends.
    engine::Tweens::Kill(*hints);
    hints->owner().SetActive(true);
    engine::Tweens::Fade(*hints, 1.0f, kHintFade);
    const bool ds4 = device.isPlayStationStyle();
    if (engine::SceneObject* root = frame->ds4teaching.Get()) root->SetActive(ds4);
    if (engine::SceneObject* root = frame->xboxteaching.Get()) root->SetActive(!ds4);
}

void ButtonsManagerPhone::OnDetached() {
    UIPhoneBG* frame = Frame();
    engine::CanvasGroup* hints = frame ? frame->teaching.Get() : nullptr;
    if (!hints) return;
    engine::Tweens::Kill(*hints);
    // The fade goes on after this call, so its end must look the group up again in case it was
    // destroyed meanwhile.
    engine::Ref<engine::CanvasGroup> ref(hints);
    engine::Tweens::Fade(*hints, 0.0f, kHintFade).OnComplete([ref] {
        if (engine::CanvasGroup* group = ref.Get()) group->owner().SetActive(false);
    });
}

// Puts the hints in the state that fits the controller right now, without a fade. The attach and
// detach events report only changes, so a pad connected from the start is dealt with here.
void ButtonsManagerPhone::SetUp() {
    // Created before the early returns, so Step has its direction filter even when there is no
    // frame or no pad.
    filteredDirection = std::make_unique<engine::DirectionFilter>(0.5f);
    UIPhoneBG* frame = Frame();
    engine::CanvasGroup* hints = frame ? frame->teaching.Get() : nullptr;
    if (!hints) return;
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    if (!device.attached()) {
        // Only made transparent, not switched off; OnAttached activates the group and fades it in
        // when a pad arrives.
        hints->alpha(0.0f);
        return;
    }
    hints->owner().SetActive(true);
    hints->alpha(1.0f);
    const bool ds4 = device.isPlayStationStyle();
    if (engine::SceneObject* root = frame->ds4teaching.Get()) root->SetActive(ds4);
    if (engine::SceneObject* root = frame->xboxteaching.Get()) root->SetActive(!ds4);
}

// Takes the rows in the order of the list's children, which is their order at this moment. Rows
// moved up by a later message keep their old place in the pad's ring until the list is loaded
// again.
void ButtonsManagerPhone::LoadList(engine::Transform* listRoot) {
    buttons.clear();
    if (!listRoot) return;
    for (size_t i = 0; i < listRoot->owner().childCount(); ++i)
        if (engine::SceneObject* child = listRoot->owner().GetChild(i))
            if (UIPhoneBookItem* row = child->GetComponent<UIPhoneBookItem>()) buttons.emplace_back(row);
    if (buttons.empty()) return;
    hasButton = true;
    canUseButons.clear();
    for (const engine::Ref<UIPhoneBookItem>& ref : buttons) {
        UIPhoneBookItem* row = ref.Get();
        if (!row) continue;
        ButtonItem* item = row->owner().GetComponent<ButtonItem>();
        // The component stays on the row after the first load, so it is added only where it is
        // still lacking.
        if (!item) item = &row->owner().AddComponent<ButtonItem>();
        item->button = engine::Ref<engine::Behaviour>(row);
        item->btnmgr = engine::Ref<ButtonsManager>(this);
        canUseButons.emplace_back(item);
    }
    LinkRing();
    // No row is chosen after a load, and a confirm clicks nothing until there is a current button.
    currentBtn.Reset();
}

void ButtonsManagerPhone::Step() {
    // If the manager on record is another one whose object is no longer active, this one takes its
    // place; a manager still active is left there.
    ButtonsManager* holder = lastButtonMgr.Get();
    if (holder && holder != this && !holder->owner().activeInHierarchy())
        lastButtonMgr = engine::Ref<ButtonsManager>(this);
    if (!HasFocus() || !owner().activeInHierarchy()) return;
    Navigate();
    UIPhoneBG* frame = Frame();
    engine::Transform* pointer = frame ? frame->virMouse.Get() : nullptr;
    ButtonItem* current = currentBtn.Get();
    // A held direction switches to pad mode: the real cursor goes and the virtual one stands
    // beside the current button. For a button at (10, 4) it is put at (7, 5).
    if (filteredDirection && filteredDirection->IsHeld() && current) {
        engine::Cursor::visible(false);
        if (pointer) {
            pointer->owner().SetActive(true);
            pointer->position(current->owner().transform().position() + engine::Vec3{-3.0f, 1.0f, 0.0f});
        }
    }
    const engine::Vec2 mouse = engine::Input::mousePosition();
    const engine::Vec3 now{mouse.x, mouse.y, 0.0f};
    // Any mouse movement since the last step ends pad mode. As this comes after the direction
    // check, the mouse wins when both happen in the same step.
    if (now != oriMousePos && !engine::Cursor::visible()) {
        engine::Cursor::visible(true);
        if (pointer) pointer->owner().SetActive(false);
    }
    oriMousePos = now;
    // Confirm and cancel count only in pad mode, while the real cursor is hidden.
    if (engine::Cursor::visible()) return;
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    if (ConfirmPressed(device)) {
        if ((current = currentBtn.Get()) != nullptr) {
            current->PointerClick();
            if (auto* row = dynamic_cast<UIPhoneBookItem*>(current->button.Get())) row->PointerClick();
        }
        // Fires on each confirm, also when there is no current button to click.
        confirmEvent.Invoke();
    } else if (CancelPressed(device) && !autoClose) {
        cancleEvent.Invoke();
    }
}

// The list.

void UIPhoneBook::Init() {
    UIBase::Init();
    phoneBookItems.clear();
}

// Null both for a contact that was never added and for one whose row object has been destroyed.
UIPhoneBookItem* UIPhoneBook::Row(int character) const {
    const auto it = phoneBookItems.find(character);
    return it == phoneBookItems.end() ? nullptr : it->second.Get();
}

UIPhoneBookItem* UIPhoneBook::AddPhoneBookItem(const std::shared_ptr<CharacterBase>& chara, const data::ChatBase& chat,
                                               bool isload) {
    if (!chara) return nullptr;
    // A contact who already has a row gets the message there, so there are no double rows. If the
    // old row was destroyed, a new one is built and takes over its entry in the map.
    if (UIPhoneBookItem* row = Row(chara->characterID)) {
        row->AddMessage(chara, chat, isload);
        return row;
    }
    engine::RectTransform* list = contentRect.Get();
    engine::SceneObject* object = AddItem("PhoneBookItem", list ? &list->owner().transform() : nullptr, 0);
    UIPhoneBookItem* row = object ? object->GetComponent<UIPhoneBookItem>() : nullptr;
    if (!row) return nullptr;
    ++count;
    object->name("PhoneBookItem" + std::to_string(chara->characterID)); // one path per contact
    // The content grows with the number of rows, so 3 contacts make it 3 * kRowHeight high.
    if (list) list->sizeDelta({0.0f, static_cast<float>(count) * kRowHeight});
    phoneBookItems[chara->characterID] = engine::Ref<UIPhoneBookItem>(row);
    row->AddMessage(chara, chat, isload);
    // Needed for loading, where AddMessage returns before it moves the row. Of several contacts
    // loaded in turn, the last one added ends up on top.
    object->SetSiblingIndex(0);
    object->transform().localRotation(engine::Quat::Identity());
    return row;
}

void UIPhoneBook::OpenUIBase() {
    if (UIPhoneBG* frame = Frame()) frame->ShowPageHints(true);
    if (InputCenter::HasInstance())
        InputCenter::Instance().RegisterEscEvent("Phone", [] { PhoneManager::Instance().CloseModule(); });
    UIBase::OpenUIBase();
    // The list and the message view take turns: opening the list closes a message view that is
    // still active.
    if (PhoneManager::HasInstance())
        if (UIPhoneMsg* view = PhoneManager::Instance().uiphonemsg.Get(); view && view->isactive) view->CloseUIBase();
    // Done last, and at every opening, so the pad's ring takes in rows added or moved since the
    // list was last shown.
    if (ButtonsManagerPhone* pad = btnsMgrPhoneBook.Get())
        pad->LoadList(contentRect.Get() ? &contentRect.Get()->owner().transform() : nullptr);
}

void UIPhoneBook::CloseUIBase() {
    if (UIViewer* viewer = uiViewer()) viewer->ResetLayerOrder();
    UIBase::CloseUIBase();
}

void UIPhoneBook::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("contentRect", contentRect);
    f.Bind("btnsMgrPhoneBook", btnsMgrPhoneBook);
}

} // namespace game
