/*
 * Checks that the POSIX file layer, and the picture and font loaders, refuse special files instead
 * of hanging on them, and that an atomic write leaves a link's target alone. Each test builds real
 * files in its own temporary folder, and the refusal tests count captured log lines to hold each
 * refusal to one message.
 */
#include "engine/storage/FileLayer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TempFolder.h"
#include "engine/text/Font.h"

namespace engine {
namespace {

// Files a hostile folder can hold in a data file's place: each is refused at once with one error line.
TEST(FileLayerTest, ReadRefusesAnythingButARegularFileWithoutBlocking) {
    testing::TempFolder dir;
    const std::string fifo = dir / "fifo.dat";
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a lost guard
    // shows as a hung test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir / "folder.dat";
    std::filesystem::create_directory(folder);
    const std::string zero = dir / "zero.dat";
    // /dev/zero has no end, so reading until end of file would not finish.
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const std::string& path : {fifo, folder, zero}) {
        testing::LogCapture log(testing::LogCapture::NotInfo);
        EXPECT_EQ(FileLayer::Posix().Read(path), std::nullopt) << path;
        EXPECT_EQ(log.lines.size(), 1u) << path;
    }
}

TEST(FileLayerTest, AnAtomicWriteNeverWritesThroughAPlantedLink) {
    testing::TempFolder dir;
    const std::string victim = dir / "victim.txt";
    ASSERT_TRUE(FileLayer::Posix().Write(victim, "keep"));
    const std::string path = dir / "Calendars.dat";
    // The link sits on the name WriteAtomically uses for its temporary file; writing through it
    // would turn "keep" into "new".
    std::filesystem::create_symlink(victim, path + ".tmp");

    EXPECT_TRUE(FileLayer::Posix().WriteAtomically(path, "new"));
    EXPECT_EQ(FileLayer::Posix().Read(victim), "keep");
    EXPECT_EQ(FileLayer::Posix().Read(path), "new");
    EXPECT_FALSE(std::filesystem::is_symlink(path)) << "the link was removed, not renamed into place";
}

TEST(FileLayerTest, PicturesAndFontsInAFifosPlaceAreRefusedWithoutBlocking) {
    testing::TempFolder dir;
    const std::string fifo = dir / "face.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    testing::LogCapture log(testing::LogCapture::NotInfo);
    EXPECT_EQ(Texture::Load(fifo), nullptr);
    EXPECT_EQ(Font::Open(fifo, 0), nullptr);
    EXPECT_EQ(log.lines.size(), 2u);
}

} // namespace
} // namespace engine
