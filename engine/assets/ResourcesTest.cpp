/*
 * Runs the resource loaders against real files and checks three observable things: what comes
 * back, how many lines are logged and how many times the disk is touched. Most cases write small
 * files into a temporary install folder, then ask for them by resource path. The install folder
 * and the caches are process-wide state, so the fixtures switch and clear them around each test.
 * The drawing case also needs a GL context and follows textures as they gain and lose their
 * pixels.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/VideoFixture.h"

namespace engine {
namespace {

// A fresh install folder for one test, removed afterwards.
class ScratchFolder {
public:
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string. If
    // it fails, m_path stays empty and the destructor has nothing to remove.
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mistlight-res-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    ~ScratchFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

private:
    std::string m_path;
};

// A scratch folder as the install, with an empty cache, for as long as it lives.
class ScratchInstall {
public:
    // The old folder is read in the initialiser list, before the body replaces it. Cached answers
    // are keyed by relative path, so without the ClearCache a path loaded under the earlier folder
    // would be answered from there.
    ScratchInstall() : m_oldInstall(Paths::installDir()) {
        Paths::SetInstallDir(m_folder.path());
        Resources::ClearCache();
    }
    // This body runs before m_folder is destroyed, so the install no longer points at the scratch
    // folder when its files are deleted.
    ~ScratchInstall() {
        Resources::ClearCache();
        Paths::SetInstallDir(m_oldInstall);
    }
    // A copy would restore the install folder and delete the scratch files a second time, while
    // the first object still uses them.
    ScratchInstall(const ScratchInstall&) = delete;
    ScratchInstall& operator=(const ScratchInstall&) = delete;
    const ScratchFolder& folder() const { return m_folder; }

private:
    ScratchFolder m_folder;
    std::string m_oldInstall;
};

class ResourcesTest : public ::testing::Test {
protected:
    // Parent folders are created on demand. The temporary stream closes at the end of its
    // statement, so the content is on disk before the test's next call; binary mode keeps the
    // bytes as given.
    void Write(const std::string& relative, const std::string& content) {
        const std::string full = m_folder / relative;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << content;
    }
    ScratchInstall m_install;
    // Bound to a member of m_install, so it must stay declared after it.
    const ScratchFolder& m_folder = m_install.folder();
};

TEST_F(ResourcesTest, MissIsRememberedUntilClearCache) {
    testing::LogCapture log;
    EXPECT_EQ(Resources::LoadJson("Data/Late"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'Data/Late': no file"), std::string::npos) << log.lines[0];

    // The file appears, but the cache still answers "missing", without looking and without logging.
    Write("Data/Late.json", R"({"a": 1})");
    // Drops the accesses of the first, real lookup, so the zero expected below covers just the two
    // cached requests.
    Resources::ResetDiskAccesses();
    EXPECT_EQ(Resources::LoadJson("Data/Late"), nullptr);
    std::string reason;
    EXPECT_EQ(Resources::LoadJson("Data/Late", &reason), nullptr);
    EXPECT_NE(reason.find("no file"), std::string::npos);
    EXPECT_EQ(Resources::diskAccesses(), 0);
    EXPECT_EQ(log.lines.size(), 1u);

    Resources::ClearCache();
    auto loaded = Resources::LoadJson("Data/Late");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ((*loaded)["a"], 1);
    EXPECT_EQ(Resources::LoadJson("Data/Late"), loaded); // shared, not read again
}

TEST_F(ResourcesTest, UnsafePathsAreRefusedWithoutTouchingTheDisk) {
    // The file exists, so "a/../Secret" would lead to real content if it were normalised instead
    // of refused. The test therefore looks for "unsafe" in the reason: a null result alone could
    // be a plain miss.
    Write("Secret.txt", "secret");
    const char* unsafe[] = {"../Secret", "/etc/passwd", "a//b", "a/../Secret", "", "dir\\Secret", "a/./b", "名字"};
    for (const char* path : unsafe) {
        SCOPED_TRACE(path);
        testing::LogCapture log;
        Resources::ResetDiskAccesses();
        std::string reason;
        EXPECT_EQ(Resources::LoadText(path, &reason), nullptr);
        EXPECT_NE(reason.find("unsafe"), std::string::npos);
        // Templates have their own cache, so the refused text request does not count as the first
        // miss here. That request logged nothing because it passed `reason`; the one line comes
        // from the first of these two calls.
        EXPECT_EQ(Resources::LoadTemplate(path), nullptr);
        EXPECT_EQ(Resources::LoadTemplate(path), nullptr);
        EXPECT_EQ(log.lines.size(), 1u); // the second template request is answered from the cache
        EXPECT_EQ(Resources::diskAccesses(), 0);
    }
}

TEST_F(ResourcesTest, EachKindReadsItsOwnExtension) {
    Write("Story/Intro.txt", "第一章");
    // The length is given because the content starts with a zero byte, where a plain C string
    // would end.
    Write("Story/Blob.bytes", std::string("\0\1\2", 3));
    // With no Body.ttf present the search moves on to .otf. The content is not a real font, which
    // is enough because only the path is asked for.
    Write("Fonts/Body.otf", "font");
    Write("Sound/BGM.json", R"({"Rain": {"file": "rain.ogg", "loop": true}})");
    Write("Anim/Fade.json", R"({"length": 0.5})");
    Write("Data/List.json", "[1, 2, 3]");

    EXPECT_EQ(*Resources::LoadText("Story/Intro"), "第一章");
    EXPECT_EQ(*Resources::LoadBytes("Story/Blob"), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(Resources::FontPath("Fonts/Body"), m_folder / "Fonts/Body.otf");
    EXPECT_EQ((*Resources::LoadCueSheet("Sound/BGM"))["Rain"]["loop"], true);
    EXPECT_FLOAT_EQ(Resources::LoadAnimationClip("Anim/Fade")->length(), 0.5f);
    EXPECT_EQ(Resources::LoadAnimationClip("Anim/Fade")->name(), "Fade");
    EXPECT_TRUE(Resources::LoadJson("Data/List")->is_array());

    // A cue sheet and a clip must be objects; a template must parse.
    std::string reason;
    EXPECT_EQ(Resources::LoadCueSheet("Data/List", &reason), nullptr);
    EXPECT_NE(reason.find("not a JSON object"), std::string::npos);
    Write("UIPrefabs/Bad.json", "{\n  \"name\": \"X\",\n  \"children\": [\n}");
    EXPECT_EQ(Resources::LoadTemplate("UIPrefabs/Bad", &reason), nullptr);
    EXPECT_NE(reason.find("Bad.json: syntax error at line 4"), std::string::npos) << reason;
    EXPECT_EQ(Resources::LoadText("Story/Blob", &reason), nullptr); // no Blob.txt
    EXPECT_EQ(Resources::FontPath("Fonts/Missing", &reason), std::nullopt);
}

TEST_F(ResourcesTest, SpriteSidecarNamesARegionOfASharedTexture) {
    // Uses the checked-in data instead of the scratch folder. Nothing is cached yet, and the
    // fixture still restores the earlier folder and clears the cache at the end.
    Paths::SetInstallDir(MISTLIGHT_TEST_DATA);
    std::shared_ptr<Texture> atlas = Resources::LoadTexture("templates/UITexture/Atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->width(), 4);
    EXPECT_EQ(atlas->height(), 2);

    std::shared_ptr<Sprite> whole = Resources::LoadSprite("templates/UITexture/Atlas");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->rect(), Rect(0, 0, 4, 2));
    std::shared_ptr<Sprite> heart = Resources::LoadSprite("templates/UITexture/Heart");
    ASSERT_NE(heart, nullptr);
    // Compares pointers: the sidecar's texture has to come from the same cache entry as the direct
    // load.
    EXPECT_EQ(heart->texture(), atlas);
    // With the origin at the bottom left, x 2 to 4 and y 0 to 2 is the right half of the 4 by 2
    // atlas.
    EXPECT_EQ(heart->rect(), Rect(2, 0, 2, 2));
    EXPECT_EQ(heart->pivot(), Vec2(0.5f, 0));
    EXPECT_EQ(heart->border(), Vec4(1, 0, 0, 0));
    EXPECT_EQ(heart->name(), "Heart");

    testing::LogCapture log;
    EXPECT_EQ(Resources::LoadSprite("templates/UITexture/Nope"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("templates/UITexture/Nope"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

// With a GL context, so pictures take pixels when they are drawn.
class ResourcesDrawTest : public testing::VideoFixture {
protected:
    // The base class goes first here and last in TearDown, so the cached textures are made and
    // dropped while the GL context exists.
    void SetUp() override {
        VideoFixture::SetUp();
        m_install = std::make_unique<ScratchInstall>();
    }
    void TearDown() override {
        m_install.reset();
        VideoFixture::TearDown();
    }
    std::unique_ptr<ScratchInstall> m_install;
    const ScratchFolder& folder() const { return m_install->folder(); }
};

// The pictures of a closed screen give their pixels back; a picture someone holds keeps them, and one
// drawn again takes them again.
TEST_F(ResourcesDrawTest, UnusedPicturesGiveBackTheirPixelsAndStayCached) {
    const std::vector<uint8_t> pixel = {10, 20, 30, 255};
    std::filesystem::create_directories(folder() / "UITexture");
    for (const char* name : {"Held", "Dropped", "Bare"})
        ASSERT_TRUE(Renderer::SavePNG(folder() / (std::string("UITexture/") + name + ".png"), pixel, 1, 1));
    std::shared_ptr<Sprite> held = Resources::LoadSprite("UITexture/Held");
    // The shared pointers returned here die with their statements, leaving the caches as the sole
    // holders. The raw pointers remain usable because releasing pixels keeps the Texture objects;
    // ClearCache would end that.
    Texture* dropped = Resources::LoadSprite("UITexture/Dropped")->texture().get();
    Texture* bare = Resources::LoadTexture("UITexture/Bare").get();
    ASSERT_TRUE(held && dropped && bare);
    EXPECT_FALSE(held->texture()->resident()) << "nothing drew it yet";
    for (const Texture* texture : {held->texture().get(), dropped, bare})
        EXPECT_NE(texture->glId(), 0u); // as a draw does
    // Dropped and Bare are counted. The test holds just the sprite of Held, not its texture, and
    // that must be enough to keep the pixels.
    EXPECT_EQ(Resources::ReleaseUnusedPictures(), 2);
    EXPECT_TRUE(held->texture()->resident());
    EXPECT_FALSE(dropped->resident());
    EXPECT_FALSE(bare->resident());
    EXPECT_EQ(Resources::LoadTexture("UITexture/Bare").get(), bare) << "still cached";
    // Both unused textures are already without pixels, so a second pass has nothing to count.
    EXPECT_EQ(Resources::ReleaseUnusedPictures(), 0);

    // Taken before the sprite is let go; the cache keeps the texture alive for the check after the
    // release.
    const Texture* heldTexture = held->texture().get();
    held.reset();
    EXPECT_EQ(Resources::ReleaseUnusedPictures(), 1);
    EXPECT_FALSE(heldTexture->resident());
    EXPECT_NE(Resources::LoadSprite("UITexture/Held")->texture()->glId(), 0u) << "decoded again when drawn";
}

} // namespace
} // namespace engine
