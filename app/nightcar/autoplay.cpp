#include "app/nightcar/autoplay.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/platform/input_script.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/ui_probe.h"
#include "engine/services/application.h"
#include "engine/services/atomic_write.h"
#include "engine/services/json_writer.h"
#include "engine/services/log.h"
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
      random_(seed) {
    hook_ = runner_.engine().AddFrameHook(engine::FramePhase::Input, [this] { Frame(); });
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
        if (line.find(game::InkParser::kMarker) != std::string::npos)
            ++commands_[game::InkParser::Split(line).name];
        else if (!line.empty())
            ++linesShown_;
    };
    engine::Log::Info("Autoplay with seed " + std::to_string(seed) + " for at most " +
                      std::to_string(int(minutes)) + " minutes of game time");
}

Autoplay::~Autoplay() {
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
    if (releaseIn_ > 0 && --releaseIn_ == 0)
        engine::Input::InjectMouseButton(0, false, pressX_, pressY_);

    if (progress_ != progressSeen_) {
        progressSeen_ = progress_;
        lastProgress_ = now;
    } else if (now - lastProgress_ >= kStuckSeconds) {
        Stuck(now);
        lastProgress_ = now;
    }

    // The end: the story has neither more lines nor choices, and its last line was dismissed.
    game::StoryManager* manager = game::StoryManager::Instance();
    ink::Story* story = manager ? manager->story() : nullptr;
    if (story && !story->canContinue() && story->currentChoices().empty()) {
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
    if (releaseIn_ == 0 && now >= nextPress_) {
        nextPress_ = now + kPressInterval;
        Press();
    }
}

std::vector<engine::UiElement> Autoplay::Targets() {
    std::vector<engine::UiElement> targets;
    for (engine::UiElement& e : engine::UiProbe::Visible())
        if (e.visible && e.interactable) targets.push_back(std::move(e));
    return targets;
}

bool Autoplay::HasTarget() {
    return !Targets().empty();
}

void Autoplay::Press() {
    std::vector<engine::UiElement> targets = Targets();
    if (targets.empty()) return;
    const engine::UiElement& e =
        targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random_)];
    pressX_ = e.x + e.width / 2;
    pressY_ = e.y + e.height / 2;
    engine::Input::InjectMouseMove(pressX_, pressY_);
    engine::Input::InjectMouseButton(0, true, pressX_, pressY_);
    releaseIn_ = engine::InputScriptPlayer::kPressFrames;
    ++presses_;
}

void Autoplay::Stuck(double now) {
    const std::filesystem::path report(reportPath_);
    const std::string shot = (report.parent_path() / (report.stem().string() + "-stuck-" +
                                                      std::to_string(stuck_.size() + 1) + ".png"))
                                 .string();
    std::string error;
    std::string saved = shot;
    if (!runner_.renderer().SaveScreenshot(shot, error)) {
        engine::Log::Warning("Autoplay: no screenshot of the stuck point: " + error);
        saved.clear();
    }
    engine::Log::Warning("Autoplay: no progress for " + std::to_string(int(kStuckSeconds)) +
                         " s at " + CurrentPath());
    stuck_.push_back({now, CurrentPath(), saved});
}

bool Autoplay::WriteReport() {
    engine::JsonWriter w(/*pretty=*/true);
    w.BeginObject();
    w.Member("seed", int64_t(seed_));
    w.Member("endReached", endReached_);
    w.Member("gameSeconds", engine::Time::unscaledTimeAsDouble());
    w.Member("presses", presses_);
    w.Member("linesShown", linesShown_);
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
