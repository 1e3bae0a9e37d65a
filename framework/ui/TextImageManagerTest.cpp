/*
 * Checks that a picture is looked up by library type and object name together, and that a lookup
 * failing at any stage gives a null sprite. The picture and the one library file are put on disk
 * before Init, and all lookups come after it.
 */
#include "framework/ui/TextImageManager.h"

#include <gtest/gtest.h>

#include "engine/assets/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "framework/testing/FrameworkFixture.h"

namespace game {
namespace {

class TextImageManagerTest : public testing::FrameworkFixture {};

TEST_F(TextImageManagerTest, AKnownNameGivesItsPictureAndAnyOtherNone) {
    engine::Paths::EnsureDirectory(engine::Paths::installDir() + "/UITexture/TextImage");
    // 4 by 4 pixels at 4 bytes each make a buffer of 64 bytes.
    ASSERT_TRUE(engine::Renderer::SavePNG(engine::Paths::installDir() + "/UITexture/TextImage/Lin.png",
                                          std::vector<uint8_t>(4 * 4 * 4, 255), 4, 4));
    // The second entry has no "obj", so it counts towards the library's size of 2 yet has no
    // picture to give.
    WriteFile("TextImageSetting/TextImage_ChatName.json",
              R"({"library": [{"objName": "林晓", "obj": "UITexture/TextImage/Lin"}, {"objName": "陈默"}]})");
    TextImageManager& manager = TextImageManager::Instance();
    manager.Init();
    ASSERT_EQ(manager.librarys.size(), 3u);
    EXPECT_EQ(manager.librarys.GetValue("ChatName")->library.size(), 2u);
    EXPECT_TRUE(manager.librarys.GetValue("SkillName")->library.empty()) << "a missing library is an empty one";
    std::shared_ptr<engine::Sprite> lin = manager.GetSprite(TextImageType::ChatName, "林晓");
    ASSERT_NE(lin, nullptr);
    EXPECT_EQ(lin->size(), (engine::Vec2{4, 4}));
    EXPECT_EQ(manager.GetSprite(TextImageType::ChatName, "王五"), nullptr);
    EXPECT_EQ(manager.GetSprite(TextImageType::ChatName, "陈默"), nullptr);
    EXPECT_EQ(manager.GetSprite(TextImageType::SkillName, "林晓"), nullptr);
    // A number cast to the enum must give null as well, not fail.
    EXPECT_EQ(manager.GetSprite(static_cast<TextImageType>(7), "林晓"), nullptr);
}

} // namespace
} // namespace game
