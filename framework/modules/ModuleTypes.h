#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/OrderedMap.h"

namespace game {

// Which module a record belongs to; the values are stored in saves.
enum class ModuleType : int32_t {
    NULL_ = 0,
    Dialog = 1,
    BackGround = 2,
    Phone = 3,
    Chat = 4,
    Calendar = 5,
    NoteBook = 6,
    BookShelf = 7,
    BBS = 8,
    Sound = 9,
    SecoundPart = 10,
    Choise = 11,
    Relationship = 12,
};

// A module's state; the values are stored in saves. Any state may follow any other.
enum class ModuleState : int32_t { NULL_ = 0, Start = 1, Pause = 2, Shutdown = 3 };

// One viewer's record: which of its screens are open, in the order they were added, and its layers.
// The viewer owns it; every module record that names the viewer shares the same object, so a layer
// change or a screen opened shows in all of them at once.
struct UIViewerData {
    engine::OrderedMap<std::string, bool> uibases;
    int oriLayer = 0;
    int currentLayer = 0;
};

// A module's live record: its state and, per viewer name, the viewer's shared record.
struct ModuleData {
    engine::OrderedMap<std::string, std::shared_ptr<UIViewerData>> uiviewerDatas;
    ModuleState moduleState = ModuleState::NULL_;
};

const char* ToString(ModuleType type);

} // namespace game
