// ExtrasProgress: what the player has met in any playthrough, for the extras: the pictures seen
// (close-ups, comic panels, rooms) and the music heard, by registry key ("stageimages/drawing1",
// "environments/lounge", "music/title"). Kept in its own versioned file in the data folder,
// apart from the save slots, and rewritten atomically whenever something new is met. A file that
// cannot be read is moved aside under a time-stamped name, logged, and the record starts empty.
// ExtrasTracker is the Main scene's component that feeds it from "PictureShown" and
// "MusicStarted".
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "game/core/event_manager.h"

namespace game {

class ExtrasProgress {
  public:
    static constexpr const char* kFileName = "Extras.json";
    static constexpr int kVersion = 1;

    // The registry key of a picture as shown ("StageImages/Drawing1" -> "stageimages/drawing1")
    // and of a music piece as played ("Diningcar1" -> "music/diningcar1").
    static std::string PictureKey(std::string_view shownKey);
    static std::string MusicKey(std::string_view musicKey);

    static bool IsSeen(const std::string& key);
    static bool IsHeard(const std::string& key);
    // True when the key is new (the file is then rewritten).
    static bool MarkSeen(const std::string& key);
    static bool MarkHeard(const std::string& key);

    static std::filesystem::path FilePath();
    // The record as it is written.
    static std::string Serialize();
    // Forgets what was read; the next use reads the file again.
    static void ResetForTests();

  private:
    struct Record {
        std::filesystem::path file;
        std::set<std::string> seen;
        std::set<std::string> heard;
    };
    // Read on first use, and again when the data folder changes.
    static Record& Current();
    static Record Read(const std::filesystem::path& file);
    static void Write();
    static inline std::optional<Record> record_;
};

class ExtrasTracker : public engine::Component {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<ExtrasTracker>&) {}
    void OnPictureShown(EventMessage* message);
    void OnMusicStarted(EventMessage* message);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
