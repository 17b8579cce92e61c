#include "engine/services/log.h"

#include <gtest/gtest.h>

using namespace engine;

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
        outer = capture.texts();
    }
    LogCapture later;
    EXPECT_TRUE(later.lines().empty());
    EXPECT_EQ(outer.size(), 3u);
}

TEST(Log, SinkMayRemoveItselfWhileCalled) {
    int calls = 0;
    int id = 0;
    id = Log::AddSink([&](LogLevel, std::string_view) {
        ++calls;
        Log::RemoveSink(id);
    });
    LogCapture quiet;
    Log::Info("a");
    Log::Info("b");
    EXPECT_EQ(calls, 1);
}
