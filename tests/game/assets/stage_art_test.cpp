// The shipped stage art: every entry of Data/StageArt.json (written by tools/stage-art) resolves
// through the asset loader the way the stage will ask for it, and decodes at the listed size.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/services/json.h"
#include "engine/services/resources.h"
#include "engine/core/object_template.h"
#include "engine/platform/sprite.h"
#include "game/assets/portable_assets.h"
#include "game/assets/portable_assets_registry.h"
#include "game/inventory/inventory_item.h"
#include "tests/support/engine_fixture.h"

using namespace game;

namespace {

class StageArtTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterSpriteLoader();  // other tests swap in stand-in sprite loaders
        engine::Resources::ClearCache();
        PortableAssets::ResetForTests();
        PortableAssetsRegistry::ResetForTests();
        auto text = engine::Resources::Load<engine::TextAsset>("Data/StageArt");
        ASSERT_TRUE(text) << "content/Data/StageArt.json is missing";
        doc_.emplace(engine::JsonDocument::Parse(text->text(), "Data/StageArt.json"));
    }
    void TearDown() override {
        engine::Resources::ClearCache();  // the decoded pictures are large
        PortableAssets::ResetForTests();
        PortableAssetsRegistry::ResetForTests();
        EngineFixture::TearDown();
    }
    engine::JsonValue root() const { return doc_->root(); }

    // The sprite decodes and has the size the manifest lists.
    static void ExpectSize(const std::shared_ptr<engine::Sprite>& sprite, const engine::JsonValue& size,
                           const std::string& what) {
        ASSERT_TRUE(sprite) << what << " does not resolve";
        ASSERT_TRUE(sprite->texture()) << what;
        EXPECT_EQ(sprite->texture()->width(), size.At(0).AsInt()) << what;
        EXPECT_EQ(sprite->texture()->height(), size.At(1).AsInt()) << what;
    }
    // Lets go of decoded pictures between entries, so a test holds one room at a time.
    static void Forget() {
        engine::Resources::ClearCache();
        PortableAssets::ResetForTests();
    }
    static std::shared_ptr<engine::Sprite> AtPath(const engine::JsonValue& path) {
        return engine::Resources::Load<engine::Sprite>(path.AsString());
    }
    // A picture the story shows by key: the key reaches the listed file (through the registry
    // when it has a row, otherwise the folder search) and the file decodes at its size.
    static void ExpectPicture(const engine::JsonValue& entry) {
        const std::string key(entry["key"].AsString());
        const std::string path(entry["path"].AsString());
        if (auto row = PortableAssetsRegistry::Find(key)) {
            EXPECT_EQ(*row, path) << key;
        }
        auto byKey = PortableAssets::Load<engine::Sprite>(key);
        ExpectSize(byKey, entry["size"], key);
        EXPECT_EQ(byKey, AtPath(entry["path"])) << key << " resolves to another file than " << path;
        Forget();
    }

    std::optional<engine::JsonDocument> doc_;
};

}  // namespace

TEST_F(StageArtTest, EveryCharacterHasEachExpressionUnderItsSpeakerName) {
    ASSERT_GE(root()["characters"].size(), 6u);
    for (const engine::JsonValue& c : root()["characters"].Items()) {
        const std::string key(c["key"].AsString()), speaker(c["speaker"].AsString());
        const auto expressions = c["expressions"].Items();
        EXPECT_GE(expressions.size(), 4u) << key;
        EXPECT_EQ(PortableAssets::ResolvePortraitKey(speaker), key);
        // What a stage character requests: every portrait of the speaker at once.
        EXPECT_EQ(PortableAssets::LoadAll<engine::Sprite>("portraits/" + speaker).size(), expressions.size())
            << speaker;
        for (const engine::JsonValue& e : expressions) {
            const std::string name = "portrait_" + key + "_" + std::string(e.AsString());
            auto sprite = PortableAssets::GetPortrait(speaker, e.AsString());
            ExpectSize(sprite, c["size"], name);
            if (sprite) {
                EXPECT_EQ(sprite->name(), name);
            }
        }
        EXPECT_TRUE(PortableAssets::GetPortrait(speaker, "default")) << key;
    }
}

TEST_F(StageArtTest, EveryRoomHasABackgroundAThumbnailAndATitle) {
    ASSERT_GE(root()["rooms"].size(), 9u);
    bool nameEntry = false;
    for (const engine::JsonValue& r : root()["rooms"].Items()) {
        const std::string key(r["key"].AsString());
        nameEntry |= key == "name_entry";
        EXPECT_FALSE(r["title"].AsString().empty()) << key;
        auto background = AtPath(r["background"]);
        ExpectSize(background, r["size"], key);
        EXPECT_EQ(PortableAssets::Load<engine::Sprite>(r["backgroundKey"].AsString()), background) << key;
        // The save list looks the thumbnail up by the room's name.
        EXPECT_EQ(std::string(r["thumbnail"].AsString()), "PortableAssets/Thumbs/save_thumb_" + key);
        ExpectSize(AtPath(r["thumbnail"]), r["thumbnailSize"], "save_thumb_" + key);
        if (!r["registryRow"].IsNull()) {
            EXPECT_TRUE(PortableAssetsRegistry::Find(r["registryRow"].AsString())) << key;
        }
        background.reset();
        Forget();
    }
    EXPECT_TRUE(nameEntry);
}

TEST_F(StageArtTest, CloseupsComicPanelsAndScreensResolveByTheirKeys) {
    ASSERT_GE(root()["closeups"].size(), 4u);
    for (const engine::JsonValue& e : root()["closeups"].Items()) ExpectPicture(e);
    for (const engine::JsonValue& e : root()["screens"].Items()) ExpectPicture(e);
    ASSERT_FALSE(root()["comics"].Items().empty());
    for (const engine::JsonValue& comic : root()["comics"].Items()) {
        EXPECT_GE(comic["panels"].size(), 3u);
        for (const engine::JsonValue& panel : comic["panels"].Items()) ExpectPicture(panel);
    }
}

TEST_F(StageArtTest, WhiteboardTitleCardPartsAndItemIconsDecode) {
    const engine::JsonValue board = root()["whiteboard"];
    ExpectSize(AtPath(board["board"]), board["boardSize"], "whiteboard");
    ASSERT_FALSE(board["pictures"].Items().empty());
    for (const engine::JsonValue& e : board["pictures"].Items()) ExpectPicture(e);
    for (const engine::JsonValue& e : board["notes"].Items()) ExpectPicture(e);
    for (const auto& [name, part] : root()["titleCard"]["parts"].Members())
        ExpectSize(AtPath(part["path"]), part["size"], std::string(name));
    for (const engine::JsonValue& icon : root()["itemIcons"].Items()) {
        ExpectSize(AtPath(icon["path"]), icon["size"], std::string(icon["item"].AsString()));
        EXPECT_TRUE(PortableAssetsRegistry::Find(icon["item"].AsString())) << icon["item"].AsString();
    }
}

TEST_F(StageArtTest, FilledRegistryKeysAreRealRowsAndTheTableKeepsItsSize) {
    EXPECT_EQ(PortableAssetsRegistry::Rows().size(), 251u);
    for (const engine::JsonValue& key : root()["registryKeys"].Items())
        EXPECT_TRUE(PortableAssetsRegistry::Find(key.AsString())) << key.AsString();
}

// Every picture row of the registry (stage images, backgrounds, inventory items, rooms) reaches
// a shipped file that loads as what the game asks for, and no two rows with different paths
// ship the same picture under two names.
TEST_F(StageArtTest, EveryPictureRowResolvesToAPictureOfItsOwn) {
    engine::ObjectTemplate::RegisterResourceLoader();
    InventoryItem::RegisterLoader();
    std::map<size_t, std::string> firstRowOfFile;  // hash of the file's bytes -> key
    auto distinct = [&](const std::string& key, const std::string& path) {
        auto file = engine::Resources::Find(path, engine::ResourceType::Of<engine::Sprite>());
        ASSERT_TRUE(file) << key << ": " << path;
        std::ifstream in(file->file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto [it, fresh] = firstRowOfFile.emplace(std::hash<std::string>{}(bytes), key);
        EXPECT_TRUE(fresh) << key << " ships the same picture as " << it->second;
    };
    auto decodes = [](const std::string& what, const std::string& path) {
        auto sprite = engine::Resources::Load<engine::Sprite>(path);
        EXPECT_TRUE(sprite && sprite->texture()) << what << ": " << path << " does not decode";
    };
    size_t pictures = 0;
    for (const auto& [key, path] : PortableAssetsRegistry::Rows()) {
        const std::string section = key.substr(0, key.find('/'));
        if (section == "stageimages" || section == "backgrounds") {
            auto sprite = PortableAssets::Load<engine::Sprite>(key);
            EXPECT_TRUE(sprite && sprite->texture()) << key << " does not resolve to a picture";
            distinct(key, path);
        } else if (section == "inventoryitems") {
            auto item = PortableAssets::Load<InventoryItem>(key);
            ASSERT_TRUE(item) << key;
            // The story names items by this key: the record's name has to make it.
            EXPECT_EQ("inventoryitems/" + item->NameSafe, key);
            EXPECT_TRUE(item->ThumbnailCloseup && item->ThumbnailCloseup->texture()) << key;
            EXPECT_TRUE(item->ZoomCloseupOverride && item->ZoomCloseupOverride->texture()) << key;
        } else if (section == "environments") {
            auto room = PortableAssets::Load<engine::ObjectTemplate>(key);
            ASSERT_TRUE(room) << key << " does not resolve to a room template";
            // the room's painted background, named in its template
            auto text = engine::Resources::Load<engine::TextAsset>(path);
            ASSERT_TRUE(text) << key;
            const auto doc = engine::JsonDocument::Parse(text->text(), path);
            std::string background;
            for (const engine::JsonValue& child : doc.root()["children"].Items())
                if (child["name"].AsString() == "Background")
                    background = std::string(child["components"].At(0)["sprite"]["asset"].AsString());
            ASSERT_FALSE(background.empty()) << key << " has no background";
            decodes(key, background);
            distinct(key, background);
        } else {
            continue;
        }
        ++pictures;
        Forget();
    }
    EXPECT_EQ(pictures, 160u);
}
