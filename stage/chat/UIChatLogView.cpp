#include "stage/chat/UIChatLogView.h"

#include <algorithm>

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

constexpr int kLogLayer = 200;

} // namespace

void UIChatLogView::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("contentText", contentText);
    f.Bind("closeBtn", closeBtn);
}

void UIChatLogView::Init() {
    UIBase::Init();
    logChats.clear();
    logs.clear();
    if (engine::SceneObject* button = closeBtn.Get())
        if (engine::Button* press = button->GetComponent<engine::Button>())
            press->onClick.Subscribe([] { CallManager::Instance().CallChatFuncLog(false); });
}

void UIChatLogView::OpenUIBase() {
    if (UIViewer* viewer = uiViewer())
        if (engine::Canvas* canvas = viewer->canvas()) canvas->sortingOrder(kLogLayer);
    UIBase::OpenUIBase();
    ShowMsg();
}

void UIChatLogView::CloseUIBase() {
    UIBase::CloseUIBase();
    if (UIViewer* viewer = uiViewer())
        if (engine::Canvas* canvas = viewer->canvas()) canvas->sortingOrder(viewer->oriLayer);
}

void UIChatLogView::AddLog(const std::string& title, const std::string& content) {
    if (content.empty() || content == "Next") return;
    if (std::find(logs.begin(), logs.end(), content) != logs.end()) return;
    if (logs.size() >= kMaxLogs) logs.pop_back();
    logs.insert(logs.begin(), content);
    logChats.push_back({title, content});
}

void UIChatLogView::ShowMsg() {
    engine::Text* text = contentText.Get();
    if (!text) return;
    std::string block;
    const size_t first = logChats.size() > kShown ? logChats.size() - kShown : 0;
    for (size_t i = first; i < logChats.size(); ++i) {
        const Entry& entry = logChats[i];
        if (!block.empty()) block += "\n\n";
        const std::string title = entry.Title.substr(0, entry.Title.find('$'));
        if (!title.empty()) block += "<color=#9fb4d8ff>" + title + "</color>\n";
        block += entry.Content;
    }
    text->text(block);
}

} // namespace game
