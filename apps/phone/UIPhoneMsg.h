#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/data/ProtoManager.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIItem.h"
#include "framework/ui/UIViewer.h"
#include "proto/DataRecords.pb.h"

namespace engine {
class DirectionFilter;
class Image;
class RectTransform;
class Scrollbar;
class SceneObject;
class Text;
class Tween;
} // namespace engine

namespace game {

class CharacterBase;
class GifImage;
class UIButtonChoose;
class UIPhoneBookItem;

// One bubble of a conversation: a text, a picture ("Image_" + name) or a picture sequence ("GIF_" +
// name), on the left with the contact's face or on the right with the player's.
// - A text wraps at 34 width units (a character above U+00FE counts 2) and is spacing + lines × 50 + 40
//   high; a picture is its own height + 50.
class UIPhoneMsgItem : public UIItem {
public:
    static constexpr int kWrapWidth = 34;
    static constexpr float kLineHeight = 50.0f;
    static constexpr float kPictureMargin = 50.0f;
    static constexpr float kSplitHeight = 50.0f;

    engine::Ref<engine::Text> content;
    engine::Ref<engine::Image> image;
    engine::Ref<GifImage> gif;
    engine::Ref<engine::RectTransform> contentRoot;
    engine::Ref<engine::Image> contentbg;
    engine::Ref<engine::Image> conerimage;
    engine::Ref<engine::RectTransform> Face;
    engine::Ref<engine::Image> faceImage;
    float spacing = 30.0f;
    float height = 0.0f;
    engine::Ref<engine::SceneObject> split;
    bool own = false;
    bool picture = false;

    void InitItem(const CharacterBase* character, const std::string& str, bool own);
    // A click on a picture bubble enlarges it.
    void PointerClick() override;

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void InitMsgItem(const std::string& str);
};

// The conversation view: the contact's name, the bubbles (newest at the bottom), a button that loads
// older records 19 at a time, the typing note, the reply button and the send bar.
// - ShowMsg rebuilds the view from the newest 19 records; ShowOldMsg adds the 19 before them. Records
//   without text count towards a page and make no bubble. A bubble that ends a conversation carries a
//   divider, hidden under the newest bubble.
// - SetSendBar types the player's line into the send bar (lines × 0.5 s; a click finishes it) and sends
//   it by itself 0.5 s after the typing ends, while the view is open. Until the reply is gone the
//   bubbles stay scrolled to the bottom, above the send bar.
// - A picture bubble's click shows it enlarged to fit 490 × 800; a click on it, or Esc, hides it.
// - With a pad, up and down scroll (at the top, release and press up again for older records) and
//   confirm presses the reply button.
// - While the reply button shows, a quick tap on the reply area around it presses it too: a first touch
//   younger than 0.2 s and not moving. A mouse click there does nothing.
class UIPhoneMsg : public UIBase {
public:
    static constexpr int kPage = 19;
    static constexpr int kSendWrap = 36;
    static constexpr float kTypePerLine = 0.5f;
    static constexpr float kAutoSendDelay = 0.5f;
    static constexpr float kTopHeight = 120.0f;
    static constexpr float kScrollFull = 975.0f;
    static constexpr float kScrollBare = 715.0f;
    static constexpr const char* kMoreHistory = "查看更多历史记录";
    static constexpr const char* kNoHistory = "暂无更多历史记录";
    static constexpr const char* kKillTween = "KillPhoneTween";
    static constexpr float kTouchForwardAge = 0.2f;

    std::shared_ptr<CharacterBase> currentChara;
    std::shared_ptr<DataTable<data::ChatBase>> currentChats;
    std::vector<int> msgIDRecord;
    std::vector<engine::Ref<UIPhoneMsgItem>> msgItems; // newest first
    float height = 10.0f;
    engine::Ref<engine::SceneObject> goBTNViewOldMsgs;
    bool hasOldMsgs = false;
    int topMsgNum = 0;
    engine::Ref<engine::RectTransform> contentBoard;
    engine::Ref<engine::Scrollbar> scrollbarV;
    engine::Ref<engine::Text> inputView;
    engine::Ref<engine::Text> titleName;
    engine::Ref<UIButtonChoose> backButton;
    engine::Ref<engine::SceneObject> sendBar;
    engine::Ref<UIButtonChoose> sendbtn;
    engine::Ref<engine::Text> sendcontent;
    engine::Ref<engine::RectTransform> trans_sendbg;
    engine::Ref<engine::RectTransform> trans_scrollrect;
    engine::Ref<UIButtonChoose> replybtn;
    engine::Ref<UIButtonChoose> replybtnBG;
    engine::Ref<engine::SceneObject> topImage;
    engine::Ref<UIPhoneBookItem> currentBookitem;
    engine::Ref<engine::RectTransform> rect;
    bool btnUPState = false;

    void Init() override;
    void OpenUIBase() override;
    void CloseUIBase() override;
    void Update() override;

    void ShowMsg(const std::shared_ptr<CharacterBase>& chara, std::shared_ptr<DataTable<data::ChatBase>> currentdatas,
                 const std::vector<int>& chatsIDs);
    // A line that just arrived in the open conversation.
    void ADDMsg(int num, bool isLoad);
    UIPhoneMsgItem* ADDMsgItem(int num);
    void ShowOldMsg();
    void CheckOldMsg();
    void ResetAllMsgRect();
    void RemoveAllmsg();
    void SetInputView(const std::string& content);
    void SetSendBar(const std::string& content, bool state, UIPhoneBookItem* bookitem);
    void ShowReply(bool show);
    // The reply area's action: a quick tap runs the reply button's current action.
    void TouchForward();
    void SetScrollAreaHeight(float value);
    // Shows a bubble's picture enlarged, scaled to fit 490 × 800.
    void ShowPicture(const UIPhoneMsgItem& item);
    void HidePicture();
    bool PictureShown() const;
    // The uniform scale that fits a picture of `size` into 490 × 800.
    static float FitScale(engine::Vec2 size);

    // The send button's and the reply button's current actions.
    std::function<void()>& sendAction();
    std::function<void()>& replyAction();

    ~UIPhoneMsg() override;
    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void SetMsgItemRect(UIPhoneMsgItem& item);
    void StartChat(bool state);
    void ScrollToBottom();
    void PadScroll();
    void TypingEnded();
    engine::Routine IE_AutoSend();
    engine::Routine IE_SetScrollbarValue();
    engine::Routine IE_SetScrollViewHeight();

    engine::Ref<UIButtonChoose> m_viewOldButton;
    std::unique_ptr<engine::DirectionFilter> m_direction;
    engine::Ref<engine::Tween> m_typing;
    engine::RoutineHandle m_autoSend;
    engine::RoutineHandle m_scroll;
    engine::RoutineHandle m_heightFollow;
};

} // namespace game
