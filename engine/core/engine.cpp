/*
 * Builds the world and the sequence runner, runs frames over them and takes them down again. A
 * file-level pointer marks the running engine, and components reach the sequence runner through
 * it. Step drives the world directly and reaches other modules through hooks and queued callbacks,
 * whose standard exceptions are logged so that the frame goes on.
 */
#include "engine/core/engine.h"

#include <stdexcept>

#include "engine/core/object_template.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/services/application.h"
#include "engine/services/log.h"

namespace engine {
namespace {
Engine* current = nullptr;

// A function-local static is built on first use, so AddModule works even from another file's
// static initialiser, whatever the initialisation order.
std::vector<std::function<void(Engine&)>>& Modules() {
    static std::vector<std::function<void(Engine&)>> modules;
    return modules;
}
}  // namespace

Engine::Engine() {
    if (current) throw std::logic_error("an Engine is already running; only one may exist");
    Time::Reset();
    ObjectTemplate::RegisterResourceLoader();
    world_ = std::make_unique<World>();
    sequences_ = std::make_unique<SequenceRunner>();
    current = this;
    for (auto& attach : Modules()) attach(*this);
}

Engine::~Engine() {
    // Goes first, while Current() and the sequence runner still exist: an OnDisable or OnDestroy
    // hook may call StopAllSequences, which needs both.
    world_->DestroyAll();
    sequences_->Clear();
    auto shutdown = std::move(shutdownHooks_);
    for (auto& hook : shutdown) hook();
    current = nullptr;
    sequences_.reset();
    world_.reset();
    Time::Reset();
}

Engine* Engine::Current() {
    return current;
}

void Engine::AddModule(std::function<void(Engine&)> attach) {
    Modules().push_back(attach);
    if (current) attach(*current);
}

void Engine::AddShutdownHook(std::function<void()> hook) {
    shutdownHooks_.push_back(std::move(hook));
}

void Engine::Step(float dt) {
    if (inFrame_) {
        Log::Error("Engine::Step was called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    world_->EnterCall();
    Time::Advance(dt);
    RunHooks(FramePhase::Input);
    world_->RunStarts();
    world_->RunUpdates();
    sequences_->ResumeDue();
    RunHooks(FramePhase::Animation);
    // The queue is emptied before the calls, so a callback queued by another callback waits for
    // the next frame instead of changing the list being looped over.
    auto callbacks = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& cb : callbacks) {
        try {
            cb();
        } catch (const std::exception& e) {
            Log::Error(std::string("An end-of-frame callback failed: ") + e.what());
        }
    }
    world_->RunDeferredDestroys();
    world_->RunPendingSceneLoad();
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);
    world_->ExitCall();
    inFrame_ = false;
}

void Engine::Step() {
    auto now = std::chrono::steady_clock::now();
    float dt = 0;
    if (lastStep_) dt = std::chrono::duration<float>(now - *lastStep_).count();
    // The real time is stored, not the clamped one, so the excess is dropped: after a 2 s stall
    // this frame reports 1/3 s and the next one counts from here.
    lastStep_ = now;
    Step(dt > kMaxDeltaTime ? kMaxDeltaTime : dt);
}

void Engine::RunUntilQuit() {
    while (!Application::IsQuitRequested()) Step();
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunAtEndOfFrame(std::function<void()> callback) {
    endOfFrame_.push_back(std::move(callback));
}

void Engine::RunHooks(FramePhase phase) {
    // Works on a copy because a hook may add or remove hooks. One removed during this pass can
    // still run once more; one added waits for the next pass of its phase.
    auto hooks = hooks_;
    for (auto& h : hooks) {
        if (h.phase != phase) continue;
        try {
            h.fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("A frame hook failed: ") + e.what());
        }
    }
}

}  // namespace engine
