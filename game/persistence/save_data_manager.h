// SaveDataManager: the three save slots. Builds a slot record from the live game, reads and
// writes the one save file, restores the game from a slot, and is the save and load screen
// (its rows are SaveFileViews copied from a template row). A damaged save file is never
// overwritten silently: it is kept aside under a time-stamped name before the next save, and
// the screen shows the slots as unreadable meanwhile. A slot whose story state does not load
// leaves the running game as it was and says so on its row.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/persistence/save_data.h"
#include "game/persistence/save_file_view.h"

namespace game {

class SaveDataManager : public engine::Component {
  public:
    static constexpr int kSlotCount = 3;
    static constexpr const char* kSaveTitle = "SAVE";
    static constexpr const char* kSaveDescription = "Select file to overwrite";
    static constexpr const char* kLoadTitle = "LOAD";
    static constexpr const char* kLoadDescription = "Select file to load";
    static constexpr const char* kUnreadableNotice =
        "The save file could not be read. It will be kept aside when you save.";

    // The row copied for each slot; kept inactive beside its copies.
    engine::Ref<SaveFileView> saveFileTemplate;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    // Closes the screen (the "Back" button).
    engine::Ref<engine::Button> closeButton;

    static void DescribeFields(engine::ComponentTypeBuilder<SaveDataManager>& f);
    static SaveDataManager* Instance() { return instance.get(); }

    // The persistent data folder + "/SaveData.data".
    static std::filesystem::path SaveFilePath();

    // Always three slots. A missing file gives three empty ones; so does a file that cannot be
    // read or decoded, which also sets lastReadFailed() and logs an error naming the file.
    std::vector<SaveData> ReadSaveDataFromFile();
    bool lastReadFailed() const { return lastReadFailed_; }
    // Writes the whole list as the file (durably). A file on disk that does not decode is first
    // renamed aside with a time stamp. False, with the error logged, when nothing was written.
    bool WriteSaveDataToFile(const std::vector<SaveData>& data);
    // A slot record from the live game.
    static SaveData CreateSaveState();
    // Restores the game from a slot. False, with the running game left as it was, when the
    // slot's story state is not JSON or not a story state at all. A state the current story no longer fits (saved before a
    // story update) goes on at the nearest knot that still exists: the dialogue box then says
    // so instead of showing the saved line, `warning` (when given) holds the reason, and `data`
    // becomes the record of what is now shown.
    static bool LoadFile(SaveData& data, std::string* warning = nullptr);
    // The line the dialogue box shows after a load that went on at another knot.
    static constexpr const char* kStoryChangedNotice =
        "The story has changed since this game was saved. It goes on from the nearest scene "
        "that still exists.";
    // The story path ("knot.stitch") a saved story state stands at: its current flow's
    // position, else the target of its first choice; "" when the state names none.
    static std::string SavedStoryPath(const std::string& stateJson);

    void OnOpenSaveMenu(EventMessage* message);
    void OnOpenLoadMenu(EventMessage* message);
    void Open();
    void Close();
    void OnclickToggleMenuButton();
    void DisplaySaveFiles(bool isLoadMenu);
    // The rows' actions.
    void SaveIntoSlot(int index);
    void LoadSlot(int index);

    // The rows on screen, slot 1 first (empty while the screen is closed).
    const std::vector<engine::Ref<SaveFileView>>& rows() const { return rows_; }
    // The list read when the screen opened.
    const std::vector<SaveData>& slots() const { return slots_; }
    bool isLoadMenu() const { return isLoadMenu_; }

    // "MMMM dd, yyyy h:mm tt" with English month and AM/PM names, whatever the locale.
    static std::string FormatSaveTime(const std::tm& local);
    // The name a damaged save file is kept under: "<file>.unreadable-YYYYMMDD-HHMMSS".
    static std::filesystem::path KeptAsidePath(const std::filesystem::path& file,
                                               const std::tm& local);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void RemoveRows();
    // Renames a file at path that does not decode; false when it could not be moved.
    bool KeepDamagedFileAside(const std::filesystem::path& path);
    // The story state as the story would load it (re-serialised, indented); nullopt and the
    // reason in error when the text is not JSON, or is no story state that names its position.
    // `fits` tells whether the running story takes it as it is (false: it needs the
    // nearest-knot fallback).
    static std::optional<std::string> CheckedStoryState(const std::string& text, bool& fits,
                                                        std::string& error);

    static inline engine::Ref<SaveDataManager> instance;
    std::vector<engine::Ref<SaveFileView>> rows_;
    std::vector<SaveData> slots_;
    bool isLoadMenu_ = false;
    bool lastReadFailed_ = false;
    bool listening_ = false;
};

}  // namespace game
