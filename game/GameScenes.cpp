#include "game/GameScenes.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "devtools/DebugAutoLoad.h"
#include "devtools/DebugLogOutPut.h"
#include "devtools/Test_DebugManager.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/data/DataCopy.h"
#include "framework/data/DataManagerControl.h"
#include "framework/data/LoadGameData.h"
#include "framework/data/ResourceManager.h"
#include "framework/input/InputCursor.h"
#include "framework/modules/EngineManager.h"
#include "frontend/lobby/GameModeChoise.h"
#include "frontend/lobby/SplashAnimation.h"
#include "frontend/lobby/StartLobby.h"
#include "frontend/save/CopySaveDATA.h"
#include "frontend/save/SaveManager.h"
#include "game/GameComponents.h"
#include "game/PlayScript.h"
#include "stage/camera/MouseMove.h"

namespace game {
namespace {

constexpr int kNewGameCanvasOrder = 128; // above the over-mask (125), below the settings (190)
constexpr int kLoadingCanvasOrder = 200; // above the settings and their dialog

// A screen-space canvas root on the 1920×1080 reference, taking pointer events.
engine::SceneObject& CreateCanvasRoot(const char* name, int sortingOrder) {
    engine::SceneObject& root = engine::SceneObject::CreateUI(name, nullptr);
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas.sortingOrder(sortingOrder);
    engine::CanvasScaler& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler.referenceResolution({1920, 1080});
    scaler.screenMatchMode(engine::ScreenMatchMode::MatchWidthOrHeight);
    root.AddComponent<engine::GraphicRaycaster>();
    return root;
}

// The new-game screen on a canvas of its own; nullptr (logged) when its template fails.
GameModeChoise* BuildNewGameScreen() {
    engine::SceneObject& root = CreateCanvasRoot("GameModeCanvas", kNewGameCanvasOrder);
    engine::SceneObject* screen =
        ResourceManager::Instance().InstantiateSceneObject("UIPrefabs/GameMode/UIGameModeChoise", &root);
    GameModeChoise* choise = screen ? screen->GetComponent<GameModeChoise>() : nullptr;
    if (screen) screen->SetActive(false); // shown by its Init once loading ends
    return choise;
}

// A script's `args` step: the options of its run, read before the game starts. The options that say
// where the run reads, writes and shows (the script, the data folders, the window) stay the runner's.
bool ApplyScriptArgs(const std::vector<std::string>& args, const std::string& scriptPath, CommandLine& run) {
    std::vector<std::string> words = {"mistlight"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    CommandLine fromScript;
    std::string error;
    if (!ParseCommandLine(static_cast<int>(argv.size()), argv.data(), fromScript, error)) {
        std::fprintf(stderr, "mistlight: %s: args: %s\n", scriptPath.c_str(), error.c_str());
        return false;
    }
    if (!fromScript.play.empty() || !fromScript.dataDir.empty() || !fromScript.assetsDir.empty() ||
        !fromScript.screenshot.empty() || fromScript.window || fromScript.headless || fromScript.help) {
        std::fprintf(stderr,
                     "mistlight: %s: args: --play, --data-dir, --assets, --screenshot, --window, --headless and "
                     "--help belong to the command line, not to a script\n",
                     scriptPath.c_str());
        return false;
    }
    run.dev = run.dev || fromScript.dev;
    if (fromScript.sizeGiven) {
        run.sizeGiven = true;
        run.width = fromScript.width;
        run.height = fromScript.height;
    }
    if (!fromScript.font.empty()) run.font = fromScript.font;
    if (fromScript.frames >= 0) run.frames = fromScript.frames;
    if (fromScript.scene >= 0) run.scene = fromScript.scene;
    if (fromScript.debugStart) {
        run.debugStart = true;
        run.debugDay = fromScript.debugDay;
        run.debugStage = fromScript.debugStage;
        run.debugLine = fromScript.debugLine;
    }
    return true;
}

} // namespace

// The camera rig: the script's shakes and moves act on the topmost root, choice glides on CamRoot (the
// main camera's parent), whose children 1 to 3 are the capture cameras. The main camera draws the
// screens; its child 1, the background camera, films the stage (a world-space canvas on the layer
// "UIBackGround", 100 units ahead) first, so moving the rig moves the stage under the chat box.
void BuildCameraRig() {
    engine::SceneObject& top = engine::SceneObject::Create("CameraRig");
    engine::SceneObject& rig = engine::SceneObject::Create("CamRoot", &top);
    engine::SceneObject& main = engine::SceneObject::Create("Main Camera", &rig);
    engine::Camera& camera = main.AddComponent<engine::Camera>();
    camera.isMain(true);
    camera.clearFlags(engine::CameraClearFlags::DepthOnly);
    camera.cullingMask({"Default", "UI", "UISetting"});
    main.AddComponent<MouseMove>();
    for (const char* name : {"CaptureCamBG", "CaptureCamUI", "CaptureCamNull"}) {
        engine::SceneObject& capture = engine::SceneObject::Create(name, &rig);
        capture.AddComponent<engine::Camera>().enabled(false);
        capture.SetActive(false);
    }
    engine::SceneObject::Create("Effects", &main);
    engine::SceneObject& bg = engine::SceneObject::Create("BGCamera", &main);
    engine::Camera& stage = bg.AddComponent<engine::Camera>();
    stage.fieldOfView(60);
    stage.depth(-1);
    stage.backgroundColor(engine::Color(0, 0, 0, 1));
    stage.cullingMask({"UIBackGround"});
}

void BuildGameScene(const CommandLine& options) {
    RegisterGameComponents();
    // The game's pointer pictures; the component outlives scene loads and a second one removes itself.
    if (!InputCursor::Instance) engine::SceneObject::Create("InputCursor").AddComponent<InputCursor>();
    BuildCameraRig();
    GameModeChoise* select = BuildNewGameScreen();
    // The loading indicator: shown while the scene loads and by every way out of it (game over, the
    // title, the endings); hidden when loading ends.
    engine::SceneObject& loading = CreateCanvasRoot("Loading", kLoadingCanvasOrder);
    (void)ResourceManager::Instance().InstantiateSceneObject("UIPrefabs/GameMode/UILoading", &loading);
    if (options.debugStart) {
        engine::SceneObject& debug = engine::SceneObject::Create("DebugAutoLoad");
        DebugAutoLoad& autoLoad = debug.AddComponent<DebugAutoLoad>();
        autoLoad.day = options.debugDay;
        autoLoad.stage = options.debugStage;
        autoLoad.startNum = options.debugLine;
    }
    // Built inactive so its fields are set before its creation callback starts the game.
    engine::SceneObject& root = engine::SceneObject::Create("EngineManager");
    root.SetActive(false);
    EngineManager& engineManager = root.AddComponent<EngineManager>();
    engineManager.Loading = engine::Ref<engine::SceneObject>(&loading);
    engineManager.ogSelect = engine::Ref<GameModeChoise>(select);
    root.SetActive(true);
}

void BuildSplashScene() {
    RegisterGameComponents();
    engine::SceneObject& cameraObject = engine::SceneObject::Create("Main Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.isMain(true);
    camera.backgroundColor(engine::Color(0, 0, 0, 1));
    engine::SceneObject& root = CreateCanvasRoot("SplashCanvas", 0);
    engine::SceneObject* screen =
        ResourceManager::Instance().InstantiateSceneObject("UIPrefabs/Splash/UISplash", &root);
    SplashAnimation* splash = screen ? screen->GetComponent<SplashAnimation>() : nullptr;
    if (!splash) {
        // Without its cards the splash still does its work: the copy, the chapter saves, the lobby.
        engine::Log::Error("BuildSplashScene: the splash template has no SplashAnimation; going to the lobby");
        if (!CopyGameData())
            engine::Log::Warning("mistlight: some data files were not copied; the previous copies are used");
        CopySaveDATA();
        engine::SceneManager::LoadScene(1);
        return;
    }
    splash->afterCopy = [] { CopySaveDATA(); };
}

void BuildLobbyScene() {
    RegisterGameComponents();
    if (!InputCursor::Instance) engine::SceneObject::Create("InputCursor").AddComponent<InputCursor>();
    engine::SceneObject* lobby = ResourceManager::Instance().InstantiateSceneObject("UIPrefabs/Lobby/UILobby", nullptr);
    if (!lobby || !lobby->GetComponentInChildren<StartLobby>()) {
        // No title to show: the player still gets a game, a new one.
        engine::Log::Error("BuildLobbyScene: the lobby template has no StartLobby; starting a new game");
        MyExtension::Init();
        SaveManager::Instance().currentDataName.clear();
        engine::SceneManager::LoadScene(2);
    }
}

void BuildExperimentScene() {
    RegisterGameComponents();
    engine::SceneObject& cameraObject = engine::SceneObject::Create("Main Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.isMain(true);
    camera.backgroundColor(engine::Color(0, 0, 0, 1));
    engine::SceneObject& root = CreateCanvasRoot("ExperimentCanvas", 0);
    if (!ResourceManager::Instance().InstantiateSceneObject("UIPrefabs/Dev/UIExperiments", &root))
        engine::Log::Error("BuildExperimentScene: no experiments template; the scene stays empty");
}

bool CopyGameData() {
    const std::string install = engine::Paths::installDir();
    std::optional<std::vector<std::string>> names = DataCopy::ReadManifest(install + "/" + LoadGameData::kManifestName);
    if (!names) return false;
    DataCopy copy(install + "/Data", engine::Paths::writableDir() + "/Data", std::move(*names));
    copy.Begin();
    copy.RunAll();
    return copy.result().ok();
}

void RegisterGameScenes(const CommandLine& options) {
    engine::SceneManager::Register(0, "Splash", [](engine::Scene&) { BuildSplashScene(); });
    engine::SceneManager::Register(1, "Lobby", [](engine::Scene&) { BuildLobbyScene(); });
    engine::SceneManager::Register(2, "Game", [options](engine::Scene&) { BuildGameScene(options); });
    engine::SceneManager::Register(kExperimentsScene, "Experiments", [](engine::Scene&) { BuildExperimentScene(); });
}

int RunGame(const CommandLine& options) {
    // A play script is read before anything starts, so a bad one costs no start-up.
    std::optional<PlayScript> play;
    if (!options.play.empty()) {
        PlayConditions::RegisterGameConditions();
        play = LoadPlayScript(options.play);
        if (!play) return 2;
    }
    CommandLine run = options;
    if (play && !play->args.empty() && !ApplyScriptArgs(play->args, options.play, run)) return 2;
    engine::AppConfig config;
    config.name = "Mistlight";
    config.headless = run.headless;
    // A headless run loads the GL driver only when a screenshot, a capture or a save's thumbnail needs it.
    config.contextOnDemand = run.headless;
    config.width = run.width;
    config.height = run.height;
    engine::Paths::SetInstallDir(options.assetsDir.empty() ? engine::Paths::DefaultInstallDir() : options.assetsDir);
    // Without the install's folder every screen fails to load: one line instead of one per screen.
    if (std::error_code ec; !std::filesystem::is_directory(engine::Paths::installDir(), ec)) {
        std::fprintf(stderr, "mistlight: no game data folder at '%s' (see --assets)\n",
                     engine::Paths::installDir().c_str());
        return 1;
    }
    engine::Paths::SetWritableDir(options.dataDir.empty() ? engine::Paths::DefaultWritableDir(config.name)
                                                          : options.dataDir);
    if (!engine::Paths::EnsureDirectory(engine::Paths::writableDir())) {
        std::fprintf(stderr, "mistlight: cannot use the data folder '%s'\n", engine::Paths::writableDir().c_str());
        return 1;
    }
    // The error log a player can send in, from before the first screen to quit.
    DebugLogOutPut::Install(engine::Paths::writableDir(), [] { return engine::Time::timeAsDouble(); });
    if (!engine::Application::Init(config)) {
        std::fprintf(stderr, "mistlight: could not start the engine (see the log above)\n");
        DebugLogOutPut::Uninstall();
        return 1;
    }
    engine::Application::onQuitting.Subscribe([] { DebugLogOutPut::Uninstall(); });
    if (options.headless) engine::Log::Info("mistlight: running headless");
    engine::Screen::keepWindowed(run.sizeGiven);
    if (!run.font.empty()) engine::Fonts::SetOverridePath(run.font);
    // A script's `start` step is the developer start of the run, as --debug-start would be.
    if (play && play->start) {
        run.debugStart = true;
        run.debugDay = play->start->day;
        run.debugStage = play->start->stage;
        run.debugLine = play->start->line;
    }
    RegisterGameScenes(run);
    if (run.dev) Test_DebugManager::Create();
    // A player's start goes through the splash and the lobby. A developer start, and a play script that
    // does not ask for the launch, go straight into a new game: the splash's work is done here at once.
    if (run.scene == kExperimentsScene) {
        engine::SceneManager::LoadScene(kExperimentsScene);
    } else if (run.debugStart || (play && !play->launch)) {
        if (!CopyGameData())
            engine::Log::Warning("mistlight: some data files were not copied; the previous copies are used");
        CopySaveDATA();
        MyExtension::Init(); // the lobby's start-up, which a run straight into the game skips
        engine::SceneManager::LoadScene(2);
    } else {
        engine::SceneManager::LoadScene(0);
    }
    int status = 0;
    if (play)
        status = RunPlay(std::move(*play), options.play, run.frames);
    else
        engine::Application::Run(run.frames);
    // The scene has not changed since the last frame was drawn, so drawing it again gives that frame,
    // read back before any present could discard it.
    bool screenshotFailed = false;
    if (!options.screenshot.empty()) {
        engine::Renderer::DrawFrame();
        screenshotFailed = !engine::Renderer::SaveScreenshot(options.screenshot);
    }
    engine::Application::Shutdown();
    DebugLogOutPut::Uninstall(); // when the run ended without a quit (a frame limit)
    if (screenshotFailed) return 1;
    return status;
}

} // namespace game
