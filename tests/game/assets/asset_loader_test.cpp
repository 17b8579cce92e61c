/*
 * Exercises key lookup, caching, load handles, instance release and portrait choice against tiny
 * files that the fixture writes before each test. A request goes from a key through the registry
 * or a folder search to a loader registered by file extension, and the texts are chosen so that
 * the result shows which file was reached. Async requests settle their status at once, but
 * completion handlers run only when StepFrames advances a frame. Registry, asset cache and
 * dispatcher are static state shared between tests, so they are reset around each fixture test.
 * The shipped table is checked separately, without the fixture's small registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/platform/sprite.h"
#include "engine/services/resources.h"
#include "game/assets/asset_catalog.h"
#include "game/assets/portable_assets.h"
#include "game/assets/portable_assets_registry.h"
#include "tests/support/engine_fixture.h"

using namespace game;
using engine::TextAsset;

namespace {

// A second resource type over the same files, to show that the cache is per type.
struct Blob {
    // Filled with the resource's name, not its contents, so a Blob can be told from a TextAsset of
    // the same file: "casino" here against "music" there.
    std::string bytes;
};

class AssetLoaderTest : public engine::testing::EngineFixture {
protected:
    // The base fixture comes first because the later steps rely on its environment. The resets
    // drop state left by an earlier test, so the registry written below is the one that gets read.
    void SetUp() override {
        EngineFixture::SetUp();
        PortableAssets::ResetForTests();
        PortableAssetsRegistry::ResetForTests();
        engine::Resources::RegisterLoader<Blob>({".txt"}, [](const engine::ResourceFile& f) {
            return std::make_shared<Blob>(Blob{f.name});
        });
        // The "b" row stands before "a" so that registry order differs from alphabetical order,
        // and the last row names a file that is never written, which gives LoadAll a row to skip.
        WriteContentFile("Data/AssetRegistry.json", R"({"rows": [
            ["inventoryitems/b", "PortableAssets/InventoryItems/Second"],
            ["inventoryitems/a", "PortableAssets/InventoryItems/First"],
            ["screens/titlescreen", "PortableAssets/Screens/TitleScreen"],
            ["stageimages/nothing", "PortableAssets/OriginalStageImages/StageImageNothing"],
            ["inventoryitems/missing", "PortableAssets/InventoryItems/NotThere"]
        ]})");
        WriteContentFile("PortableAssets/Screens/TitleScreen.txt", "title");
        WriteContentFile("PortableAssets/OriginalStageImages/StageImageNothing.txt", "nothing");
        WriteContentFile("PortableAssets/Music/casino.txt", "music");
        // The same file name in two folders with different text: whichever text comes back shows
        // which folder was searched first.
        WriteContentFile("PortableAssets/Music/shared.txt", "music-shared");
        WriteContentFile("PortableAssets/StageImages/shared.txt", "stage-shared");
        WriteContentFile("PortableAssets/InventoryItems/First.txt", "first");
        WriteContentFile("PortableAssets/InventoryItems/Second.txt", "second");
    }
    // Undoes SetUp in reverse: the game's static state is cleared while the base fixture is still
    // up, and the base goes last.
    void TearDown() override {
        PortableAssetsDispatcher::ResetForTests();
        PortableAssets::ResetForTests();
        PortableAssetsRegistry::ResetForTests();
        EngineFixture::TearDown();
    }
    std::string TextOf(std::string_view key) {
        auto t = PortableAssets::Load<TextAsset>(key);
        return t ? std::string(t->text()) : "<none>";
    }
};

}  // namespace

TEST_F(AssetLoaderTest, KeysResolveThroughNormalisationRegistryAndFallbackOrder) {
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {
        {"screens/titlescreen", "title"},
        {"Screens\\TitleScreen ", "title"},
        {"  SCREENS/titlescreen", "title"},
        {"StageImages/nothing", "nothing"},    // only reachable through the registry
        {"music/casino", "music"},             // not in the registry: found by folder search
        {"anything/shared", "stage-shared"},   // StageImages is searched before Music
        {"OriginalStageImages/StageImageNothing", "<none>"},  // never searched
    };
    for (const Case& c : cases) EXPECT_EQ(TextOf(c.key), c.text) << c.key;
    // Relies on the last case being the miss, since only the latest warning is read. The warning
    // quotes the key as the caller wrote it, capitals included.
    EXPECT_EQ(warnings().back(),
              "[PortableAssets] Missing local asset for key "
              "'OriginalStageImages/StageImageNothing' (TextAsset)");
}

TEST_F(AssetLoaderTest, EmptyKeysAreSilentAndMissesAreNotCached) {
    EXPECT_EQ(PortableAssets::Load<TextAsset>("   "), nullptr);
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(TextOf("music/later"), "<none>");
    WriteContentFile("PortableAssets/Music/later.txt", "arrived");
    EXPECT_EQ(TextOf("music/later"), "arrived");
    EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(AssetLoaderTest, OneKeyAsTwoTypesIsCachedTwice) {
    auto text = PortableAssets::Load<TextAsset>("music/casino");
    auto blob = PortableAssets::Load<Blob>("music/casino");
    ASSERT_TRUE(text && blob);
    EXPECT_EQ(blob->bytes, "casino");
    // Compares the pointers, not the contents: a differently capitalised key must return the very
    // object already loaded for that type.
    EXPECT_EQ(PortableAssets::Load<TextAsset>("Music/Casino"), text);
    EXPECT_EQ(PortableAssets::Load<Blob>("Music/Casino"), blob);
}

// Three inventory rows are registered but one has no file, so two items come back. The singular
// "InventoryItem" selects them all, and "second" leads because its row is written first.
TEST_F(AssetLoaderTest, AllInventoryItemsComeInRegistryOrder) {
    auto items = PortableAssets::LoadAll<TextAsset>("InventoryItem");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->text(), "second");
    EXPECT_EQ(items[1]->text(), "first");
}

TEST_F(AssetLoaderTest, CompletionRunsOnceOnTheNextDrainNeverInsideTheRequest) {
    int calls = 0;
    auto handle = AssetCatalog::LoadAssetAsync<TextAsset>("screens/titlescreen");
    EXPECT_EQ(handle->Status(), AssetLoadStatus::Succeeded);
    EXPECT_EQ(handle->DebugName(), "screens/titlescreen");
    handle->Completed([&](AssetLoadHandleOf<TextAsset>& h) {
        ++calls;
        EXPECT_EQ(h.Result()->text(), "title");
    });
    // The handle has already succeeded, yet the handler must not have run before a frame is
    // stepped.
    EXPECT_EQ(calls, 0);
    StepFrames(1);
    EXPECT_EQ(calls, 1);
    int late = 0;
    // A handler added after the completion has run is not called, even over three more frames.
    handle->Completed([&](AssetLoadHandleOf<TextAsset>&) { ++late; });
    StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(late, 0);
}

TEST_F(AssetLoaderTest, FailingHandlerDoesNotStopTheDrainAndChainedRequestsWaitAFrame) {
    std::vector<std::string> order;
    auto missing = AssetCatalog::LoadAssetAsync<TextAsset>("screens/none");
    EXPECT_EQ(missing->Status(), AssetLoadStatus::Failed);
    missing->Completed([&](auto&) {
        order.push_back("throws");
        // A failed request still runs its handler. The exception must be reported as an error and
        // leave the next queued handler, "ok", to run in the same frame.
        throw std::runtime_error("boom");
    });
    auto ok = AssetCatalog::LoadAssetAsync<TextAsset>("music/casino");
    ok->Completed([&](auto&) {
        order.push_back("ok");
        // Requested while the queue is being drained, so its handler belongs to the following
        // frame: the first step gives two entries, the second adds "chained".
        auto chained = AssetCatalog::LoadAssetAsync<TextAsset>("music/casino");
        chained->Completed([&](auto&) { order.push_back("chained"); });
    });
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"throws", "ok"}));
    EXPECT_FALSE(errors().empty());
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"throws", "ok", "chained"}));
}

TEST_F(AssetLoaderTest, ListRequestCallsPerItemAtOnceAndFailsWhenEmpty) {
    int perItem = 0;
    auto all = AssetCatalog::LoadAssetsAsync<TextAsset>(
        "inventoryitem", [&](const std::shared_ptr<TextAsset>&) { ++perItem; });
    // No frame has been stepped yet, so the per-item callback must have run inside the request
    // itself, unlike a completion handler.
    EXPECT_EQ(perItem, 2);
    EXPECT_EQ(all->Status(), AssetLoadStatus::Succeeded);
    auto none = AssetCatalog::LoadAssetsAsync<TextAsset>(
        "music/nothing-here", [&](const std::shared_ptr<TextAsset>&) { ++perItem; });
    EXPECT_EQ(perItem, 2);
    EXPECT_EQ(none->Status(), AssetLoadStatus::Failed);
    // An empty match gives a null list, not an empty one, so callers have to check the status or
    // the pointer before reading it.
    EXPECT_EQ(none->Result(), nullptr);
}

TEST_F(AssetLoaderTest, ReleasingAnInstanceDestroysItAndToleratesAbsentOrDyingObjects) {
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    // Watches the object without using the raw pointer after destruction; it must test false once
    // the frame has passed.
    engine::Ref<engine::GameObject> ref(screen);
    PortableAssets::ReleaseInstance(nullptr);
    AssetCatalog::ReleaseInstance(nullptr);
    AssetCatalog::ReleaseInstance(screen);
    engine::Destroy(screen);  // the game manager destroys a released screen once more
    StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(errors().empty());
}

// The shipped table: every row the game relies on by name, in insertion order.
TEST(ShippedAssetRegistry, HoldsTheTellingRowsInInsertionOrder) {
    // Drops any small table a fixture test loaded, so that Rows() reads the shipped one.
    PortableAssetsRegistry::ResetForTests();
    const auto& rows = PortableAssetsRegistry::Rows();
    EXPECT_EQ(rows.size(), 251u);
    std::pair<const char*, const char*> telling[] = {
        {"arcadescreenchoices", "PortableAssets/Templates/ArcadeScreen"},
        {"librarymapscreenchoices", "PortableAssets/Templates/LibraryMapScreen"},
        {"whodunnitscreenchoices", "PortableAssets/Templates/WhoDunnitScreen"},
        {"nameentryinput", "PortableAssets/Templates/NameEntryInput"},
        {"runnergame", "PortableAssets/Templates/RunnerGame"},
        {"screens/credits", "PortableAssets/Screens/CreditsScreen"},
        {"screens/runnergame", "PortableAssets/Screens/RunnerGameScreen"},
        {"environments/final_push", "PortableAssets/Environments/FinalPushTestZone"},
        {"environments/name_entry", "PortableAssets/Environments/NameEntry"},
        {"environments/playtestend", "PortableAssets/Environments/PlaytestEnd"},
        {"environments/casino", "PortableAssets/Environments/CasinoEnvironment"},
        {"backgrounds/saloon", "PortableAssets/StageImages/BG_Saloon2"},
        {"stageimages/nothing", "PortableAssets/OriginalStageImages/StageImageNothing"},
    };
    // A key without a row compares unequal to its path, so a lost row fails here with its key
    // named.
    for (auto [key, path] : telling) EXPECT_EQ(PortableAssetsRegistry::Find(key), path) << key;

    std::vector<std::string> keys;
    for (auto& row : rows) keys.push_back(row.first);
    // Gives the position of a key, or the number of rows (251) when it is absent. The checks below
    // pin three neighbouring rows: environments/saloon, backgrounds/saloon, environments/testcar.
    auto at = [&](const char* k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
    EXPECT_EQ(at("backgrounds/saloon"), at("environments/saloon") + 1);
    EXPECT_EQ(at("environments/testcar"), at("backgrounds/saloon") + 1);
    int items = 0;
    for (auto& row : rows) items += row.first.starts_with("inventoryitems/");
    EXPECT_EQ(items, 26);
    PortableAssetsRegistry::ResetForTests();
}

namespace {

class PortraitTest : public AssetLoaderTest {
protected:
    void SetUp() override {
        // Must run first: it resets the shared state and sets up the content that the portrait
        // files are added to.
        AssetLoaderTest::SetUp();
        // Portrait sprites from tiny stand-in files: one texel each, named after the file.
        engine::Resources::RegisterLoader<engine::Sprite>(
            {".txt"}, [](const engine::ResourceFile& f) {
                auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(1, 1));
                if (sprite) sprite->SetName(f.name);
                return sprite;
            });
        // The mixed capitals show that matching ignores case. The "everyone" file exists on
        // purpose, so that a failed request for that speaker cannot be blamed on a missing file.
        for (const char* name : {"portrait_namelessmc_default", "portrait_namelessmc_smile",
                                 "Portrait_Ada_Default", "portrait_ada_cross", "portrait_everyone_x"})
            WriteContentFile(std::string("PortableAssets/Portraits/") + name + ".txt", "x");
    }
    void TearDown() override {
        // The engine's own sprite loader again for the tests that follow.
        engine::RegisterSpriteLoader();
        AssetLoaderTest::TearDown();
    }
};

// Sorts so that comparisons do not depend on load order. Sorting is by byte value, so
// "Portrait_Ada_Default" comes before "portrait_ada_cross". Every sprite must be non-null.
std::vector<std::string> Names(const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    std::vector<std::string> out;
    for (auto& s : sprites) out.push_back(s->name());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST_F(PortraitTest, PlayerNamesShareOnePortraitSetAndSomeSpeakersHaveNone) {
    // No file carries the name Pellam; the request has to be mapped to the namelessmc set, the
    // same set "player" reaches below.
    auto mine = AssetCatalog::LoadAssetsAsync<engine::Sprite>("portraits/Pellam");
    EXPECT_EQ(mine->Status(), AssetLoadStatus::Succeeded);
    EXPECT_EQ(Names(*mine->Result()), (std::vector<std::string>{"portrait_namelessmc_default",
                                                                "portrait_namelessmc_smile"}));
    auto nobody = AssetCatalog::LoadAssetsAsync<engine::Sprite>("portraits/everyone");
    EXPECT_EQ(nobody->Status(), AssetLoadStatus::Failed);
    EXPECT_EQ(Names(PortableAssets::LoadAll<engine::Sprite>("Portraits/ ADA ")),
              (std::vector<std::string>{"Portrait_Ada_Default", "portrait_ada_cross"}));
}

TEST_F(PortraitTest, MissingExpressionFallsBackToDefault) {
    EXPECT_EQ(PortableAssets::GetPortrait("player", "smile")->name(), "portrait_namelessmc_smile");
    // An empty expression counts as the default, and an expression without a file, such as Ada's
    // "angry", falls back to it too. A speaker with no portrait files gets null instead of another
    // speaker's picture.
    EXPECT_EQ(PortableAssets::GetPortrait("player", "")->name(), "portrait_namelessmc_default");
    EXPECT_EQ(PortableAssets::GetPortrait("Ada", "angry")->name(), "Portrait_Ada_Default");
    EXPECT_EQ(PortableAssets::GetPortrait("stranger", "angry"), nullptr);
    EXPECT_EQ(PortableAssets::GetPortrait("wisket", "default"), nullptr);
}
