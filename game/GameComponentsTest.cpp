/*
 * Builds small screen templates on disk, instantiates them through the registry and checks that
 * the keys shared by all screens arrive, with nothing but info lines logged.
 */
#include "game/GameComponents.h"

#include <gtest/gtest.h>

#include "apps/hub/UIBackGround.h"
#include "engine/assets/Templates.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "framework/testing/FrameworkFixture.h"
#include "frontend/settings/UIGameSetting.h"

namespace game {
namespace {

class GameComponentsTest : public testing::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Comes after the base SetUp and before any template is instantiated, since the templates
        // below name types registered here.
        RegisterGameComponents();
    }
};

// Every screen reads the keys all screens share, whatever keys of its own it adds.
TEST_F(GameComponentsTest, ScreensReadTheSharedScreenKeys) {
    for (const char* type : {"UIBase", "UIBackGround", "UIGameSetting"}) {
        SCOPED_TRACE(type);
        WriteFile("UIPrefabs/Screen.json", std::string(R"({"rect": {}, "children": [{"name": "Marks", "rect": {}}],
            "components": [{"type": ")") + type +
                                               R"(", "markRoot": "Marks", "cursorType": 1}]})");
        // Each turn writes the same path, so without this the template of the previous type could
        // be served from the cache.
        engine::Resources::ClearCache();
        engine::testing::LogCapture log(engine::testing::LogCapture::NotInfo);
        engine::SceneObject* obj = engine::Templates::Instantiate("UIPrefabs/Screen", nullptr);
        ASSERT_NE(obj, nullptr);
        // Asks for the base type, so the same checks work for a plain UIBase and for the screens
        // derived from it.
        UIBase* screen = obj->GetComponent<UIBase>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->cursorType, InputCursorType::Phone);
        ASSERT_NE(screen->markRoot.Get(), nullptr);
        EXPECT_EQ(screen->markRoot->owner().name(), "Marks");
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        obj->Destroy();
        StepFrames(1);
    }
}

} // namespace
} // namespace game
