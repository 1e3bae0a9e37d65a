#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace engine {
class Text;
class TemplateFields;
} // namespace engine

namespace game {

// The backlog of the chat: the lines already shown, newest at the bottom.
// - AddLog ignores an empty text, "Next", and a text already logged (whatever its title); it keeps at
//   most 101 texts.
// - Opening shows the newest entries over the chat (its viewer on top); the close button switches the
//   log mode off.
// FIXME: shows the newest entries as one text block: no scroll view and no controller scrolling
// yet.
class UIChatLogView : public UIBase {
public:
    struct Entry {
        std::string Title;
        std::string Content;
    };
    static constexpr size_t kMaxLogs = 101;
    static constexpr size_t kShown = 5; // entries that fit the block

    std::vector<std::string> logs; // texts, newest first
    std::vector<Entry> logChats;   // entries in the order they were added
    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::SceneObject> closeBtn;

    void ReadFields(const engine::TemplateFields& fields) override;
    void Init() override;
    void OpenUIBase() override;
    void CloseUIBase() override;
    void AddLog(const std::string& title, const std::string& content);
    void ShowMsg();
    void Clear() { logChats.clear(); }
};

} // namespace game
