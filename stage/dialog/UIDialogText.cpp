/*
 * Plays the lines of a chat table one after another, driven by clicks. ShowDialogText looks up the
 * first line and hooks SkipChat to the input centre; ShowChat types a line and starts its
 * channels; SkipChat completes it, advances or calls EndChat. `state` decides which: while it is
 * false, a click only completes the line. EndChat undoes what ShowDialogText set up, namely the
 * click hook, the settings lock and the held table.
 */
#include "stage/dialog/UIDialogText.h"

#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Text.h"
#include "framework/data/CustomDataManager.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/ModuleTypes.h"
#include "framework/util/Extensions.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChatLogView.h"

namespace game {
namespace {

constexpr float kTypingDelay = 0.01f;

} // namespace

// Both lookups are checked before anything changes, so a failed call leaves the click hook, the
// settings lock and the stored action as they were.
void UIDialogText::ShowDialogText(const std::string& dataName, int num, std::function<void()> endAction) {
    std::shared_ptr<DataTable<data::ChatBase>> table = CustomDataManager<data::ChatBase>::GetDataDictionary(dataName);
    const std::shared_ptr<data::ChatBase>* line = table ? table->Find(num) : nullptr;
    if (!line || !*line) {
        engine::Log::Warning("UIDialogText: no line " + std::to_string(num) + " in '" + dataName +
                             "'; the text box stays closed");
        return;
    }
    OpenUIBase();
    currentChats = table;
    currentChatdataName = dataName;
    currentNum = num;
    ShowChat(*line);
    BindSkip(true);
    UIGameSettingPopup::SetActive(false);
    UIGameSettingPopup::settingLock = true;
    action = std::move(endAction);
}

void UIDialogText::ShowChat(std::shared_ptr<data::ChatBase> chatcontent) {
    chat = std::move(chatcontent);
    state = false;
    engine::Text* label = content.Get();
    if (label) label->text("");
    if (!chat) return;
    float time = 0;
    // Channels left over from the previous line are stopped without being completed, before
    // ContentAnalysis gets the map for this one.
    for (const auto& [channel, ref] : sequences)
        if (engine::Sequence* sequence = ref.Get()) sequence->Kill();
    sequences.Clear();
    const std::string shown = TextInstruction::ContentAnalysis(*chat, ModuleType::Chat, time, sequences);
    // Logged before typing starts, so a line the player clicks through is still logged whole.
    if (ChatManager::HasInstance())
        if (UIChatLogView* log = ChatManager::Instance().uichatlog.Get()) log->AddLog(chat->title(), shown);
    // With nothing to type there is no tween to set `state`, so it is set here and the next click
    // advances.
    if (shown.empty() || !label) {
        state = true;
        return;
    }
    int lines = 0;
    m_typing = engine::Ref<engine::Tween>(
        &engine::Tweens::TypeText(*label, StringExtension::SplitByLength(shown, kLineLength, lines), time)
             .SetEase(engine::Ease::Linear)
             .SetDelay(kTypingDelay)
             .OnComplete([this] { state = true; }));
}

// Completes the tweens instead of dropping them, so the full text stands at once. `state` is also
// set by hand, since a line with nothing to type has no tween to do it.
void UIDialogText::KillTweening() {
    if (engine::Tween* typing = m_typing.Get()) typing->Kill(true);
    m_typing = {};
    for (const auto& [channel, ref] : sequences)
        if (engine::Sequence* sequence = ref.Get()) sequence->Kill(true);
    sequences.Clear();
    state = true;
}

void UIDialogText::SkipChat() {
    if (!state) {
        KillTweening();
        return;
    }
    if (!chat || chat->nextid() == -1) { // the table's last line
        EndChat();
        return;
    }
    currentNum = chat->nextid();
    const std::shared_ptr<data::ChatBase>* next = currentChats ? currentChats->Find(currentNum) : nullptr;
    if (!next || !*next) {
        engine::Log::Warning("UIDialogText: no line " + std::to_string(currentNum) + " in '" + currentChatdataName +
                             "'; the text box ends");
        EndChat();
        return;
    }
    ShowChat(*next);
}

void UIDialogText::BindSkip(bool bind) {
    if (!InputCenter::HasInstance()) return;
    InputCenter::Instance().dialogClick = bind ? std::function<void()>([this] { SkipChat(); }) : nullptr;
}

// The action is moved out before it runs, so an EndChat reached from inside it cannot run it
// twice. It runs while the box is still open; the cleanup and the closing follow.
void UIDialogText::EndChat() {
    std::function<void()> end = std::move(action);
    action = nullptr;
    if (end) end();
    BindSkip(false);
    KillTweening();
    chat.reset();
    currentChats.reset();
    currentChatdataName.clear();
    currentNum = 0;
    UIGameSettingPopup::settingLock = false;
    UIGameSettingPopup::SetActive(true);
    CloseUIBase();
}

void UIDialogText::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("content", content);
}

} // namespace game
