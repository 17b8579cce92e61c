// RenderPasses: the drawing steps of a frame, run by order value from one Render-phase engine
// hook onto the attached renderer. World cameras draw at RenderOrder::kWorld, UI canvases after
// them at RenderOrder::kCanvas; anything else picks a value in between or around.
//
// The platform setup (or a test) attaches the renderer the passes draw on; with none attached
// nothing is drawn, but layout and input still run.
#pragma once

#include <functional>

namespace engine {

class Renderer;

namespace RenderOrder {
inline constexpr int kWorld = 0;
inline constexpr int kCanvas = 100;
}  // namespace RenderOrder

class RenderPasses {
  public:
    // The renderer passes draw on; null detaches. The caller keeps it alive while attached.
    static void SetRenderer(Renderer* renderer);
    static Renderer* renderer();

    // Adds a pass; lower orders draw first, equal orders in the order added. The engine hook
    // is installed in the running engine on first use. Returns an id for Remove.
    static int Add(int order, std::function<void(Renderer&)> pass);
    static void Remove(int id);

    // Runs every pass now (the engine hook calls this once per frame).
    static void RunAll();
    // Installs the Render-phase hook in the running engine if it is not there yet.
    static void EnsureInstalled();
};

}  // namespace engine
