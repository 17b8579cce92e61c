/*
 * Checks that log lines reach captures, custom sinks and files, and that the level filters them.
 * The level and the frame source belong to the whole process and outlive a test, so a test that
 * changes one puts it back before it ends.
 */
#include "engine/services/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

using namespace engine;

namespace {

// True when text has the shape given, where '#' stands for any digit.
bool HasShape(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // Because '#' is taken as a digit, a shape cannot ask for a literal '#'. The size check
        // above keeps text[i] in range.
        if (shape[i] == '#' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

}  // namespace

TEST(Log, CaptureSeesLinesWithLevelsAndStopsWhenGone) {
    std::vector<std::string> outer;
    {
        LogCapture capture;
        Log::Info("one");
        Log::Warning("two");
        Log::Error("three");
        ASSERT_EQ(capture.lines().size(), 3u);
        EXPECT_EQ(capture.texts(LogLevel::Warning), std::vector<std::string>{"two"});
        EXPECT_TRUE(capture.Contains("three"));
        // Called without a level, texts gives the lines of every level. They are copied out
        // because the capture ends with this block.
        outer = capture.texts();
    }
    LogCapture later;
    EXPECT_TRUE(later.lines().empty());
    EXPECT_EQ(outer.size(), 3u);
}

TEST(Log, SinkMayRemoveItselfWhileCalled) {
    int calls = 0;
    int id = 0;
    // The sink holds id by reference because the number is known only after AddSink returns. It
    // removes itself on "a", so "b" no longer reaches it.
    id = Log::AddSink([&](LogLevel, std::string_view) {
        ++calls;
        Log::RemoveSink(id);
    });
    LogCapture quiet;
    Log::Info("a");
    Log::Info("b");
    EXPECT_EQ(calls, 1);
}

TEST(Log, LevelDropsLessImportantLines) {
    LogCapture capture;
    Log::Debug("hidden by default");
    Log::SetLevel(LogLevel::Debug);
    Log::Debug("tree");
    Log::SetLevel(LogLevel::Warning);
    Log::Info("dropped");
    Log::Warning("kept");
    // Info has to be back in force, or the file test below would lose its Info line.
    Log::SetLevel(LogLevel::Info);
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"tree", "kept"}));
    EXPECT_EQ(ParseLogLevel("debug"), LogLevel::Debug);
    EXPECT_EQ(ParseLogLevel("error"), LogLevel::Error);
    // An unknown name gives an empty result, not a default level.
    EXPECT_FALSE(ParseLogLevel("verbose"));
}

TEST(Log, FileLinesCarryTimeStampAndFrame) {
    const std::string path = ::testing::TempDir() + "log_test_file.log";
    int frame = 7;
    // The source reads the local frame variable by reference, so it must be cleared before this
    // test returns.
    Log::SetFrameSource([&] { return (long long)frame; });
    LogCapture quiet;
    int id = Log::AddFileSink(path);
    ASSERT_NE(id, 0);
    Log::Info("Loaded scene \"Main\"");
    frame = 8;
    Log::Error("second");
    Log::RemoveSink(id);
    Log::SetFrameSource(nullptr);
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_TRUE(f);
    char buffer[512] = {};
    std::string text(buffer, std::fread(buffer, 1, sizeof buffer - 1, f));
    std::fclose(f);
    // A full time stamp on the first line; on the second, any stamp characters before the frame.
    constexpr std::string_view kStamp = "####-##-## ##:##:##.###";
    constexpr std::string_view kFirst = " frame 7 info: Loaded scene \"Main\"\n";
    constexpr std::string_view kSecond = " frame 8 error: second\n";
    const std::string_view written = text;
    // Being strictly longer keeps the substr calls below in range and leaves at least one stamp
    // character for the second line.
    ASSERT_GT(written.size(), kStamp.size() + kFirst.size() + kSecond.size()) << text;
    EXPECT_TRUE(HasShape(written.substr(0, kStamp.size()), kStamp)) << text;
    EXPECT_EQ(written.substr(kStamp.size(), kFirst.size()), kFirst);
    const std::string_view second = written.substr(kStamp.size() + kFirst.size());
    EXPECT_TRUE(second.ends_with(kSecond)) << text;
    EXPECT_EQ(second.substr(0, second.size() - kSecond.size()).find_first_not_of("-0123456789 :."),
              std::string_view::npos)
        << text;
    // A file that cannot be opened gives 0, which is why the check above treats 0 as failure.
    EXPECT_EQ(Log::AddFileSink(::testing::TempDir() + "no/such/folder/x.log"), 0);
}
