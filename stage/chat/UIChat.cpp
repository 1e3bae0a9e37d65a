/*
 * Shows one chat line at a time: it parses the line's instructions, dresses the name plate and the
 * text box, types the text out and schedules the move to the next line. ShowChat leads either to
 * ShowEmptyLine or to SetChatViewState and StartTyping, and the end of either path picks a delay
 * after which a routine calls ChatManager::SkipChat. Progress is published in
 * isFinishedCurrentChat and isNullContent, while the auto and skip modes are read from
 * ChatManager. Fast-forwarding works through the global tween time scale, which is shared state
 * and has to be put back to 1 afterwards.
 */
#include "stage/chat/UIChat.h"

#include <algorithm>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/TextImageManager.h"
#include "frontend/settings/GameSettingManager.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "investigation/relationship/RelationshipManager.h"
#include "stage/chat/ChatManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/script/CallManager.h"
#include "story/script/TextInstruction.h"

namespace game {
namespace {

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// The result becomes the time scale of the typing tween. A speed of 0 would freeze the tween and
// the line would not finish, so zero and negative settings count as 1.
float TextSpeed() {
    const float speed = GameSettingManager::Instance().textSpeed();
    return speed > 0 ? speed : 1.0f;
}

bool TypingSound() {
    return GameSettingManager::Instance().textSFX() && GameManager::Instance().gameState;
}

// A null sprite leaves the picture that is already on the image.
void SetSprite(const engine::Ref<engine::Image>& ref, const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::Image* image = ref.Get(); image && sprite) image->sprite(sprite);
}

// Surplus paths are ignored and missing ones leave their slots untouched; both cases give a
// warning. With four paths for five slots, slot 4 stays empty and SetSprite later keeps the old
// picture for it.
template <size_t N>
void ReadSprites(const engine::TemplateFields& f, std::string_view key,
                 std::array<std::shared_ptr<engine::Sprite>, N>& out) {
    const std::vector<std::string> paths = f.StringList(key);
    for (size_t i = 0; i < N && i < paths.size(); ++i)
        out[i] = engine::Resources::LoadSprite(paths[i]);
    if (paths.size() != N)
        f.Warn(std::string(key) + " names " + std::to_string(paths.size()) + " pictures, " + std::to_string(N) +
               " expected");
}

// The second normal-choice panel, when it is open.
UIChoise* OpenSecondChoicePanel() {
    if (!ChoiseManager::HasInstance()) return nullptr;
    UIChoise* panel = ChoiseManager::Instance().uiChatNormalChoise2.Get();
    return panel && panel->isactive ? panel : nullptr;
}

} // namespace

void UIChat::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("otherInterface", otherInterface);
    f.Bind("back", back);
    f.Bind("chatRoot", chatRoot);
    f.Bind("btnhover", btnhover);
    f.Bind("smokeExpression", smokeExpression);
    f.Bind("uichatObservePopup", uichatObservePopup);
    f.Bind("uinotebookPopup", uinotebookPopup);
    f.Bind("overMask", overMask);
    f.Bind("cornerImage", cornerImage);
    f.Bind("title", title);
    f.Bind("titleName", titleName);
    f.Bind("titleText", titleText);
    f.Bind("content", content);
    f.Bind("contentText", contentText);
    ReadSprites(f, "cornerSprits", cornerSprits);
    ReadSprites(f, "titleBottomSprites", titleBottomSprites);
    ReadSprites(f, "contentBottomSprites", contentBottomSprites);
}

void UIChat::Init() {
    UIBase::Init();
    isNullContent = true;
    if (UIItem* badge = uichatObservePopup.Get()) badge->owner().SetActive(false);
    if (engine::SceneObject* button = back.Get())
        if (engine::Button* press = button->GetComponent<engine::Button>()) {
            // The handler holds a reference instead of the bare pointer, so a click that arrives
            // after the screen is gone does nothing.
            engine::Ref<UIChat> self(this);
            press->onClick.Subscribe([self] {
                if (UIChat* screen = self.Get()) screen->BTN_Back();
            });
        }
}

void UIChat::OpenUIBase() {
    UIBase::OpenUIBase();
    ChatManager& manager = ChatManager::Instance();
    // The back button shows only in RelationshipMember chats. chatSaveData is tested for null
    // before its type is read.
    if (engine::SceneObject* button = back.Get())
        button->SetActive(manager.moduleState() != ModuleState::Shutdown && manager.chatSaveData &&
                          manager.chatSaveData->chatType == ChatType::RelationshipMember);
}

void UIChat::CloseUIBase() {
    UIBase::CloseUIBase();
    if (engine::SceneObject* button = back.Get()) button->SetActive(false);
    // Empties the hub's callback slot whatever it holds, so nothing is called through it once the
    // screen is closed.
    if (MonoCenter* hub = MonoCenter::Instance.Get()) hub->FirstUpdateEvents = nullptr;
}

void UIChat::ShowChat(std::shared_ptr<data::ChatBase> chatcontent) {
    if (!chatcontent) return;
    isFinishedCurrentChat = false;
    chat = chatcontent;
    if (engine::Text* text = contentText.Get()) text->text({});
    // The previous line's typing is killed before the parse, or it would go on changing the
    // visible characters of the new text.
    if (engine::Tween* typing = tweener.Get()) typing->Kill();
    tweener = {};

    // Filled in by the parse and used below as the typing duration.
    float time = 0;
    const std::string shown = TextInstruction::ContentAnalysis(*chat, ModuleType::Chat, time, sequence_Instruction);
    // The parse ran the line's instructions: one of them may have ended the chat or shown another line.
    if (chat != chatcontent) return;

    ChatManager& manager = ChatManager::Instance();
    const ChatType type = manager.chatSaveData ? manager.chatSaveData->chatType : ChatType::TV;
    // Only these three kinds of chat are logged. This comes after the check above, so a line
    // replaced during its own parse is not logged, but before the empty test, so a line without
    // text still reaches AddLog.
    if (type == ChatType::ThinkSelf || type == ChatType::Conversation || type == ChatType::PreConversation)
        if (UIChatLogView* log = manager.uichatlog.Get()) log->AddLog(chat->title(), shown);

    if (shown.empty()) {
        ShowEmptyLine(chat->content());
        return;
    }
    // A result of exactly "Next" is a marker and not text: nothing is typed, isFinishedCurrentChat
    // stays false and no timer starts here.
    if (shown == "Next") {
        if (engine::Canvas* box = chatRoot.Get(); box && box->enabled()) {
            ShowChatBox(false);
            HideOteherInterface(false);
        }
        return;
    }

    if (UIChoise* panel = OpenSecondChoicePanel()) panel->CloseUIBase();
    isNullContent = false;
    // Guidance, BBS and book chats hide the surrounding interface here; for the other kinds
    // OnTypingStart shows it.
    if (HideOtherInterface()) HideOteherInterface(false);
    SetChatViewState(*chat);
    StartTyping(shown, time);
}

// Shows a line a second time without logging it, with a typing duration of 0 so there is no
// letter-by-letter wait. Unlike ShowChat, it treats "Next" as an empty line and lets it move on.
void UIChat::ShowChatAgain(std::shared_ptr<data::ChatBase> chatcontent) {
    if (!chatcontent) return;
    isFinishedCurrentChat = false;
    chat = chatcontent;
    if (engine::Tween* typing = tweener.Get()) typing->Kill();
    tweener = {};
    const std::string shown = TextInstruction::ContentAnalysis(*chat, false, ModuleType::Chat);
    if (shown.empty() || shown == "Next") {
        // Nothing to read again: the line moves on as an empty line does.
        isFinishedCurrentChat = isNullContent = true;
        MoveOnFromEmptyLine(chat->content());
        ShowChatBox(false);
        return;
    }
    isNullContent = false;
    if (HideOtherInterface()) HideOteherInterface(false);
    SetChatViewState(*chat);
    StartTyping(shown, 0.0f);
}

// A line whose instructions leave no text: the chat box hides and the line moves on by itself, unless
// its flag check jumps at once or an instruction (or the player, in a free dialog) moves it on.
void UIChat::ShowEmptyLine(const std::string& raw) {
    // An empty line closes the second choice panel only when it carries FreeDialogIn3, whereas
    // ShowChat closes it for any line with text.
    if (UIChoise* panel = OpenSecondChoicePanel(); panel && Contains(raw, "FreeDialogIn3")) panel->CloseUIBase();
    isFinishedCurrentChat = isNullContent = true;
    if (!SkipsCompatibleDialog(raw) && Contains(raw, "F,CheckFlag")) {
        // The flag check has put its jump in skipEvent: take it now, the chat box keeps its state.
        ChatManager& manager = ChatManager::Instance();
        manager.lockChat = false;
        manager.PauseChat(false, true);
        manager.SkipChat();
        return;
    }
    MoveOnFromEmptyLine(raw);
    ShowChatBox(false);
}

// True for a line marked CompatibleDialog while the secoundContent setting is off.
bool UIChat::SkipsCompatibleDialog(const std::string& raw) {
    return Contains(raw, "CompatibleDialog") && !GameSettingManager::Instance().secoundContent();
}

// How soon an empty line moves on: at once in a skipped compatible dialog or auto mode, soon in skip mode
// or a plain line; never where an instruction advances the chat itself or the player ends a free dialog.
void UIChat::MoveOnFromEmptyLine(const std::string& raw) {
    const ChatManager& manager = ChatManager::Instance();
    // The first matching branch wins, so the order carries meaning: a LoadDay line starts no timer
    // even in auto mode, and auto is tested before skip, the reverse of OnTypingComplete.
    if (SkipsCompatibleDialog(raw)) {
        AutoSkip(0.01f);
    } else if (Contains(raw, "N,SkillJudge") || Contains(raw, "LoadDay")) {
        // The instruction advances the chat itself.
    } else if (manager.autoState) {
        AutoSkip(0.01f);
    } else if (manager.skipState) {
        AutoSkip(0.05f);
    } else if (!Contains(raw, "FreeDialogIn") && !TextInstruction::dialogIsTexture) {
        AutoSkip(0.05f);
        engine::Tweens::globalTimeScale(1.0f);
    }
}

// Types by moving m_typed from 0 to the character count at an even pace. The text speed scales the
// tween: a duration of 3 s at speed 2 takes 1.5 s.
void UIChat::StartTyping(const std::string& text, float time) {
    engine::Text* label = contentText.Get();
    if (!label) {
        engine::Log::Error("UIChat: the chat screen has no contentText; the line is skipped");
        // Marked as finished so that a missing label does not leave the chat waiting for typing
        // that cannot happen.
        isFinishedCurrentChat = true;
        return;
    }
    label->text(text);
    // Read after the text is set, because the count belongs to the label's current text.
    const int length = label->characterCount();
    m_typed = 0;
    m_typedShown = 0;
    // Hides the text before the tween's first step, which would otherwise let the whole line flash
    // up.
    label->visibleCharacters(0);
    engine::Tween& typing = engine::Tweens::To(
                                *this, [](UIChat& c) { return c.m_typed; }, [](UIChat& c, float v) { c.SetTyped(v); },
                                static_cast<float>(length), time)
                                .SetEase(engine::Ease::Linear)
                                .SetTimeScale(TextSpeed())
                                .OnStart([this] { OnTypingStart(); })
                                .OnComplete([this, length] { OnTypingComplete(length); });
    // A line that arrives while the module is paused waits at its first character until
    // PauseChat(false) plays the tween.
    if (ChatManager::Instance().moduleState() == ModuleState::Pause) typing.Pause();
    tweener = engine::Ref<engine::Tween>(&typing);
}

void UIChat::SetTyped(float value) {
    m_typed = value;
    // The fraction is cut off: 3.2 and 3.9 both show three characters, so the label is touched
    // only when the whole number changes.
    const int shown = static_cast<int>(value);
    if (shown == m_typedShown) return; // no mesh rebuild between characters
    m_typedShown = shown;
    if (engine::Text* label = contentText.Get()) label->visibleCharacters(shown);
}

void UIChat::OnTypingStart() {
    if (!HideOtherInterface()) HideOteherInterface(true);
    if (UIChatExpression* stage = ChatManager::Instance().uichatExpression.Get(); stage && stage->CharactersHidden())
        stage->HideAllFaceExpressions(false);
    // The answer is kept for OnTypingComplete, so sound 1002 is still shut if the setting changes
    // while the line is typing.
    m_typingSound = TypingSound();
    if (m_typingSound) {
        SoundManager& sound = SoundManager::Instance();
        sound.PlaySound(SoundType::SFX, 1001, false, false);
        sound.PlaySound(SoundType::SFX, 1002, true, false);
    }
}

void UIChat::OnTypingComplete(int length) {
    if (m_typingSound) SoundManager::Instance().ShutSFX(1002);
    m_typingSound = false;
    // -1 lifts the limit on visible characters; 0 would hide the text.
    if (engine::Text* label = contentText.Get()) label->visibleCharacters(-1);
    m_typedShown = -1;
    isFinishedCurrentChat = true;
    tweener = {};
    ChatManager& manager = ChatManager::Instance();
    // NOTE: with both modes on (auto switched on over skip) only the skip timer runs, so a line is
    // never advanced twice by two timers.
    if (manager.skipState) {
        // Skip mode returns before the time scale is reset, so a fast-forward carries on into the
        // next line.
        AutoSkip(0.05f);
        return;
    }
    // Ends a fast-forward started by SkipChat, now that the line it was meant for is complete.
    engine::Tweens::globalTimeScale(1.0f);
    // Auto mode gives reading time by length, 20 characters a second with a floor of 1.2 s: 10
    // characters wait 1.2 s, 60 wait 3 s, and the floor stops mattering at 24.
    if (manager.autoState) AutoSkip(std::max(1.2f, static_cast<float>(length) / 20.0f));
}

int UIChat::typedCharacters() const {
    const engine::Text* label = contentText.Get();
    return label ? label->visibleCharacters() : 0;
}

// The title is split at the first '$' into a name and a picture variant: "店长$1" gives "店长" and
// "1", and a title without '$' is all name.
void UIChat::SetChatViewState(data::ChatBase& line) {
    const std::string& whole = line.title();
    const size_t dollar = whole.find('$');
    const std::string name = whole.substr(0, dollar);
    const std::string variant = dollar == std::string::npos ? std::string() : whole.substr(dollar + 1);
    UIChatExpression* stage = ChatManager::Instance().uichatExpression.Get();
    const int talker = line.talker();

    const bool narration = talker == -1 || name == "我" || name.empty();
    if (narration) {
        if (engine::Image* plate = title.Get()) plate->owner().SetActive(false);
        // A first-person or unnamed line has no name plate, yet its talker is still highlighted on
        // the stage.
        if (talker != -1 && stage) stage->SetHighLight(talker);
    } else {
        // Changes the record itself, and must come before ShowNamePlate, which looks its picture
        // up by chat->title(). The test is on the whole title, so "店长$1" keeps its title and only
        // the shown name changes.
        if (whole == "店长") line.set_title("店主");
        ShowNamePlate(name == "店长" ? std::string("店主") : name);
        if (stage) stage->SetHighLight(talker);
    }

    // A variant overrides the choice by speaker below. One other than "1" or "2" leaves both
    // pictures as the previous line set them.
    if (!variant.empty()) {
        if (variant == "1") {
            SetSprite(content, contentBottomSprites[3]);
            SetSprite(title, titleBottomSprites[0]);
        } else if (variant == "2") {
            SetSprite(content, contentBottomSprites[4]);
            SetSprite(title, titleBottomSprites[1]);
        }
        return;
    }
    SetSprite(title, titleBottomSprites[0]);
    if (talker == -1 || name == "我")
        SetSprite(content, contentBottomSprites[2]);
    else if (name == "店长" || name == "店主")
        SetSprite(content, contentBottomSprites[1]);
    else
        SetSprite(content, contentBottomSprites[0]);
}

void UIChat::ShowNamePlate(const std::string& name) {
    if (engine::Image* plate = title.Get()) plate->owner().SetActive(true);
    // The name picture of the whole title when the chat-name library has one; the name as text otherwise.
    std::shared_ptr<engine::Sprite> picture =
        chat ? TextImageManager::Instance().GetSprite(TextImageType::ChatName, chat->title()) : nullptr;
    if (engine::Image* image = titleName.Get()) {
        // Either the picture or the text is switched on, never both. The picture is then set to
        // its native size, because the image may still have the size of the previous name.
        image->owner().SetActive(picture != nullptr);
        if (picture) {
            image->sprite(picture);
            image->SetNativeSize();
        }
    }
    if (engine::Text* text = titleText.Get()) {
        text->owner().SetActive(picture == nullptr);
        if (!picture) text->text(name);
    }
}

void UIChat::AutoSkip(float time) {
    // On an inactive screen no timer starts, so the line stays until something else advances it.
    if (!owner().activeInHierarchy()) return;
    engine::Routines::Start(owner(), IEAutoSkip(time), true);
}

engine::Routine UIChat::IEAutoSkip(float time) {
    // A time of 0 or less goes straight to SkipChat without a wait.
    if (time > 0) co_await engine::WaitSeconds(time);
    ChatManager::Instance().SkipChat();
}

// Marks the line as finished and empty, then moves on: at once for 0, after the full time in auto
// mode, and after a twentieth of it otherwise, so 2 s becomes 0.1 s. Outside skip mode the last
// case also ends a fast-forward.
void UIChat::CallAutoSkip(float time) {
    isFinishedCurrentChat = isNullContent = true;
    if (time == 0) {
        ChatManager::Instance().SkipChat();
        return;
    }
    ChatManager& manager = ChatManager::Instance();
    if (manager.autoState) {
        AutoSkip(time);
        return;
    }
    AutoSkip(time / 20.0f);
    if (!manager.skipState) engine::Tweens::globalTimeScale(1.0f);
}

// Holds or resumes the instruction sequences together with the typing, so they stay in step.
// References whose sequence is gone are passed over.
void UIChat::PauseChat(bool pause) {
    for (auto& [channel, ref] : sequence_Instruction)
        if (engine::Sequence* sequence = ref.Get()) pause ? sequence->Pause() : sequence->Play();
    if (engine::Tween* typing = tweener.Get()) pause ? typing->Pause() : typing->Play();
}

void UIChat::ShowChatBox(bool show) {
    engine::Canvas* box = chatRoot.Get();
    if (!box) return;
    box->enabled(show);
    // A disabled nested canvas still lets its root canvas draw its graphics: the box under it goes too.
    for (const engine::Ref<engine::SceneObject>& child : box->owner().ChildRefs())
        if (engine::SceneObject* object = child.Get()) object->SetActive(show);
}

// Does not jump to the end: it runs tweens a thousand times faster, so typing of 3 s ends in about
// 3 ms and its completion callback still does its work. OnTypingComplete puts the scale back
// outside skip mode.
void UIChat::SkipChat() {
    engine::Tweens::globalTimeScale(1000.0f);
}

// The argument is the visibility to set, contrary to the name: true shows the settings popup and
// the surrounding interface, false hides them.
void UIChat::HideOteherInterface(bool state) {
    UIGameSettingPopup::SetActive(state);
    if (engine::SceneObject* around = otherInterface.Get()) around->SetActive(state);
}

// Only answers whether the current chat is of a kind that hides the surrounding interface;
// HideOteherInterface, spelled almost the same, makes the change. Without a running chat the
// answer is false.
bool UIChat::HideOtherInterface() const {
    ChatManager& manager = ChatManager::Instance();
    if (manager.moduleState() == ModuleState::Shutdown || !manager.chatSaveData) return false;
    const ChatType type = manager.chatSaveData->chatType;
    return type == ChatType::GuidanceChat || type == ChatType::BBS || type == ChatType::Book;
}

void UIChat::FirstUpdate() {
    if (!InputCenter::Instance().ControllerAction2()) return;
    // The controller's back action is ignored while the settings module is started, and below also
    // unless the chat module is in its Start state, which rules out a paused chat.
    if (GameSettingManager::Instance().moduleState() == ModuleState::Start) return;
    if (ChatManager::Instance().moduleState() != ModuleState::Start) return;
    if (MonoCenter* hub = MonoCenter::Instance.Get()) hub->firstState = true;
    BTN_Back();
}

void UIChat::BTN_Back() {
    ChatManager::Instance().EndChat();
    SoundManager& sound = SoundManager::Instance();
    sound.ShutSFX();
    // The music is shut before track 2 is started at the end; in the reverse order the new track
    // would be cut off as well.
    sound.ShutBGM();
    RelationshipManager::Instance().OpenModule();
    CallManager::Instance().PlayBGM(2);
}

void UIChat::SetCorner(int index) {
    // An index outside the array leaves the corner picture as it is.
    if (index < 0 || index >= static_cast<int>(cornerSprits.size())) return;
    SetSprite(cornerImage, cornerSprits[index]);
}

void UIChat::ResetModeButtons(bool keyCtrl) {
    ChatBtnHoverShow* row = btnhover.Get();
    if (!row) return;
    ChatBtnShow* hovered = row->currentHoverBtn();
    // With no button hovered, or with keyCtrl set, the whole row is released and hidden. Otherwise
    // the row stays up under the pointer and only the other button of the skip and auto pair is
    // released, provided its state is off.
    if (!hovered || keyCtrl) {
        row->ReleaseModeButtons();
        row->Hide();
        if (hovered) hovered->SetBtnView(false);
        return;
    }
    ChatBtnShow* skip = row->skip.Get();
    ChatBtnShow* autoBtn = row->auto_.Get();
    if (hovered == autoBtn && skip && !skip->state)
        skip->Release();
    else if (hovered == skip && autoBtn && !autoBtn->state)
        autoBtn->Release();
}

void UIChat::HideButtonBar() {
    if (ChatBtnHoverShow* row = btnhover.Get()) row->Hide();
}

// Goes through the button's own trigger instead of setting the mode in ChatManager, and does
// nothing when the row or the button is missing.
void UIChat::TriggerSkipButton() {
    if (ChatBtnHoverShow* row = btnhover.Get())
        if (ChatBtnShow* button = row->skip.Get()) button->BTNTrigger();
}

void UIChat::TriggerAutoButton() {
    if (ChatBtnHoverShow* row = btnhover.Get())
        if (ChatBtnShow* button = row->auto_.Get()) button->BTNTrigger();
}

} // namespace game
