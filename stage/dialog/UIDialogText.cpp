#include "stage/dialog/UIDialogText.h"

#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/data/CustomDataManager.h"
#include "framework/input/InputCenter.h"
#include "framework/util/Extensions.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChatLogView.h"

namespace game {

void UIDialogText::ShowDialogText(const std::string& dataName, int num, std::function<void()> act) {
    OpenUIBase();
    currentChatdataName = dataName;
    currentNum = num;
    action = std::move(act);
    currentChats = CustomDataManager<data::ChatBase>::GetDataDictionary(dataName);
    std::shared_ptr<data::ChatBase> line = Line(num);
    if (!line) {
        engine::Log::Warning("UIDialogText: no line " + std::to_string(num) + " in chat table '" + dataName +
                             "'; the text box ends");
        EndChat();
        return;
    }
    ShowChat(std::move(line));
    BindSkip(true);
    UIGameSettingPopup::SetActive(false);
    UIGameSettingPopup::settingLock = true;
}

std::shared_ptr<data::ChatBase> UIDialogText::Line(int num) const {
    if (!currentChats) return nullptr;
    const std::shared_ptr<data::ChatBase>* line = currentChats->Find(num);
    return line ? *line : nullptr;
}

void UIDialogText::ShowChat(std::shared_ptr<data::ChatBase> chatcontent) {
    chat = std::move(chatcontent);
    state = false;
    engine::Text* label = content.Get();
    if (label) label->text("");
    if (engine::Tween* typing = m_typing.Get()) typing->Kill();
    m_typing = {};
    if (!chat) return;
    float time = 0;
    const std::string shown = TextInstruction::ContentAnalysis(*chat, ModuleType::Chat, time, sequences);
    if (ChatManager::HasInstance())
        if (UIChatLogView* log = ChatManager::Instance().uichatlog.Get()) log->AddLog(chat->title(), shown);
    if (shown.empty() || !label) {
        state = true;
        return;
    }
    int lines = 0;
    label->text(StringExtension::SplitByLength(shown, kWrap, lines));
    m_typed = 0;
    m_typedShown = 0;
    label->visibleCharacters(0);
    const float length = static_cast<float>(label->characterCount());
    engine::Tween& typing = engine::Tweens::To(
                                *this, [](UIDialogText& d) { return d.m_typed; },
                                [](UIDialogText& d, float v) { d.SetTyped(v); }, length, time)
                                .SetEase(engine::Ease::Linear)
                                .SetDelay(kTypeDelay)
                                .OnComplete([this] {
                                    if (engine::Text* t = content.Get()) t->visibleCharacters(-1);
                                    m_typedShown = -1;
                                    state = true;
                                    m_typing = {};
                                });
    m_typing = engine::Ref<engine::Tween>(&typing);
}

void UIDialogText::SetTyped(float value) {
    m_typed = value;
    const int shown = static_cast<int>(value);
    if (shown == m_typedShown) return;
    m_typedShown = shown;
    if (engine::Text* label = content.Get()) label->visibleCharacters(shown);
}

void UIDialogText::SkipChat() {
    if (!state) {
        KillTweening();
        return;
    }
    if (!chat || chat->nextid() == -1) {
        EndChat();
        return;
    }
    currentNum = chat->nextid();
    std::shared_ptr<data::ChatBase> next = Line(currentNum);
    if (!next) {
        engine::Log::Warning("UIDialogText: no line " + std::to_string(currentNum) + " in chat table '" +
                             currentChatdataName + "'; the text box ends");
        EndChat();
        return;
    }
    ShowChat(std::move(next));
}

void UIDialogText::BindSkip(bool bind) {
    if (!bind) {
        if (InputCenter::HasInstance()) InputCenter::Instance().dialogClick = nullptr;
        return;
    }
    const engine::Ref<UIDialogText> self(this);
    InputCenter::Instance().dialogClick = [self] {
        if (UIDialogText* box = self.Get()) box->SkipChat();
    };
}

void UIDialogText::KillTweening() {
    if (engine::Tween* typing = m_typing.Get()) typing->Complete();
    for (auto& [channel, ref] : sequences)
        if (engine::Sequence* sequence = ref.Get()) sequence->Kill(true);
    state = true;
}

void UIDialogText::EndChat() {
    std::function<void()> act = std::move(action);
    action = nullptr;
    if (act) act();
    BindSkip(false);
    if (engine::Tween* typing = m_typing.Get()) typing->Kill();
    m_typing = {};
    chat.reset();
    currentChats.reset();
    currentNum = 0;
    currentChatdataName.clear();
    UIGameSettingPopup::settingLock = false;
    UIGameSettingPopup::SetActive(true);
    CloseUIBase();
}

void UIDialogText::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("content", content);
}

} // namespace game
