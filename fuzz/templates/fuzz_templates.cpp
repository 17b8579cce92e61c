// fuzz_templates: any bytes as an object template and as a scene. What parses is built in a
// running engine (headless) with the engine's own, UI and world component types and two test
// components that carry a field of every kind (references, assets, enums, lists, structs), a
// copy of the live tree is made, a few frames run, and the engine is torn down. Parsing must
// report errors, never crash; building and copying must never crash or leak either.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/object_template.h"
#include "engine/core/scene.h"
#include "engine/engine_types.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"
#include "tests/engine/core/gadget.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(text.data(), std::streamsize(text.size()));
}

// A small resource store: a text asset, a template to include, and the scene file each input
// is written to before it is loaded as a scene.
const fs::path& Store() {
    static const fs::path root = [] {
        fs::path dir = fs::temp_directory_path() /
                       ("nightcar-fuzz-templates-" + std::to_string(std::uint64_t(getpid())));
        Write(dir / "Notes/readme.txt", "hello");
        Write(dir / "Parts/Lamp.json",
              R"({"name": "Lamp", "components": [{"type": "Gadget", "label": "lamp",
                  "target": {"ref": "Bulb"}}], "children": [{"name": "Bulb"}]})");
        Write(dir / "scenes/Fuzz.json", R"({"objects": []})");
        return dir;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetStderrEnabled(false);
    engine::Resources::SetRoot(Store());
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Store(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string_view json(reinterpret_cast<const char*>(data), size);
    engine::LogCapture logs;
    engine::Engine engine;
    engine::testing::Gadget::Register();
    engine::RegisterComponent<engine::testing::Marker>("Marker");
    engine::RegisterEngineComponentTypes();

    std::vector<std::string> errors;
    auto tmpl = engine::ObjectTemplate::Parse(json, "fuzz.json", &errors);
    if ((tmpl == nullptr) == errors.empty()) std::abort();  // failure, and only failure, says why
    if (tmpl) {
        engine::GameObject* first = engine::Instantiate(*tmpl);
        engine::GameObject* second = engine::Instantiate(*tmpl, first);
        if (!first || !second) std::abort();
        engine.Step(1.0f / 60);
        engine::Instantiate(*first);
        engine::Destroy(second);
        engine.Step(1.0f / 60);
    }

    errors.clear();
    auto scene = engine::ObjectTemplate::ParseScene(json, "fuzz.json", &errors);
    if ((scene == nullptr) == errors.empty()) std::abort();
    if (scene) {
        Write(Store() / "scenes/Fuzz.json", json);
        if (!engine::SceneManager::LoadSceneNow("Fuzz")) std::abort();
        engine.Step(1.0f / 60);
        engine.Step(1.0f / 60);
    }
    return 0;
}
