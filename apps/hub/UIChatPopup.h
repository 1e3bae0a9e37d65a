#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupItem.h"
#include "proto/DataRecords.pb.h"

namespace engine {
class SceneObject;
}

namespace game {

// The hub's conversation badge: for an event the badge itself triggers, a stack of character cards,
// one per conversation start; the card on top is card 0.
// - A click on the badge plays the top card's conversation and removes the card; a click on a card
//   brings it to the top first. The calendar's chatpopupsData holds the cards left (card number →
//   start line), so a save keeps them: a fresh stage has none (null) and gets every start.
// - With no card left the badge closes and the hub's next-stage button shows ("Night" at stage 3).
// - A card number past the event's pictures (a save from other data) shows the stand-in picture.
// - An event that is not a trigger, or names no chat, closes the badge and leaves the button alone.
class UIChatPopup : public UIPopup {
public:
    static constexpr const char* kCardTemplate = "UIPrefabs/Items/ChatPopupChara";
    static constexpr const char* kStandInPicture = "201-2"; // for a card number the event has no picture for

    engine::Ref<engine::SceneObject> CharacterRoot;
    std::shared_ptr<data::CalendarsEvents> currentcalendarevent;
    std::string currentChatdataName;
    std::vector<int> currentNums;

    void InitCurrentChat(const std::shared_ptr<data::CalendarsEvents>& calendarevent);
    void AddCharacter(int num, int chatnum);
    void CallCurrentChat(engine::SceneObject& charapopup, int chatnum);
    // The card on top (the last active child of CharacterRoot), nullptr when none.
    engine::SceneObject* TopCard() const;

    void ReadFields(const engine::TemplateFields& f) override;

private:
    void PlayOnClick(engine::SceneObject* card, int chatnum);
    void ShowNextStage();
};

class UIChatPopupItem : public UIPopupItem {};

// A character card of the conversation badge; its object is also named with the card number.
class UIChatPopupChara : public UIButtonChoose {
public:
    int num = -1; // the card number: the index into the event's starts
};

} // namespace game
