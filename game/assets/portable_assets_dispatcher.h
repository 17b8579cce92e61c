// PortableAssetsDispatcher: a queue of callbacks (asset completions) drained once per frame by
// one long-lived scene object, so completions never run inside the request that caused them.
#pragma once

#include <deque>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class PortableAssetsDispatcher : public engine::Component {
public:
    // Creates the dispatcher object ("PortableAssetsDispatcher", kept across scene loads)
    // unless a live one exists. Run once at start-up before the first scene, and on demand.
    static void Bootstrap();
    // Appends action to the queue (bootstrapping first when no live dispatcher exists).
    static void Queue(std::function<void()> action);
    // Callbacks waiting for the next drain (tests and diagnostics).
    static std::size_t PendingCount() { return Pending.size(); }
    // Drops queued callbacks (tests end with callbacks that capture their own locals).
    static void ResetForTests() { Pending.clear(); }

protected:
    void Update() override;

private:
    static inline std::deque<std::function<void()>> Pending;
    static inline engine::Ref<PortableAssetsDispatcher> instance;
};

}  // namespace game
