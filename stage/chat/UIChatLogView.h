#pragma once
#include <string>
#include <vector>

#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The backlog of the chat: the lines already shown, newest first.
// - AddLog ignores an empty text, "Next", and a text already logged (whatever its title); it keeps at
//   most 101 texts.
// FIXME: least form: the entries are kept (titles and texts, for saves and tests) but not drawn yet;
// the scroll view comes with the backlog work.
class UIChatLogView : public UIBase {
public:
    struct Entry {
        std::string Title;
        std::string Content;
    };
    static constexpr size_t kMaxLogs = 101;

    std::vector<std::string> logs; // texts, newest first
    std::vector<Entry> logChats;   // entries in the order they were added

    void AddLog(const std::string& title, const std::string& content);
    void Clear() { logChats.clear(); }
};

} // namespace game
