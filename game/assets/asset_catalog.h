// AssetCatalog: the game's entry point for asset requests. A request returns a handle whose
// status and result are already set; its Completed subscribers run on the dispatcher's next
// drain, never inside the request.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "game/assets/asset_load_handle.h"
#include "game/assets/portable_assets.h"

namespace game {

class AssetCatalog {
public:
    template <class T>
    static std::shared_ptr<AssetLoadHandleOf<T>> LoadAssetAsync(std::string_view key) {
        auto handle = std::make_shared<AssetLoadHandleOf<T>>();
        handle->debugName_ = std::string(key);
        handle->SetResult(PortableAssets::Load<T>(handle->debugName_));
        return handle;
    }

    template <class T>
    using ListHandle = AssetLoadHandleOf<std::vector<std::shared_ptr<T>>>;

    // perItem, when given, is called for every element in order before this returns.
    template <class T>
    static std::shared_ptr<ListHandle<T>> LoadAssetsAsync(
        std::string_view key, const std::function<void(const std::shared_ptr<T>&)>& perItem = {}) {
        auto handle = std::make_shared<ListHandle<T>>();
        handle->debugName_ = std::string(key);
        auto list = PortableAssets::LoadAll<T>(handle->debugName_);
        if (perItem)
            for (auto& item : list) perItem(item);
        handle->SetResult(list.empty() ? nullptr
                                       : std::make_shared<std::vector<std::shared_ptr<T>>>(
                                             std::move(list)));
        return handle;
    }

    // Nothing is ever unloaded.
    template <class H>
    static void Release(const H&) {}
    // Destroys a template instance; an absent or already destroyed one is ignored.
    static void ReleaseInstance(engine::GameObject* instance) {
        PortableAssets::ReleaseInstance(instance);
    }
};

}  // namespace game
