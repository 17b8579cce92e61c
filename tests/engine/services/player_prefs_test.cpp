/*
 * Exercises a store of typed settings that lives in memory and is backed by prefs.json in the
 * application's persistent data folder. Setters change only the memory; Save or
 * Application::Shutdown writes the file, and Reload drops the memory and reads the file again.
 * Store and data path are static and shared between tests, so the fixture points them at a fresh
 * folder and reloads before and after each test. A file with bad content is renamed aside and
 * defaults are used, while something that is not a regular file of acceptable size stays in place
 * and blocks saving. LogCapture collects the messages these paths produce.
 */
#include "engine/services/player_prefs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <limits>

#include "engine/services/application.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "tests/engine/services/temp_dir.h"

using namespace engine;

namespace {

// Gives each test its own data folder. PlayerPrefs and Application are used through static calls,
// so without the resets here values would leak from one test to the next.
class PlayerPrefsTest : public ::testing::Test {
  protected:
    // The path comes first so that the reload looks in this test's empty folder.
    void SetUp() override {
        Application::SetPersistentDataPath(dir.path().string());
        PlayerPrefs::Reload();
    }
    // Runs before the member dir is destroyed. Resetting the application first makes the reload
    // look away from the folder that is about to go.
    void TearDown() override {
        Application::Reset();
        PlayerPrefs::Reload();  // nothing of this test stays in memory
    }

    std::filesystem::path File() const { return dir.path() / "prefs.json"; }
    // Sorted, since directory order is unspecified and callers compare the whole list.
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir dir;
};

}  // namespace

// Reading is free of side effects: a missing file is the normal first run, so it gives no warning,
// and asking for a default neither stores the key nor creates prefs.json.
TEST_F(PlayerPrefsTest, AbsentKeysReadAsTheirDefaultsWithoutTouchingDisk) {
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("TextAnimation", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume", 1.0f), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("MonitorDisplayName", ""), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("MusicVolume"));
    EXPECT_TRUE(FilesInDir().empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(PlayerPrefs::FilePath(), File());
}

// A key has one value of one type. Reading it as another type gives the caller's default, with no
// conversion and no error.
TEST_F(PlayerPrefsTest, KeysHoldOneTypeAndOtherTypesReadAsDefault) {
    PlayerPrefs::SetString("MinigameSpeed", "fast");
    EXPECT_EQ(PlayerPrefs::GetInt("MinigameSpeed", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("MinigameSpeed", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("MinigameSpeed", ""), "fast");
    PlayerPrefs::SetFloat("MinigameSpeed", 0.8f);  // replaces value and type
    EXPECT_EQ(PlayerPrefs::GetString("MinigameSpeed", "dflt"), "dflt");
    EXPECT_EQ(PlayerPrefs::GetFloat("MinigameSpeed", 1), 0.8f);
    // The stored 0.8 is not truncated to 0; the default 3 comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("MinigameSpeed", 3), 3);

    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::SetInt("B", 2);
    PlayerPrefs::DeleteKey("A");
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    EXPECT_TRUE(PlayerPrefs::HasKey("B"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("B"));
    EXPECT_FALSE(PlayerPrefs::HasKey("MinigameSpeed"));
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveAReloadExactly) {
    PlayerPrefs::SetInt("TextAnimation", 0);
    // The lower end of the int range, to catch a parser that reads the digits as a positive int
    // before applying the sign.
    PlayerPrefs::SetInt("Lowest", INT_MIN);
    PlayerPrefs::SetFloat("MusicVolume", 0.1f);
    // One third has no exact decimal form, and the check below uses plain equality, so the file
    // must hold enough digits to give back the same float.
    PlayerPrefs::SetFloat("Third", 1.0f / 3.0f);
    // A whole float could be written like an integer. Its type comes from the section it is stored
    // in, so GetInt must still answer with its default.
    PlayerPrefs::SetFloat("Whole", 1.0f);
    // Quotes, a newline and a tab need escaping in JSON; the rest checks multi-byte UTF-8,
    // including a character outside the basic plane.
    PlayerPrefs::SetString("MonitorDisplayName", "Écran \"2\"\n\t列車 🚂");
    PlayerPrefs::SetString("", "empty key");
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());

    // Set after the save, so it exists in memory alone and the reload must discard it instead of
    // writing it out.
    PlayerPrefs::SetInt("NotSaved", 5);
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("NotSaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("TextAnimation", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Lowest", 0), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume", 1), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Third", 1), 1.0f / 3.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Whole", 0), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Whole", -1), -1);  // stayed a float
    EXPECT_EQ(PlayerPrefs::GetString("MonitorDisplayName", ""), "Écran \"2\"\n\t列車 🚂");
    EXPECT_EQ(PlayerPrefs::GetString("", ""), "empty key");

    // Deleting and saving again removes the key from the file.
    PlayerPrefs::DeleteKey("MusicVolume");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("MusicVolume"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Third"));
}

// Pins the exact text: the order of the sections, two-space indents, the shortest form of 0.5 and
// the final newline. A change of format has to be made here too.
TEST_F(PlayerPrefsTest, FileIsReadableJsonAndSaveLeavesNoTemporaryFile) {
    PlayerPrefs::SetInt("FullscreenMode", 1);
    PlayerPrefs::SetFloat("SFXVolume", 0.5f);
    PlayerPrefs::SetString("MonitorDisplayName", "DP-1");
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Save());  // replacing an existing file too
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(test::TempDir::Read(File()), R"({
  "int": {
    "FullscreenMode": 1
  },
  "float": {
    "SFXVolume": 0.5
  },
  "string": {
    "MonitorDisplayName": "DP-1"
  }
}
)");
}

// Whatever the fault, the outcome is the same: one warning, the file renamed with its bytes
// intact, and defaults in use. Type and range faults reject the whole file, not just the one key.
TEST_F(PlayerPrefsTest, UnreadableFilesAreKeptAsideAndDefaultsUsed) {
    // The out-of-range case, 4000000000, is a valid JSON number but is above the largest 32-bit
    // int, 2147483647.
    const std::string bad[] = {
        "{\"int\": {\"TextAnimation\": 0,}}",          // syntax
        "",                                            // empty (a crash before atomic saves)
        "[1, 2]",                                      // not an object
        "{\"int\": {\"TextAnimation\": \"zero\"}}",    // wrong type
        "{\"int\": {\"TextAnimation\": 4000000000}}",  // out of range
        "{\"float\": [0.5]}",                          // section of the wrong shape
    };
    for (const std::string& text : bad) {
        dir.Write("prefs.json", text);
        LogCapture log;
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("TextAnimation", 1), 1) << text;
        // An ASSERT, because the next line takes element 0.
        ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1u) << text;
        std::string warning = log.texts(LogLevel::Warning)[0];
        EXPECT_EQ(warning.rfind("PlayerPrefs: cannot read " + File().string() + " (", 0), 0u)
            << warning;
        EXPECT_NE(warning.find("); kept it as prefs.json.corrupt-1 and starting with defaults"),
                  std::string::npos)
            << warning;
        EXPECT_EQ(test::TempDir::Read(dir.path() / "prefs.json.corrupt-1"), text);
        // The bad file was moved, not copied, so the name is free for the next save.
        EXPECT_FALSE(std::filesystem::exists(File()));
        // Frees the suffix. Otherwise the next case would be kept as corrupt-2 and the checks
        // above would miss it.
        std::filesystem::remove(dir.path() / "prefs.json.corrupt-1");
    }
}

// What is not a settings file at all is neither read, nor moved aside, nor written over.
TEST_F(PlayerPrefsTest, PathsThatAreNotSettingsFilesAreLeftUntouched) {
    struct Case {
        const char* name;
        // Creates the obstacle at the path of prefs.json, which the loop has just cleared.
        std::function<void(const std::filesystem::path&)> make;
        std::string reason;
    };
    // The oversized file has 2 << 20 = 2097152 bytes, twice the 1 MiB limit.
    const std::vector<Case> cases = {
        {"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "is a FIFO, not a regular file"},
        {"/dev/zero", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "is a character device, not a regular file"},
        {"directory", [](const auto& p) { std::filesystem::create_directory(p); },
         "is a directory, not a regular file"},
        {"oversized", [](const auto& p) { std::ofstream(p) << std::string(2 << 20, ' '); },
         "is larger than the limit of 1 MiB (2097152 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case, including a directory. For the symlink it removes the link and
        // not the device behind it.
        std::filesystem::remove_all(File());
        c.make(File());
        // Taken without following links, so a save that put a regular file in place of the link
        // would be noticed at the end of the loop.
        const auto type = std::filesystem::symlink_status(File()).type();
        LogCapture log;
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("TextAnimation", 1), 1);
        EXPECT_TRUE(log.Contains("PlayerPrefs: cannot read " + File().string() + ": " + c.reason +
                                 "; starting with defaults, settings will not be saved this run"))
            << testing::PrintToString(log.texts());
        // Creates an unsaved change, so Save has something to write and must still refuse.
        // Replacing by rename would otherwise destroy the user's link, FIFO or large file.
        PlayerPrefs::SetInt("TextAnimation", 0);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(FilesInDir(), std::vector<std::string>{"prefs.json"});
        EXPECT_EQ(std::filesystem::symlink_status(File()).type(), type);
    }
    std::filesystem::remove_all(File());
}

// The reason in brackets gives the place as section and key joined by a dot, then the expected and
// the found type.
TEST_F(PlayerPrefsTest, CorruptWarningSaysWhereTheFileIsWrong) {
    dir.Write("prefs.json", "{\"int\": {\"TextAnimation\": \"zero\"}}");
    LogCapture log;
    PlayerPrefs::Reload();
    EXPECT_TRUE(log.Contains("PlayerPrefs: cannot read " + File().string() +
                             " (int.TextAnimation: expected an integer, found a string); kept it "
                             "as prefs.json.corrupt-1 and starting with defaults"))
        << testing::PrintToString(log.texts());
}

// The suffix counts up to the first free number: "first bad" takes corrupt-1, the save makes a new
// prefs.json, and "second bad" must then go to corrupt-2.
TEST_F(PlayerPrefsTest, EarlierKeptFilesAreNeverOverwritten) {
    dir.Write("prefs.json", "first bad");
    LogCapture log;
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("TextAnimation", 0);
    ASSERT_TRUE(PlayerPrefs::Save());
    dir.Write("prefs.json", "second bad");
    PlayerPrefs::Reload();
    EXPECT_EQ(test::TempDir::Read(dir.path() / "prefs.json.corrupt-1"), "first bad");
    EXPECT_EQ(test::TempDir::Read(dir.path() / "prefs.json.corrupt-2"), "second bad");
    // The saved 0 was in the file that "second bad" replaced, so the default is back.
    EXPECT_EQ(PlayerPrefs::GetInt("TextAnimation", 1), 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"prefs.json", "prefs.json.corrupt-1",
                                                      "prefs.json.corrupt-2"}));
}

// The data folder lies below a regular file, so it cannot be created. This fails for root as well,
// unlike a test based on permissions.
TEST_F(PlayerPrefsTest, SaveFailureIsLoggedWithThePathAndKeepsValues) {
    dir.Write("blocker", "a file where the data folder should be");
    {
        // Takes the messages from the switch of folder and ends with the block, so the capture
        // below sees just those of Save.
        LogCapture quiet;  // the data folder cannot be created either
        Application::SetPersistentDataPath((dir.path() / "blocker" / "data").string());
        PlayerPrefs::Reload();
    }
    PlayerPrefs::SetInt("TextAnimation", 0);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
    // Built from FilePath() and not File(), because the path now lies below "blocker".
    std::string expected = "PlayerPrefs: cannot save " + PlayerPrefs::FilePath().string() + ": ";
    EXPECT_EQ(log.texts(LogLevel::Error)[0].rfind(expected, 0), 0u) << log.texts()[0];
    EXPECT_EQ(PlayerPrefs::GetInt("TextAnimation", 1), 0);
    // The change still counts as unsaved, so a later Save can try again.
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
}

// JSON has no way to write NaN or infinity, so such a value is turned away when it is set, with
// the key named in the log. The earlier 0.5 stays.
TEST_F(PlayerPrefsTest, NonFiniteFloatsAreRefused) {
    LogCapture log;
    PlayerPrefs::SetFloat("MusicVolume", 0.5f);
    PlayerPrefs::SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume", 1), 0.5f);
    EXPECT_TRUE(
        log.Contains("PlayerPrefs: ignored a value for 'MusicVolume' that is not a finite "
                     "number"));
}

// The reload after the shutdown shows that the value reached the file and was not merely still in
// memory.
TEST_F(PlayerPrefsTest, ShutdownSavesUnsavedChanges) {
    PlayerPrefs::SetFloat("MinigameRingsRequired", 0.9f);
    Application::Shutdown();
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetFloat("MinigameRingsRequired", 1), 0.9f);
}

// Changing the path is enough to switch files; no Reload is called. The first folder holds a saved
// 0, the other has no file and gives the default 1, and going back gives 0 again.
TEST_F(PlayerPrefsTest, ANewDataFolderLoadsItsOwnFile) {
    PlayerPrefs::SetInt("TextAnimation", 0);
    ASSERT_TRUE(PlayerPrefs::Save());
    test::TempDir other;
    Application::SetPersistentDataPath(other.path().string());
    EXPECT_EQ(PlayerPrefs::GetInt("TextAnimation", 1), 1);
    Application::SetPersistentDataPath(dir.path().string());
    EXPECT_EQ(PlayerPrefs::GetInt("TextAnimation", 1), 0);
}
