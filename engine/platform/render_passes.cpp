/*
 * Keeps one process-wide, ordered list of drawing callbacks and runs it from a single Render-phase
 * hook. The list and the renderer pointer outlive any engine, while the hook goes with its engine,
 * so EnsureInstalled must run again once a new engine is current; Add does this itself.
 */
#include "engine/platform/render_passes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/log.h"

namespace engine {
namespace {

struct Pass {
    int id;
    int order;
    std::function<void(Renderer&)> fn;
};

struct State {
    Renderer* renderer = nullptr;
    std::vector<Pass> passes;  // sorted by order, stable
    int nextId = 1;
    // Lives inside the engine's hook; expires when that engine is destroyed.
    std::weak_ptr<int> installed;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void RenderPasses::SetRenderer(Renderer* renderer) {
    S().renderer = renderer;
}
Renderer* RenderPasses::renderer() {
    return S().renderer;
}

int RenderPasses::Add(int order, std::function<void(Renderer&)> pass) {
    State& s = S();
    int id = s.nextId++;
    // upper_bound finds the first pass with a greater order: with 0, 100 and 100 present, a new
    // 100 goes last and a 50 goes second.
    auto at = std::upper_bound(s.passes.begin(), s.passes.end(), order,
                               [](int o, const Pass& p) { return o < p.order; });
    s.passes.insert(at, Pass{id, order, std::move(pass)});
    EnsureInstalled();
    return id;
}

void RenderPasses::Remove(int id) {
    auto& passes = S().passes;
    std::erase_if(passes, [id](const Pass& p) { return p.id == id; });
}

void RenderPasses::RunAll() {
    State& s = S();
    if (!s.renderer) return;
    auto passes = s.passes;  // a pass may add or remove passes
    for (auto& p : passes) {
        // Caught per pass, so one that throws a std::exception does not stop the later ones.
        try {
            p.fn(*s.renderer);
        } catch (const std::exception& e) {
            Log::Error(std::string("A render pass failed: ") + e.what());
        }
    }
}

void RenderPasses::EnsureInstalled() {
    State& s = S();
    Engine* engine = Engine::Current();
    if (!engine || !s.installed.expired()) return;
    // The hook's lambda holds the lasting reference, so the weak pointer tells whether the hook
    // still exists.
    auto token = std::make_shared<int>(0);
    s.installed = token;
    engine->AddFrameHook(FramePhase::Render, [token] { RenderPasses::RunAll(); });
}

}  // namespace engine
