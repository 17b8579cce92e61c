// Interop with a real .NET BinaryFormatter (Mono's): files it writes decode to the same records
// here, files written here decode to the same records there, and both write the same bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/persistence/save_codec.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_json.h"
#include "tests/game/persistence/test_files.h"

namespace {

using persistence_test::ReadBytes;
using persistence_test::ReadText;
using persistence_test::RunProgram;
using persistence_test::SampleSaves;
using persistence_test::ScratchDir;
using persistence_test::WriteText;

// Checks the save codec against a real BinaryFormatter that runs as a separate Mono process. JSON
// is the bridge between the two sides: the peer's write command turns our JSON into binary files,
// and its dump command turns our binary files into JSON. Records are compared in both directions,
// then the bytes themselves. Samples and files are matched by index, so a test's own call to
// SampleSaves has to give the same order as the one inside MonoFiles.
class SaveInterop : public ::testing::Test {
  protected:
    void SetUp() override {
        // A missing Mono is a failure, not a skip, so such a build cannot pass unnoticed. A fatal
        // failure in SetUp also keeps the test body from running.
        const std::string mono = NIGHTCAR_MONO, peer = NIGHTCAR_SAVE_PEER;
        ASSERT_FALSE(mono.empty() || peer.empty())
            << "Mono was not found when the build was configured: install the Debian packages "
               "mono-mcs and mono-runtime (scripts/setup.sh installs them) and configure again";
        ASSERT_TRUE(std::filesystem::exists(peer)) << "the .NET peer was not built: " << peer;
    }

    // Runs the peer with a command and pairs of paths; the test fails on a non-zero exit.
    static void Peer(const std::string& command, const std::vector<std::string>& paths) {
        std::vector<std::string> argv = {NIGHTCAR_MONO, NIGHTCAR_SAVE_PEER, command};
        // Paths go in pairs of input then output, and one process run handles them all.
        argv.insert(argv.end(), paths.begin(), paths.end());
        const auto result = RunProgram(argv);
        // ASSERT leaves only this function, so a caller has to check HasFatalFailure before it
        // relies on the output files.
        ASSERT_EQ(result.status, 0) << "peer " << command << " failed: " << result.err;
    }

    // Files the real BinaryFormatter wrote for every sample, in sample order.
    std::vector<std::filesystem::path> MonoFiles() {
        // For samples a and b this becomes a.json, a.mono.data, b.json, b.mono.data. Sample names
        // serve as file names, so two equal names would overwrite each other.
        std::vector<std::string> paths;
        std::vector<std::filesystem::path> files;
        for (const auto& sample : SampleSaves()) {
            const auto json = dir_ / (sample.name + ".json");
            WriteText(json, game::SaveDataListToJson(sample.list));
            files.push_back(dir_ / (sample.name + ".mono.data"));
            paths.push_back(json.string());
            paths.push_back(files.back().string());
        }
        Peer("write", paths);
        return files;
    }

    ScratchDir dir_;
};

TEST_F(SaveInterop, FilesWrittenByDotNetDecodeToTheSameRecords) {
    const auto samples = SampleSaves();
    const auto files = MonoFiles();
    // Stops here when the peer failed; otherwise the loop would bury the real cause under read
    // errors.
    ASSERT_FALSE(HasFatalFailure());
    for (size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(samples[i].name);
        std::string error;
        auto decoded = game::ReadSaveFile(files[i], error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(*decoded, samples[i].list);
    }
}

TEST_F(SaveInterop, FilesWrittenHereDecodeInDotNetToTheSameRecords) {
    const auto samples = SampleSaves();
    std::vector<std::string> paths;
    for (const auto& sample : samples) {
        const auto file = dir_ / (sample.name + ".data");
        std::string error;
        ASSERT_TRUE(game::WriteSaveFile(file, sample.list, error)) << error;
        paths.push_back(file.string());
        paths.push_back((dir_ / (sample.name + ".mono.json")).string());
    }
    Peer("dump", paths);
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.name);
        std::string error;
        auto back = game::SaveDataListFromJson(ReadText(dir_ / (sample.name + ".mono.json")), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, sample.list);
    }
}

// Our files look like those of a .NET build of the game, byte for byte.
TEST_F(SaveInterop, OurWriterLaysOutTheSameBytesAsDotNet) {
    const auto samples = SampleSaves();
    const auto files = MonoFiles();
    ASSERT_FALSE(HasFatalFailure());
    for (size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(samples[i].name);
        std::string error;
        auto ours = game::EncodeSaveData(samples[i].list, error);
        ASSERT_TRUE(ours) << error;
        const auto theirs = ReadBytes(files[i]);
        // The sizes must match first: the three-iterator mismatch below reads as many bytes from
        // theirs as ours has, and would run past the end of a shorter file.
        ASSERT_EQ(ours->size(), theirs.size());
        const auto diff = std::mismatch(ours->begin(), ours->end(), theirs.begin());
        EXPECT_TRUE(diff.first == ours->end())
            << "first difference at byte " << (diff.first - ours->begin());
    }
}

}  // namespace
