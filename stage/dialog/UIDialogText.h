#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "framework/data/ProtoManager.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"
#include "proto/DataRecords.pb.h"
#include "story/script/TextInstruction.h"

namespace engine {
class Text;
class Tween;
} // namespace engine

namespace game {

// The text box: a reader of one chat table from a line to the table's last line, advancing on the
// input centre's dialog click (a click anywhere or the pad's confirm), then it runs its end action.
// - Each line's text is typed over its typing time (the text-speed setting does not apply), broken
//   every 40 characters, and goes into the chat log; its instructions run on their timed channels.
// - An advance while a line types completes it (and its channels); a finished line with NextID −1, or
//   one whose next line the table lacks (logged), ends the box.
// - While it is open the settings buttons are hidden and locked.
// - A table that cannot be read, or a line it lacks, opens nothing and runs no action (logged).
class UIDialogText : public UIBase {
public:
    static constexpr int kLineLength = 40;

    engine::Ref<engine::Text> content;
    std::shared_ptr<data::ChatBase> chat;
    TextInstruction::SequenceMap sequences;
    bool state = false; // the line has finished typing
    std::shared_ptr<DataTable<data::ChatBase>> currentChats;
    std::string currentChatdataName;
    int currentNum = 0;
    std::function<void()> action;

    void ShowDialogText(const std::string& dataName, int num, std::function<void()> endAction);
    void ShowChat(std::shared_ptr<data::ChatBase> chatcontent);
    void SkipChat();
    void BindSkip(bool bind);
    void KillTweening();
    void EndChat();

    void ReadFields(const engine::TemplateFields& f) override;

private:
    engine::Ref<engine::Tween> m_typing;
};

} // namespace game
