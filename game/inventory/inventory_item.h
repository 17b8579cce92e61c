// InventoryItem: one clue item's data asset (display name, lookup key, description, pictures),
// read from a JSON file under PortableAssets/InventoryItems, and InventoryDB, the singleton
// map from each item's key to its data, filled at start from every item asset.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/sprite.h"

namespace game {

class InventoryItem {
  public:
    std::string Name;         // shown
    std::string NameSafe;     // the lookup key; the story's list item names equal it
    std::string AssetAddress; // where the asset came from
    std::string Description;  // shown
    std::shared_ptr<engine::Sprite> ThumbnailCloseup;
    std::shared_ptr<engine::Sprite> ZoomCloseupOverride;  // optional

    void Init(const std::string& nameIn, const std::string& descriptionIn);
    void SetAddress(const std::string& addressIn) { AssetAddress = addressIn; }

    // nameIn lower-cased with every "*", " ", "'", "\"", "\\" and "/" removed.
    static std::string MakeNameSafe(const std::string& nameIn);

    // Registers the loader of item files: {"Name", "Description", "ThumbnailCloseup",
    // "ZoomCloseupOverride"}, the pictures as resource paths. A picture that is missing is
    // logged; the item loads without it.
    static void RegisterLoader();
};

class InventoryDB : public engine::Component {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<InventoryDB>&) {}

    static InventoryDB* Instance() { return _instance.get(); }
    const std::map<std::string, std::shared_ptr<InventoryItem>>& itemsDB() const { return _itemsDB; }
    // The item of that key, or null.
    std::shared_ptr<InventoryItem> GetItem(const std::string& name) const;
    void Add(std::shared_ptr<InventoryItem> item);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<InventoryDB> _instance;
    std::map<std::string, std::shared_ptr<InventoryItem>> _itemsDB;
};

}  // namespace game
