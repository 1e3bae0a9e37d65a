/*
 * Tests the data copy at two levels: DataCopy stepped directly on temporary folders, and
 * LoadGameData run as a component over engine frames. Both fixtures hold a DataFolder, which
 * redirects the writable folder for the length of a test and puts the old paths back afterwards.
 * The first group checks file contents and progress values; the second checks the order in which
 * progress, preference and action are reported.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/FaultyFileLayer.h"
#include "framework/data/DataCopy.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/LoadGameData.h"

namespace game {
namespace {

using engine::FileLayer;

// The placeholder turns a missing file into a readable mismatch in the comparison instead of an
// access to an empty optional.
std::string ReadOr(const std::string& path, const char* missing = "<missing>") {
    return FileLayer::Posix().Read(path).value_or(missing);
}

class DataCopyTest : public ::testing::Test {
protected:
    // Only the source folder is made, so Begin has to create the target itself unless a test calls
    // Old first.
    void SetUp() override {
        source = data.folder() / "install/Data";
        target = data.folder() / "user/Data"; // does not exist yet
        ASSERT_TRUE(FileLayer::Posix().MakeDirectory(source));
    }
    // Puts a file into the install side, as the source of a copy.
    void Ship(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(FileLayer::Posix().Write(source + "/" + name, bytes));
    }
    // Puts a file into the target, standing for the result of an earlier copy. It makes the folder
    // because SetUp does not.
    void Old(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(FileLayer::Posix().MakeDirectory(target));
        ASSERT_TRUE(FileLayer::Posix().Write(target + "/" + name, bytes));
    }
    testing::DataFolder data;
    std::string source, target;
};

TEST_F(DataCopyTest, ReplacesListedFilesKeepsOthersAndEndsAtOne) {
    Ship("a.dat", "new a");
    Ship("b.dat", "new b");
    Ship("c.dat", "new c");
    Old("a.dat", "stale a");
    Old("keep.dat", "mine");
    DataCopy copy(source, target, {"a.dat", "b.dat", "c.dat"});
    ASSERT_TRUE(copy.Begin());
    EXPECT_EQ(copy.progress(), 0.0f);
    std::vector<float> progress;
    while (!copy.Done()) {
        copy.Step();
        progress.push_back(copy.progress());
    }
    ASSERT_EQ(progress.size(), 3u);
    // After two of three files progress is 2/3; only the last step may report 1.
    EXPECT_LT(progress[1], 1.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(copy.result().ok());
    EXPECT_EQ(copy.result().copied, 3);
    EXPECT_EQ(ReadOr(target + "/a.dat"), "new a");
    EXPECT_EQ(ReadOr(target + "/c.dat"), "new c");
    EXPECT_EQ(ReadOr(target + "/keep.dat"), "mine");
    // The temporary name must be gone once the file has been renamed into place.
    EXPECT_FALSE(FileLayer::Posix().Exists(target + "/a.dat.tmp"));
}

TEST_F(DataCopyTest, AFailedFileKeepsItsOldCopyAndIsReported) {
    Ship("b.dat", "new b");
    Ship("c.dat", "new c");
    Old("a.dat", "old a"); // a.dat is missing from the install
    Old("c.dat", "old c");
    // No fault is switched on yet: the failures of the first copy come from the missing a.dat and
    // the refused name.
    engine::testing::FaultyFileLayer files(data.folder().path());
    DataCopy copy(source, target, {"a.dat", "b.dat", "../escape.dat"}, files);
    ASSERT_TRUE(copy.Begin());
    copy.RunAll();
    EXPECT_EQ(ReadOr(target + "/a.dat"), "old a");
    EXPECT_EQ(ReadOr(target + "/b.dat"), "new b");
    // Failed names keep the list order, and the refused one is recorded exactly as it was given.
    EXPECT_EQ(copy.result().failed, (std::vector<std::string>{"a.dat", "../escape.dat"}));
    EXPECT_EQ(copy.progress(), 1.0f);

    // A write that fails half-way leaves the old copy in place as well.
    files.failRename = true;
    // A second object is needed because the index of a finished DataCopy never goes back to the
    // start.
    DataCopy second(source, target, {"c.dat"}, files);
    ASSERT_TRUE(second.Begin());
    second.RunAll();
    EXPECT_EQ(ReadOr(target + "/c.dat"), "old c");
    EXPECT_FALSE(second.result().ok());
}

// With no names there is nothing to step through, yet Begin still makes the target folder.
TEST_F(DataCopyTest, EmptyListIsDoneAtOnce) {
    DataCopy copy(source, target, {});
    EXPECT_TRUE(copy.Begin());
    EXPECT_TRUE(copy.Done());
    EXPECT_EQ(copy.progress(), 1.0f);
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

class LoadGameDataTest : public engine::testing::EngineFixture {
protected:
    // Lays out an install folder with its data files and manifest. The manifest text is passed
    // separately so that it can name files that were not shipped. The changed install path is
    // restored by the DataFolder.
    void Install(const std::vector<std::pair<std::string, std::string>>& files, const std::string& manifest) {
        engine::Paths::SetInstallDir(data.folder() / "install");
        ASSERT_TRUE(FileLayer::Posix().MakeDirectory(data.folder() / "install/Data"));
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(FileLayer::Posix().Write(data.folder() / ("install/Data/" + name), bytes));
        ASSERT_TRUE(FileLayer::Posix().Write(data.folder() / "install/DataManifest.txt", manifest));
    }
    // Runs a copy to its end and returns the order of what it reported.
    std::vector<std::string> Run() {
        std::vector<std::string> events;
        engine::SceneObject& host = engine::SceneObject::Create("LoadGameData");
        LoadGameData& loader = host.AddComponent<LoadGameData>();
        // Values below 1 depend on the number of files, so only the final one is recorded. It
        // appears once, because LoadGameData does not report an unchanged value again.
        loader.sliderBar = [&](float value) {
            if (value == 1.0f) events.push_back("progress 1");
        };
        // Setting this hook keeps the test from writing to the shared preference store.
        loader.setPreference = [&](std::string_view key, int value) {
            events.push_back(std::string(key) + "=" + std::to_string(value));
        };
        EXPECT_FALSE(loader.CopyDatas([&] { events.push_back("action"); }));
        // The limit of 100 frames turns a copy that never ends into a failed expectation instead
        // of a hang.
        for (int frame = 0; frame < 100 && !loader.finished(); ++frame)
            StepFrames(1);
        EXPECT_TRUE(loader.finished());
        result = loader.lastResult();
        return events;
    }
    testing::DataFolder data;
    DataCopyResult result;
};

TEST_F(LoadGameDataTest, CopiesTheManifestOverFramesThenWritesThePreferenceThenRunsTheAction) {
    std::vector<std::pair<std::string, std::string>> files;
    std::string manifest;
    // Twenty files at eight per frame make batches of 8, 8 and 4, so the copy has to survive two
    // waits.
    for (int i = 0; i < 20; ++i) {
        files.emplace_back("T" + std::to_string(i) + ".dat", "bytes " + std::to_string(i));
        manifest += "T" + std::to_string(i) + ".dat\n";
    }
    Install(files, manifest);
    const std::vector<std::string> events = Run();
    EXPECT_EQ(events, (std::vector<std::string>{"progress 1", "LoadGameDataOver=2", "action"}));
    EXPECT_EQ(result.copied, 20);
    EXPECT_EQ(ReadOr(data.folder() / "Data/T19.dat"), "bytes 19");
}

TEST_F(LoadGameDataTest, AFailedCopyIsNotRecordedAsDone) {
    Install({{"A.dat", "a"}}, "A.dat\nMissing.dat\n");
    const std::vector<std::string> events = Run();
    // Progress still reaches 1 since failed files count as handled, but no preference event may
    // appear between it and the action.
    EXPECT_EQ(events, (std::vector<std::string>{"progress 1", "action"}));
    EXPECT_EQ(result.failed, (std::vector<std::string>{"Missing.dat"}));
    EXPECT_FALSE(data.errors.empty());
}

TEST_F(LoadGameDataTest, AMissingManifestIsAFailure) {
    // The folder does not exist, so the manifest read fails and the copy runs with an empty list.
    // Progress then jumps from 0 to 1 at the finish.
    engine::Paths::SetInstallDir(data.folder() / "nowhere");
    const std::vector<std::string> events = Run();
    EXPECT_EQ(events, (std::vector<std::string>{"progress 1", "action"}));
    EXPECT_EQ(result.failed, (std::vector<std::string>{LoadGameData::kManifestName}));
}

} // namespace
} // namespace game
