/*
 * Drives the game scene's managers through one cycle: fetch, initialise, run, shut down, clear.
 * Init fills the singleton slots and GameStart starts IE_GameStart on the hub's object; GameOver
 * later starts IE_GameOver on that same object, and its last steps empty the slots so that the
 * next scene's Init builds new managers. Both routines need the hub, so Init has to come before
 * either call. The order of the steps matters throughout, because fetching a cleared manager
 * builds a new one.
 */
#include "framework/modules/GameManager.h"

#include "apps/bookshelf/BookShelfManager.h"
#include "apps/forum/BBSManager.h"
#include "apps/hub/BackGroundManager.h"
#include "apps/phone/PhoneManager.h"
#include "apps/secondpart/SecoundPartManager.h"
#include "apps/tv/TVManager.h"
#include "engine/core/Log.h"
#include "engine/input/Controllers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/data/ResourceManager.h"
#include "framework/input/ButtonsManager.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/EngineManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/TextImageManager.h"
#include "framework/ui/UIManager.h"
#include "frontend/save/SaveManager.h"
#include "frontend/save/UISaveLoad.h"
#include "frontend/settings/GameSettingManager.h"
#include "frontend/settings/UIGameSetting.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "investigation/notebook/NoteBookManager.h"
#include "investigation/relationship/RelationshipManager.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "story/calendar/CalendarManager.h"
#include "story/characters/CharacterManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/choice/GuidanceManager.h"
#include "story/choice/ObserveManager.h"
#include "story/script/CallManager.h"
#include "story/script/FlagStateManager.h"

namespace game {
namespace {

constexpr float kCoverFade = 0.5f; // the save/load cover fades in over this

// Runs a manager's Init with the trace event first, so the start-up order can be followed.
template <typename M, typename... Args> M& InitOne(std::string_view name, Args... args) {
    // The event fires before the manager is fetched, so if the fetch or the Init fails, the last
    // name traced is the manager concerned.
    GameManager::onManagerInit.Invoke(name);
    M& manager = M::Instance();
    manager.Init(args...);
    return manager;
}

// Goes through Instance(), which would build a manager whose slot is empty, so this has to run
// while the slots are still filled, that is before ClearManagers.
template <typename M> void ShutDownOne(std::string_view name) {
    GameManager::onManagerShutDown.Invoke(name);
    M::Instance().ShutDown();
}

} // namespace

void GameManager::Init() {
    MonoCenter::CreatMonoCenter();
    ButtonsManager::Close(); // no screen of the scene left behind keeps the controller focus
    // The game manager outlives the scene and would otherwise carry the last game's records into
    // the new one.
    moduleDatas.Clear();
    // Fetching builds each manager that has no instance yet.
    SoundManager::Instance();
    // CallManager is fetched here and cleared at game over, but has no entry in InitManagers or
    // ShutDownManagers.
    CallManager::Instance();
    PopupManager::Instance();
    DialogManager::Instance();
    FlagStateManager::Instance();
    CameraManager::Instance();
    ChoiseManager::Instance();
    ObserveManager::Instance();
    PhoneManager::Instance();
    ChatManager::Instance();
    SecoundPartManager::Instance();
    CalendarManager::Instance();
    NoteBookManager::Instance();
    BookShelfManager::Instance();
    InputCenter::Instance();
    BBSManager::Instance();
    TVManager::Instance();
    RelationshipManager::Instance();
    CharacterManager::Instance();
    BackGroundManager::Instance();
    TextImageManager::Instance();
    GuidanceManager::Instance();
    GameSettingManager::Instance();
}

void GameManager::GameStart() {
    isGameOver = false;
    // The items, the lock and the state are static members of the popup class, so they survive a
    // scene change and have to be reset by hand for each game.
    UIGameSettingPopup::items.clear();
    // A lock set by the scene before (an ending's screen keeps the buttons locked until it is left) ends
    // with that scene; the new one starts with its buttons free and shown.
    UIGameSettingPopup::settingLock = false;
    UIGameSettingPopup::state = true;
    ButtonsManager::Close();
    MonoCenter* hub = MonoCenter::Instance.Get();
    if (!hub) {
        engine::Log::Error("GameManager: no per-frame hub; call Init before GameStart");
        return;
    }
    // Start runs the routine at once up to its first wait, so the managers are already initialised
    // when GameStart returns; the engine manager follows a frame later.
    engine::Routines::Start(hub->owner(), IE_GameStart());
}

// The call order is the start-up order and also the order of the table: the eleven managers given
// a type other than NULL_ get their records in moduleDatas in this sequence, Dialog first and
// Relationship last. Moving a line changes both.
void GameManager::InitManagers() {
    InitOne<InputCenter>("InputCenter", ModuleType::NULL_);
    InitOne<SoundManager>("SoundManager", ModuleType::NULL_);
    InitOne<GuidanceManager>("GuidanceManager", ModuleType::NULL_);
    InitOne<TextImageManager>("TextImageManager");
    InitOne<CameraManager>("CameraManager", ModuleType::NULL_);
    InitOne<FlagStateManager>("FlagStateManager", ModuleType::NULL_);
    InitOne<PopupManager>("PopupManager", ModuleType::NULL_);
    InitOne<DialogManager>("DialogManager", ModuleType::Dialog);
    InitOne<BackGroundManager>("BackGroundManager", ModuleType::BackGround);
    InitOne<ChatManager>("ChatManager", ModuleType::Chat);
    InitOne<SecoundPartManager>("SecoundPartManager", ModuleType::SecoundPart);
    InitOne<NoteBookManager>("NoteBookManager", ModuleType::NoteBook);
    InitOne<CalendarManager>("CalendarManager", ModuleType::Calendar);
    InitOne<PhoneManager>("PhoneManager", ModuleType::Phone);
    InitOne<BookShelfManager>("BookShelfManager", ModuleType::BookShelf);
    InitOne<ChoiseManager>("ChoiseManager", ModuleType::Choise);
    InitOne<ObserveManager>("ObserveManager", ModuleType::NULL_);
    InitOne<BBSManager>("BBSManager", ModuleType::BBS);
    InitOne<TVManager>("TVManager", ModuleType::NULL_);
    InitOne<RelationshipManager>("RelationshipManager", ModuleType::Relationship);
    InitOne<CharacterManager>("CharacterManager", ModuleType::NULL_);
    InitOne<GameSettingManager>("GameSettingManager", ModuleType::NULL_);
}

// The UI and resource managers keep their slots at game over, so they are renewed here instead,
// before the Init calls that create the viewers and screens.
engine::Routine GameManager::IE_GameStart() {
    UIManager::Renew();
    ResourceManager::Renew();
    InitManagers();
    co_await engine::WaitFrames(1);
    if (EngineManager* engineManager = EngineManager::Instance.Get())
        engineManager->EngineStart();
    else
        engine::Log::Warning("GameManager: no engine manager in the scene; the game is not started");
}

// Works through the records in the map's own order. An empty record or a type without a restoring
// manager is skipped and the rest still get their state, so a save holding Dialog, Choise and
// Phone restores Dialog and Phone.
void GameManager::RefeshModule(const engine::OrderedMap<ModuleType, std::shared_ptr<ModuleData>>& datas) {
    for (const auto& [moduleType, record] : datas) {
        if (!record) continue;
        if (ModuleBase* module = ModuleOf(moduleType)) module->RefeshModuleState(*record);
    }
}

// Fetches the manager on each call, so after ClearManagers it would build a new one; a pointer
// kept from before the clearing no longer leads to the current manager. Sound has a case here
// although its Init is given NULL_ and start-up makes no table entry for it.
ModuleBase* GameManager::ModuleOf(ModuleType type) {
    switch (type) {
    case ModuleType::Dialog:
        return &DialogManager::Instance();
    case ModuleType::BackGround:
        return &BackGroundManager::Instance();
    case ModuleType::Phone:
        return &PhoneManager::Instance();
    case ModuleType::Chat:
        return &ChatManager::Instance();
    case ModuleType::Calendar:
        return &CalendarManager::Instance();
    case ModuleType::NoteBook:
        return &NoteBookManager::Instance();
    case ModuleType::BookShelf:
        return &BookShelfManager::Instance();
    case ModuleType::BBS:
        return &BBSManager::Instance();
    case ModuleType::Sound:
        return &SoundManager::Instance();
    case ModuleType::SecoundPart:
        return &SecoundPartManager::Instance();
    case ModuleType::Relationship:
        return &RelationshipManager::Instance();
    default:
        return nullptr; // NULL, Choise (never restored) and values no module uses
    }
}

void GameManager::GameOver(int sceneNun) {
    MonoCenter* hub = MonoCenter::Instance.Get();
    if (!hub) {
        engine::Log::Warning("GameManager: GameOver(" + std::to_string(sceneNun) +
                             ") without a running game scene; nothing to shut down");
        return;
    }
    // The scene number is a by-value parameter, so the routine keeps its own copy across all its
    // waits.
    engine::Routines::Start(hub->owner(), IE_GameOver(sceneNun));
}

namespace {

// Activates the save/load cover and fades it in; its first child shows once it is opaque. The cover lies
// inside the settings screen, which is opened (its settings panel hidden) so that the cover is drawn.
void FadeInCover() {
    // Each link of the chain may be missing. Then no cover is shown, and game over carries on
    // without it.
    UIGameSetting* setting = GameSettingManager::Instance().uiGameSetting.Get();
    UISaveLoad* saveload = setting ? setting->saveload.Get() : nullptr;
    engine::Image* cover = saveload ? saveload->topMask.Get() : nullptr;
    if (!cover) return;
    if (!setting->isactive) setting->OpenUIBase();
    if (engine::SceneObject* panel = setting->gameSetting.Get()) panel->SetActive(false);
    saveload->owner().SetActive(true);
    cover->owner().SetActive(true);
    // The fade starts from the cover's current alpha, so a cover already half opaque goes from 0.5
    // to 1 in the same time.
    engine::Tweens::To(
        *cover, [](engine::Image& i) { return i.color().a; },
        [](engine::Image& i, float a) { i.color(i.color().WithAlpha(a)); }, 1.0f, kCoverFade)
        .OnComplete([ref = engine::Ref<engine::Image>(cover)] {
            // The image can be destroyed before the fade ends, so the callback holds a reference
            // it can test rather than the bare pointer.
            if (engine::Image* image = ref.Get())
                if (engine::SceneObject* child = image->owner().GetChild(0)) child->SetActive(true);
        });
}

} // namespace

engine::Routine GameManager::IE_GameOver(int sceneNun) {
    SoundManager::Instance().ShutBGM();
    SoundManager::Instance().ShutSFX();
    isGameEngineStart = false;
    gameState = false;
    // Input is shut down here, ahead of the others, which is why InputCenter has no line in
    // ShutDownManagers.
    InputCenter::Instance().ShutDown();
    co_await engine::WaitFrames(1);

    engine::Controllers::ResetBindAction();
    // With false the tweens stop where they are and their completion callbacks do not run. This
    // has to precede FadeInCover, or the cover's own fade would be killed too.
    engine::Tweens::KillAll(false);
    FadeInCover();
    // The delay starts together with the fade: with 0.5 s of fade in 2 s, the cover is opaque for
    // about 1.5 s before the managers go.
    co_await engine::WaitSeconds(kShutDownDelay);

    // Shutting down comes before clearing, since each ShutDown is reached through the slot. The
    // hub is shut down in here as well, but this routine belongs to the hub's object and goes on.
    ShutDownManagers();
    ClearManagers();
    co_await engine::WaitFrames(1);

    // By now the slots are empty, so the loaded scene's Init builds new managers.
    if (sceneNun != -1) engine::SceneManager::LoadScene(sceneNun);
}

void GameManager::ShutDownManagers() {
    ShutDownOne<GuidanceManager>("GuidanceManager");
    // The hub is reached through a reference that may be empty, not through an Instance() call
    // that builds one, so it is traced by hand and checked.
    onManagerShutDown.Invoke("MonoCenter");
    if (MonoCenter* hub = MonoCenter::Instance.Get()) hub->ShutDown();
    ShutDownOne<CameraManager>("CameraManager");
    ShutDownOne<FlagStateManager>("FlagStateManager");
    ShutDownOne<PopupManager>("PopupManager");
    ShutDownOne<DialogManager>("DialogManager");
    ShutDownOne<ChatManager>("ChatManager");
    ShutDownOne<SecoundPartManager>("SecoundPartManager");
    ShutDownOne<NoteBookManager>("NoteBookManager");
    ShutDownOne<CalendarManager>("CalendarManager");
    ShutDownOne<PhoneManager>("PhoneManager");
    ShutDownOne<BookShelfManager>("BookShelfManager");
    ShutDownOne<ChoiseManager>("ChoiseManager");
    ShutDownOne<BackGroundManager>("BackGroundManager");
    ShutDownOne<ObserveManager>("ObserveManager");
    ShutDownOne<BBSManager>("BBSManager");
    ShutDownOne<TVManager>("TVManager");
    ShutDownOne<RelationshipManager>("RelationshipManager");
    ShutDownOne<CharacterManager>("CharacterManager");
    ShutDownOne<SoundManager>("SoundManager");
    // The settings manager comes last, as the cover on show lies in its screen. It is shut down
    // but not cleared, so the next game initialises the same instance again.
    ShutDownOne<GameSettingManager>("GameSettingManager");
}

// Empties the 22 slots of the scene's managers. The game, settings, save, UI and resource managers
// keep their instances.
void GameManager::ClearManagers() {
    SoundManager::Clear();
    CallManager::Clear();
    PopupManager::Clear();
    DialogManager::Clear();
    FlagStateManager::Clear();
    CameraManager::Clear();
    ChoiseManager::Clear();
    ObserveManager::Clear();
    PhoneManager::Clear();
    ChatManager::Clear();
    SecoundPartManager::Clear();
    CalendarManager::Clear();
    NoteBookManager::Clear();
    BookShelfManager::Clear();
    InputCenter::Clear();
    BBSManager::Clear();
    TVManager::Clear();
    RelationshipManager::Clear();
    CharacterManager::Clear();
    BackGroundManager::Clear();
    TextImageManager::Clear();
    GuidanceManager::Clear();
}

// Empties slots without calling ShutDown or raising a trace event, unlike game over, so a test's
// list of shut-down names gets no entries from it.
void ResetGameSingletons() {
    GameManager::ClearManagers();
    GameSettingManager::Clear();
    SaveManager::Clear();
    UIManager::Clear();
    ResourceManager::Clear();
    GameManager::Clear();
}

} // namespace game
