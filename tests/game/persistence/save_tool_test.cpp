// save-tool as players' support and the tests use it: dump, check and write, and its failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "game/persistence/save_codec.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_json.h"
#include "nrbf/writer.h"
#include "tests/game/persistence/test_files.h"

namespace {

using persistence_test::ReadBytes;
using persistence_test::RunProgram;
using persistence_test::SampleSaves;
using persistence_test::ScratchDir;
using persistence_test::WriteBytes;
using persistence_test::WriteText;

// The path comes from a macro set outside the source. RunProgram hands it to execv, which does no
// PATH search, so it must name the program file itself.
const std::string kTool = NIGHTCAR_SAVE_TOOL;

// Sorts the names because directory_iterator gives no fixed order. The order is by byte value, so
// expected lists put "SaveData.data" before "in.json". Every entry counts, so a stray temporary
// file makes the comparisons fail.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SaveTool, WriteThenDumpGivesBackTheJson) {
    ScratchDir dir;
    const auto sample = SampleSaves()[0];
    const std::string json = game::SaveDataListToJson(sample.list);
    WriteText(dir / "in.json", json);
    const auto write =
        RunProgram({kTool, "write", (dir / "in.json").string(), (dir / "SaveData.data").string()});
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_EQ(write.out, "");
    // The exact listing shows that write left no helper file beside its output.
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"SaveData.data", "in.json"}));

    std::string error;
    auto bytes = game::EncodeSaveData(sample.list, error);
    ASSERT_TRUE(bytes) << error;
    // The file must match the library encoder byte for byte, so encoding the same list twice has
    // to give the same bytes.
    EXPECT_EQ(ReadBytes(dir / "SaveData.data"), *bytes);

    const auto dump = RunProgram({kTool, "dump", (dir / "SaveData.data").string()});
    ASSERT_EQ(dump.status, 0) << dump.err;
    // The whole output is compared, so even an extra newline after the JSON would fail.
    EXPECT_EQ(dump.out, json);
    const auto check = RunProgram({kTool, "check", (dir / "SaveData.data").string()});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out + check.err, "");
}

TEST(SaveTool, WriteReplacesAnExistingFileWhole) {
    ScratchDir dir;
    const auto out = dir / "SaveData.data";
    // The old content is far longer than an encoded empty list, so overwriting it in place without
    // truncating would leave trailing x bytes.
    WriteText(out, std::string(100000, 'x'));
    WriteText(dir / "in.json", game::SaveDataListToJson(game::SaveDataList{{{}}}));
    const auto write = RunProgram({kTool, "write", (dir / "in.json").string(), out.string()});
    ASSERT_EQ(write.status, 0) << write.err;
    std::string error;
    auto decoded = game::ReadSaveFile(out, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, (game::SaveDataList{{{}}}));
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"SaveData.data", "in.json"}));
}

TEST(SaveTool, FailuresExitWithStatusOneAndSayWhy) {
    ScratchDir dir;
    std::string error;
    auto good = game::EncodeSaveData(SampleSaves()[0].list, error);
    ASSERT_TRUE(good) << error;
    // The sample's story states alone are longer than 300 bytes, so the cut falls inside the
    // stream.
    std::vector<std::uint8_t> truncated(good->begin(), good->begin() + 300);
    WriteBytes(dir / "truncated.data", truncated);
    // A well-formed graph whose root is another class, under the same library name as a save. It
    // must be refused for its type, not for damaged bytes.
    nrbf::Graph other;
    other.root =
        &other.NewClass("SettingsData", std::string(game::kSaveLibrary)).AddInt32("volume", 3);
    auto otherBytes = nrbf::Write(other);
    ASSERT_TRUE(otherBytes);
    WriteBytes(dir / "other.data", *otherBytes);
    // SaveTime holds text in a save, so the number 1 must be reported with its path inside the
    // JSON.
    WriteText(dir / "bad.json", R"({"DataList":[{"SaveTime":1}]})");
    // Stands in as the output of several failing writes; its text is compared again after the
    // loop.
    WriteText(dir / "keep.data", "unchanged");
    // Opening a FIFO to read normally blocks until a writer appears, and none does here, so the
    // tool has to look at the file type first or the test hangs.
    ASSERT_EQ(::mkfifo((dir / "pipe.data").c_str(), 0600), 0);
    // Reading this never reaches an end. The expected message names the device, so the type check
    // has to follow the link.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    WriteText(dir / "good.json", game::SaveDataListToJson(SampleSaves()[0].list));
    // Hostile sizes: more list items than any save has, and a save too large to load back.
    std::string nulls = R"({"DataList":[null)";
    // With the null already in the text this makes 65537 items, so the first one over the limit
    // has index 65536, as the message says.
    for (int i = 0; i < 65536; ++i) nulls += ",null";
    WriteText(dir / "many.json", nulls + "]}");
    game::SaveDataList large = SampleSaves()[0].list;
    ASSERT_TRUE(large.DataList && !large.DataList->empty());
    // Copied out first, because assign must not be given a reference to an element of the vector
    // it overwrites.
    const std::optional<game::SaveData> slot = large.DataList->front();
    // 20000 items stay below the 65536 limit, so the refusal comes from the memory budget instead.
    large.DataList->assign(20000, slot);
    WriteText(dir / "large.json", game::SaveDataListToJson(large));

    struct Case {
        // The arguments after the program name; each of the message parts must appear in standard
        // error.
        std::vector<std::string> args;
        std::vector<std::string> messageParts;
    };
    const std::vector<Case> cases = {
        {{"dump", (dir / "missing.data").string()}, {"missing.data", "not found"}},
        {{"dump", (dir / "truncated.data").string()}, {"truncated.data", "byte"}},
        {{"check", (dir / "truncated.data").string()}, {"truncated.data"}},
        {{"check", (dir / "other.data").string()}, {"other.data", "not a SaveDataList"}},
        {{"write", (dir / "bad.json").string(), (dir / "keep.data").string()},
         {"bad.json", "DataList[0].SaveTime"}},
        {{"write", (dir / "nothing.json").string(), (dir / "keep.data").string()},
         {"nothing.json", "not found"}},
        {{"dump", (dir / "pipe.data").string()}, {"pipe.data", "is a FIFO, not a regular file"}},
        {{"write", (dir / "zero.json").string(), (dir / "keep.data").string()},
         {"zero.json", "is a character device"}},
        {{"write", (dir / "many.json").string(), (dir / "keep.data").string()},
         {"many.json", "DataList[65536]: more than 65536 items"}},
        {{"write", (dir / "large.json").string(), (dir / "keep.data").string()},
         {"keep.data", "not written: the save would not load back", "memory budget"}},
        {{"write", (dir / "good.json").string(),
          (dir / "no-such-folder" / "SaveData.data").string()},
         {"no-such-folder", "cannot write"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> argv = {kTool};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto result = RunProgram(argv);
        EXPECT_EQ(result.status, 1);
        // A failed dump must not print part of the JSON first.
        EXPECT_EQ(result.out, "");
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(result.err.rfind("save-tool: ", 0), 0u) << result.err;
        for (const auto& part : c.messageParts) {
            EXPECT_NE(result.err.find(part), std::string::npos) << result.err;
        }
    }
    EXPECT_EQ(persistence_test::ReadText(dir / "keep.data"), "unchanged");
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe.data"));
    // Neither missing.data nor no-such-folder appears: a failed command creates nothing.
    EXPECT_EQ(
        Entries(dir.path()),
        (std::vector<std::string>{"bad.json", "good.json", "keep.data", "large.json", "many.json",
                                  "other.data", "pipe.data", "truncated.data", "zero.json"}));

    // Usage errors have their own status, 2: no command, a command without its file, and an
    // unknown command.
    EXPECT_EQ(RunProgram({kTool}).status, 2);
    EXPECT_EQ(RunProgram({kTool, "dump"}).status, 2);
    EXPECT_EQ(RunProgram({kTool, "frobnicate", "x"}).status, 2);
}

}  // namespace
