// runner-sim: plays one runner level headless on the real track and runner, on a fixed clock,
// with keys from an input script, and prints what happened as JSON lines.
//
//   runner-sim (--db FILE --level ID | --level-file FILE) [--dt SECONDS] [--max-seconds S]
//              [--input FILE] [--setting KEY=VALUE ...] [--final-push] [--trace]
//
// Input script lines are "SECONDS KEY down|up" (keys Space, Left, Right, Up, Down, A, D, W, S),
// applied at the first frame whose time reaches SECONDS; blank lines and lines starting with '#'
// are skipped. --setting takes one or more KEY=VALUE words (stored settings for the run).
// With --trace every frame prints the events raised on the bus during it ({"event": NAME,
// ...its message keys}) and then one line of the runner's state. The last line is always
// {"finished": ..., "playerWon": ..., "t": ...}. Exit status 0 after a run (won, lost or out
// of time), 1 when an input file is bad, 2 on bad usage.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/common/cli.h"
#include "app/runner-sim/sim_script.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/engine_types.h"
#include "engine/services/application.h"
#include "engine/services/json.h"
#include "engine/services/json_writer.h"
#include "engine/services/log.h"
#include "engine/services/outside_file.h"
#include "engine/services/player_prefs.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/flow/game_types.h"
#include "game/input/mobile_input.h"
#include "game/runner/runner_levels_db.h"
#include "game/track/player.h"
#include "game/track/track_manager.h"

namespace {

using runner_sim::Options;

constexpr const char* kTrackTemplate = "PortableAssets/Templates/RunnerGame";

// Every event name of the bus, so the trace shows whatever the run raises.
const char* const kAllEvents[] = {game::events::StoryInitialized,
                                  game::events::PauseStoryProgression,
                                  game::events::ScreenOverlayUpdate,
                                  game::events::PauseMenuChildUpdated,
                                  game::events::QuitApplication,
                                  game::events::QuitToTitle,
                                  game::events::MoveToEnvironment,
                                  game::events::DoEstablishingShot,
                                  game::events::ShowLoadingScreen,
                                  game::events::HideLoadingScreen,
                                  game::events::ToggleMap,
                                  game::events::OpenSaveMenu,
                                  game::events::OpenLoadMenu,
                                  game::events::OnLoadingSave,
                                  game::events::LoadedSaveState,
                                  game::events::OpenOSS,
                                  game::events::PlayerPrefUpdated,
                                  game::events::HighlightInventoryButton,
                                  game::events::InventoryOpened,
                                  game::events::InventoryClosed,
                                  game::events::ShakeThinkText,
                                  game::events::RunnerCameraShake,
                                  game::events::RunnerSFX,
                                  game::events::StopRunnerMusic,
                                  game::events::RunnerPlayerDied,
                                  game::events::RunnerResetLevel,
                                  game::events::RunnerSetRingsToWin,
                                  game::events::RunnerUpdateRings,
                                  game::events::RunnerUpdateProgress,
                                  game::events::MinigameFinished,
                                  game::events::InitFinalPushMinigame,
                                  game::events::StartFinalPushLevel,
                                  game::events::SetTrainChaseStartEnd,
                                  game::events::KickflipTrain,
                                  game::events::UnloadFinalPushMinigame};

// Settings the game reads as floats; an integer written for them is stored as a float too.
const char* const kFloatSettings[] = {"MinigameRingsRequired", "MinigameSpeed", "MusicVolume",
                                      "SFXVolume"};

int Fail(const std::string& message, int status) {
    std::cerr << "runner-sim: " << message << "\n";
    return status;
}

// A frame costs about as much as updating kFrameTiles tiles, and each tile is updated every
// frame, so a run costs frames x (tiles + kFrameTiles). A level that ends plays to its end under
// any time limit; one that never ends (a crawling speed under a huge --max-seconds, a tiny --dt)
// is stopped once its cost passes the bound: the default 300 s at 1/60 s on the largest
// shipped level costs about 8.6 million; the bound is a few seconds of work.
constexpr double kFrameTiles = 256;
constexpr double kMaxTileFrames = 12e6;

void ApplySetting(const runner_sim::Setting& s) {
    bool floatKey = false;
    for (const char* k : kFloatSettings) floatKey = floatKey || s.key == k;
    char* end = nullptr;
    double number = std::strtod(s.value.c_str(), &end);
    bool isNumber = !s.value.empty() && end == s.value.c_str() + s.value.size();
    bool integral = isNumber && s.value.find_first_of(".eE") == std::string::npos;
    if (isNumber && integral && !floatKey && std::isfinite(number)) {
        // A whole number beyond int's range is held at its nearest end (still on or off).
        engine::PlayerPrefs::SetInt(s.key,
                                    int(std::clamp(number, double(INT_MIN), double(INT_MAX))));
    } else if (isNumber) {
        engine::PlayerPrefs::SetFloat(s.key, float(number));
    } else {
        engine::PlayerPrefs::SetString(s.key, s.value);
    }
}

std::optional<game::RunnerLevelData> LoadLevel(const Options& o, std::string* error) {
    std::vector<std::string> errors;
    auto joined = [&] {
        std::string all;
        for (auto& e : errors) all += (all.empty() ? "" : "\n") + e;
        return all;
    };
    if (!o.levelFile.empty()) {
        std::string text;
        engine::FileReadError readError;
        if (!engine::ReadOutsideFile(o.levelFile, 16 * engine::kMiB, &text, &readError)) {
            *error = o.levelFile + ": cannot read file: " + readError.reason;
            return std::nullopt;
        }
        auto level = game::RunnerLevelsDB::ParseLevelText(text, o.levelFile, &errors);
        if (!level) *error = joined();
        return level;
    }
    auto db = game::RunnerLevelsDB::Load(o.dbFile, &errors);
    if (!db) {
        *error = joined();
        return std::nullopt;
    }
    const game::RunnerLevelData* level = db->GetlevelByID(*o.levelId);
    if (!level) {
        *error = o.dbFile + ": no level with id " + std::to_string(*o.levelId);
        return std::nullopt;
    }
    return game::RunnerLevelData(*level);
}

void WriteValue(engine::JsonWriter& w, const game::EventValue& v) {
    if (auto s = std::get_if<std::string>(&v)) {
        w.String(*s);
    } else if (auto i = std::get_if<int32_t>(&v)) {
        w.Int(*i);
    } else if (auto f = std::get_if<float>(&v)) {
        w.Float(*f);
    } else {
        w.Bool(std::get<bool>(v));
    }
}

// Seconds to a nanosecond, so fixed-step times print as 0.016666667 rather than float noise.
double Rounded(double seconds) {
    return std::round(seconds * 1e9) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    auto app = nightcar::cli::MakeApp(
        "runner-sim",
        "Play one runner level headless on a fixed clock and print what happened as JSON lines; "
        "the last line is {\"finished\": ..., \"playerWon\": ..., \"t\": ...}.",
        "runner-sim --db content/Runner/RunnerLevelsDB.json --level 1 --input keys.txt --trace\n"
        "runner-sim --level-file my_level.json --setting MinigameInvincibility=1");
    runner_sim::Arguments a;
    app->add_option("--db", a.dbFile, "Level database file (with --level)")->type_name("FILE");
    app->add_option("--level", a.levelId, "Id of the level in the database")->type_name("ID");
    app->add_option("--level-file", a.levelFile, "One level from its own file instead")->type_name("FILE");
    app->add_option("--dt", a.dt, "Frame time in seconds, at most 1 (default 1/60)")->type_name("SECONDS");
    app->add_option("--max-seconds", a.maxSeconds, "Stop after this run time (default 300)")->type_name("SECONDS");
    app->add_option("--input", a.inputFile,
                    "Input script: lines \"SECONDS KEY down|up\" (keys Space, Left, Right, Up, "
                    "Down, A, D, W, S)")
        ->type_name("FILE");
    app->add_option("--setting", a.settings,
                    "One or more KEY=VALUE stored settings for the run (repeatable)")
        ->type_name("KEY=VALUE")
        ->expected(1, -1);
    app->add_flag("--final-push", a.finalPush, "Play the level as the final push");
    app->add_flag("--trace", a.trace, "Print each frame's bus events and the runner's state");
    if (int code = nightcar::cli::Parse(*app, argc, argv); code >= 0) return code;
    std::string error;
    auto options = runner_sim::CheckArguments(a, &error);
    if (!options) return nightcar::cli::UsageError("runner-sim", error);
    const Options& o = *options;

    std::vector<runner_sim::KeyEvent> keys;
    if (!o.inputFile.empty()) {
        std::string text;
        engine::FileReadError readError;
        if (!engine::ReadOutsideFile(o.inputFile, 4 * engine::kMiB, &text, &readError))
            return Fail(o.inputFile + ": cannot read file: " + readError.reason, 1);
        auto parsed = runner_sim::ParseInputScript(text, o.inputFile, &error);
        if (!parsed) return Fail(error, 1);
        keys = std::move(*parsed);
    }

    // Settings live in a private, empty data folder: the player's own never leak into a run,
    // and nothing of the run is stored.
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("runner-sim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    engine::Application::SetPersistentDataPath(dataDir.string());

    int status = 0;
    {
        // The engine first: level files name background materials, which its loaders read.
        engine::Engine engine;
        engine::RegisterEngineComponentTypes();
        game::RegisterGameTypes();
        auto level = LoadLevel(o, &error);
        game::MobileInput::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
        for (auto& s : o.settings) ApplySetting(s);

        std::vector<std::string> parseErrors;
        auto busTemplate = engine::ObjectTemplate::Parse(
            R"({"name": "Bus", "components": [{"type": "EventManager"}]})", "runner-sim bus",
            &parseErrors);
        if (busTemplate) engine::Instantiate(*busTemplate);

        // Events of the frame being stepped, printed before its state line.
        std::vector<std::string> frameEvents;
        int listenerTag = 0;
        for (const char* name : kAllEvents) {
            std::string eventName = name;
            game::EventManager::StartListening(
                eventName,
                game::EventListener(&listenerTag, name, [&, eventName](game::EventMessage* m) {
                    if (!o.trace) return;
                    engine::JsonWriter w;
                    w.BeginObject().Member("event", eventName);
                    if (m)
                        for (auto& [key, value] : *m) WriteValue(w.Key(key), value);
                    w.EndObject();
                    frameEvents.push_back(w.Take());
                }));
        }
        bool finished = false;
        std::optional<bool> playerWon;
        game::EventManager::StartListening(
            game::events::MinigameFinished,
            game::EventListener(&finished, &finished, [&](game::EventMessage* m) {
                if (finished) return;
                finished = true;
                playerWon = game::MessageGet<bool>(m, game::keys::playerWon);
            }));

        auto trackTemplate = level ? engine::ObjectTemplate::Load(kTrackTemplate) : nullptr;
        engine::GameObject* root = trackTemplate ? engine::Instantiate(trackTemplate) : nullptr;
        game::TrackManager* track = root ? root->GetComponent<game::TrackManager>() : nullptr;
        game::Player* player = track ? track->player() : nullptr;
        if (!level) {
            status = Fail(error, 1);
        } else if (!track || !player) {
            status = Fail(std::string(kTrackTemplate) +
                              (track ? ": the track has no Player" : ": the track did not load"),
                          1);
        } else {
            track->Init(&*level, o.finalPush);
            track->StartLevel(&*level, o.finalPush, true);

            long long frame = 0;
            double t = 0;
            size_t nextKey = 0;
            // Kept as a double: a long time limit over a short step may not fit an integer.
            const double lastFrame = std::floor(o.maxSeconds / o.dt + 1e-9);
            const double tiles = double(level->numLanes) * double(level->numRows);
            const double frameCost = tiles + kFrameTiles;
            while (!finished && double(frame) < lastFrame) {
                if (double(frame + 1) * frameCost > kMaxTileFrames) {
                    std::ostringstream out;
                    out << "stopped at t = " << Rounded(t) << " s (frame " << frame << " of "
                        << int64_t(tiles) << " tiles): the run passed the limit of "
                        << int64_t(kMaxTileFrames)
                        << " tile-frames; lower --max-seconds or raise --dt";
                    status = Fail(out.str(), 1);
                    break;
                }
                ++frame;
                double frameTime = double(frame) * o.dt;
                for (; nextKey < keys.size() && keys[nextKey].seconds <= frameTime + 1e-9;
                     ++nextKey)
                    game::MobileInput::SetKey(keys[nextKey].key, keys[nextKey].down);
                game::MobileInput::Commit();
                engine.Step(float(o.dt));
                t = frameTime;
                if (!o.trace) continue;
                for (auto& line : frameEvents) std::cout << line << "\n";
                frameEvents.clear();
                engine::JsonWriter w;
                w.BeginObject()
                    .Member("frame", int64_t(frame))
                    .Member("t", Rounded(t))
                    .Member("clock", track->levelClock() < 0 ? -1.0 : Rounded(track->levelClock()))
                    .Member("px", track->playerCartPos.x)
                    .Member("py", track->playerCartPos.y)
                    .Member("h", player->verticalPos())
                    .Member("vy", player->velY)
                    .Member("grounded", player->grounded)
                    .Member("rings", player->rings)
                    .Member("dead", player->dead)
                    .Member("speed", track->speed)
                    .Member("levelRow", track->levelRow)
                    .EndObject();
                std::cout << w.str() << "\n";
            }
            engine::JsonWriter w;
            w.BeginObject().Member("finished", finished).Key("playerWon");
            if (playerWon) {
                w.Bool(*playerWon);
            } else {
                w.Null();
            }
            w.Member("t", Rounded(t)).EndObject();
            std::cout << w.str() << "\n";
        }
        game::MobileInput::ResetForTests();
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return status;
}
