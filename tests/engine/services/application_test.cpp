/*
 * Checks Application's data folder, platform override, quit flag and quitting handlers. These live
 * in static state shared by the tests, so the fixture resets it after each one. Tests that reach
 * the data folder point it at a temporary folder, through the environment or an explicit path.
 */
#include "engine/services/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/services/temp_dir.h"

using namespace engine;

namespace {

class ApplicationTest : public ::testing::Test {
  protected:
    // Runs after a failed or skipped test too, so no override or quit request reaches the next
    // one.
    void TearDown() override { Application::Reset(); }
};

}  // namespace

TEST_F(ApplicationTest, DefaultDataFolderIsTheUsersPrefPath) {
    test::TempDir home;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copies the value because setenv may invalidate the pointer from getenv. From here on `old`
    // just tells whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    // Reset follows the change of the variable, so the path is worked out from the new value.
    Application::Reset();
    std::string path = Application::persistentDataPath();
    // The environment is restored before the skip below, which returns from the test at once.
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    if (Application::platformName() != "Linux") GTEST_SKIP() << "XDG folders are Linux only";
    EXPECT_EQ(path, (home.path() / "Nightcar" / "Nightcar").string());
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(ApplicationTest, DataDirOverrideIsCreatedAndHasNoTrailingSeparator) {
    test::TempDir dir;
    // Neither "saves" nor "run1" exists yet, so both levels have to be created.
    Application::SetPersistentDataPath((dir.path() / "saves" / "run1").string() + "/");
    EXPECT_EQ(Application::persistentDataPath(), (dir.path() / "saves" / "run1").string());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "saves" / "run1"));
}

TEST_F(ApplicationTest, MobileOverrideAndQuit) {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    EXPECT_TRUE(Application::isMobilePlatform());
#else
    EXPECT_FALSE(Application::isMobilePlatform());
#endif
    Application::SetMobileOverride(true);
    EXPECT_TRUE(Application::isMobilePlatform());
    // An empty override hands the answer back to the real platform, whereas `false` would be an
    // override of its own.
    Application::SetMobileOverride(std::nullopt);
    EXPECT_EQ(Application::isMobilePlatform(),
              Application::platformName() == "Android" || Application::platformName() == "iOS");

    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::Reset();
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(ApplicationTest, ShutdownRunsQuittingHandlersInOrder) {
    test::TempDir dir;
    Application::SetPersistentDataPath(dir.path().string());
    std::vector<int> calls;
    Application::AddQuittingHandler([&] { calls.push_back(1); });
    // Adding a handler while handlers run must not extend the current pass, so 3 is missing from
    // the result.
    Application::AddQuittingHandler([&] {
        calls.push_back(2);
        Application::AddQuittingHandler([&] { calls.push_back(3); });  // runs next time only
    });
    Application::Shutdown();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}
