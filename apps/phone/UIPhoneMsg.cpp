/*
 * Shows one contact's phone conversation as a scrolling column of text and picture bubbles, with a
 * typed-out line to send, a reply button and an enlarged picture view. ShowMsg rebuilds the board
 * from a list of line ids, ADDMsg appends a new line at the bottom and ShowOldMsg brings in an
 * earlier page at the top. They share three pieces of state: msgIDRecord runs oldest to newest,
 * msgItems runs newest to oldest, and height is the running bottom edge of the column. A bubble
 * has to be filled before it is placed, because its own height is known only then.
 */
#include "apps/phone/UIPhoneMsg.h"

#include <algorithm>

#include "apps/phone/PhoneManager.h"
#include "apps/phone/UIPhoneBook.h"
#include "engine/app/Time.h"
#include "engine/assets/Paths.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/input/Controllers.h"
#include "engine/input/Cursor.h"
#include "engine/input/DirectionFilter.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/data/ResourceManager.h"
#include "framework/input/ControllerButtons.h"
#include "framework/input/InputCenter.h"
#include "framework/ui/GifImage.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/util/Extensions.h"
#include "stage/chat/ChatManager.h"
#include "story/characters/CharacterBase.h"
#include "story/script/TextInstruction.h"

namespace game {
namespace {

// A line whose text begins with one of these two prefixes becomes a picture bubble, and the rest
// of the text is the picture's name.
constexpr const char* kImagePrefix = "Image_";
constexpr const char* kGifPrefix = "GIF_";
constexpr const char* kOwnFace = "Phone/Face/1";
constexpr const char* kOtherFace = "Phone/Face/other";
constexpr engine::Color kOwnColor = {131 / 255.0f, 200 / 255.0f, 240 / 255.0f, 1.0f};
constexpr engine::Color kOtherColor = {1.0f, 1.0f, 1.0f, 1.0f};
// The box the enlarged picture is scaled to fit, see FitScale.
constexpr engine::Vec2 kFit = {490.0f, 800.0f};
constexpr float kBodyPadding = 70.0f; // both sides of a text bubble
constexpr float kUnitWidth = 16.0f;   // one width unit of the wrapped text at 32 px
constexpr float kSendLineHeight = 44.0f;
constexpr float kPadScrollSpeed = 1.8f;

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The picture name after a prefix, when it is a plain file name.
std::string SafeName(const std::string& str, const char* prefix) {
    // The string must start with the prefix, which InitMsgItem checks first; substr throws when
    // the string is shorter than the prefix. The name comes from line text and ends up in a
    // resource path, so a refused one turns into "" and the caller then skips loading.
    const std::string name = str.substr(std::string(prefix).size());
    if (name.empty() || !engine::Paths::SafeName(name)) {
        engine::Log::Warning("UIPhoneMsg: picture name '" + name + "' is not a plain name; shown empty");
        return "";
    }
    return name;
}

// A contact without a face picture of its own gets the general one. The result can still be null,
// when there is no resource manager or the general picture fails to load too.
std::shared_ptr<engine::Sprite> LoadFace(const std::string& path) {
    if (!ResourceManager::HasInstance()) return nullptr;
    ResourceManager& resources = ResourceManager::Instance();
    std::shared_ptr<engine::Sprite> face = resources.LoadUITexture(path);
    return face ? face : resources.LoadUITexture(kOtherFace);
}

// The widest line of a wrapped text, in width units.
int WidestLine(const std::string& wrapped) {
    // ASCII counts as 1 unit and a longer UTF-8 character as 2, while everything from '<' to '>'
    // counts nothing because it is markup. For "ab中\nc" the first line is 1 + 1 + 2 = 4 and the
    // second 1, so the result is 4, and InitMsgItem makes the bubble 4 * 16 + 70 = 134 wide.
    int widest = 0, units = 0;
    bool tag = false;
    for (size_t i = 0; i < wrapped.size();) {
        const unsigned char c = static_cast<unsigned char>(wrapped[i]);
        // The lead byte gives the character's length, so the index steps over whole characters and
        // continuation bytes are not counted.
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (c == '\n') {
            widest = std::max(widest, units);
            units = 0;
        } else if (c == '<') {
            tag = true;
        } else if (c == '>') {
            tag = false;
        } else if (!tag) {
            units += len > 1 ? 2 : 1;
        }
        i += len;
    }
    // The last line has no newline after it, so it is compared here.
    return std::max(widest, units);
}

} // namespace

// Bubbles.

void UIPhoneMsgItem::InitItem(const CharacterBase* character, const std::string& str, bool isOwn) {
    // Only the player's own bubble is moved, to hang from its top right corner on the right side;
    // the other side keeps the template's layout. The shared content step comes last and sets
    // height, which the caller reads straight afterwards.
    own = isOwn;
    engine::RectTransform* body = contentRoot.Get();
    if (own) {
        if (body) {
            body->pivot({1.0f, 1.0f});
            body->anchoredPosition({920.0f, -30.0f});
        }
        if (engine::RectTransform* face = Face.Get()) face->anchoredPosition({985.0f, 4.0f});
        if (engine::Image* faceImg = faceImage.Get()) faceImg->sprite(LoadFace(kOwnFace));
        if (engine::Image* bg = contentbg.Get()) bg->color(kOwnColor);
        if (engine::Image* corner = conerimage.Get()) {
            corner->color(kOwnColor);
            if (engine::RectTransform* cr = corner->owner().rectTransform()) {
                cr->anchorMin({1.0f, 1.0f});
                cr->anchorMax({1.0f, 1.0f});
                cr->anchoredPosition({12.0f, -30.0f});
                // The negative x scale mirrors the corner picture, so it points to the face on the
                // right.
                cr->localScale({-1.0f, 1.0f, 1.0f});
            }
        }
    } else {
        // Without a character the path ends in -1, and LoadFace falls back to the general face if
        // there is no such picture.
        const std::string path = "Phone/Face/" + std::to_string(character ? character->characterID : -1);
        if (engine::Image* faceImg = faceImage.Get()) faceImg->sprite(LoadFace(path));
        if (engine::Image* bg = contentbg.Get()) bg->color(kOtherColor);
        if (engine::Image* corner = conerimage.Get()) corner->color(kOtherColor);
    }
    owner().transform().localRotation(engine::Quat::Identity());
    InitMsgItem(str);
}

// Picks picture or text by prefix, sizes the body and sets height, the vertical room the row takes
// in the column. The picture branch returns early, so the two ways of computing height never mix.
void UIPhoneMsgItem::InitMsgItem(const std::string& str) {
    engine::RectTransform* body = contentRoot.Get();
    engine::Text* text = content.Get();
    engine::Image* picture = image.Get();
    const bool isImage = StartsWith(str, kImagePrefix);
    const bool isGif = StartsWith(str, kGifPrefix);
    if (isImage || isGif) {
        this->picture = true;
        if (text) text->owner().SetActive(false);
        if (engine::Image* bg = contentbg.Get()) bg->enabled(false);
        if (engine::Image* corner = conerimage.Get()) corner->owner().SetActive(false);
        engine::Vec2 size = {0.0f, 0.0f};
        if (picture) {
            picture->owner().SetActive(true);
            const std::string name = SafeName(str, isImage ? kImagePrefix : kGifPrefix);
            std::shared_ptr<engine::Sprite> sprite;
            if (isImage) {
                if (!name.empty() && ResourceManager::HasInstance())
                    sprite = ResourceManager::Instance().LoadUITexture("Phone/" + name);
            } else if (GifImage* anim = gif.Get()) {
                anim->dataobj = name.empty() ? nullptr : GifDataObject::Load("UITexture/Phone/" + name);
                anim->gifNum = 0;
                anim->playTime = 0;
                // The first frame serves as the still sprite, which also gives the bubble its
                // size. An empty name was already logged by SafeName, so only a sequence that
                // failed to load is warned about here.
                if (anim->dataobj && !anim->dataobj->sprites.empty()) {
                    sprite = anim->dataobj->sprites.front();
                } else if (!name.empty()) {
                    engine::Log::Warning("UIPhoneMsg: no picture sequence 'UITexture/Phone/" + name +
                                         "'; the bubble shows an empty picture");
                    anim->dataobj = nullptr;
                }
            }
            picture->sprite(sprite);
            if (sprite) {
                picture->SetNativeSize();
                if (engine::RectTransform* pr = picture->owner().rectTransform()) size = pr->sizeDelta();
            } else if (engine::RectTransform* pr = picture->owner().rectTransform()) {
                // With no sprite there is no native size, so a fixed 200 x 150 keeps an empty
                // picture from collapsing the row.
                pr->sizeDelta({200.0f, 150.0f});
                size = pr->sizeDelta();
            }
        }
        if (body) body->sizeDelta(size);
        height = size.y + kPictureMargin;
        return;
    }
    if (picture) picture->owner().SetActive(false);
    if (GifImage* anim = gif.Get()) anim->dataobj = nullptr;
    int lines = 1;
    const std::string wrapped = StringExtension::SplitByLength(str, kWrapWidth, lines);
    if (text) {
        text->owner().SetActive(true);
        text->text(wrapped);
    }
    // The body follows the wrapped text, while the row is taller than the body by spacing + 20.
    // With spacing at 30 that leaves 50 between one text bubble and the next.
    if (body)
        body->sizeDelta({static_cast<float>(WidestLine(wrapped)) * kUnitWidth + kBodyPadding,
                         static_cast<float>(lines) * kLineHeight + 20.0f});
    height = spacing + static_cast<float>(lines) * kLineHeight + 40.0f;
}

void UIPhoneMsgItem::PointerClick() {
    UIItem::PointerClick();
    // Text bubbles ignore the click; only InitMsgItem's picture branch sets this flag.
    if (!picture) return;
    if (UIPhoneMsg* view = PhoneManager::HasInstance() ? PhoneManager::Instance().uiphonemsg.Get() : nullptr)
        view->ShowPicture(*this);
}

void UIPhoneMsgItem::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.Bind("content", content);
    f.Bind("image", image);
    f.Bind("gif", gif);
    f.Bind("contentRoot", contentRoot);
    f.Bind("contentbg", contentbg);
    f.Bind("conerimage", conerimage);
    f.Bind("Face", Face);
    f.Bind("faceImage", faceImage);
    // InitMsgItem adds spacing to the height of a text row, so the fields have to be read before a
    // bubble is filled.
    spacing = f.Float("spacing", 30.0f);
}

// The view.

UIPhoneMsg::~UIPhoneMsg() = default;

void UIPhoneMsg::Init() {
    UIBase::Init();
    // Both buttons start without an action; other code assigns them through sendAction and
    // replyAction.
    if (UIButtonChoose* send = sendbtn.Get()) send->action = nullptr;
    if (UIButtonChoose* reply = replybtn.Get()) reply->action = nullptr;
    // The area takes clicks only while the reply button shows (ShowReply); its action stays the same.
    if (UIButtonChoose* area = replybtnBG.Get())
        area->action = [] {
            if (UIPhoneMsg* view = PhoneManager::Instance().uiphonemsg.Get()) view->TouchForward();
        };
    if (engine::SceneObject* top = topImage.Get()) top->SetActive(false);
}

std::function<void()>& UIPhoneMsg::sendAction() {
    static std::function<void()> none;
    UIButtonChoose* send = sendbtn.Get();
    // The result is a reference that callers may assign to. Without a button they get a shared
    // dummy, emptied on every call so that an action stored there earlier is never read back.
    // replyAction works the same way.
    return send ? send->action : (none = nullptr);
}

std::function<void()>& UIPhoneMsg::replyAction() {
    static std::function<void()> none;
    UIButtonChoose* reply = replybtn.Get();
    return reply ? reply->action : (none = nullptr);
}

void UIPhoneMsg::OpenUIBase() {
    if (PhoneManager::HasInstance())
        if (UIPhoneBG* frame = PhoneManager::Instance().uiphoneBG.Get()) frame->ShowPageHints(false);
    UIBase::OpenUIBase();
    if (InputCenter::HasInstance()) {
        InputCenter& input = InputCenter::Instance();
        // Esc undoes one layer at a time: an enlarged picture closes first and nothing else
        // happens. After that, with no chat running, the key goes to the phone module. While a
        // chat runs it only does what the frame's close button would do, and nothing when that
        // button is hidden or has no action.
        input.RegisterEscEvent("Phone", [] {
            PhoneManager& phone = PhoneManager::Instance();
            if (UIPhoneMsg* view = phone.uiphonemsg.Get(); view && view->PictureShown()) {
                view->HidePicture();
                return;
            }
            const bool chatRuns =
                ChatManager::HasInstance() && ChatManager::Instance().moduleState() != ModuleState::Shutdown;
            if (!chatRuns) {
                phone.OpenModule();
                return;
            }
            UIPhoneBG* frame = phone.uiphoneBG.Get();
            if (frame && frame->CloseShown() && frame->closeAction()) {
                // Called through a copy, because the action may replace or clear the stored
                // function while it is still running.
                std::function<void()> close = frame->closeAction();
                close();
            }
        });
    }
    if (PhoneManager::HasInstance())
        if (UIPhoneBook* book = PhoneManager::Instance().uiphonebook.Get(); book && book->isactive) book->CloseUIBase();
    // The back button is brought back if it was hidden, except while the phone is shown as a
    // popup.
    if (UIButtonChoose* back = backButton.Get();
        back && !back->owner().activeSelf() && !(PhoneManager::HasInstance() && PhoneManager::Instance().isPhonePopup))
        back->owner().SetActive(true);
}

void UIPhoneMsg::CloseUIBase() {
    UIPhoneBG* frame = PhoneManager::HasInstance() ? PhoneManager::Instance().uiphoneBG.Get() : nullptr;
    engine::Transform* virtualCursor = frame ? frame->virMouse.Get() : nullptr;
    // A row opened by pad left the virtual cursor with its picture off: the list comes back by pad.
    if (engine::Image* pointer = virtualCursor ? virtualCursor->owner().GetComponent<engine::Image>() : nullptr;
        pointer && !pointer->enabled()) {
        engine::Cursor::visible(false);
        pointer->enabled(true);
    }
    UIBase::CloseUIBase();
    HidePicture();
    // The contact list returns only while the phone module is still started; when the module
    // itself is going down, the list must not reopen.
    if (PhoneManager::HasInstance() && PhoneManager::Instance().moduleState() == ModuleState::Start)
        if (UIPhoneBook* book = PhoneManager::Instance().uiphonebook.Get()) book->OpenUIBase();
    ShowReply(false);
    if (engine::SceneObject* bar = sendBar.Get()) bar->SetActive(false);
    if (engine::Tween* typing = m_typing.Get()) typing->Kill();
    if (engine::Text* text = sendcontent.Get()) text->text("");
    if (InputCenter::HasInstance()) InputCenter::Instance().DeleteClickEvent(kKillTween);
    // IE_SetScrollViewHeight checks this row on every pass and returns once it is gone, so it
    // stops overriding the height set on the next line.
    currentBookitem.Reset();
    SetScrollAreaHeight(kScrollFull);
    if (PhoneManager::HasInstance())
        if (UIPhoneBook* book = PhoneManager::Instance().uiphonebook.Get()) book->currentPhoneBookMsg(nullptr);
    if (currentChara) {
        // The id is copied out first, because the reset drops this view's hold on the character.
        // By the time the manager is called, the view no longer has a current contact.
        const int character = currentChara->characterID;
        currentChara.reset();
        if (PhoneManager::HasInstance()) PhoneManager::Instance().SetPhonePopupValue(character, -1);
    }
}

void UIPhoneMsg::RemoveAllmsg() {
    // Goes backward because detaching a child shifts the ones after it. Detaching before Destroy
    // empties the board at once, so rows added right afterwards by ShowMsg do not share it with
    // old ones.
    if (engine::RectTransform* board = contentBoard.Get())
        for (size_t i = board->owner().childCount(); i-- > 0;)
            if (engine::SceneObject* child = board->owner().GetChild(i)) {
                child->SetParent(nullptr, false);
                child->Destroy();
            }
    msgItems.clear();
    // The older-history button was a child of the board and went with the rows; StartChat makes a
    // new one.
    m_viewOldButton.Reset();
    goBTNViewOldMsgs.Reset();
}

void UIPhoneMsg::ShowMsg(const std::shared_ptr<CharacterBase>& chara,
                         std::shared_ptr<DataTable<data::ChatBase>> currentdatas, const std::vector<int>& chatsIDs) {
    OpenUIBase();
    RemoveAllmsg();
    if (engine::Text* title = titleName.Get()) title->text(chara ? chara->name : "");
    // The contact and the line table must be set before the loop, since ADDMsgItem reads both.
    currentChara = chara;
    currentChats = std::move(currentdatas);
    msgIDRecord = chatsIDs;
    const int records = static_cast<int>(msgIDRecord.size());
    // Only the newest page is built. With 50 records and a page of 20, for example, indexes 49
    // down to 30 are made, topMsgNum ends at 30 and hasOldMsgs is true. topMsgNum moves on even
    // for a line that gives no bubble, so a skipped line is not tried again by CheckOldMsg.
    const int oldest = std::max(0, records - kPage);
    topMsgNum = records;
    for (int i = records - 1; i >= oldest; --i) {
        if (UIPhoneMsgItem* item = ADDMsgItem(msgIDRecord[static_cast<size_t>(i)])) msgItems.emplace_back(item);
        topMsgNum = i;
    }
    hasOldMsgs = oldest > 0;
    StartChat(hasOldMsgs);
    ResetAllMsgRect();
    ScrollToBottom();
}

// Makes and fills one bubble but neither places it nor stores it; the callers do that in their own
// order. Returns null for an unknown id, for a line with no text to show and when the template
// gives no item, and callers then leave the line out.
UIPhoneMsgItem* UIPhoneMsg::ADDMsgItem(int num) {
    const std::shared_ptr<data::ChatBase> chat = currentChats ? currentChats->GetValue(num) : nullptr;
    if (!chat) {
        engine::Log::Warning("UIPhoneMsg: no line " + std::to_string(num) + " to show");
        return nullptr;
    }
    const std::string str = TextInstruction::ContentAnalysis(*chat, false, ModuleType::Phone);
    if (str.empty()) return nullptr;
    engine::RectTransform* board = contentBoard.Get();
    engine::SceneObject* object = AddItem("PhoneMsgItem", board ? &board->owner().transform() : nullptr, 0);
    UIPhoneMsgItem* item = object ? object->GetComponent<UIPhoneMsgItem>() : nullptr;
    if (!item) return nullptr;
    item->InitItem(currentChara.get(), str, chat->talker() == 0);
    SetInputView("");
    if (PhoneManager::IsLastLine(*chat)) {
        engine::SceneObject* split = AddItem("PhoneMsgSplit", &object->transform(), -1);
        if (split) {
            // The split sits relative to the bubble's height before the split is added, so the
            // position has to be set before the height grows. The larger height then pushes the
            // next row below the split.
            if (engine::RectTransform* r = split->rectTransform()) r->anchoredPosition({532.0f, -item->height + 20.0f});
            split->transform().localRotation(engine::Quat::Identity());
            item->height += UIPhoneMsgItem::kSplitHeight;
            item->split = engine::Ref<engine::SceneObject>(split);
        }
    }
    return item;
}

// Puts the row at the current bottom edge and moves that edge down. With height at 60 and a row
// 140 high, the row goes to y = -60 and height becomes 200, so the order of calls is the order on
// screen.
void UIPhoneMsg::SetMsgItemRect(UIPhoneMsgItem& item) {
    if (engine::RectTransform* r = item.rect()) {
        r->anchorMin({0.0f, 1.0f});
        r->anchorMax({0.0f, 1.0f});
        r->pivot({0.0f, 1.0f});
        r->anchoredPosition({0.0f, -height});
    }
    height += item.height;
}

void UIPhoneMsg::ResetAllMsgRect() {
    height = kTopHeight;
    // msgItems holds the newest first, so walking it in reverse lays the oldest line at the top.
    for (auto it = msgItems.rbegin(); it != msgItems.rend(); ++it)
        if (UIPhoneMsgItem* item = it->Get()) SetMsgItemRect(*item);
    if (engine::RectTransform* board = contentBoard.Get()) board->sizeDelta({board->sizeDelta().x, height});
}

void UIPhoneMsg::StartChat(bool state) {
    engine::RectTransform* board = contentBoard.Get();
    engine::SceneObject* object = AddItem("PhoneMsgViewOld", board ? &board->owner().transform() : nullptr, -1);
    goBTNViewOldMsgs = engine::Ref<engine::SceneObject>(object);
    if (object) {
        if (engine::RectTransform* r = object->rectTransform()) r->anchoredPosition({0.0f, -25.0f});
        object->transform().localRotation(engine::Quat::Identity());
        UIButtonChoose* button = object->GetComponent<UIButtonChoose>();
        m_viewOldButton = engine::Ref<UIButtonChoose>(button);
        if (button) {
            button->action = [] {
                if (UIPhoneMsg* v = PhoneManager::Instance().uiphonemsg.Get()) v->ShowOldMsg();
            };
            if (engine::Text* label = button->buttonContent.Get()) label->text(state ? kMoreHistory : kNoHistory);
        }
    }
    // A fresh thread must not load history on the first push up; Update arms this flag again.
    btnUPState = false;
}

void UIPhoneMsg::ADDMsg(int num, bool isLoad) {
    UIPhoneMsgItem* item = ADDMsgItem(num);
    if (!item) return;
    // The id goes to the end of the record and the bubble to the front of msgItems, keeping their
    // opposite orders. Appending leaves topMsgNum valid, since earlier indexes do not shift. Only
    // the new row is placed, which relies on height still being the bottom edge from the last
    // layout.
    msgIDRecord.push_back(num);
    msgItems.insert(msgItems.begin(), engine::Ref<UIPhoneMsgItem>(item));
    SetMsgItemRect(*item);
    if (engine::RectTransform* board = contentBoard.Get()) board->sizeDelta({board->sizeDelta().x, height});
    if (isactive && !isLoad) ScrollToBottom();
}

void UIPhoneMsg::ShowOldMsg() {
    if (hasOldMsgs) {
        // The oldest visible bubble is remembered before CheckOldMsg adds earlier ones behind it
        // in msgItems.
        UIPhoneMsgItem* old = msgItems.empty() ? nullptr : msgItems.back().Get();
        CheckOldMsg();
        ResetAllMsgRect();
        if (engine::Scrollbar* bar = scrollbarV.Get()) {
            const float span = height - 386.0f;
            float value = 1.0f;
            // Keeps the reader's place by scrolling to where that bubble has moved. The bar is 1
            // at the top and 0 at the bottom, and y is negative: with height 1386 the span is
            // 1000, and a bubble now at y = -400 gives -0.4 + 1 = 0.6. It must run after
            // ResetAllMsgRect, which sets the new y.
            if (old && old->rect() && span > 0.0f) value = old->rect()->anchoredPosition().y / span + 1.0f;
            bar->value(std::clamp(value, 0.0f, 1.0f));
        }
    }
    if (UIButtonChoose* button = m_viewOldButton.Get())
        if (engine::Text* label = button->buttonContent.Get()) label->text(hasOldMsgs ? kMoreHistory : kNoHistory);
}

void UIPhoneMsg::CheckOldMsg() {
    const int oldest = std::max(0, topMsgNum - kPage);
    // Continues downward from the oldest index already handled. With topMsgNum at 30 and a page of
    // 20, it makes 29 to 10 and leaves topMsgNum at 10. Each older bubble goes to the front of the
    // board and the back of msgItems.
    for (int i = topMsgNum - 1; i >= oldest && i < static_cast<int>(msgIDRecord.size()); --i)
        if (UIPhoneMsgItem* item = ADDMsgItem(msgIDRecord[static_cast<size_t>(i)])) {
            item->owner().SetSiblingIndex(0);
            msgItems.emplace_back(item);
        }
    hasOldMsgs = oldest > 0;
    topMsgNum = oldest;
    // The older-history button stays the first child of the board.
    if (engine::SceneObject* button = goBTNViewOldMsgs.Get()) button->SetSiblingIndex(0);
}

void UIPhoneMsg::ScrollToBottom() {
    // A glide still running is stopped first, otherwise two routines would both lower the bar.
    engine::Routines::Stop(m_scroll);
    if (owner().activeInHierarchy()) m_scroll = engine::Routines::Start(owner(), IE_SetScrollbarValue(), true);
}

engine::Routine UIPhoneMsg::IE_SetScrollbarValue() {
    if (!msgItems.empty())
        if (UIPhoneMsgItem* newest = msgItems.front().Get())
            if (engine::SceneObject* split = newest->split.Get()) split->SetActive(false);
    co_await engine::WaitFrames(1);
    engine::Scrollbar* bar = scrollbarV.Get();
    if (!bar) co_return;
    // The step is an eighth of the starting value, so the glide takes about 8 frames from any
    // position: from 0.8 it drops 0.1 a frame. The lower limit keeps a tiny value from producing
    // an endless run of tiny steps.
    const float step = std::max(bar->value() * 0.125f, 0.0001f);
    // The bar is looked up again on each pass, because it may have gone while the routine was
    // suspended.
    while ((bar = scrollbarV.Get()) != nullptr && bar->value() > 0.0f) {
        bar->value(std::max(0.0f, bar->value() - step));
        co_await engine::WaitFrames(1);
    }
}

void UIPhoneMsg::SetInputView(const std::string& text) {
    if (engine::Text* note = inputView.Get()) note->text(text);
}

void UIPhoneMsg::ShowReply(bool show) {
    if (UIButtonChoose* reply = replybtn.Get()) reply->owner().SetActive(show);
    if (UIButtonChoose* bg = replybtnBG.Get()) bg->enabled(show);
}

void UIPhoneMsg::TouchForward() {
    const engine::Input::Touch* touch = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0) : nullptr;
    // Only a short touch that is not moving counts as a reply, so dragging the thread to scroll it
    // does not answer. Without a touch, as with a mouse click, nothing happens.
    if (!touch || touch->age >= kTouchForwardAge || touch->phase == engine::Input::TouchPhase::Moved) return;
    if (std::function<void()> reply = replyAction()) reply();
}

void UIPhoneMsg::SetScrollAreaHeight(float value) {
    if (engine::RectTransform* area = trans_scrollrect.Get()) area->sizeDelta({area->sizeDelta().x, value});
}

void UIPhoneMsg::SetSendBar(const std::string& text, bool state, UIPhoneBookItem* bookitem) {
    engine::Text* label = sendcontent.Get();
    if (!state) {
        if (engine::SceneObject* bar = sendBar.Get()) bar->SetActive(false);
        if (engine::Tween* typing = m_typing.Get()) typing->Kill();
        if (label) label->text("");
        if (InputCenter::HasInstance()) InputCenter::Instance().DeleteClickEvent(kKillTween);
        // With a row, the area slides back to full height, and clearing hasSendContent ends the
        // height-follow routine and lets the next line type out again. Without a row, the area
        // jumps to its bare height.
        if (bookitem) {
            if (engine::RectTransform* area = trans_scrollrect.Get())
                engine::Tweens::SizeDelta(*area, {area->sizeDelta().x, kScrollFull}, 0.1f)
                    .SetEase(engine::Ease::Linear);
            bookitem->hasSendContent = false;
        } else {
            SetScrollAreaHeight(kScrollBare);
        }
        return;
    }
    if (engine::SceneObject* bar = sendBar.Get()) bar->SetActive(true);
    currentBookitem = engine::Ref<UIPhoneBookItem>(bookitem);
    int lines = 1;
    const std::string wrapped = StringExtension::SplitByLength(text, kSendWrap, lines);
    // Two wrapped lines give 60 + 2 * 44 = 148, the height later taken off the scroll area.
    if (engine::RectTransform* bg = trans_sendbg.Get())
        bg->sizeDelta({bg->sizeDelta().x, 60.0f + static_cast<float>(lines) * kSendLineHeight});
    const float bgHeight = 60.0f + static_cast<float>(lines) * kSendLineHeight;
    if (!label) return;
    label->text(wrapped);
    // This row's line was already typed out once, so it appears whole and neither the typing nor
    // the automatic send starts again.
    if (bookitem && bookitem->hasSendContent) {
        label->visibleCharacters(-1);
        SetScrollAreaHeight(kScrollBare - static_cast<float>(lines) * 25.0f);
        return;
    }
    if (bookitem) bookitem->hasSendContent = true;
    SetScrollAreaHeight(kScrollFull - bgHeight);
    if (engine::Scrollbar* scroll = scrollbarV.Get()) scroll->value(0.0f);
    engine::Routines::Stop(m_heightFollow);
    // The routine returns at once when no row was passed, and the area then keeps the height set
    // above.
    if (owner().activeInHierarchy()) m_heightFollow = engine::Routines::Start(owner(), IE_SetScrollViewHeight(), true);
    label->visibleCharacters(0);
    engine::Tween& typing =
        engine::Tweens::VisibleCharacters(*label, label->characterCount(), static_cast<float>(lines) * kTypePerLine);
    typing.SetEase(engine::Ease::Linear);
    // Both callbacks below can be called after the view is gone, so they hold a Ref and look the
    // view up when they run.
    engine::Ref<UIPhoneMsg> self(this);
    typing.OnComplete([self] {
        if (UIPhoneMsg* view = self.Get()) view->TypingEnded();
    });
    m_typing = engine::Ref<engine::Tween>(&typing);
    if (InputCenter::HasInstance())
        InputCenter::Instance().RegisterClickEvent(kKillTween, [self] {
            UIPhoneMsg* view = self.Get();
            // A click completes the typing instead of killing it, so the line is shown whole.
            if (engine::Tween* running = view ? view->m_typing.Get() : nullptr) running->Complete();
        });
}

// Keeps the scroll area above the send bar and the thread at its newest line, frame by frame. It
// ends when the view drops the row on closing or when SetSendBar clears the row's flag.
engine::Routine UIPhoneMsg::IE_SetScrollViewHeight() {
    for (;;) {
        const UIPhoneBookItem* row = currentBookitem.Get();
        if (!row || !row->hasSendContent) co_return;
        if (const engine::RectTransform* bg = trans_sendbg.Get()) SetScrollAreaHeight(kScrollFull - bg->sizeDelta().y);
        if (engine::Scrollbar* bar = scrollbarV.Get()) bar->value(0.0f);
        co_await engine::WaitFrames(1);
    }
}

void UIPhoneMsg::TypingEnded() {
    if (InputCenter::HasInstance()) InputCenter::Instance().DeleteClickEvent(kKillTween);
    // Replaces any earlier countdown, so one typed line leads to one automatic send.
    engine::Routines::Stop(m_autoSend);
    if (owner().activeInHierarchy()) m_autoSend = engine::Routines::Start(owner(), IE_AutoSend(), true);
}

engine::Routine UIPhoneMsg::IE_AutoSend() {
    // The action is copied before the wait, so assigning sendAction during the delay does not
    // change what this run calls.
    std::function<void()> send = sendAction();
    co_await engine::WaitSeconds(kAutoSendDelay);
    if (send) send();
}

// The enlarged picture.

float UIPhoneMsg::FitScale(engine::Vec2 size) {
    if (size.x <= 0.0f || size.y <= 0.0f) return 1.0f;
    // The smaller ratio keeps the whole picture inside the box. A 980 x 800 picture gives min(0.5,
    // 1) = 0.5, and a 245 x 200 one gives min(2, 4) = 2, so small pictures are enlarged. An empty
    // size returns 1 above and avoids a division by zero.
    return std::min(kFit.x / size.x, kFit.y / size.y);
}

void UIPhoneMsg::ShowPicture(const UIPhoneMsgItem& item) {
    engine::SceneObject* top = topImage.Get();
    engine::SceneObject* holder = top ? top->GetChild(0) : nullptr;
    engine::Image* shown = holder ? holder->GetComponent<engine::Image>() : nullptr;
    const engine::Image* source = item.image.Get();
    if (!shown || !source) return;
    top->SetActive(true);
    shown->sprite(source->sprite());
    if (GifImage* anim = holder->GetComponent<GifImage>()) {
        const GifImage* from = item.gif.Get();
        // Frame and time are copied too, so the enlarged sequence goes on from where the bubble
        // is. For a still picture the sequence is null, which also clears one left from an earlier
        // view.
        anim->dataobj = from ? from->dataobj : nullptr;
        anim->gifNum = from ? from->gifNum : 0;
        anim->playTime = from ? from->playTime : 0.0f;
    }
    // The native size has to be set before the scale is computed, because the holder still has the
    // size of the picture shown before.
    shown->SetNativeSize();
    engine::RectTransform* r = holder->rectTransform();
    const float scale = r ? FitScale(r->sizeDelta()) : 1.0f;
    holder->transform().localScale({scale, scale, 1.0f});
}

void UIPhoneMsg::HidePicture() {
    if (engine::SceneObject* top = topImage.Get()) top->SetActive(false);
}

bool UIPhoneMsg::PictureShown() const {
    const engine::SceneObject* top = topImage.Get();
    return top && top->activeSelf();
}

// Pad scrolling.

void UIPhoneMsg::Update() {
    if (!isactive || !PhoneManager::HasInstance() || PhoneManager::Instance().moduleState() != ModuleState::Start)
        return;
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    if (!device.attached()) return;
    // Kept between frames, since telling held from released needs the earlier input.
    if (!m_direction) m_direction = std::make_unique<engine::DirectionFilter>(0.5f);
    m_direction->Update(device.direction(), engine::Time::deltaTime());
    engine::Scrollbar* bar = scrollbarV.Get();
    if (bar) {
        // Scaled by the handle size, so a long thread with a small handle moves by a smaller share
        // of its range: size 0.2 at 0.016 s gives 0.2 * 0.016 * 1.8 = 0.00576.
        const float amount = bar->size() * engine::Time::deltaTime() * kPadScrollSpeed;
        // Loading history takes a second push. Holding Up scrolls to 1, releasing there sets
        // btnUPState, and the next hold calls ShowOldMsg. If that moves the bar below 1, the flag
        // stays set and blocks further scrolling until Up is released, so one push loads one page.
        if (m_direction->IsHeld(engine::Direction::Up)) {
            if (bar->value() < 1.0f && !btnUPState)
                bar->value(std::clamp(bar->value() + amount, 0.0f, 1.0f));
            else if (bar->value() >= 1.0f && btnUPState)
                ShowOldMsg();
        } else if (m_direction->WasReleased(engine::Direction::Up)) {
            if (bar->value() >= 1.0f && !btnUPState)
                btnUPState = true;
            else if (btnUPState && bar->value() < 1.0f)
                btnUPState = false;
        }
        if (m_direction->IsHeld(engine::Direction::Down)) {
            // Moving down cancels a pending history load, so returning to the top needs a release
            // there again.
            btnUPState = false;
            bar->value(std::clamp(bar->value() - amount, 0.0f, 1.0f));
        }
    }
    UIButtonChoose* reply = replybtn.Get();
    if (reply && reply->owner().activeSelf() && ConfirmPressed(device) && reply->action) {
        // Run from a copy, since the action may replace itself on the button while it runs.
        std::function<void()> act = reply->action;
        act();
    }
}

// The strings are the keys looked up in the template, so renaming one here means renaming it there
// as well.
void UIPhoneMsg::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("contentBoard", contentBoard);
    f.Bind("scrollbarV", scrollbarV);
    f.Bind("inputView", inputView);
    f.Bind("titleName", titleName);
    f.Bind("backButton", backButton);
    f.Bind("sendBar", sendBar);
    f.Bind("sendbtn", sendbtn);
    f.Bind("sendcontent", sendcontent);
    f.Bind("trans_sendbg", trans_sendbg);
    f.Bind("trans_scrollrect", trans_scrollrect);
    f.Bind("replybtn", replybtn);
    f.Bind("replybtnBG", replybtnBG);
    f.Bind("topImage", topImage);
    f.Bind("rect", rect);
}

} // namespace game
