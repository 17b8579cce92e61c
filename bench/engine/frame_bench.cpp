// Whole frames of the demo scenes on the headless renderer: update, layout and drawing, with
// the renderer's own figures (draw calls, triangles, time inside DrawGeometry) as counters.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/engine_types.h"
#include "engine/platform/platform_options.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/platform/renderer.h"

namespace {

void RunScene(benchmark::State& state, const char* scene, int width, int height) {
    engine::PlatformOptions options;
    options.headless = true;
    options.windowWidth = width;
    options.windowHeight = height;
    std::string error;
    auto runner = engine::PlatformRunner::Create(options, error);
    if (!runner) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::RegisterEngineComponentTypes();
    engine::RenderPasses::SetRenderer(&runner->renderer());
    if (!engine::SceneManager::LoadSceneNow(scene)) {
        state.SkipWithError("scene did not load");
        return;
    }
    for (int i = 0; i < 10; ++i) runner->StepFrame();  // settle layout and first uploads
    for (auto _ : state) runner->StepFrame();
    const engine::FrameStats& stats = runner->renderer().stats();
    state.counters["draw_calls"] = stats.lastDrawCalls;
    state.counters["triangles"] = stats.lastTriangles;
    state.counters["draw_ms"] = stats.lastDrawSeconds * 1000;
    engine::RenderPasses::SetRenderer(nullptr);
}

void BM_UIDemoFrame(benchmark::State& state) { RunScene(state, "UIDemo", 1280, 720); }
void BM_WorldDemoFrame(benchmark::State& state) { RunScene(state, "WorldDemo", 1280, 720); }

}  // namespace

BENCHMARK(BM_UIDemoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldDemoFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
