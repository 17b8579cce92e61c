// AssetLoadHandle: the handle of one asset request. Its status and result are final when the
// request returns; its Completed subscribers run later, on the dispatcher's next drain.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/assets/portable_assets_dispatcher.h"

namespace game {

enum class AssetLoadStatus : int32_t { None = 0, Succeeded = 1, Failed = 2 };

// "None", "Succeeded" or "Failed" (these names appear in log text).
std::string_view AssetLoadStatusName(AssetLoadStatus status);

class AssetLoadHandle {
public:
    virtual ~AssetLoadHandle() = default;

    AssetLoadStatus Status() const { return status_; }
    const std::string& DebugName() const { return debugName_; }
    const std::shared_ptr<void>& UntypedResult() const { return untypedResult_; }
    bool IsValid() const { return true; }

protected:
    AssetLoadStatus status_ = AssetLoadStatus::None;
    std::string debugName_;
    std::shared_ptr<void> untypedResult_;

    friend class AssetCatalog;
};

template <class T>
class AssetLoadHandleOf : public AssetLoadHandle,
                          public std::enable_shared_from_this<AssetLoadHandleOf<T>> {
public:
    using Handler = std::function<void(AssetLoadHandleOf<T>&)>;

    const std::shared_ptr<T>& Result() const { return result_; }
    // The result is always there once the request returned.
    const std::shared_ptr<T>& WaitForCompletion() const { return result_; }
    bool finished() const { return finished_; }

    // Subscribes to Completed; returns an id for RemoveCompleted. A subscriber added after the
    // drain that ran this handle's callback is never called.
    int Completed(Handler handler) {
        int id = nextId_++;
        subscribers_.emplace_back(id, std::move(handler));
        return id;
    }
    void RemoveCompleted(int id) {
        std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
    }

    void SetResult(std::shared_ptr<T> result) {
        untypedResult_ = result;
        result_ = std::move(result);
        finished_ = true;
        status_ = result_ ? AssetLoadStatus::Succeeded : AssetLoadStatus::Failed;
        auto keep = this->shared_from_this();
        PortableAssetsDispatcher::Queue([keep] { keep->InvokeCompleted(); });
    }

private:
    void InvokeCompleted() {
        // Whatever subscribers the handle has at this moment; a copy, so a handler may
        // subscribe or unsubscribe while being called.
        auto subscribers = subscribers_;
        for (auto& [id, handler] : subscribers) handler(*this);
    }

    std::shared_ptr<T> result_;
    bool finished_ = false;
    std::vector<std::pair<int, Handler>> subscribers_;
    int nextId_ = 1;
};

}  // namespace game
