// fuzz_leveldb: any bytes as the runner's level database file and as one level. Loading must
// report every problem, never crash; what loads must write out (ToJson, LevelToJson) as text
// that loads again to the same levels and writes out the same.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/log.h"
#include "engine/services/resources.h"
#include "fuzz/fuzz_engine.h"
#include "game/runner/runner_levels_db.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // An empty content root: background materials named by an input are never found.
    fuzz::SetUpEngineProcess(fuzz::ScratchStore("leveldb"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture logs;

    std::vector<std::string> errors;
    auto db = game::RunnerLevelsDB::Parse(text, "fuzz.json", &errors);
    Check(db.has_value() == errors.empty());
    if (db) {
        std::string json = db->ToJson();
        auto again = game::RunnerLevelsDB::Parse(json, "written.json", &errors);
        Check(again.has_value() && again->ToJson() == json);
        Check(again->latestDBID == db->latestDBID && again->levels.size() == db->levels.size());
    }

    errors.clear();
    auto level = game::RunnerLevelsDB::ParseLevelText(text, "fuzz.json", &errors);
    Check(level.has_value() == errors.empty());
    if (level) {
        std::string json = game::RunnerLevelsDB::LevelToJson(*level);
        auto again = game::RunnerLevelsDB::ParseLevelText(json, "written.json", &errors);
        Check(again.has_value() && game::RunnerLevelsDB::LevelToJson(*again) == json);
    }
    return 0;
}
