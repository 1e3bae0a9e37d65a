#pragma once
#include <cstdint>

namespace game {

// The kind of a chat; the values are stored in saves.
enum class ChatType : int32_t {
    TV = 0,
    ThinkSelf = 1,
    Conversation = 2,
    PreConversation = 3,
    BBS = 4,
    RelationshipMember = 5,
    Book = 6,
    GuidanceChat = 7,
};

// The chat's advance mode.
enum class ChatState : int32_t { Null = 0, Skip = 1, Auto = 2 };

} // namespace game
