// Renderer: the one drawing device the UI and sprite code use. Callers submit textured,
// per-vertex coloured triangles with an optional clip rectangle and a blend mode, onto a window
// or, in headless runs, onto an off-screen surface through SDL's software renderer, so both go
// through the same drawing code.
//
// On the blit path (the default) triangle pairs that make an axis-aligned, evenly coloured
// rectangle (backdrops, panels, nine-slice cells, glyphs, unrotated sprites) are drawn as
// rectangle copies or fills, which SDL's software back end does with its fast blitters; only
// what is really rotated, skewed or per-vertex coloured stays SDL_RenderGeometry. Draws that
// cannot show (all vertices fully transparent, entirely outside the output or the clip) are
// skipped. The geometry path draws everything as triangles, as earlier builds did; it stays
// selectable (SetPath, or NIGHTCAR_RENDER_PATH=geometry) for comparisons.
//
// Coordinates are output pixels from the top-left corner, y down (SDL's convention); the UI and
// world code convert from their own y-up spaces.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/geometry.h"
#include "engine/platform/texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Colour components 0 to 1 (straight alpha); uv 0 to 1 across the texture.
struct Vertex {
    float x = 0;
    float y = 0;
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    float u = 0;
    float v = 0;
};

enum class BlendMode { Normal, Additive };

enum class RenderPath { Blit, Geometry };

// Figures for benchmarks and the frame-time readout.
struct FrameStats {
    // Wall-clock time between the last two Present calls (0 before the second).
    double lastFrameSeconds = 0;
    // Mean of lastFrameSeconds over the frames presented so far.
    double averageFrameSeconds = 0;
    // CPU time spent inside DrawGeometry during the last presented frame.
    double lastDrawSeconds = 0;
    // CPU time spent inside the renderer during the last presented frame: Clear, DrawGeometry
    // and Present (SDL's software back end rasterises queued draws when presenting).
    double lastRendererSeconds = 0;
    int lastDrawCalls = 0;
    int lastTriangles = 0;
    std::int64_t framesPresented = 0;
};

class Renderer {
  public:
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A hardware (or SDL's fallback) renderer on a window; vsync waits for the display.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, bool vsync,
                                                     std::string& error);
    // SDL's software renderer on an off-screen RGBA surface of width x height pixels.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, std::string& error);

    bool offscreen() const { return surface_ != nullptr; }
    // Present waits for the display's refresh.
    bool vsync() const;
    // Output size in pixels.
    int width() const;
    int height() const;
    // Off-screen only: a new surface of the given size (contents cleared). Window renderers
    // follow their window's size and return false here.
    bool ResizeOffscreen(int width, int height, std::string& error);

    void Clear(float r, float g, float b, float a = 1);
    // Draws triangles: `indices` index `vertices` three at a time; empty indices take the
    // vertices in order. A null texture draws plain colour. `clip` is in output pixels.
    // Invalid input (an index out of range, a count not divisible by three) is logged and
    // skipped, never drawn.
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices = {},
                      std::optional<PixelRect> clip = std::nullopt,
                      BlendMode blend = BlendMode::Normal);
    // Shows the frame (window) and closes the frame's statistics.
    void Present();

    // How quads are drawn (see the top of this file). Starts from NIGHTCAR_RENDER_PATH
    // ("geometry" or "blit"; unset: blit).
    // An off-screen renderer changing path starts a new surface (contents cleared).
    void SetPath(RenderPath path);
    RenderPath path() const { return path_; }

    // The current contents of the output (call before Present for window renderers).
    std::unique_ptr<Texture> ReadPixels() const;
    bool SaveScreenshot(const std::string& path, std::string& error) const;

    const FrameStats& stats() const { return stats_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

  private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);
    // The SDL pixel format textures are uploaded in (the off-screen surface's, so copies need
    // no conversion).
    std::uint32_t textureFormat() const;
    // Submits triangles as SDL geometry (the clip already applied).
    void SubmitTriangles(SDL_Texture* gpu, std::span<const Vertex> vertices,
                         std::span<const int> indices);
    // The blit path's part of DrawGeometry: rectangles as copies or fills, the rest as triangles.
    void DrawBlitPath(const Texture* texture, SDL_Texture* gpu, std::span<const Vertex> vertices,
                      std::span<const int> indices, const std::optional<PixelRect>& clip,
                      BlendMode blend);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    std::uint64_t id_;
    std::unique_ptr<Texture> white_;      // stands in for "no texture"
    std::vector<unsigned char> scratch_;  // SDL_Vertex buffer reused across draws
    std::vector<Vertex> clipped_;
    std::vector<Vertex> pending_;  // blit path: triangles waiting to go out as geometry

    // Off-screen blit path: texture windows scaled to their drawn size and tinted, so every
    // copy is one to one. Kept while drawn every frame.
    struct PrescaledKey {
        std::uint64_t texture, version;
        int x, y, w, h, dw, dh;
        std::uint32_t rgba;
        bool rising;
        bool operator==(const PrescaledKey&) const = default;
    };
    struct PrescaledKeyHash {
        std::size_t operator()(const PrescaledKey& k) const;
    };
    struct Prescaled {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        std::int64_t lastFrame = 0;
        std::size_t bytes = 0;
    };
    const Prescaled& PrescaledPiece(const Texture& texture, PixelRect window, int dw, int dh,
                                    std::array<std::uint8_t, 4> tint, bool risingDiagonal);
    void ClearPrescaled();
    void DropUnusedPrescaled();
    std::unordered_map<PrescaledKey, Prescaled, PrescaledKeyHash> prescaled_;
    std::size_t prescaledBytes_ = 0;
    RenderPath path_ = RenderPath::Blit;
    bool sdlClipSet_ = false;  // a copy left SDL's clip rectangle set
    double rendererSecondsThisFrame_ = 0;
    FrameStats stats_;
    std::uint64_t lastPresentTicks_ = 0;
    double drawSecondsThisFrame_ = 0;
    int drawCallsThisFrame_ = 0;
    int trianglesThisFrame_ = 0;
};

}  // namespace engine
