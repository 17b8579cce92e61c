#include "app/nightcar/autoplay.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <iterator>
#include <set>

#include "app/nightcar/autoplay_screens.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/platform/input_script.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/platform/ui_probe.h"
#include "engine/services/application.h"
#include "engine/services/atomic_write.h"
#include "engine/services/json_writer.h"
#include "engine/services/log.h"
#include "engine/services/player_prefs.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/core/settings_keys.h"
#include "game/runner/final_push_manager.h"
#include "game/runner/runner_game_manager.h"
#include "game/runner/runner_hud.h"
#include "game/story/ink_parser.h"
#include "game/story/story_manager.h"
#include "game/story/story_text.h"

namespace nightcar {

Autoplay::Autoplay(engine::PlatformRunner& runner, std::uint32_t seed, double minutes,
                   std::string reportPath)
    : runner_(runner),
      seed_(seed),
      limitSeconds_(minutes * 60),
      reportPath_(std::move(reportPath)),
      random_(seed),
      runDice_(seed) {
    hook_ = runner_.engine().AddFrameHook(engine::FramePhase::Input, [this] { Frame(); });
    // The bot's frame hook runs before the frame is drawn, on a screen just cleared: the picture
    // of a stuck point is read after every other pass has drawn, before it is presented.
    shotPass_ = engine::RenderPasses::Add(INT_MAX, [this](engine::Renderer&) {
        TakeStuckScreenshot();
    });
    logSink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Warning && level != engine::LogLevel::Error) return;
        if (text.starts_with("Autoplay")) return;  // its own, reported apart
        Note note{engine::Time::unscaledTimeAsDouble(), CurrentPath(), std::string(text)};
        (level == engine::LogLevel::Error ? errors_ : warnings_).push_back(std::move(note));
    });
    game::StoryManager::OnLine = [this](const std::string& where, const std::string& line) {
        ++progress_;
        const std::string path = PathOf(where, line);
        if (!path.empty()) {
            ++visits_[path];
            // A stitch's line is a visit of its knot too.
            if (auto dot = path.find('.'); dot != std::string::npos) ++visits_[path.substr(0, dot)];
        }
        if (line.find(game::InkParser::kMarker) != std::string::npos) {
            const std::string name = game::InkParser::Split(line).name;
            ++commands_[name];
            PlanRun(name);
        } else if (!line.empty())
            ++linesShown_;
    };
    SetAssists();
    game::EventManager::StartListening(
        game::events::MinigameFinished,
        game::EventListener::Of<&Autoplay::OnMinigameFinished>(this));
    engine::Log::Info("Autoplay with seed " + std::to_string(seed) + " for at most " +
                      std::to_string(int(minutes)) + " minutes of game time");
}

Autoplay::~Autoplay() {
    game::EventManager::StopListening(game::events::MinigameFinished,
                                      game::EventListener::Of<&Autoplay::OnMinigameFinished>(this));
    ReleaseRunKeys();
    RestoreAssists();
    engine::RenderPasses::Remove(shotPass_);
    engine::RenderPasses::SetRenderer(&runner_.renderer());
    runner_.engine().RemoveFrameHook(hook_);
    engine::Log::RemoveSink(logSink_);
    game::StoryManager::OnLine = nullptr;
}

std::string Autoplay::PathOf(const std::string& where, const std::string& line) const {
    // The pump names the position before the line, which may still be the choice or divert that
    // led to it: the outline says which knot the line's text is written in.
    game::StoryManager* manager = game::StoryManager::Instance();
    const game::StoryOutline* outline = manager ? manager->outline() : nullptr;
    if (!outline) return where;
    const std::string text = game::story_text::Trim(line);
    std::string found;
    for (const game::StoryOutline::Line& l : outline->lines) {
        if (l.kind != game::StoryOutline::Line::Kind::Text || l.text != text) continue;
        if (l.path == where) return where;
        if (found.empty()) found = l.path;
    }
    return found.empty() ? where : found;
}

std::string Autoplay::CurrentPath() const {
    game::StoryManager* manager = game::StoryManager::Instance();
    return manager ? manager->lastStopPath() : std::string();
}

void Autoplay::Frame() {
    if (finished_) return;
    const double now = engine::Time::unscaledTimeAsDouble();
    if (releaseIn_ > 0 && --releaseIn_ == 0) {
        if (engine::Application::isMobilePlatform())
            engine::Input::InjectTouch(kFinger, engine::TouchPhase::Ended, pressX_, pressY_);
        else
            engine::Input::InjectMouseButton(0, false, pressX_, pressY_);
        // A text field pressed: type into it (the name entry's field, say).
        if (!pendingText_.empty()) {
            engine::Input::InjectText(pendingText_);
            pendingText_.clear();
        }
    }
    if (keyReleaseIn_ > 0 && --keyReleaseIn_ == 0) engine::Input::InjectKey(heldKey_, false);
    // The screens are looked for by a walk of the scene: a few times a second is enough, as none
    // comes and goes faster.
    if (++framesSinceWatch_ >= kWatchEveryFrames) {
        framesSinceWatch_ = 0;
        WatchScreens(now);
        if (finished_) return;
    }

    if (progress_ != progressSeen_) {
        progressSeen_ = progress_;
        lastProgress_ = now;
    } else if (now - lastProgress_ >= kStuckSeconds) {
        Stuck(now);
        lastProgress_ = now;
    }
    // Drawing is most of a frame's cost and the bot reads the UI, not pixels: frames are drawn
    // only in the last moments before a stuck point's screenshot, and the one that takes it.
    const bool draw =
        pendingShot_ >= 0 || now - lastProgress_ >= kStuckSeconds - kDrawBeforeScreenshot;
    engine::RenderPasses::SetRenderer(draw ? &runner_.renderer() : nullptr);

    // The end: the story has neither more lines nor choices, and its last line was dismissed.
    game::StoryManager* manager = game::StoryManager::Instance();
    ink::Story* story = manager ? manager->story() : nullptr;
    // A run on the track, a full screen (the title's included) or a paused story holds the
    // story where it stands: its end is not the story's end; neither has a story that has not
    // shown a line yet.
    game::GameFlow* flow = game::GameFlow::Current();
    const bool held =
        RunInProgress() || (flow && (flow->isStoryProgressionPaused() || flow->isAScreenActive()));
    if (story && !story->canContinue() && story->currentChoices().empty() && linesShown_ > 0 &&
        !held && !AutoplayScreens::Busy() && !CanWalkOn()) {
        if (endPresses_ < 0) {
            endPresses_ = presses_;
            endSince_ = now;
        }
        // Dismissed by a press, or nothing left to press (the conversation closed).
        const bool idle = now - endSince_ > 3 * kPressInterval && !HasTarget();
        if ((presses_ > endPresses_ || idle) && releaseIn_ == 0) {
            endReached_ = true;
            finished_ = true;
            engine::Log::Info("Autoplay reached the end of the story at " + CurrentPath());
            engine::Application::Quit();
            return;
        }
    } else {
        endPresses_ = -1;
    }
    if (now >= limitSeconds_) {
        finished_ = true;
        engine::Log::Info("Autoplay stops: its time is up");
        engine::Application::Quit();
        return;
    }
    if (RunInProgress()) {
        PlayRun(now);
        return;
    }
    ReleaseRunKeys();
    if (releaseIn_ == 0 && keyReleaseIn_ == 0 && now >= nextPress_) {
        nextPress_ = now + kPressInterval;
        Press();
    }
}

// ---- runs on the track

namespace {
namespace settings = game::settings;
using engine::PlayerPrefs;

void AnnounceSetting(std::string_view key) {
    game::EventManager::TriggerEvent(
        game::events::PlayerPrefUpdated,
        game::EventMessage{{game::keys::PlayerPrefKey, std::string(key)}});
}
}  // namespace

void Autoplay::SetAssists() {
    for (std::string_view key : {settings::MinigameInvincibility, settings::MinigameNoFloorGaps,
                                 settings::MinigameSpeed, settings::MinigameRingsRequired}) {
        const settings::SettingKey* entry = settings::Find(key);
        SavedSetting saved{std::string(key), PlayerPrefs::HasKey(key),
                           entry->type == settings::SettingType::Int, 0};
        saved.value = saved.isInt ? float(PlayerPrefs::GetInt(key, int(entry->defaultValue)))
                                  : PlayerPrefs::GetFloat(key, entry->defaultValue);
        savedSettings_.push_back(std::move(saved));
    }
    ApplyAssists();
}

void Autoplay::ApplyAssists() {
    PlayerPrefs::SetInt(settings::MinigameInvincibility, 1);
    PlayerPrefs::SetInt(settings::MinigameNoFloorGaps, 1);
    PlayerPrefs::SetFloat(settings::MinigameSpeed, kRunSpeed);
    PlayerPrefs::SetFloat(settings::MinigameRingsRequired, 0);
    for (const SavedSetting& s : savedSettings_) AnnounceSetting(s.key);
}

void Autoplay::RestoreAssists() {
    for (const SavedSetting& s : savedSettings_) {
        if (!s.had)
            PlayerPrefs::DeleteKey(s.key);
        else if (s.isInt)
            PlayerPrefs::SetInt(s.key, int(s.value));
        else
            PlayerPrefs::SetFloat(s.key, s.value);
    }
    savedSettings_.clear();
}

void Autoplay::SetRingsRequired(float multiplier) {
    PlayerPrefs::SetFloat(settings::MinigameRingsRequired, multiplier);
    AnnounceSetting(settings::MinigameRingsRequired);
}

void Autoplay::PlanRun(const std::string& command) {
    // Presses on the settings screen may have changed the assists since: each run has them.
    if (command == "StartMinigame" || command == "InitFinalPushMinigame" ||
        command == "StartFinalPushMinigame")
        ApplyAssists();
    if (command == "StartMinigame") {
        const bool lose = std::uniform_int_distribution<int>(0, kLoseOneIn - 1)(runDice_) == 0;
        SetRingsRequired(lose ? kLoseRings : 0);
        engine::Log::Info(std::string("Autoplay plays this run to ") + (lose ? "lose" : "win"));
    } else if (command == "InitFinalPushMinigame" || command == "StartFinalPushMinigame") {
        SetRingsRequired(0);  // a lost final-push level is replayed until it is won
    }
}

void Autoplay::OnMinigameFinished(game::EventMessage* message) {
    ++progress_;
    if (game::MessageGet<bool>(message, game::keys::playerWon).value_or(false))
        ++runsWon_;
    else
        ++runsLost_;
}

bool Autoplay::RunInProgress() {
    if (game::RunnerGameManager* shell = game::RunnerGameManager::Instance()) {
        // Booting, running or showing its result; after a loss the device stays up, its track
        // put away, until the next boot.
        engine::GameObject* root = shell->runnerGameRoot();
        if (shell->gameObject()->activeInHierarchy() && (!root || root->activeInHierarchy()))
            return true;
    }
    game::FinalPushManager* push = game::FinalPushManager::Instance();
    return push && push->levelRunning();
}

void Autoplay::ReleaseRunKeys() {
    for (int key : runKeys_) engine::Input::InjectKey(engine::Key(key), false);
    runKeys_.clear();
}

void Autoplay::PlayRun(double now) {
    if (releaseIn_ > 0) return;  // a press on the UI is still being released
    if (!runKeys_.empty()) {
        if (now < runHoldUntil_) return;
        // One frame with the keys up: a key released and pressed again in the same frame is no
        // fresh press, and the controls check waits for one.
        ReleaseRunKeys();
        return;
    }
    game::RunnerGameManager* shell = game::RunnerGameManager::Instance();
    game::RunnerInputCheck* check = shell ? shell->inputCheck.get() : nullptr;
    if (check && check->IsAwaitingInput() && !(check->spaceBarReady && check->arrowKeysReady)) {
        // Space and a direction held past the check's hold time.
        runKeys_ = {int(engine::Key::Space), int(engine::Key::Right)};
        runHoldUntil_ = now + 2 * double(check->holdDuration);
    } else if (now >= nextRunMove_) {
        nextRunMove_ = now + kPressInterval;
        switch (std::uniform_int_distribution<int>(0, 3)(random_)) {
            case 0:
                runKeys_ = {int(engine::Key::Space)};
                break;
            case 1:
                runKeys_ = {int(engine::Key::Left)};
                break;
            case 2:
                runKeys_ = {int(engine::Key::Right)};
                break;
            default:
                break;  // runs straight on
        }
        runHoldUntil_ = now + kPressInterval / 2;
    }
    for (int key : runKeys_) engine::Input::InjectKey(engine::Key(key), true);
}

std::vector<engine::UiElement> Autoplay::Targets() {
    std::vector<engine::UiElement> targets;
    for (engine::UiElement& e : engine::UiProbe::Visible()) {
        // Stepping back or reading the history only replays what was seen: the bot goes forward.
        if (e.path.ends_with("HUD/Back") || e.path.ends_with("HUD/History")) continue;
        // Quitting would end the bot's run early: that one control is never pressed.
        if (e.text == "Quit") continue;
        if (e.visible && e.interactable) targets.push_back(std::move(e));
    }
    return AutoplayScreens::Allowed(std::move(targets));
}

void Autoplay::WatchScreens(double now) {
    const std::vector<std::string> shown = AutoplayScreens::ShownNames();
    for (const std::string& name : shown)
        if (std::find(screensShown_.begin(), screensShown_.end(), name) == screensShown_.end())
            ++screens_[name];
    screensShown_ = shown;

    const AutoplayScreens::Screen screen = AutoplayScreens::Current();
    // The credits scroll by themselves: that is progress; Space held hurries them.
    const bool credits = screen == AutoplayScreens::Screen::Credits;
    if (credits) lastProgress_ = now;
    if (credits != holdingSpace_) {
        engine::Input::InjectKey(engine::Key::Space, credits);
        holdingSpace_ = credits;
    }
    // Back on the title after playing (the credits' end, a quit to the title): the run is over.
    if (screen == AutoplayScreens::Screen::Title && linesShown_ > 0) {
        endReached_ = true;
        finished_ = true;
        engine::Log::Info("Autoplay reached the end: the game is back on its title screen");
        engine::Application::Quit();
    }
}

bool Autoplay::CanWalkOn() {
    // A conversation that ends with the train map on offer leaves the player to walk to another
    // car: the story goes on there, so it has not ended.
    for (const engine::UiElement& e : Targets())
        if (e.path.ends_with("HUD/MapButton")) return true;
    return false;
}

bool Autoplay::HasTarget() {
    return !Targets().empty();
}

void Autoplay::Press() {
    // The name entry is typed on and confirmed with Enter, as a player would.
    if (const std::string text = AutoplayScreens::TextToType(); !text.empty()) {
        engine::Input::InjectText(text);
        ++presses_;
        return;
    }
    if (AutoplayScreens::ReadyToConfirm()) {
        heldKey_ = engine::Key::Return;
        engine::Input::InjectKey(heldKey_, true);
        keyReleaseIn_ = engine::InputScriptPlayer::kPressFrames;
        ++presses_;
        return;
    }
    std::vector<engine::UiElement> targets = Targets();
    // A text field gets typed into once each time it shows, before anything else is pressed.
    std::set<std::string> fields;
    for (const engine::UiElement& t : targets)
        if (t.type == "InputField") fields.insert(t.path);
    std::erase_if(typedFields_, [&](const std::string& path) { return !fields.count(path); });
    for (const engine::UiElement& t : targets) {
        if (t.type != "InputField" || typedFields_.count(t.path)) continue;
        typedFields_.insert(t.path);
        pendingText_ =
            kNames[std::uniform_int_distribution<size_t>(0, std::size(kNames) - 1)(random_)];
        PressAt(t);
        return;
    }
    if (targets.empty()) return;
    // Mostly what moves the story on; now and then a press aside, so those controls are played
    // too without the bot spending its game time browsing.
    std::vector<engine::UiElement> main, aside;
    const bool picking = AutoplayScreens::PickingAnItem();
    for (engine::UiElement& t : targets) (Aside(t, picking) ? aside : main).push_back(std::move(t));
    const bool pressAside =
        main.empty() || (!aside.empty() &&
                         std::uniform_int_distribution<int>(0, kAsideOneIn - 1)(random_) == 0);
    std::vector<engine::UiElement>& pool = pressAside ? aside : main;
    // On the map: the car walked to least often, so every car is seen and the story's next
    // place is reached within one round of the train.
    std::vector<engine::UiElement> cars;
    int fewest = INT_MAX;
    for (const engine::UiElement& t : pool) {
        const std::string car = MapCar(t);
        if (car.empty()) continue;
        const int walked = carWalks_[car];
        if (walked < fewest) {
            fewest = walked;
            cars.clear();
        }
        if (walked == fewest) cars.push_back(t);
    }
    const std::vector<engine::UiElement>& from = cars.empty() ? pool : cars;
    const engine::UiElement& chosen =
        from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random_)];
    if (const std::string car = MapCar(chosen); !car.empty()) ++carWalks_[car];
    PressAt(chosen);
}

std::string Autoplay::MapCar(const engine::UiElement& e) {
    static constexpr std::string_view kMap = "MapScreen/";
    const auto at = e.path.rfind(kMap);
    if (at == std::string::npos) return "";
    std::string car = e.path.substr(at + kMap.size());
    if (car.find('/') != std::string::npos || car == "Close") return "";
    return car;
}

bool Autoplay::Aside(const engine::UiElement& e, bool picking) {
    const std::string& p = e.path;
    if (p.ends_with("ReadingToggles/Auto") || p.ends_with("ReadingToggles/Skip") ||
        p.ends_with("HUD/InventoryButton") || p.ends_with("MapScreen/Close"))
        return true;
    // The inventory: asked for an item, the items and showing one move the story; browsed,
    // closing it does.
    if (p.find("InventoryScreen/") != std::string::npos)
        return picking == p.ends_with("InventoryScreen/Close");
    return false;
}

void Autoplay::PressAt(const engine::UiElement& e) {
    pressX_ = e.x + e.width / 2;
    pressY_ = e.y + e.height / 2;
    // A phone (`--mobile`) is played with taps, a desktop with the mouse.
    if (engine::Application::isMobilePlatform()) {
        engine::Input::InjectTouch(kFinger, engine::TouchPhase::Began, pressX_, pressY_);
    } else {
        engine::Input::InjectMouseMove(pressX_, pressY_);
        engine::Input::InjectMouseButton(0, true, pressX_, pressY_);
    }
    releaseIn_ = engine::InputScriptPlayer::kPressFrames;
    ++presses_;
}

void Autoplay::Stuck(double now) {
    const std::filesystem::path report(reportPath_);
    const std::string shot = (report.parent_path() / (report.stem().string() + "-stuck-" +
                                                      std::to_string(stuck_.size() + 1) + ".png"))
                                 .string();
    engine::Log::Warning("Autoplay: no progress for " + std::to_string(int(kStuckSeconds)) +
                         " s at " + CurrentPath());
    pendingShot_ = int(stuck_.size());
    stuck_.push_back({now, CurrentPath(), shot});
}

void Autoplay::TakeStuckScreenshot() {
    if (pendingShot_ < 0) return;
    std::string& shot = stuck_[std::size_t(pendingShot_)].text;
    pendingShot_ = -1;
    std::string error;
    if (!runner_.renderer().SaveScreenshot(shot, error)) {
        engine::Log::Warning("Autoplay: no screenshot of the stuck point: " + error);
        shot.clear();
    }
}

bool Autoplay::WriteReport() {
    // The run ended before the frame that was to take it was drawn.
    if (pendingShot_ >= 0) stuck_[std::size_t(pendingShot_)].text.clear();
    pendingShot_ = -1;
    engine::JsonWriter w(/*pretty=*/true);
    w.BeginObject();
    w.Member("seed", int64_t(seed_));
    w.Member("endReached", endReached_);
    w.Member("gameSeconds", engine::Time::unscaledTimeAsDouble());
    w.Member("presses", presses_);
    w.Member("linesShown", linesShown_);
    w.Key("runs").BeginObject().Member("won", runsWon_).Member("lost", runsLost_).EndObject();
    game::StoryManager* manager = game::StoryManager::Instance();
    const game::StoryOutline* outline = manager ? manager->outline() : nullptr;
    w.Key("knots").BeginObject();
    int visited = 0, total = 0;
    if (outline) {
        for (const std::string& knot : outline->knots) {
            ++total;
            if (visits_.count(knot)) ++visited;
        }
    }
    w.Member("total", total).Member("visited", visited);
    w.Key("visits").BeginObject();
    if (outline)
        for (const std::string& knot : outline->knots) {
            auto it = visits_.find(knot);
            w.Member(knot, it == visits_.end() ? 0 : it->second);
        }
    w.EndObject();
    w.EndObject();
    w.Key("screens").BeginObject();
    for (const auto& [name, count] : screens_) w.Member(name, count);
    w.EndObject();
    w.Key("commands").BeginObject();
    for (const auto& [name, count] : commands_) w.Member(name, count);
    w.EndObject();
    auto notes = [&](const char* key, const std::vector<Note>& list, const char* textKey) {
        w.Key(key).BeginArray();
        for (const Note& n : list) {
            w.BeginObject().Member("time", n.time).Member("path", n.path).Member(textKey, n.text);
            w.EndObject();
        }
        w.EndArray();
    };
    notes("errors", errors_, "text");
    notes("warnings", warnings_, "text");
    notes("stuck", stuck_, "screenshot");
    w.EndObject();
    std::string error;
    if (!engine::WriteFileAtomically(reportPath_, w.str() + "\n", &error)) {
        engine::Log::Error("Autoplay: cannot write the report " + reportPath_ + ": " + error);
        return false;
    }
    engine::Log::Info("Autoplay report written to " + reportPath_ + ": " + std::to_string(visited) +
                      " of " + std::to_string(total) + " knots and stitches, end " +
                      (endReached_ ? "reached" : "not reached"));
    return true;
}

}  // namespace nightcar
