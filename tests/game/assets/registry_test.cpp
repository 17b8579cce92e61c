// The shipped asset registry against the shipped content: every row names a resource that
// exists and loads as what the game asks it for (pictures decode, audio decodes whole, inventory
// items read, templates instantiate without an error), and no two rows with different paths
// ship the same bytes. Every failing row is reported at once, with its key and the reason.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/object_template.h"
#include "engine/platform/audio.h"
#include "engine/platform/sprite.h"
#include "engine/platform/texture.h"
#include "engine/services/resources.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets.h"
#include "game/assets/portable_assets_registry.h"
#include "game/flow/game_types.h"
#include "game/input/back_stack.h"
#include "game/inventory/inventory_item.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/headless_sdl.h"

namespace game {
namespace {

using engine::testing::EngineFixture;

class ShippedRegistryTest : public engine::testing::HeadlessSdl<EngineFixture> {
  protected:
    static void SetUpTestSuite() {
        HeadlessSdl::SetUpTestSuite();
        std::string error;
        ASSERT_TRUE(engine::AudioMixer::Open(error)) << error;
    }
    static void TearDownTestSuite() {
        engine::AudioMixer::Close();
        HeadlessSdl::TearDownTestSuite();
    }
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUITypes();
        RegisterGameTypes();
        engine::RegisterSpriteLoader();  // other tests swap in stand-in loaders
        engine::Resources::ClearCache();
        PortableAssets::ResetForTests();
        PortableAssetsRegistry::ResetForTests();
    }
    void TearDown() override {
        BackStack::ResetForTests();
        engine::Resources::ClearCache();
        PortableAssets::ResetForTests();
        PortableAssetsRegistry::ResetForTests();
        EngineFixture::TearDown();
    }

    // Why the row's resource does not load as its category asks, or "".
    std::string Check(const std::string& key, const std::string& path, engine::GameObject* canvas) {
        auto is = [&](const char* prefix) { return key.starts_with(prefix); };
        if (is("stageimages/") || is("backgrounds/")) {
            auto file = engine::Resources::Find(path, engine::ResourceType::Of<engine::Sprite>());
            if (!file) return "no picture at " + path + ".png";
            auto sprite = engine::Resources::Load<engine::Sprite>(path);
            if (!sprite || !sprite->texture()) return file->pathWithExtension() + " does not decode";
            return "";
        }
        if (is("music/") || is("sfx/")) {
            auto file = engine::Resources::Find(path, engine::ResourceType::Of<engine::AudioClip>());
            if (!file) return "no sound at " + path + ".ogg";
            std::string error;
            auto clip = engine::AudioClip::Load(file->file.string(), error,
                                                engine::AudioClip::LoadMode::Decoded);
            if (!clip) return error;
            if (clip->length() <= 0) return file->pathWithExtension() + " is silent (no samples)";
            return "";
        }
        if (is("inventoryitems/")) {
            if (!engine::Resources::Exists<InventoryItem>(path)) return "no item at " + path + ".json";
            if (!engine::Resources::Load<InventoryItem>(path)) return path + ".json does not read";
            return "";
        }
        // Rooms, screens and the bare keys are object templates.
        if (!engine::Resources::Exists<engine::ObjectTemplate>(path))
            return "no template at " + path + ".json";
        const size_t before = errors().size();
        auto tmpl = engine::ObjectTemplate::Load(path);
        engine::GameObject* instance = tmpl ? engine::Instantiate(tmpl, canvas) : nullptr;
        std::string reason;
        if (!tmpl) reason = path + ".json does not load";
        else if (!instance) reason = path + ".json does not instantiate";
        const std::vector<std::string> after = errors();
        for (size_t i = before; i < after.size(); ++i) reason += (reason.empty() ? "" : "; ") + after[i];
        if (instance) engine::DestroyImmediate(instance);
        return reason;
    }
};

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ShippedRegistryTest, EveryRowResolvesToItsOwnResourceAndLoads) {
    // The bus the templates' components listen on, and a canvas to hold them.
    ASSERT_NE(InstantiateJson(R"({"name": "EventManager", "components": [{"type": "EventManager"}]})"),
              nullptr);
    engine::GameObject* canvas = InstantiateJson(R"({"name": "Canvas", "components": [
        {"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1920, 1080]}]})");
    ASSERT_NE(canvas, nullptr);
    const auto rows = PortableAssetsRegistry::Rows();
    ASSERT_EQ(rows.size(), 251u);

    std::vector<std::string> failures;
    std::map<std::string, std::string> pathOfBytes;  // file bytes -> the first path shipping them
    for (const auto& [key, path] : rows) {
        std::string reason = Check(key, path, canvas);
        if (reason.empty()) {
            // Several keys may share one path; two paths must not share one file's bytes.
            auto any = engine::Resources::Find(path, engine::ResourceType::Of<engine::Sprite>());
            if (!any) any = engine::Resources::Find(path, engine::ResourceType::Of<engine::AudioClip>());
            if (!any) any = engine::Resources::Find(path, engine::ResourceType::Of<engine::TextAsset>());
            if (any) {
                auto [it, fresh] = pathOfBytes.emplace(FileBytes(any->file), path);
                if (!fresh && it->second != path) reason = "the same file as " + it->second;
            }
        }
        if (!reason.empty()) failures.push_back(key + ": " + reason);
        engine::Resources::ClearCache();  // one decoded picture or clip at a time
        PortableAssets::ResetForTests();
    }
    // By category first ("music: 23"), then every row.
    std::map<std::string, int> byCategory;
    for (const std::string& f : failures) {
        const size_t slash = f.find('/'), colon = f.find(':');
        ++byCategory[slash < colon ? f.substr(0, slash) : "(templates)"];
    }
    std::string report;
    for (const auto& [category, count] : byCategory)
        report += "\n  " + category + ": " + std::to_string(count);
    for (const std::string& f : failures) report += "\n  " + f;
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << rows.size()
                                  << " registry rows do not resolve to a loading resource:" << report;
}

}  // namespace
}  // namespace game
