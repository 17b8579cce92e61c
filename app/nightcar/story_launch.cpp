/*
 * Reads a compiled ink story from a file path, once at launch and again whenever the watched file
 * changes. Both routes go through ReadStory, which hands out a text asset only after the text has
 * parsed as an ink story, and otherwise returns null with the error filled in. The watcher ties a
 * frame hook to its own lifetime; the hook calls Poll, which compares the file's stamp with the
 * last one seen and passes a new asset to the running StoryManager.
 */
#include "app/nightcar/story_launch.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/services/log.h"
#include "engine/services/outside_file.h"
#include "game/story/story_outline.h"
#include "ink/story.h"

namespace nightcar {

namespace {

constexpr std::uintmax_t kMaxStoryBytes = std::uintmax_t{64} << 20;
constexpr double kPollSeconds = 0.5;

std::shared_ptr<engine::TextAsset> ReadStory(const std::string& path, std::string& error) {
    std::string text;
    engine::FileReadError failure;
    if (!engine::ReadOutsideFile(path, kMaxStoryBytes, &text, &failure)) {
        error = path + ": cannot read the story: " + failure.reason;
        return nullptr;
    }
    ink::LoadError loadError;
    // The parsed story is thrown away: this is only a check, and the asset carries the raw text.
    // The text may be moved out only after it.
    if (!ink::Story::FromJson(text, &loadError)) {
        error = path + ": the story did not load: " + loadError.message;
        return nullptr;
    }
    return std::make_shared<engine::TextAsset>(path, std::move(text));
}

}  // namespace

std::optional<game::StoryManager::Launch> LoadLaunchStory(const std::string& path,
                                                          const std::string& knot,
                                                          std::string& error) {
    auto story = ReadStory(path, error);
    if (!story) return std::nullopt;
    if (!knot.empty()) {
        auto outline = game::StoryOutline::FromJson(story->text(), path, error);
        if (!outline) return std::nullopt;
        if (!outline->HasKnot(knot)) {
            error = path + ": no knot or stitch \"" + knot + "\" in the story";
            return std::nullopt;
        }
    }
    return game::StoryManager::Launch{std::move(story), knot};
}

// stamp_ is read through path_, so path_ must stay declared before it. Taking the stamp here makes
// the file as it is now the baseline, and the first poll reloads nothing unless the file has
// changed since.
StoryWatcher::StoryWatcher(engine::Engine& engine, std::string path)
    : engine_(engine), path_(std::move(path)), stamp_(Read()) {
    hook_ = engine_.AddFrameHook(engine::FramePhase::Input, [this] { Poll(); });
    game::StoryManager::KeepReloadPoint(true);
    engine::Log::Info("Watching " + path_ + " for changes");
}

StoryWatcher::~StoryWatcher() {
    // The hook's lambda holds this, so it must not outlive the watcher.
    engine_.RemoveFrameHook(hook_);
    game::StoryManager::KeepReloadPoint(false);
}

std::optional<StoryWatcher::Stamp> StoryWatcher::Read() const {
    std::error_code ec;
    Stamp stamp;
    stamp.time = std::filesystem::last_write_time(path_, ec);
    if (ec) return std::nullopt;
    stamp.size = std::filesystem::file_size(path_, ec);
    if (ec) return std::nullopt;
    return stamp;
}

void StoryWatcher::Poll() {
    const double now = engine::Time::unscaledTimeAsDouble();
    if (now < nextPoll_) return;
    // Counted from now, not from the missed deadline, so a long stall leads to one poll instead of
    // a burst.
    nextPoll_ = now + kPollSeconds;
    std::optional<Stamp> stamp = Read();
    // A file that can't be read, perhaps while an editor is replacing it, keeps the old stamp and
    // is tried again at the next poll.
    if (!stamp || stamp == stamp_) return;
    // Stored before the load is tried, so a broken version is logged once and not at every poll.
    stamp_ = stamp;
    game::StoryManager* manager = game::StoryManager::Instance();
    if (!manager) return;
    std::string error;
    auto story = ReadStory(path_, error);
    if (!story) {
        engine::Log::Error(error + "; the previous version plays on");
        return;
    }
    std::string warning;
    if (!manager->ReloadStory(std::move(story), error, &warning)) {
        engine::Log::Error(path_ + ": the story did not reload: " + error);
        return;
    }
    engine::Log::Info("Story reloaded from " + path_ + " at \"" + manager->lastStopPath() + "\"");
}

}  // namespace nightcar
