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

#include "engine/core/engine.h"
#include "engine/core/object_template.h"
#include "engine/core/scene.h"
#include "engine/engine_types.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"
#include "fuzz/fuzz_engine.h"
#include "tests/engine/core/gadget.h"

namespace {

namespace fs = std::filesystem;

// A small resource store: a text asset, a template to include, and the scene file each input
// is written to before it is loaded as a scene.
const fs::path& Store() {
    static const fs::path root = [] {
        fs::path dir = fuzz::ScratchStore("templates");
        fuzz::WriteFile(dir / "Notes/readme.txt", "hello");
        fuzz::WriteFile(dir / "Parts/Lamp.json",
              R"({"name": "Lamp", "components": [{"type": "Gadget", "label": "lamp",
                  "target": {"ref": "Bulb"}}], "children": [{"name": "Bulb"}]})");
        fuzz::WriteFile(dir / "scenes/Fuzz.json", R"({"objects": []})");
        return dir;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpEngineProcess(Store());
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
        fuzz::WriteFile(Store() / "scenes/Fuzz.json", json);
        if (!engine::SceneManager::LoadSceneNow("Fuzz")) std::abort();
        engine.Step(1.0f / 60);
        engine.Step(1.0f / 60);
    }
    return 0;
}
