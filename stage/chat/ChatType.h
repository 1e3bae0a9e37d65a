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

} // namespace game
