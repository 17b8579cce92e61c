// Stored settings: int, float and string values by key, kept in memory and written as a readable
// JSON file ("prefs.json") in the persistent data folder. Saves replace the file durably
// (WriteFileAtomically), so a crash never leaves half a file. A file whose content is damaged is
// kept aside as "prefs.json.corrupt-<n>" with a warning, and the game starts with defaults; a path
// that is not a readable settings file (a FIFO, a device, a huge file) is left untouched, and the
// settings are then not saved over it that run.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
  public:
    // A key holds one value of one type; reading it as another type returns the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    // Setting a key replaces its value and its type.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every value to the file now; false (and an error logged naming the file) on
    // failure. Application::Shutdown saves unsaved changes too.
    static bool Save();
    // True when values changed since the last load or save.
    static bool HasUnsavedChanges();

    // Forgets the values in memory and reads the file again (a new run, in tests).
    static void Reload();
    // Application::persistentDataPath() + "/prefs.json". The store loads on first use and
    // reloads when this path changes (a new data folder).
    static std::filesystem::path FilePath();
};

}  // namespace engine
