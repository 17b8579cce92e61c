// Whole frames on the headless renderer: update, layout and drawing, with the renderer's own
// figures (draw calls, triangles, time inside the renderer) as counters.
//
// - The Main scene with a full dialogue box at 1280x720, on the geometry path (every quad as
//   triangles, as earlier builds drew) and on the blit path, beside the physical floor: copying
//   the frame's four full-screen layers with memcpy. The ratios print after the table.
// - A heavy scene (a full-screen room picture, six character-sized sprites, a close-up, a
//   revealing line of 300 characters, particles): the CPU the game and engine spend outside the
//   renderer, beside the renderer's share.
// - The UI and world demo scenes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/log.h"
#include "engine/core/object_template.h"
#include "engine/core/scene.h"
#include "engine/platform/platform_options.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/renderer.h"
#include "engine/platform/render_passes.h"
#include "engine/engine_types.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/flow/game_types.h"
#include "game/dialogue/dialog_view.h"
#include "game/dialogue/text_animators.h"
#include "tests/game/support/title_skip.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

std::unique_ptr<engine::PlatformRunner> StartRunner(benchmark::State& state, int width,
                                                    int height, engine::RenderPath path) {
    engine::PlatformOptions options;
    options.headless = true;
    options.windowWidth = width;
    options.windowHeight = height;
    std::string error;
    auto runner = engine::PlatformRunner::Create(options, error);
    if (!runner) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    runner->renderer().SetPath(path);
    engine::RegisterEngineComponentTypes();
    game::RegisterGameTypes();
    game::PortableAssetsDispatcher::Bootstrap();
    engine::RenderPasses::SetRenderer(&runner->renderer());
    return runner;
}

void StopRunner(std::unique_ptr<engine::PlatformRunner>& runner) {
    engine::RenderPasses::SetRenderer(nullptr);
    runner.reset();
    game::PortableAssetsDispatcher::ResetForTests();
}

// Frame time, with the renderer's share and the rest (game and engine CPU) as counters.
void TimeFrames(benchmark::State& state, engine::PlatformRunner& runner) {
    double rendererSeconds = 0;
    for (auto _ : state) {
        runner.StepFrame();
        rendererSeconds += runner.renderer().stats().lastRendererSeconds;
    }
    const engine::FrameStats& stats = runner.renderer().stats();
    state.counters["draw_calls"] = stats.lastDrawCalls;
    state.counters["triangles"] = stats.lastTriangles;
    state.counters["renderer_ms"] =
        benchmark::Counter(rendererSeconds * 1000, benchmark::Counter::kAvgIterations);
}

// The opening's first line, revealed to its end and waiting for a tap: the full dialogue box.
void BM_MainDialogueFrame(benchmark::State& state) {
    auto path = engine::RenderPath(state.range(0));
    auto runner = StartRunner(state, kWidth, kHeight, path);
    if (!runner) return;
    if (!engine::SceneManager::LoadSceneNow("Main")) {
        state.SkipWithError("the Main scene did not load");
        return;
    }
    // Past the title into the opening, as a new game goes after the name entry; then long
    // enough for its first line to open the box and reveal itself fully.
    if (!game::testing::SkipTitleToOpening([&] { runner->StepFrame(); })) {
        state.SkipWithError("the title screen did not come up");
        StopRunner(runner);
        return;
    }
    for (int i = 0; i < 420; ++i) runner->StepFrame();
    game::DialogView* view = game::DialogView::Instance();
    if (!view || view->currentDialog.empty()) {
        state.SkipWithError("the dialogue box shows no line");
        StopRunner(runner);
        return;
    }
    TimeFrames(state, *runner);
    state.SetLabel(path == engine::RenderPath::Geometry ? "geometry path" : "blit path");
    StopRunner(runner);
}

// The physical floor of a frame: four full-screen RGBA layers copied once each.
void BM_FloorFourLayers(benchmark::State& state) {
    const std::size_t bytes = std::size_t(kWidth) * kHeight * 4;
    std::vector<std::vector<unsigned char>> layers(4, std::vector<unsigned char>(bytes, 1));
    std::vector<unsigned char> target(bytes, 0);
    for (auto _ : state) {
        for (auto& layer : layers) {
            // The buffers escape, or the compiler drops copies nothing reads.
            benchmark::DoNotOptimize(target.data());
            benchmark::DoNotOptimize(layer.data());
            std::memcpy(target.data(), layer.data(), bytes);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes) * 4);
}

// A room picture on the world camera with six people in it and sparks; over it a close-up
// portrait and a 300-character line revealing letter by letter.
constexpr const char* kHeavyScene = R"({"name": "Heavy", "children": [
  {"name": "Camera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 0.9, "backgroundColor": "#101828"}]},
  {"name": "Room", "position": [0, 0, 10],
   "components": [{"type": "QuadRenderer", "size": [3.2, 1.8],
                   "material": {"asset": "world-demo/sky_material"}}]},
  {"name": "People", "position": [0, -0.35, 2], "children": [
    {"name": "P1", "position": [-1.2, 0, 0], "scale": 1.6,
     "components": [{"type": "SpriteRenderer", "sprite": {"asset": "world-demo/car"}}]},
    {"name": "P2", "position": [-0.7, 0.05, 0], "scale": 1.6,
     "components": [{"type": "SpriteRenderer", "sprite": {"asset": "world-demo/car"},
                     "color": "#A0C0FF"}]},
    {"name": "P3", "position": [-0.2, 0, 0], "scale": 1.6,
     "components": [{"type": "SpriteRenderer", "sprite": {"asset": "world-demo/car"},
                     "flipX": true}]},
    {"name": "P4", "position": [0.3, 0.05, 0], "scale": 1.6,
     "components": [{"type": "SpriteRenderer", "sprite": {"asset": "world-demo/car"},
                     "color": "#FFD0A0"}]},
    {"name": "P5", "position": [0.8, 0, 0], "scale": 1.6,
     "components": [{"type": "SpriteRenderer", "sprite": {"asset": "world-demo/car"}}]},
    {"name": "P6", "position": [1.25, 0.05, 0], "scale": 1.6,
     "components": [{"type": "SpriteRenderer", "sprite": {"asset": "world-demo/car"},
                     "color": "#C0FFC0"}]}
  ]},
  {"name": "Sparks", "position": [0.6, -0.2, 0],
   "components": [{"type": "ParticleBurst", "count": 48, "lifetime": 2, "speedMin": 0.2,
                   "speedMax": 0.5, "direction": 90, "spread": 120, "gravity": [0, -0.3],
                   "startColor": "#FFC060", "endColor": "#FF402000", "startSize": 0.04,
                   "endSize": 0.02, "playOnEnable": true, "seed": 7,
                   "sprite": {"asset": "world-demo/spark"},
                   "material": {"asset": "world-demo/spark_material"}}]},
  {"name": "Canvas", "rect": {},
   "components": [{"type": "Canvas", "sortingOrder": 0},
                  {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                   "referenceResolution": [1920, 1080], "screenMatchMode": "Expand"}],
   "children": [
     {"name": "CloseUp", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                  "anchoredPosition": [60, 340], "sizeDelta": [560, 560]},
      "components": [{"type": "Image", "sprite": {"asset": "PortableAssets/Dialogue/portrait_pellam"},
                      "raycastTarget": false}]},
     {"name": "Box", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                              "anchoredPosition": [0, 30], "sizeDelta": [-120, 300]},
      "components": [{"type": "Image", "sprite": {"asset": "PortableAssets/Dialogue/panel"},
                      "imageType": "Sliced", "color": [0.1, 0.1, 0.16, 0.92],
                      "raycastTarget": false}],
      "children": [
        {"name": "Line", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-80, -60]},
         "components": [
           {"type": "Text", "fontSize": 34, "color": "#F4EEDCFF", "text": ""},
           {"type": "DialogTextAnimator", "duration": 0.5, "letterDelay": 0.02,
            "pivot": "baselineCenter", "startScale": [0.6, 0.6, 1],
            "scaleCurve": {"keys": [[0, 0], [0.4, 0.9], [1, 1]]},
            "alphaCurve": {"keys": [[0, 0], [0.3, 0.85], [1, 1]]},
            "startOffset": [0, -18, 0], "offsetCurve": {"keys": [[0, 0], [0.35, 0.85], [1, 1]]}}
         ]}
      ]}
   ]}
]})";

void BM_HeavySceneFrame(benchmark::State& state) {
    auto path = engine::RenderPath(state.range(0));
    auto runner = StartRunner(state, kWidth, kHeight, path);
    if (!runner) return;
    std::vector<std::string> errors;
    auto scene = engine::ObjectTemplate::Parse(kHeavyScene, "heavy scene", &errors);
    if (!scene) {
        state.SkipWithError(errors.empty() ? "heavy scene did not parse" : errors[0].c_str());
        StopRunner(runner);
        return;
    }
    engine::GameObject* root = engine::Instantiate(scene);
    engine::GameObject* line = root ? root->Find("Canvas/Box/Line") : nullptr;
    auto* text = line ? line->GetComponent<engine::Text>() : nullptr;
    auto* animator = line ? line->GetComponent<game::DialogTextAnimator>() : nullptr;
    if (!text || !animator) {
        state.SkipWithError("heavy scene: no line to reveal");
        StopRunner(runner);
        return;
    }
    std::string words;
    while (words.size() < 300) words += "The lamps of the sleeper car sway as the train leans into the curve. ";
    text->text = words.substr(0, 300);
    for (int i = 0; i < 5; ++i) runner->StepFrame();
    // The reveal starts again whenever it ends, so every timed frame moves letters.
    double rendererSeconds = 0;
    for (auto _ : state) {
        if (!animator->animating) animator->AnimateText();
        runner->StepFrame();
        rendererSeconds += runner->renderer().stats().lastRendererSeconds;
    }
    state.counters["renderer_ms"] =
        benchmark::Counter(rendererSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.SetLabel(path == engine::RenderPath::Geometry ? "geometry path" : "blit path");
    StopRunner(runner);
}

void RunScene(benchmark::State& state, const char* scene) {
    auto runner = StartRunner(state, kWidth, kHeight, engine::RenderPath::Blit);
    if (!runner) return;
    if (!engine::SceneManager::LoadSceneNow(scene)) {
        state.SkipWithError("scene did not load");
        StopRunner(runner);
        return;
    }
    for (int i = 0; i < 10; ++i) runner->StepFrame();  // settle layout and first uploads
    TimeFrames(state, *runner);
    StopRunner(runner);
}

void BM_UIDemoFrame(benchmark::State& state) { RunScene(state, "UIDemo"); }
void BM_WorldDemoFrame(benchmark::State& state) { RunScene(state, "WorldDemo"); }

// Keeps each run's mean time per iteration (and counters) for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    struct Figures {
        double seconds = 0;
        double rendererSeconds = 0;
    };
    std::map<std::string, Figures> runs;

    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            Figures f;
            f.seconds = run.GetAdjustedRealTime() /
                        benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto it = run.counters.find("renderer_ms");
            if (it != run.counters.end()) f.rendererSeconds = double(it->second) / 1000;
            runs[run.benchmark_name()] = f;
        }
        ConsoleReporter::ReportRuns(reports);
    }
};

const RatioReporter::Figures* Find(const RatioReporter& r, const std::string& name) {
    auto it = r.runs.find(name);
    return it == r.runs.end() ? nullptr : &it->second;
}

}  // namespace

BENCHMARK(BM_MainDialogueFrame)
    ->ArgName("path")
    ->Arg(int(engine::RenderPath::Geometry))
    ->Arg(int(engine::RenderPath::Blit))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorFourLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavySceneFrame)
    ->ArgName("path")
    ->Arg(int(engine::RenderPath::Blit))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UIDemoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldDemoFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The scenes' log lines would bury the table.
    engine::Log::SetStderrEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::string geometry = "BM_MainDialogueFrame/path:" +
                                 std::to_string(int(engine::RenderPath::Geometry));
    const std::string blit = "BM_MainDialogueFrame/path:" +
                             std::to_string(int(engine::RenderPath::Blit));
    const auto* oldFrame = Find(reporter, geometry);
    const auto* newFrame = Find(reporter, blit);
    const auto* floor = Find(reporter, "BM_FloorFourLayers");
    if (oldFrame && newFrame) {
        std::printf("Main dialogue frame: geometry path / blit path = %.2fx (goal >= 5)\n",
                    oldFrame->seconds / newFrame->seconds);
    }
    if (newFrame && floor) {
        std::printf("Main dialogue frame: blit path / four-layer memcpy floor = %.2fx (goal <= 8)\n",
                    newFrame->seconds / floor->seconds);
    }
    if (oldFrame && floor) {
        std::printf("Main dialogue frame: geometry path / four-layer memcpy floor = %.2fx\n",
                    oldFrame->seconds / floor->seconds);
    }
    const std::string heavy = "BM_HeavySceneFrame/path:" +
                              std::to_string(int(engine::RenderPath::Blit));
    if (const auto* h = Find(reporter, heavy)) {
        std::printf("Heavy scene frame: %.3f ms, renderer %.3f ms, game and engine outside the "
                    "renderer %.3f ms (goal <= 0.55 ms)\n",
                    h->seconds * 1000, h->rendererSeconds * 1000,
                    (h->seconds - h->rendererSeconds) * 1000);
    }
    return 0;
}
