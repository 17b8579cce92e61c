// Engine: the one running instance that owns the object world, the scenes, the timed
// sequences and the frame. Each frame runs in this fixed order:
//   1. Time advances (fixed dt, or real elapsed time)
//   2. input hooks (the platform polls input)
//   3. Start of components that have not started, then Update of every active component in
//      hierarchy order (active scene first, then the persistent scene)
//   4. due timed sequences resume
//   5. tweens advance
//   6. end-of-frame callbacks queued with RunAtEndOfFrame (asset completions)
//   7. deferred destroys
//   8. the pending scene load
//   9. layout hooks
//  10. render hooks
// Platform steps (input, layout, render) are hooks that the platform and UI layers register.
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

enum class FramePhase { Input, Layout, Render };

class Engine {
  public:
    // Longest frame a real-time Step() reports (a stall does not jump the game far ahead).
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    // Registers the engine's component types (engine_types.h) and the template resource type.
    Engine();
    // Destroys every object (OnDisable, OnDestroy), stops sequences and tweens, resets Time.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or nullptr.
    static Engine* Current();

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
    std::optional<std::chrono::steady_clock::time_point> lastStep_;
    bool inFrame_ = false;
};

}  // namespace engine
