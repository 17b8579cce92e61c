// fuzz_commands: any bytes as story command lines. The argument readers (Split, Fields and the
// number, integer and boolean parsers) are checked against what the commands rely on; then each
// line (up to eight) runs through ParseAsFunction in a running engine holding the story's
// managers (EventManager, GameManager with a HUD and a screens root, StoryManager on a small
// story, a stand-in dialogue box), with frames stepped between them so that started fades,
// holds and sequences run. Nothing may crash, leak or hang.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/engine_types.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"
#include "fuzz/fuzz_engine.h"
#include "game/assets/portable_assets.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/flow/game_types.h"
#include "game/story/dialog_port.h"
#include "game/story/ink_parser.h"
#include "game/story/stage_port.h"
#include "game/story/story_manager.h"
#include "game/story/story_text.h"

namespace {

namespace fs = std::filesystem;
using game::InkParser;

void Check(bool ok) {
    if (!ok) std::abort();
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The content root: the story and a scene with the managers the commands talk to.
const fs::path& Store() {
    static const fs::path root = [] {
        fs::path dir = fuzz::ScratchStore("commands");
        fuzz::WriteFile(dir / "Story/Pump.json", Read(FUZZ_COMMANDS_STORY));
        fuzz::WriteFile(dir / "scenes/Commands.json", R"({"objects": [
            {"name": "EventManager", "components": [{"type": "EventManager"}]},
            {"name": "Canvas", "children": [
                {"name": "HUD", "components": [{"type": "FadeGroup"}]},
                {"name": "Screens"}
            ]},
            {"name": "GameManager", "components": [{"type": "GameManager",
                "asyncScreensRoot": {"ref": "Canvas/Screens"}, "HUD": {"ref": "Canvas/HUD"}}]},
            {"name": "StoryManager", "components": [{"type": "StoryManager",
                "inkJSONAsset": {"asset": "Story/Pump"}}]}
        ]})");
        return dir;
    }();
    return root;
}

// The dialogue box's part: fades complete at once, as a real box's would after its tween.
class DialogStandIn : public game::DialogPort {
  public:
    void FadeIn(float, std::function<void()> onComplete) override {
        if (onComplete) onComplete();
    }
};

void CheckArgumentReaders(std::string_view line) {
    InkParser::Command command = InkParser::Split(line);
    Check(command.name == game::story_text::Trim(command.name));
    Check(command.arguments == game::story_text::Trim(command.arguments));
    Check(command.arguments.find_first_of("()") == std::string::npos);

    auto fields = InkParser::Fields(command.arguments);
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) joined += (i ? "," : "") + fields[i];
    Check(joined == command.arguments);

    for (const std::string& field : fields) {
        if (auto number = InkParser::ParseNumber(field)) Check(std::isfinite(*number));
        if (auto integer = InkParser::ParseInteger(field)) {
            Check(InkParser::ParseInteger(std::to_string(*integer)) == integer);
            Check(InkParser::ParseNumber(field).has_value());
        }
        if (auto flag = InkParser::ParseBoolean(field))
            Check(game::story_text::ToLower(game::story_text::Trim(field)) ==
                  (*flag ? "true" : "false"));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpEngineProcess(Store());
    return 0;
}

// Tags go nowhere: the commands are what is fuzzed here.
struct QuietStage : game::StagePort {
    void CharacterSpeaks(const std::string&) override {}
    void ParseTag(const std::string&, const std::string&) override {}
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto lines = game::story_text::Split(input, "\n");
    if (lines.size() > 8) lines.resize(8);
    for (const std::string& line : lines) CheckArgumentReaders(line);

    engine::LogCapture logs;
    DialogStandIn dialog;
    QuietStage stage;
    {
        engine::Engine engine;
        engine::RegisterEngineComponentTypes();
        game::RegisterGameTypes();
        game::DialogPort::Install(&dialog);
        game::StagePort::Install(&stage);
        Check(engine::SceneManager::LoadSceneNow("Commands"));
        engine.Step(1.0f / 60);  // the GameManager starts the story
        Check(game::StoryManager::Instance() != nullptr);
        for (const std::string& line : lines) {
            InkParser::ParseAsFunction(line);
            for (int frame = 0; frame < 10; ++frame) engine.Step(1.0f / 20);
        }
    }
    game::DialogPort::Remove(&dialog);
    game::StagePort::Remove(&stage);
    game::PortableAssetsDispatcher::ResetForTests();
    game::PortableAssets::ResetForTests();
    return 0;
}
