/*
 * Checks which images the cursor refuses, and how it behaves without video and on SDL's offscreen
 * driver. The fixture resets the log counts before each test, so counting warnings tells a message
 * logged on each call from one logged once.
 */
#include "engine/input/Cursor.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class CursorTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Log::SetEcho(false);
        Log::ResetCounts();
    }
    void TearDown() override {
        Log::SetEcho(true);
        EngineFixture::TearDown();
    }
    std::vector<uint8_t> m_pixels = std::vector<uint8_t>(32 * 32 * 4, 0xFF);
};

TEST_F(CursorTest, RefusesPixelDataThatDoesNotFitTheSize) {
    struct Case {
        size_t bytes;
        int width, height, pitch;
    };
    // The buffer holds 4096 bytes. The third case offers 4095 where 128 * 31 + 128 = 4096 are
    // needed; the fourth needs 12800 * 15 + 64 = 192064.
    const Case cases[] = {
        {32 * 32 * 4, 0, 32, 128},        // empty
        {32 * 32 * 4, 32, 32, 64},        // rows overlap
        {32 * 32 * 4 - 1, 32, 32, 128},   // one byte short
        {32 * 32 * 4, 16, 16, 128 * 100}, // a region whose rows run past the data
        {32 * 32 * 4, 100000, 1, 400000}, // absurd size
    };
    for (const Case& c : cases) {
        const int before = Log::WarningCount();
        EXPECT_FALSE(Cursor::SetImage(std::span(m_pixels.data(), c.bytes), c.width, c.height, c.pitch, 0, 0));
        EXPECT_EQ(Log::WarningCount(), before + 1);
    }
    EXPECT_TRUE(Cursor::isDefault());
}

TEST_F(CursorTest, WithoutVideoItLogsOnceAndRecordsTheRequests) {
    EXPECT_FALSE(Cursor::SetImage(m_pixels, 32, 32, 128, 0, 0));
    // Both images pass the pixel check, this one needing 1984 bytes, so both calls get as far as
    // the missing video and share one warning.
    EXPECT_FALSE(Cursor::SetImage(m_pixels, 16, 16, 128, 40, 40)); // a 16×16 region of the picture
    EXPECT_EQ(Log::WarningCount(), 1);
    EXPECT_TRUE(Cursor::isDefault());

    Cursor::visible(false);
    Cursor::lockState(CursorLockMode::Confined);
    EXPECT_FALSE(Cursor::visible());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
    Cursor::SetDefault();
    EXPECT_TRUE(Cursor::isDefault());
}

TEST_F(CursorTest, DriverWithoutCursorsIsSurvived) {
    // The hint has to come before the video subsystem starts, because SDL picks its driver then.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    const bool shown = Cursor::SetImage(m_pixels, 32, 32, 128, 3, 3);
    // Whether the driver can make a cursor is left open; isDefault only has to agree with the
    // returned value.
    EXPECT_EQ(Cursor::isDefault(), !shown);
    Cursor::lockState(CursorLockMode::Locked);
    Cursor::visible(false);
    Cursor::lockState(CursorLockMode::None);
    Cursor::SetDefault();
    EXPECT_TRUE(Cursor::isDefault());
    EXPECT_LE(Log::WarningCount(), 2); // at most one line for the image and one for the lock
    // Comes before video stops, because Shutdown restores the default pointer only while video is
    // up.
    Cursor::Shutdown();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace engine
