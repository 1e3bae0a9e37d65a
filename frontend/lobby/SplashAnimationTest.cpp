/*
 * Plays the splash in simulated time and checks when cards show, when the data copy reports and
 * when the lobby is built. Install writes a small set of data files, Build assembles an inactive
 * splash with its cards and loader, and activating the root starts it. RunToLobby steps frame by
 * frame and notes the times, which the tests compare with sums of the card durations. The last
 * test steps by itself, because it has to call Skip at exact phases of a card.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/assets/Paths.h"
#include "engine/input/Cursor.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/FileLayer.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/LoadGameData.h"
#include "frontend/lobby/SplashAnimation.h"

namespace game {
namespace {

using engine::FileLayer;

// kSkip differs from the component's own default of 0.5, so a driver that ignored its skipTime
// would show the cards late.
constexpr float kSkip = 0.25f, kTrans = 0.5f, kShow = 1.0f;

class SplashAnimationTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Build index 1 is the driver's kLobbyScene. The builder stamps the clock, and a
        // lobbyBuiltAt of -1 means that the lobby has not been built.
        engine::SceneManager::Register(1, "Lobby", [this](engine::Scene&) { lobbyBuiltAt = Now(); });
    }
    // An install with a manifest of `files` small data files, or none at all.
    void Install(int files, bool manifest = true) {
        engine::Paths::SetInstallDir(data.folder() / "install");
        ASSERT_TRUE(FileLayer::Posix().MakeDirectory(data.folder() / "install/Data"));
        std::string list;
        for (int i = 0; i < files; ++i) {
            const std::string name = "T" + std::to_string(i) + ".dat";
            ASSERT_TRUE(FileLayer::Posix().Write(data.folder() / ("install/Data/" + name), "x"));
            list += name + "\n";
        }
        if (manifest) {
            ASSERT_TRUE(FileLayer::Posix().Write(data.folder() / "install/DataManifest.txt", list));
        }
    }
    // The driver with `cards` cards (a null entry where `gap` is) and its data copy, not yet started.
    SplashAnimation& Build(int cards, int gap = -1) {
        engine::SceneObject& root = engine::SceneObject::Create("Splash");
        // Inactive while it is assembled, since Start calls Play, which needs the cards and the
        // loader in place.
        root.SetActive(false);
        SplashAnimation& splash = root.AddComponent<SplashAnimation>();
        splash.skipTime = kSkip;
        splash.splashs.resize(static_cast<size_t>(cards));
        for (int i = 0; i < cards; ++i) {
            engine::SceneObject& card = engine::SceneObject::CreateUI("Card" + std::to_string(i), &root);
            card.SetActive(false);
            SingleSplash& entry = splash.splashs[static_cast<size_t>(i)];
            entry.transTime = kTrans;
            entry.showTime = kShow;
            // With gap = 1 of 3 cards, entry 1 exists but has no group; the default -1 matches no
            // index.
            if (i != gap)
                entry.canvasGroup = engine::Ref<engine::CanvasGroup>(card.AddComponent<engine::CanvasGroup>());
        }
        engine::SceneObject& loader = engine::SceneObject::Create("Loader", &root);
        LoadGameData& copy = loader.AddComponent<LoadGameData>();
        // Does nothing, so the copy stores no preference through it.
        copy.setPreference = [](std::string_view, int) {};
        splash.loadGameData = engine::Ref<LoadGameData>(copy);
        splash.afterCopy = [this] { copiedAt = Now(); };
        // A reference rather than a pointer, because the splash goes with its scene and the tests
        // ask for it afterwards.
        driver = engine::Ref<SplashAnimation>(splash);
        return splash;
    }
    static double Now() { return engine::Time::unscaledTimeAsDouble(); }
    // Steps until the lobby is built, noting when each card first shows (playState 2).
    void RunToLobby(double limit = 20.0) {
        driver.Get()->owner().SetActive(true);
        // The limit is compared with the clock itself, not with the time since this call. Three
        // cards take 6.75 s, so 20 s only cuts off a run that hangs.
        while (lobbyBuiltAt < 0 && Now() < limit) {
            if (SplashAnimation* splash = driver.Get()) {
                // The size test records a card once and in order: card 1 is noted only when card 0
                // already is. A fade-in lasts 0.5 s, so stepping single frames does not miss it.
                for (size_t i = 0; i < splash->splashs.size(); ++i)
                    if (splash->splashs[i].playState == 2 && shownAt.size() == i) shownAt.push_back(Now());
                if (!splash->splashOver) {
                    EXPECT_LT(lobbyBuiltAt, 0) << "the lobby came before the copy";
                }
            }
            StepFrames(1);
        }
    }

    testing::DataFolder data;
    engine::Ref<SplashAnimation> driver;
    std::vector<double> shownAt;
    double copiedAt = -1, lobbyBuiltAt = -1;
};

TEST_F(SplashAnimationTest, CardsPlayInOrderThenTheCopyThenTheLobby) {
    Install(40); // five frames of copying
    Build(3);
    const double start = Now();
    RunToLobby();
    ASSERT_EQ(shownAt.size(), 3u);
    // 0.25 + 0.5 * 2 + 1 = 2.25 s from one card to the next, so the three are expected at 0.25,
    // 2.5 and 4.75 s, and the last has faded out at 6.75 s.
    const double card = kSkip + kTrans * 2 + kShow;
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(shownAt[i] - start, kSkip + card * static_cast<double>(i), 0.05) << "card " << i;
    // The wider tolerance leaves room for the frames the copy itself takes.
    EXPECT_NEAR(copiedAt - start, card * 3, 0.2);
    EXPECT_GT(lobbyBuiltAt, copiedAt);
    EXPECT_EQ(engine::SceneManager::ActiveBuildIndex(), 1);
    EXPECT_FALSE(driver) << "the splash went with its scene";
    EXPECT_FALSE(engine::Application::screenSleep());
    EXPECT_FALSE(engine::Cursor::visible()) << "the lobby shows the cursor, not the splash";
    EXPECT_TRUE(data.errors.empty());
}

TEST_F(SplashAnimationTest, AnEmptyCardEndsTheSeriesAndAMissingManifestStillReachesTheLobby) {
    Install(0, false);
    Build(3, 1);
    RunToLobby();
    // Card 2 has a group but is never reached, because the series stops at the empty entry 1.
    EXPECT_EQ(shownAt.size(), 1u);
    EXPECT_GT(copiedAt, 0);
    EXPECT_GT(lobbyBuiltAt, 0);
    EXPECT_EQ(data.errors.size(), 1u) << "the failed copy is logged once";
}

TEST_F(SplashAnimationTest, SkipWorksOnlyWhileTheCardIsFullyShown) {
    Install(1);
    SplashAnimation& splash = Build(1);
    int stateAtCopy = 0, numAtCopy = 0;
    // The state is read inside the callback, because the lobby replaces the splash soon after and
    // its cards go with it.
    splash.afterCopy = [&] {
        stateAtCopy = splash.splashs[0].playState;
        numAtCopy = splash.currentSplashNum;
    };
    splash.owner().SetActive(true);
    SingleSplash& card = splash.splashs[0];
    struct Moment {
        double at;     // seconds after the start
        int state;     // playState then
        float skipped; // what Skip returns
    };
    // The moments are 0.125, 0.5, 1.25 and 1.35 s. Unskipped, the hold would last until 1.75 s, so
    // state -1 at 1.35 s shows that the third call cut it short. Skip is called at each moment,
    // and the calls that return 0 must leave the later states as listed.
    const Moment moments[] = {
        {kSkip * 0.5, 0, 0.0f},                        // waiting
        {kSkip + kTrans * 0.5, 2, 0.0f},               // fading in
        {kSkip + kTrans + kShow * 0.5, 1, kTrans},     // held: the fade-out starts at once
        {kSkip + kTrans + kShow * 0.5 + 0.1, -1, 0.0f} // fading out
    };
    const double start = Now();
    for (const Moment& m : moments) {
        while (Now() - start < m.at)
            StepFrames(1);
        EXPECT_EQ(card.playState, m.state) << "at " << m.at;
        EXPECT_FLOAT_EQ(card.Skip(), m.skipped) << "at " << m.at;
    }
    // The fade-out began at about 1.25 s and ends at about 1.75 s; this step reaches about 1.95 s.
    StepSeconds(kTrans + 0.1); // the fade-out ends, the copy runs, the lobby replaces the splash
    // The card is marked finished and the number raised before ShowNext starts the copy, so the
    // callback sees -2 and 1.
    EXPECT_EQ(stateAtCopy, -2);
    EXPECT_EQ(numAtCopy, 1);
}

} // namespace
} // namespace game
