#pragma once
#include <array>
#include <memory>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIItem.h"
#include "framework/ui/UIViewer.h"
#include "proto/DataRecords.pb.h"
#include "stage/chat/ChatBtnHoverShow.h"
#include "stage/chat/ChatSmokeExpresion.h"

namespace engine {
class Image;
class Sprite;
class Text;
class TemplateFields;
} // namespace engine

namespace game {

// UIChat: the chat box with its name plate and typed text, the mode icon, the function row (Skip,
// Auto, Log, Hide), the notebook and observation badges and the back button of relationship chats.
// - ShowChat parses the line (the script engine starts its instructions) and types its text: the
//   typing tween moves visibleCharacters over the typing time at the text-speed setting as its own time
//   scale, so the real duration is typing time ÷ text speed ÷ the global tween time scale. The whole
//   text is laid out at once, so typing never reflows a line.
// - A finished line advances by itself only in auto mode (after max(1.2, length ÷ 20) s), in skip mode
//   (after 0.05 s) and for lines without text (see ShowChat); otherwise it waits for the player.
// - Auto and skip timers are routines on this screen's object: they stop when it is deactivated and
//   every mode change stops them all.
class UIChat : public UIBase {
public:
    engine::Ref<engine::SceneObject> otherInterface; // buttons and badges around the chat box
    engine::Ref<engine::SceneObject> back;           // back button of relationship chats
    engine::Ref<engine::Canvas> chatRoot;            // the chat box; disabled for lines without text
    engine::Ref<ChatBtnHoverShow> btnhover;
    engine::Ref<UIItem> uichatObservePopup;          // the observation badge
    engine::Ref<UIItem> uinotebookPopup;             // the notebook badge
    engine::Ref<engine::Image> overMask;             // darkens the scene behind a notebook post's result
    engine::Ref<ChatSmokeExpresion> smokeExpression; // the thinking chat's overlay
    bool isFinishedCurrentChat = false;              // the current line has finished typing or had no text
    bool isNullContent = true;                       // the current line had no text
    engine::Ref<engine::Image> cornerImage;
    std::array<std::shared_ptr<engine::Sprite>, 3> cornerSprits; // normal, auto, skip
    engine::Ref<engine::Image> title;                            // name plate bottom
    engine::Ref<engine::Image> titleName;                        // name picture
    engine::Ref<engine::Text> titleText;                         // the name as text when it has no picture
    engine::Ref<engine::Image> content;                          // chat box bottom
    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::Tween> tweener;
    std::shared_ptr<data::ChatBase> chat;
    engine::OrderedMap<int, engine::Ref<engine::Sequence>> sequence_Instruction;
    std::array<std::shared_ptr<engine::Sprite>, 2> titleBottomSprites;
    // Other speakers, shop owner, narration and the player, variant 1, variant 2.
    std::array<std::shared_ptr<engine::Sprite>, 5> contentBottomSprites;

    void ReadFields(const engine::TemplateFields& fields) override;
    void Init() override;
    void CloseUIBase() override;
    void OpenUIBase() override;
    virtual void ShowChat(std::shared_ptr<data::ChatBase> chatcontent);
    // Shows a line again whole, without typing and without running its instructions.
    void ShowChatAgain(std::shared_ptr<data::ChatBase> chatcontent);

    void SetChatViewState(data::ChatBase& chatcontent);
    void AutoSkip(float time);
    void CallAutoSkip(float time);
    void PauseChat(bool pause);
    void SkipChat();
    void HideOteherInterface(bool state);
    bool HideOtherInterface() const;
    void FirstUpdate();
    void BTN_Back();

    // The mode icon: 0 normal, 1 auto, 2 skip.
    void SetCorner(int index);
    // The function row after the modes went off: with keyCtrl (or nothing under the pointer) Skip and
    // Auto go idle and the row hides, the hovered button drawn highlighted; otherwise only the other
    // mode button of the hovered one goes idle.
    void ResetModeButtons(bool keyCtrl);
    void HideButtonBar();
    // Enables or disables the chat box canvas (and hides what it draws).
    void ShowChatBox(bool show);
    // The keyboard and controller flash of the Skip and Auto buttons.
    void TriggerSkipButton();
    void TriggerAutoButton();

    // What the typing has shown so far, in characters; -1 when the whole line shows.
    int typedCharacters() const;

private:
    engine::Routine IEAutoSkip(float time);
    void ShowEmptyLine(const std::string& raw);
    static bool SkipsCompatibleDialog(const std::string& raw);
    void MoveOnFromEmptyLine(const std::string& raw);
    void StartTyping(const std::string& text, float time);
    void OnTypingStart();
    void OnTypingComplete(int length);
    void SetTyped(float value);
    void ShowNamePlate(const std::string& name);

    float m_typed = 0;
    int m_typedShown = -1;
    bool m_typingSound = false;
};

} // namespace game
