#include "engine/platform/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/services/log.h"

namespace engine {

namespace {

// Renderers alive now, by id. SDL frees a renderer's textures with it, so a texture uploaded to
// a renderer that is gone must drop its handle without freeing it again.
std::set<std::uint64_t>& LiveRenderers() {
    static std::set<std::uint64_t> live;
    return live;
}
std::uint64_t nextRendererId = 1;

std::uint8_t ToByte(float c) {
    if (!(c > 0)) return 0;  // also maps NaN to 0
    if (c >= 1) return 255;
    return std::uint8_t(std::lround(c * 255.0f));
}

SDL_BlendMode ToSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return Vertex{mix(a.x, b.x), mix(a.y, b.y), mix(a.r, b.r), mix(a.g, b.g),
                  mix(a.b, b.b), mix(a.a, b.a), mix(a.u, b.u), mix(a.v, b.v)};
}

// Clips one triangle to the rectangle (Sutherland-Hodgman, attributes interpolated) and
// appends the result as a triangle fan. A triangle clipped by four edges has at most 7 corners.
void ClipTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const PixelRect& clip,
                  std::vector<Vertex>& out) {
    const float x0 = float(clip.x), y0 = float(clip.y);
    const float x1 = float(clip.x + clip.width), y1 = float(clip.y + clip.height);
    auto inside = [&](const Vertex& v) { return v.x >= x0 && v.x <= x1 && v.y >= y0 && v.y <= y1; };
    if (inside(a) && inside(b) && inside(c)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    std::array<Vertex, 8> polyA{a, b, c}, polyB;
    Vertex* poly = polyA.data();
    Vertex* next = polyB.data();
    int count = 3;
    for (int plane = 0; plane < 4; ++plane) {
        // Signed distance inside the edge: >= 0 keeps the point.
        auto distance = [&](const Vertex& v) {
            switch (plane) {
                case 0:
                    return v.x - x0;
                case 1:
                    return x1 - v.x;
                case 2:
                    return v.y - y0;
                default:
                    return y1 - v.y;
            }
        };
        int n = 0;
        for (int i = 0; i < count; ++i) {
            const Vertex& p = poly[i];
            const Vertex& q = poly[(i + 1) % count];
            float dp = distance(p), dq = distance(q);
            if (dp >= 0) next[n++] = p;
            if ((dp >= 0) != (dq >= 0)) next[n++] = Lerp(p, q, dp / (dp - dq));
        }
        std::swap(poly, next);
        count = n;
        if (count < 3) return;
    }
    for (int i = 1; i + 1 < count; ++i) out.insert(out.end(), {poly[0], poly[i], poly[i + 1]});
}

}  // namespace

void Texture::ReleaseGpu() {
    if (gpu_ && LiveRenderers().contains(gpuRenderer_)) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpuRenderer_ = 0;
    gpuVersion_ = 0;
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), id_(nextRendererId++) {
    LiveRenderers().insert(id_);
    lastPresentTicks_ = 0;
}

Renderer::~Renderer() {
    LiveRenderers().erase(id_);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, bool vsync,
                                                    std::string& error) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // A window of a driver that shows nothing (offscreen, dummy: chosen by name) gets the
    // software renderer: a GL context there never completes a frame and piles up commands.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string videoDriver = driver ? driver : "";
    if (videoDriver == "offscreen" || videoDriver == "dummy") flags = SDL_RENDERER_SOFTWARE;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        // Machines without a GPU driver still get a picture.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr));
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "off-screen renderer: size must be positive, got " + std::to_string(width) + "x" +
                std::to_string(height);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot create an off-screen surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot create the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface));
}

bool Renderer::vsync() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

int Renderer::width() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::height() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

bool Renderer::ResizeOffscreen(int width, int height, std::string& error) {
    if (!surface_) {
        error = "a window renderer follows its window's size";
        return false;
    }
    if (width <= 0 || height <= 0) {
        error = "off-screen renderer: size must be positive, got " + std::to_string(width) + "x" +
                std::to_string(height);
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        error = std::string("cannot resize the off-screen surface: ") + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    // Textures belong to the old SDL renderer: a new id makes them upload again.
    LiveRenderers().erase(id_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    id_ = nextRendererId++;
    LiveRenderers().insert(id_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void Renderer::Clear(float r, float g, float b, float a) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    SDL_RenderClear(renderer_);
}

void Renderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices, std::optional<PixelRect> clip,
                            BlendMode blend) {
    if (vertices.empty()) return;
    std::size_t count = indices.empty() ? vertices.size() : indices.size();
    if (count % 3 != 0) {
        Log::Error("Renderer: " + std::to_string(count) +
                   " vertices or indices do not make whole triangles; draw skipped");
        return;
    }
    for (int index : indices) {
        if (index < 0 || std::size_t(index) >= vertices.size()) {
            Log::Error("Renderer: index " + std::to_string(index) + " outside " +
                       std::to_string(vertices.size()) + " vertices; draw skipped");
            return;
        }
    }
    if (clip && (clip->width <= 0 || clip->height <= 0)) return;  // nothing can show

    Uint64 start = SDL_GetPerformanceCounter();
    // Clipping happens here rather than in SDL: SDL's software triangle blitter drops textured
    // triangles that reach well past a clip rectangle, and headless runs must match windows.
    std::span<const Vertex> source = vertices;
    std::span<const int> sourceIndices = indices;
    if (clip) {
        clipped_.clear();
        auto at = [&](std::size_t i) -> const Vertex& {
            return vertices[indices.empty() ? i : std::size_t(indices[i])];
        };
        for (std::size_t i = 0; i < count; i += 3) {
            ClipTriangle(at(i), at(i + 1), at(i + 2), *clip, clipped_);
        }
        if (clipped_.empty()) return;
        source = clipped_;
        sourceIndices = {};
    }
    scratch_.resize(source.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(scratch_.data());
    for (std::size_t i = 0; i < source.size(); ++i) {
        const Vertex& v = source[i];
        out[i].position = {v.x, v.y};
        out[i].color = {ToByte(v.r), ToByte(v.g), ToByte(v.b), ToByte(v.a)};
        out[i].tex_coord = {v.u, v.v};
    }

    // Plain colour goes through a white texel: SDL's software renderer ignores the draw blend
    // mode for untextured triangles, and one path keeps the back ends alike.
    if (!texture) {
        if (!white_) white_ = std::make_unique<Texture>(1, 1, Pixel{255, 255, 255, 255});
        texture = white_.get();
    }
    SDL_Texture* gpu = nullptr;
    {
        gpu = const_cast<Texture*>(texture)->Upload(renderer_, id_);
        if (!gpu) {
            Log::Error("Renderer: cannot upload texture \"" + texture->name() +
                       "\": " + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(gpu, ToSdl(blend));
    }
    int result = SDL_RenderGeometry(renderer_, gpu, out, int(source.size()),
                                    sourceIndices.empty() ? nullptr : sourceIndices.data(),
                                    int(sourceIndices.size()));
    if (result != 0) Log::Error(std::string("Renderer: draw failed: ") + SDL_GetError());

    drawSecondsThisFrame_ +=
        double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    ++drawCallsThisFrame_;
    trianglesThisFrame_ += int(count / 3);
}

void Renderer::Present() {
    SDL_RenderPresent(renderer_);
    Uint64 now = SDL_GetPerformanceCounter();
    if (lastPresentTicks_ != 0) {
        stats_.lastFrameSeconds =
            double(now - lastPresentTicks_) / double(SDL_GetPerformanceFrequency());
        // Running mean over the frames that have a predecessor.
        double n = double(stats_.framesPresented);
        stats_.averageFrameSeconds =
            stats_.averageFrameSeconds + (stats_.lastFrameSeconds - stats_.averageFrameSeconds) / n;
    }
    lastPresentTicks_ = now;
    ++stats_.framesPresented;
    stats_.lastDrawSeconds = drawSecondsThisFrame_;
    stats_.lastDrawCalls = drawCallsThisFrame_;
    stats_.lastTriangles = trianglesThisFrame_;
    drawSecondsThisFrame_ = 0;
    drawCallsThisFrame_ = 0;
    trianglesThisFrame_ = 0;
}

std::unique_ptr<Texture> Renderer::ReadPixels() const {
    int w = width(), h = height();
    auto image = std::make_unique<Texture>(w, h);
    std::span<Pixel> pixels = image->MutablePixels();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             w * int(sizeof(Pixel))) != 0) {
        Log::Error(std::string("Renderer: cannot read pixels: ") + SDL_GetError());
    }
    // Screenshots are opaque, as the screen is.
    for (Pixel& p : pixels) p.a = 255;
    return image;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const {
    return ReadPixels()->SavePng(path, error);
}

}  // namespace engine
