/*
 * Reads inventory items from JSON and keeps them in a map by key. The loader turns one file into
 * one InventoryItem, with Init deriving the key from the name. InventoryDB::Start requests the
 * whole set from the asset catalog, and its completion passes each item to Add. The load is
 * asynchronous, so until it completes GetItem finds nothing.
 */
#include "game/inventory/inventory_item.h"

#include <cctype>

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"
#include "game/assets/asset_catalog.h"

namespace game {

void InventoryItem::Init(const std::string& nameIn, const std::string& descriptionIn) {
    Name = nameIn;
    Description = descriptionIn;
    NameSafe = MakeNameSafe(nameIn);
}

std::string InventoryItem::MakeNameSafe(const std::string& nameIn) {
    std::string out;
    for (char c : nameIn) {
        // "Bob's Key" becomes "bobskey". Different names can share a key, as "Red Key" and
        // "redkey" do; Add then keeps just one of them.
        if (c == '*' || c == ' ' || c == '\'' || c == '"' || c == '\\' || c == '/') continue;
        // The cast to unsigned char matters: std::tolower is undefined for the negative values a
        // plain char can hold.
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

void InventoryItem::RegisterLoader() {
    engine::Resources::RegisterLoader<InventoryItem>(
        {".json"}, [](const engine::ResourceFile& file) -> std::shared_ptr<InventoryItem> {
            std::string error;
            auto doc = engine::JsonDocument::TryParseFile(file.file, error);
            if (!doc) {
                engine::Log::Warning(error);
                return nullptr;
            }
            // A JsonError in here costs only this one item: it is logged and the loader returns
            // null.
            try {
                const engine::JsonValue root = doc->root();
                auto item = std::make_shared<InventoryItem>();
                item->Init(std::string(root["Name"].AsString()), root.GetString("Description", ""));
                item->SetAddress(file.path);
                auto picture = [&](const char* field) -> std::shared_ptr<engine::Sprite> {
                    const std::string path = root.GetString(field, "");
                    // A field left out or empty is accepted silently; only a path that fails to
                    // load is logged.
                    if (path.empty()) return nullptr;
                    auto sprite = engine::Resources::Load<engine::Sprite>(path);
                    if (!sprite)
                        engine::Log::Warning(file.pathWithExtension() + ": " + field + " \"" +
                                             path + "\" was not found");
                    return sprite;
                };
                item->ThumbnailCloseup = picture("ThumbnailCloseup");
                item->ZoomCloseupOverride = picture("ZoomCloseupOverride");
                return item;
            } catch (const engine::JsonError& e) {
                engine::Log::Warning(file.pathWithExtension() + ": not an inventory item: " +
                                     e.what());
                return nullptr;
            }
        });
}

std::shared_ptr<InventoryItem> InventoryDB::GetItem(const std::string& name) const {
    // The match is exact, so the caller must pass a key already in the form MakeNameSafe produces.
    auto it = _itemsDB.find(name);
    return it == _itemsDB.end() ? nullptr : it->second;
}

void InventoryDB::Add(std::shared_ptr<InventoryItem> item) {
    if (!item) return;
    if (_itemsDB.contains(item->NameSafe)) {
        engine::Log::Warning("InventoryDB: two items have the key \"" + item->NameSafe + "\" (" +
                             _itemsDB[item->NameSafe]->AssetAddress + ", " + item->AssetAddress +
                             "); the first is kept");
        return;
    }
    // std::move is only a cast here; the pointer is moved by the assignment itself, after NameSafe
    // has been read for the key.
    _itemsDB[item->NameSafe] = std::move(item);
}

void InventoryDB::Awake() {
    _instance = this;
    _itemsDB.clear();
}

void InventoryDB::Start() {
    // The load can finish after this component is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<InventoryDB> self(this);
    AssetCatalog::LoadAssetsAsync<InventoryItem>("InventoryItem")
        ->Completed([self](AssetCatalog::ListHandle<InventoryItem>& done) {
            InventoryDB* db = self.get();
            if (!db || !done.Result()) return;
            for (const auto& item : *done.Result()) db->Add(item);
        });
}

void InventoryDB::OnDestroy() {
    // Another InventoryDB may have taken over in its own Awake; its registration must survive this
    // one's end.
    if (_instance.get() == this) _instance = nullptr;
}

}  // namespace game
