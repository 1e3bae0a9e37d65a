#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "framework/modules/ModuleManagerBase.h"
#include "stage/chat/ChatType.h"

namespace game {

enum class GuidanceType : int32_t {
    Null = 0,
    BookShelf = 1,
    BookShelfChat = 2,
    BBS = 3,
    TV = 4,
    Relationship = 5,
    PhoneBook = 6,
    PhoneMsg = 7,
    NoteBookPop = 8,
    NoteBook = 9,
};

// The first chapter's lessons: each runs once, the first time the player reaches its app.
// - StartGuidance records the type and runs its lesson, in chapter 1 only and once per type; it answers
//   whether the lesson started now. Types without a lesson are recorded and answer true.
// - The bookshelf lesson sends the player back to the shelf after every chat until clues 108 and 109 are
//   unlocked (closing actions on the chat and the shelf, "GuidanceChat" line 1 on each early close of
//   the shelf); the shelf's next closing then plays "Day2Stage4" line 102 and keeps the hub closed under
//   it (BookShelfChat answers true).
// - The forum lesson reopens the forum with "GuidanceChat" line 3 on every close until clue 102 is
//   unlocked. The closing actions are not saved: a load hangs them again (RestoreLessons).
// - A lesson whose chat line is missing from the data drops its closing actions and logs an error: a loop
//   that cannot play its chat would hold the player in the app for good.
// - A lesson chat that ends on the guidance exit (line 11) leaves the chat paused; the lesson then shuts
//   the chat down and shows the stage again, so that the app it returns to can close.
// - The notebook lesson plays "GuidanceChat" line 5 over the answer post with the notebook paused; when
//   that chat ends, the chat it interrupted is back on its line (paused) and the post takes input.
// - The relationship lesson runs as a routine on the per-frame hub: input off for 1.5 s, then five hint
//   boxes, each holding all input until its step is done. Spread and pinch are two fingers, or the mouse
//   wheel (up spreads, down pinches), or the pad's right and left triggers; a click, a touch or the pad's
//   confirm passes the other hints. While a mouse is the pointer the hints name the wheel. The lesson
//   ends early, releasing the input, when the map closes under it.
class GuidanceManager : public ModuleManagerBase<GuidanceManager> {
public:
    static constexpr int kReadingClueA = 108; // the county records' first clue
    static constexpr int kReadingClueB = 109; // and their second
    static constexpr int kForumClue = 102;    // filed by the forum's photo thread
    static constexpr std::string_view kLessonTable = "GuidanceChat";
    static constexpr int kShelfLine = 1;
    static constexpr int kForumLine = 3;
    static constexpr int kNoteBookLine = 5;
    static constexpr std::string_view kShelfChatTable = "Day2Stage4";
    static constexpr int kShelfChatLine = 102;
    static constexpr float kInputOffSeconds = 1.5f;
    static constexpr engine::Vec2 kZoomPoint{1470.0f, 620.0f};
    static constexpr int kHintCount = 5;

    engine::OrderedMap<GuidanceType, bool> guidanceState;
    float oriGuidanceRelationshipDistance = 0.0f;
    float guidanceRelationshipDistance = 0.0f;
    int guidanceRelationshipDir = 0;

    void Init(ModuleType type) override;
    void ShutDown() override;

    bool StartGuidance(GuidanceType type);
    // Whether a lesson is recorded (started in this game).
    bool Recorded(GuidanceType type) const { return guidanceState.Find(type) != nullptr; }

    // The lessons.
    void GuidanceBookShelf();
    bool GuidanceBookShelfChat();
    void GuidanceBBS();
    void GuidanceTV();
    engine::Routine GuidanceRelationship();
    // False (logged) when its chat line is missing: the post then opens as without a lesson.
    bool GuidanceNoteBookPop();
    void GuidancePhoneBook() {}
    void GuidancePhoneMsg() {}

    // After a load replaced guidanceState and the notebook: the closing actions of a recorded bookshelf
    // (A and B) or forum lesson (F) whose clues are not yet unlocked are hung again.
    void RestoreLessons();

    // The relationship lesson's hint on screen (1 … 5), 0 when none shows.
    int relationshipHint() const { return m_hint; }
    // One frame of the relationship lesson: the finger distance, then the hint's own check.
    void MeasureTouches();
    void HintStep();

private:
    // The chat that the notebook lesson interrupts.
    struct PostChat {
        std::string table;
        int line = 0;
        ChatType type = ChatType::Conversation;
        bool badge = false; // the chat screen's notebook badge showed
    };

    static bool ClueUnlocked(int id);
    static bool ReadingDone() { return ClueUnlocked(kReadingClueA) && ClueUnlocked(kReadingClueB); }
    // Whether `table` has `line`; logs an error when not.
    static bool HasLine(std::string_view table, int line, std::string_view lesson);
    // Plays a lesson line of "GuidanceChat" over the app, the stage hidden.
    void PlayLesson(int line, std::function<void()> endCallback = {});

    void OnChatClosed();     // action A
    void OnShelfClosed();    // action B
    void OnForumClosed();    // action F
    void HangShelfActions(); // A, on the chat
    void HangShelfClosing(); // B, on the shelf
    void DropShelfActions();
    void DropForumAction();
    void WatchChatEnds();
    void FinishExitedChat();
    void EndPostLesson();

    void ShowHint(int hint);
    bool HintPassed(int hint) const;
    void FinishRelationship();

    bool m_shelfArmed = false; // the chat's and the shelf's closing actions are the bookshelf lesson's
    bool m_forumArmed = false; // the forum's closing action is the forum lesson's
    bool m_postLesson = false; // the notebook lesson's chat plays
    PostChat m_postChat;
    std::function<void()> m_heldChatClose; // the chat's closing action while the notebook lesson's is hung
    int m_hint = 0;
    std::weak_ptr<ModuleBase> m_watchedChat;
    engine::Event<const std::string&>::Token m_chatEndToken = 0;
};

} // namespace game
