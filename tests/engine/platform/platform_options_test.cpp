/*
 * Checks how command-line arguments become a PlatformOptions value, and the exact error text when
 * they cannot. The tests pass ParsePlatformOptions either a list of strings or an argc/argv pair,
 * and test the result for a value before reading its fields. A rejected list gives no value and
 * leaves its reason in the error string passed in.
 */
#include "engine/platform/platform_options.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(PlatformOptions, ParsesEveryOption) {
    std::string error;
    auto o = ParsePlatformOptions({"--headless",
                                   "--fixed-dt",
                                   "0.02",
                                   "--frames",
                                   "30",
                                   "--window",
                                   "2400x1080",
                                   "--safe-area",
                                   "80,0,2240,1080",
                                   "--mobile",
                                   "--data-dir",
                                   "/tmp/d",
                                   "--log",
                                   "run.log",
                                   "--screenshot",
                                   "1.5:a.png",
                                   "--screenshot",
                                   "2:dir/b:c.png",
                                   "--input-script",
                                   "s.txt",
                                   "--level",
                                   "3"},
                                  error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_DOUBLE_EQ(*o->EffectiveFixedDt(), 0.02);
    EXPECT_EQ(o->frames, 30);
    // Stays empty because --frames was given; the two limits exclude each other.
    EXPECT_FALSE(o->seconds);
    EXPECT_EQ(o->windowWidth, 2400);
    EXPECT_EQ(o->windowHeight, 1080);
    EXPECT_EQ(o->safeArea, (PixelRect{80, 0, 2240, 1080}));
    EXPECT_TRUE(o->mobile);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->logFile, "run.log");
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_DOUBLE_EQ(o->screenshots[0].seconds, 1.5);
    // The argument is "2:dir/b:c.png", so a split at the last colon would leave "2:dir/b" as the
    // seconds.
    EXPECT_EQ(o->screenshots[1].path, "dir/b:c.png");  // split at the first colon
    EXPECT_EQ(o->inputScript, "s.txt");
    // Without rejectUnknown, an unknown option is no error: it and the value after it are kept in
    // order.
    EXPECT_EQ(o->unparsed, (std::vector<std::string>{"--level", "3"}));
}

TEST(PlatformOptions, FixedDtDefaultsOnlyWhenHeadless) {
    std::string error;
    auto windowed = ParsePlatformOptions(std::vector<std::string>{}, error);
    ASSERT_TRUE(windowed);
    EXPECT_FALSE(windowed->EffectiveFixedDt());
    auto headless = ParsePlatformOptions({"--headless"}, error);
    ASSERT_TRUE(headless);
    // The comparison allows only a few units in the last place of a double, so a step computed as
    // a float 1/60 would fail here.
    EXPECT_DOUBLE_EQ(*headless->EffectiveFixedDt(), 1.0 / 60.0);
}

TEST(PlatformOptions, BadValuesNameTheOptionAndTheValue) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Messages are compared whole, so any rewording must be made here too. "0x600" is a width of 0
    // and a height of 600, "2.5" and "800x600x2" fail on what follows a good number, and "1:" has
    // a time but no file. In the last row each option is valid alone and only the pair is refused.
    const Case cases[] = {
        {{"--fixed-dt"}, "--fixed-dt: missing value"},
        {{"--fixed-dt", "0"}, "--fixed-dt: expected seconds between 0 and 1, got \"0\""},
        {{"--fixed-dt", "abc"}, "--fixed-dt: expected seconds between 0 and 1, got \"abc\""},
        {{"--seconds", "-1"}, "--seconds: expected a non-negative number of seconds, got \"-1\""},
        {{"--frames", "2.5"}, "--frames: expected a non-negative whole number, got \"2.5\""},
        {{"--window", "800"},
         "--window: expected WxH with positive integers up to 8192 (the off-screen image stays "
         "under 1 GB), got \"800\""},
        {{"--window", "0x600"},
         "--window: expected WxH with positive integers up to 8192 (the off-screen image stays "
         "under 1 GB), got \"0x600\""},
        {{"--window", "800x600x2"},
         "--window: expected WxH with positive integers up to 8192 (the off-screen image stays "
         "under 1 GB), got \"800x600x2\""},
        {{"--safe-area", "1,2,3"},
         "--safe-area: expected X,Y,W,H with non-negative integers, got \"1,2,3\""},
        {{"--safe-area", "1,2,-3,4"},
         "--safe-area: expected X,Y,W,H with non-negative integers, got \"1,2,-3,4\""},
        {{"--screenshot", "a.png"}, "--screenshot: expected SECONDS:FILE.png, got \"a.png\""},
        {{"--screenshot", "x:a.png"}, "--screenshot: expected SECONDS:FILE.png, got \"x:a.png\""},
        {{"--screenshot", "1:"}, "--screenshot: expected SECONDS:FILE.png, got \"1:\""},
        {{"--log", ""}, "--log: expected a file, got an empty value"},
        {{"--seconds", "1", "--frames", "2"},
         "--seconds and --frames: give one or the other, not both"},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so a message left by the row before cannot satisfy the comparison.
        std::string error;
        EXPECT_FALSE(ParsePlatformOptions(c.args, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
}

TEST(PlatformOptions, UnknownOptionsRejectedWhenAsked) {
    std::string error;
    EXPECT_FALSE(ParsePlatformOptions({"--headles"}, error, /*rejectUnknown=*/true));
    EXPECT_EQ(error, "unknown option \"--headles\"");
    // The first entry is the program name. With unknown options rejected, parsing succeeds only if
    // that entry is skipped.
    const char* argv[] = {"nightcar", "--headless", "--frames", "3"};
    // The 4 is the number of entries in argv and must change with it.
    auto o = ParsePlatformOptions(4, argv, error, true);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frames, 3);
}
