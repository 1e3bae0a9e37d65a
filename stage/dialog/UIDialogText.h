#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/data/ProtoManager.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"
#include "proto/DataRecords.pb.h"
#include "story/script/TextInstruction.h"

namespace engine {
class TemplateFields;
class Text;
class Tween;
} // namespace engine

namespace game {

// The text box: types the lines of a chat table from a given line on, one click at a time, then runs
// its callback and closes.
// - Each line goes through the script engine (its instructions run), into the backlog with its title,
//   and is typed over the line's own typing time, wrapped every 40 characters; the text-speed setting
//   does not apply.
// - A click (or confirm) on a typing line completes it and every timed instruction of the line; the next
//   click goes to the line's NextID. A line whose NextID is -1, of any kind, is the last one; a NextID
//   that names no line ends the text box too (logged), as does a table that does not exist.
// - While open it owns the input centre's dialog click, and the settings button is hidden and locked.
class UIDialogText : public UIBase {
public:
    static constexpr int kWrap = 40;
    static constexpr float kTypeDelay = 0.01f;

    engine::Ref<engine::Text> content;
    std::shared_ptr<data::ChatBase> chat;
    TextInstruction::SequenceMap sequences;
    bool state = false;
    std::shared_ptr<DataTable<data::ChatBase>> currentChats;
    std::string currentChatdataName;
    int currentNum = 0;
    std::function<void()> action;

    void ShowDialogText(const std::string& dataName, int num, std::function<void()> action);
    void ShowChat(std::shared_ptr<data::ChatBase> chatcontent);
    void SkipChat();
    void BindSkip(bool bind);
    void KillTweening();
    void EndChat();

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    std::shared_ptr<data::ChatBase> Line(int num) const;
    void SetTyped(float value);

    engine::Ref<engine::Tween> m_typing;
    float m_typed = 0;
    int m_typedShown = -1;
};

} // namespace game
