// Engine: the one running instance that owns the object world, the scenes, the timed
// sequences and the frame. Each frame runs in this fixed order:
//   1. Time advances (fixed dt, or real elapsed time)
//   2. input hooks (the platform polls input)
//   3. Start of components that have not started, then Update of every active component in
//      hierarchy order (active scene first, then the persistent scene)
//   4. due timed sequences resume
//   5. animation hooks (the tween module advances its tweens)
//   6. end-of-frame callbacks queued with RunAtEndOfFrame (asset completions)
//   7. deferred destroys
//   8. the pending scene load
//   9. layout hooks
//  10. render hooks
// Steps that belong to modules above core (input, animation, layout, render) are hooks those
// modules register; a module that takes part in every engine registers an attach function with
// Engine::AddModule, so core never names the modules above it.
// Only one Engine exists at a time; creating a second one throws std::logic_error.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/sequence.h"

namespace engine {

class World;

enum class FramePhase { Input, Animation, Layout, Render };

class Engine {
  public:
    // Longest frame a real-time Step() reports (a stall does not jump the game far ahead).
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    // Registers the template resource type and attaches every registered module. The engine's
    // component types are registered by the layer root (engine/engine_types.h).
    Engine();
    // Destroys every object (OnDisable, OnDestroy), stops sequences, runs the shutdown hooks
    // (the tweens stop), resets Time.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or nullptr.
    static Engine* Current();

    // Registers a module that takes part in every engine: `attach` runs for the running engine
    // (if any) at once and for each engine created later, after its world exists. It adds the
    // module's frame hooks, release hooks and shutdown hook. Register once per process.
    static void AddModule(std::function<void(Engine&)> attach);

    // One frame lasting dt seconds of real time (fixed clock: tests, headless runs). Calling it
    // from inside a frame logs an error and does nothing.
    void Step(float dt);
    // One frame lasting the real time since the previous Step (the first reports 0).
    void Step();
    // Steps in real time until Application::Quit() is requested.
    void RunUntilQuit();

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);
    // Runs callback at this frame's end-of-frame step (or the next frame's, when queued while
    // that step runs).
    void RunAtEndOfFrame(std::function<void()> callback);
    // Runs hook as this engine is destroyed, after every object is gone and sequences stopped.
    void AddShutdownHook(std::function<void()> hook);

    World& world() { return *world_; }
    SequenceRunner& sequences() { return *sequences_; }
    // True while Step runs.
    bool inFrame() const { return inFrame_; }

  private:
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    void RunHooks(FramePhase phase);

    std::unique_ptr<World> world_;
    std::unique_ptr<SequenceRunner> sequences_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<std::function<void()>> shutdownHooks_;
    std::optional<std::chrono::steady_clock::time_point> lastStep_;
    bool inFrame_ = false;
};

}  // namespace engine
