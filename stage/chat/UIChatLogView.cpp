#include "stage/chat/UIChatLogView.h"

#include <algorithm>

namespace game {

void UIChatLogView::AddLog(const std::string& title, const std::string& content) {
    if (content.empty() || content == "Next") return;
    if (std::find(logs.begin(), logs.end(), content) != logs.end()) return;
    if (logs.size() >= kMaxLogs) logs.pop_back();
    logs.insert(logs.begin(), content);
    logChats.push_back({title, content});
}

} // namespace game
