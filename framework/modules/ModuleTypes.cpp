/*
 * Gives the name of a module type as constant text for messages such as the warning about a
 * missing viewer.
 */
#include "framework/modules/ModuleTypes.h"

namespace game {

const char* ToString(ModuleType type) {
    switch (type) {
    case ModuleType::NULL_:
        return "NULL";
    case ModuleType::Dialog:
        return "Dialog";
    case ModuleType::BackGround:
        return "BackGround";
    case ModuleType::Phone:
        return "Phone";
    case ModuleType::Chat:
        return "Chat";
    case ModuleType::Calendar:
        return "Calendar";
    case ModuleType::NoteBook:
        return "NoteBook";
    case ModuleType::BookShelf:
        return "BookShelf";
    case ModuleType::BBS:
        return "BBS";
    case ModuleType::Sound:
        return "Sound";
    case ModuleType::SecoundPart:
        return "SecoundPart";
    case ModuleType::Choise:
        return "Choise";
    case ModuleType::Relationship:
        return "Relationship";
    }
    // Reached by a number outside the enum, such as 13 from a cast; with no default case,
    // compilers can warn when a new type is left out.
    return "Unknown";
}

} // namespace game
