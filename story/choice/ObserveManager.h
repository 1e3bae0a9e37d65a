#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/data/ProtoManager.h"
#include "framework/modules/ModuleManagerBase.h"
#include "proto/DataRecords.pb.h"
#include "stage/chat/ChatType.h"

namespace game {

// The observation state; saved with the chat.
struct ObserveData {
    int id = -1;
    int selectedID = -1;
    bool state = false;
    bool choiseState = false;
    std::string oriChatName;
    int oriChatNum = 0;
    engine::OrderedMap<int, int> observeChoises;
    std::string observeDataName;
    int characterID = 0;
    ChatType oriChatType = ChatType::Conversation; // the kind of the chat to return to
};

// Observation mode: the script opens an observation of a character or a place (ChatObserveID record);
// the chat screen shows its badge; clicking it pauses the chat and offers the observation choice; the
// option taken starts a sub-chat from the record's Title table at the next advance, and the chat comes
// back to the line the player was on when that sub-chat ends. The option is remembered per observation
// until ObserveOver continues the story at the record's line for it.
// - ObserveOpen while a taken option waits for its sub-chat does nothing. An id without a record, or
//   whose Title is not a plain name of an existing chat table, is logged and nothing opens.
// - The badge click does nothing while the chat box is hidden. It closes the dialog, blurs the
//   background (70; not for character 0, which stands for "no character"), pauses the chat, brings the
//   character to bind point 999 and offers the choice one layer above the chat.
// - SelectChoise records the option (a second option for the same observation replaces the first:
//   the one looked at last counts) and closes the observation; an option without a sub-chat line is
//   logged and nothing starts.
// - ObserveOver continues in the observation's own table (its record's Title) at the line of the
//   option taken, once; without a recorded option, or with no line for it, nothing happens.
// - ObserveClose: undoes the badge click's pause and blur and hides the badge; nothing when closed.
// - SetData restores a saved record: an open observation reopens (and its choice is offered again when
//   it was on screen), a pending option starts its sub-chat, anything else is adopted. The recorded
//   options are kept in every case, and a saved table name that is not a record's Title is refused.
class ObserveManager : public ModuleManagerBase<ObserveManager> {
public:
    static constexpr float kBlur = 70.0f;
    static constexpr int kFrontPoint = 999;

    std::shared_ptr<ObserveData> observeData = std::make_shared<ObserveData>();
    int currentobserveID = 0;
    std::shared_ptr<DataTable<data::ChatObserveID>> chatObserve;
    engine::OrderedMap<int, std::shared_ptr<data::ChatBase>> chatobserveContent;

    void Init(ModuleType type) override;

    void ObserveOpen(int id);
    void ObserveClose();
    void ObserveOver(int id);
    void SelectChoise(int selectid);
    void SetData(std::shared_ptr<ObserveData> saved);
    // What the badge does when clicked.
    void BadgeClick();
    // The chat ended: an observation still open goes with it (its badge would show in the next scene).
    void ChatEnded();

    // The record of an observation, or nullptr.
    const data::ChatObserveID* Record(int id) const;
    // The option recorded for an observation and not yet used by ObserveOver, or -1.
    int TakenOption(int id) const;

private:
    void OfferChoise();
    void ShowBadge(bool shown);
    void RunSubChat(const std::string& table, int line);
    bool LoadTable(const data::ChatObserveID& record);
};

} // namespace game
