// The writer's story in the game: `--story FILE.json [--knot PATH]` reads and checks a compiled
// story before the game opens, and `--watch` reloads it when the file changes, taking the player
// back to where they were through the story driver's ResumeFromState.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/story/story_manager.h"

namespace engine {
class Engine;
}

namespace nightcar {

// The story read from `path` and checked: it loads and the knot, when given, exists. Nothing,
// with `error` naming the file and where it is wrong, otherwise.
std::optional<game::StoryManager::Launch> LoadLaunchStory(const std::string& path,
                                                          const std::string& knot,
                                                          std::string& error);

// Polls the story file twice a second (run clock) and reloads the running story when its time
// or size changed. A new version that does not load is logged and the old one plays on.
class StoryWatcher {
  public:
    StoryWatcher(engine::Engine& engine, std::string path);
    ~StoryWatcher();
    StoryWatcher(const StoryWatcher&) = delete;
    StoryWatcher& operator=(const StoryWatcher&) = delete;

    void Poll();

  private:
    struct Stamp {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::optional<Stamp> Read() const;

    engine::Engine& engine_;
    std::string path_;
    std::optional<Stamp> stamp_;
    double nextPoll_ = 0;
    int hook_ = 0;
};

}  // namespace nightcar
