#include "engine/platform/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/log.h"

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
        error = "off-screen renderer: size must be positive, got " + std::to_string(width) +
                "x" + std::to_string(height);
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
        error = "off-screen renderer: size must be positive, got " + std::to_string(width) +
                "x" + std::to_string(height);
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
    scratch_.resize(vertices.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(scratch_.data());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.x, v.y};
        out[i].color = {ToByte(v.r), ToByte(v.g), ToByte(v.b), ToByte(v.a)};
        out[i].tex_coord = {v.u, v.v};
    }

    SDL_Texture* gpu = nullptr;
    if (texture) {
        gpu = const_cast<Texture*>(texture)->Upload(renderer_, id_);
        if (!gpu) {
            Log::Error("Renderer: cannot upload texture \"" + texture->name() +
                       "\": " + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(gpu, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    }
    if (clip) {
        SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
        SDL_RenderSetClipRect(renderer_, &rect);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    int result = SDL_RenderGeometry(renderer_, gpu, out, int(vertices.size()),
                                    indices.empty() ? nullptr : indices.data(),
                                    int(indices.size()));
    if (result != 0) Log::Error(std::string("Renderer: draw failed: ") + SDL_GetError());
    if (clip) SDL_RenderSetClipRect(renderer_, nullptr);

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
