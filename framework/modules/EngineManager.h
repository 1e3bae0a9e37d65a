#pragma once
#include <memory>

#include "engine/assets/Pool.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class SceneObject;
} // namespace engine

namespace game {

class CharacterBase;
class GameModeChoise;
class PoolManager;

// The root of the game scene. On creation it has the game manager build the game; one frame later
// (EngineStart) it makes the over-mask opaque, registers the calendar's events after 1.5 s and then
// loads the chosen save (play resumes after the save's warm-up ÷ 900 s) or shows the new-game note.
// It counts play time each frame and starts the first day when a new game is confirmed (GameStart).
class EngineManager : public engine::Behaviour {
public:
    static constexpr double kLoadDelay = 1.5; // seconds between the opaque mask and the load
    static constexpr int kWarmDivisor = 900;  // a save's warm-up in ms ÷ this = seconds to wait

    std::shared_ptr<CharacterBase> testchara; // the player character, taken at EngineStart
    static inline engine::Ref<EngineManager> Instance;
    int questionID = 1;
    int clueID = 1;
    engine::Ref<engine::SceneObject> Loading; // the loading overlay, hidden when loading ends
    engine::Ref<GameModeChoise> ogSelect;     // the new-game screen
    // The chat background pools of the chapters, the current chapter's pool (one of them; set by the
    // calendar's chapter change) and the close-up pool. Made at creation unless the scene gave them; the
    // chapter pools as the install's Prefabs/BackGroundPools lays them out, when it has one.
    engine::Ref<PoolManager> backGroundPools;
    std::shared_ptr<engine::Pool> backGroundPool;
    std::unique_ptr<engine::Pool> closeUpPool;
    int preChatStartNum = -1; // first pre-conversation line of a developer start

    void EngineStart();
    engine::Routine IE_LoadDay();
    // Loads the chosen save, or shows the new-game note. A save that does not load is told with the
    // confirm dialog (存档无法读取), whose answer returns to the title.
    void StartNewData();
    engine::Routine IE_GameWarm(int time);
    void GameStart();
    // Registers every event slot named in the calendar's day table: days whose list holds at least
    // two entries, slots 0 … 3 as far as the list reaches, entries that are not 0.
    void UnlockAllEvents();

    // Developer operations.
    void BTN_CallChat();
    void BTN_CallUnlockNoteQuestion();
    void BTN_CallUnlockNoteClue();
    void BTN_CallUnlockBook();
    void UnlockAllNote();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static constexpr const char* kUnreadableSave = "存档无法读取";
    static void TellUnreadableSave();
};

} // namespace game
