#include "engine/platform/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <set>

#include "engine/services/log.h"

namespace engine {

namespace {

// A translucent colour over part of an ARGB8888 surface, with SDL's own arithmetic for such
// fills (the colour premultiplied, each channel of the pixel times 255 - alpha, divided by 255),
// so the pixels are the ones SDL's fill gives; two channels at a time in one 32-bit word. SDL
// blends such fills a pixel at a time, several times slower: one dimming layer over a 1280x720
// frame cost 2 ms of a 3 ms frame.
void BlendFillArgb8888(SDL_Surface* surface, const SDL_Rect& rect, Uint8 r, Uint8 g, Uint8 b,
                       Uint8 a) {
    const Uint32 inva = 255u - a;
    const Uint32 add = Uint32(a) << 24 | (unsigned(r) * a / 255) << 16 |
                       (unsigned(g) * a / 255) << 8 | unsigned(b) * a / 255;
    // Two channels, in bits 0-7 and 16-23, each times inva / 255 (rounded down): for x below
    // 65536, x / 255 is (x + 1 + (x >> 8)) >> 8, and no lane carries into the other.
    auto scale = [inva](Uint32 lanes) {
        const Uint32 x = lanes * inva;
        return ((x + ((x >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu;
    };
    // Bounds and rows in locals: a store through a pixel pointer may alias any int the compiler
    // cannot see is separate, which kept it from vectorising the loop.
    const int x0 = rect.x, x1 = rect.x + rect.w, y0 = rect.y, y1 = rect.y + rect.h;
    auto* const pixels = static_cast<Uint8*>(surface->pixels);
    const std::ptrdiff_t pitch = surface->pitch;
    for (int y = y0; y < y1; ++y) {
        Uint32* const row = reinterpret_cast<Uint32*>(pixels + y * pitch);
        for (int x = x0; x < x1; ++x) {
            const Uint32 p = row[x];
            // Each channel's sum stays within its byte: inva * s / 255 + c * a / 255 <= 255.
            row[x] = (scale((p >> 8) & 0x00FF00FFu) << 8 | scale(p & 0x00FF00FFu)) + add;
        }
    }
}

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


// Exact comparison on purpose: a rectangle's corners are written from the same numbers.
bool SameColour(const Vertex& a, const Vertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// An axis-aligned rectangle with one colour and an axis-aligned texture window.
struct QuadRect {
    float x0, y0, x1, y1;  // output pixels, x0 < x1, y0 < y1
    float u0, v0, u1, v1;  // at (x0, y0) and (x1, y1)
    Vertex colour;
    // Split along the top-right to bottom-left diagonal (else top-left to bottom-right).
    bool risingDiagonal;
};

// Whether the six corners of two triangles tile one axis-aligned rectangle exactly (no overlap,
// no gap) with one colour and texture coordinates that follow the axes.
bool QuadFromPair(const Vertex* t, QuadRect& quad) {
    float x0 = t[0].x, x1 = t[0].x, y0 = t[0].y, y1 = t[0].y;
    for (int i = 1; i < 6; ++i) {
        x0 = std::min(x0, t[i].x);
        x1 = std::max(x1, t[i].x);
        y0 = std::min(y0, t[i].y);
        y1 = std::max(y1, t[i].y);
    }
    if (!(x0 < x1 && y0 < y1)) return false;
    // Corner ids: bit 0 right, bit 1 bottom. uv per corner must agree wherever it appears.
    bool seen[4] = {};
    float cu[4] = {}, cv[4] = {};
    int missing[2] = {0, 0};
    for (int tri = 0; tri < 2; ++tri) {
        int mask = 0;
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = t[tri * 3 + k];
            if (!SameColour(v, t[0])) return false;
            bool right = v.x == x1, bottom = v.y == y1;
            if (!(right || v.x == x0) || !(bottom || v.y == y0)) return false;
            int id = (right ? 1 : 0) | (bottom ? 2 : 0);
            if (mask & (1 << id)) return false;  // degenerate triangle
            mask |= 1 << id;
            if (seen[id] && (cu[id] != v.u || cv[id] != v.v)) return false;
            seen[id] = true;
            cu[id] = v.u;
            cv[id] = v.v;
        }
        missing[tri] = 0;
        while (mask & (1 << missing[tri])) ++missing[tri];
    }
    // The two triangles must leave out opposite corners, so they meet along a diagonal.
    if ((missing[0] ^ missing[1]) != 3) return false;
    // u follows x only, v follows y only.
    if (cu[0] != cu[2] || cu[1] != cu[3] || cv[0] != cv[1] || cv[2] != cv[3]) return false;
    // Left out: top-right and bottom-left (ids 1, 2) for the falling diagonal.
    const bool rising = missing[0] == 0 || missing[0] == 3;
    quad = QuadRect{x0, y0, x1, y1, cu[0], cv[0], cu[3], cv[3], t[0], rising};
    return true;
}

bool Invisible(const Vertex& a, const Vertex& b, const Vertex& c) {
    return !(a.a > 0) && !(b.a > 0) && !(c.a > 0);
}

// The pixels SDL's software triangles cover along one axis for an edge span [a, b): from the
// truncated start to the truncated end. Rectangles cover the same pixels, so headless pictures
// do not depend on the path.
int Cover(float a) {
    return int(a);
}

RenderPath PathFromEnvironment() {
    const char* path = std::getenv("NIGHTCAR_RENDER_PATH");
    return path && std::string(path) == "geometry" ? RenderPath::Geometry : RenderPath::Blit;
}

// The off-screen surface's format. SDL's software blitters have fast paths for ARGB8888 targets
// only (other targets take a generic per-pixel path); the geometry path keeps the RGBA surface
// earlier builds drew on.
Uint32 SurfaceFormat(RenderPath path) {
    return path == RenderPath::Blit ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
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
    path_ = PathFromEnvironment();
}

Renderer::~Renderer() {
    ClearPrescaled();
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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                          SurfaceFormat(PathFromEnvironment()));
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
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SurfaceFormat(path_));
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        error = std::string("cannot resize the off-screen surface: ") + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    // Textures belong to the old SDL renderer: a new id makes them upload again.
    ClearPrescaled();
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

void Renderer::SetPath(RenderPath path) {
    if (path == path_) return;
    path_ = path;
    if (!surface_) return;
    // A new surface in the path's format (the old contents go; the next frame redraws).
    std::string error;
    if (!ResizeOffscreen(surface_->w, surface_->h, error)) {
        Log::Error("Renderer: cannot switch the render path: " + error);
    }
}

std::uint32_t Renderer::textureFormat() const {
    return surface_ ? surface_->format->format : std::uint32_t(SDL_PIXELFORMAT_RGBA32);
}

void Renderer::Clear(float r, float g, float b, float a) {
    Uint64 start = SDL_GetPerformanceCounter();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    SDL_RenderClear(renderer_);
    rendererSecondsThisFrame_ +=
        double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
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
    // Plain colour goes through a white texel on the geometry path: SDL's software renderer
    // ignores the draw blend mode for untextured triangles, and one path keeps the back ends
    // alike.
    const Texture* source = texture;
    if (!source) {
        if (!white_) white_ = std::make_unique<Texture>(1, 1, Pixel{255, 255, 255, 255});
        source = white_.get();
    }
    SDL_Texture* gpu = const_cast<Texture*>(source)->Upload(renderer_, id_, textureFormat());
    if (!gpu) {
        Log::Error("Renderer: cannot upload texture \"" + source->name() + "\": " + SDL_GetError());
        return;
    }
    if (path_ == RenderPath::Blit) {
        DrawBlitPath(texture, gpu, vertices, indices, clip, blend);
    } else {
        SDL_SetTextureBlendMode(gpu, ToSdl(blend));
        // Clipping happens here rather than in SDL: SDL's software triangle blitter drops
        // textured triangles that reach well past a clip rectangle, and headless runs must
        // match windows.
        if (clip) {
            clipped_.clear();
            auto at = [&](std::size_t i) -> const Vertex& {
                return vertices[indices.empty() ? i : std::size_t(indices[i])];
            };
            for (std::size_t i = 0; i < count; i += 3) {
                ClipTriangle(at(i), at(i + 1), at(i + 2), *clip, clipped_);
            }
            if (!clipped_.empty()) SubmitTriangles(gpu, clipped_, {});
        } else {
            SubmitTriangles(gpu, vertices, indices);
        }
    }

    double seconds =
        double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    drawSecondsThisFrame_ += seconds;
    rendererSecondsThisFrame_ += seconds;
    ++drawCallsThisFrame_;
    trianglesThisFrame_ += int(count / 3);
}

void Renderer::SubmitTriangles(SDL_Texture* gpu, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
    if (sdlClipSet_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        sdlClipSet_ = false;
    }
    scratch_.resize(vertices.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(scratch_.data());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.x, v.y};
        out[i].color = {ToByte(v.r), ToByte(v.g), ToByte(v.b), ToByte(v.a)};
        out[i].tex_coord = {v.u, v.v};
    }
    int result = SDL_RenderGeometry(renderer_, gpu, out, int(vertices.size()),
                                    indices.empty() ? nullptr : indices.data(),
                                    int(indices.size()));
    if (result != 0) Log::Error(std::string("Renderer: draw failed: ") + SDL_GetError());
}

void Renderer::DrawBlitPath(const Texture* texture, SDL_Texture* gpu,
                            std::span<const Vertex> vertices, std::span<const int> indices,
                            const std::optional<PixelRect>& clip, BlendMode blend) {
    // What can show: the output, narrowed by the clip.
    PixelRect view{0, 0, width(), height()};
    if (clip) {
        int x0 = std::max(view.x, clip->x), y0 = std::max(view.y, clip->y);
        int x1 = std::min(view.x + view.width, clip->x + clip->width);
        int y1 = std::min(view.y + view.height, clip->y + clip->height);
        if (x1 <= x0 || y1 <= y0) return;
        view = PixelRect{x0, y0, x1 - x0, y1 - y0};
    }
    const float vx0 = float(view.x), vy0 = float(view.y);
    const float vx1 = float(view.x + view.width), vy1 = float(view.y + view.height);
    const std::size_t count = indices.empty() ? vertices.size() : indices.size();
    auto at = [&](std::size_t i) -> const Vertex& {
        return vertices[indices.empty() ? i : std::size_t(indices[i])];
    };
    const bool repeat = texture && texture->wrap() == TextureWrap::Repeat;
    const int texW = texture ? texture->width() : 1, texH = texture ? texture->height() : 1;

    pending_.clear();
    auto flushTriangles = [&] {
        if (pending_.empty()) return;
        SDL_SetTextureBlendMode(gpu, ToSdl(blend));
        SubmitTriangles(gpu, pending_, {});
        pending_.clear();
    };

    // Returns false when the rectangle needs the triangle path (texture window outside the
    // texture under Repeat, mirrored windows).
    auto drawRect = [&](const QuadRect& q) -> bool {
        const Vertex& c = q.colour;
        if (!(c.a > 0)) return true;  // fully transparent: nothing to draw
        if (q.x1 <= vx0 || q.x0 >= vx1 || q.y1 <= vy0 || q.y0 >= vy1) return true;
        // A pair split top-left to bottom-right is a copy inside SDL, whose rectangle is the
        // truncated corner and the truncated size.
        const int px0 = Cover(q.x0), py0 = Cover(q.y0);
        const int px1 = q.risingDiagonal ? Cover(q.x1) : px0 + Cover(q.x1 - q.x0);
        const int py1 = q.risingDiagonal ? Cover(q.y1) : py0 + Cover(q.y1 - q.y0);
        const int cx0 = std::max(px0, view.x), cx1 = std::min(px1, view.x + view.width);
        const int cy0 = std::max(py0, view.y), cy1 = std::min(py1, view.y + view.height);
        if (cx1 <= cx0 || cy1 <= cy0) return true;
        const Uint8 r = ToByte(c.r), g = ToByte(c.g), b = ToByte(c.b), a = ToByte(c.a);
        const bool opaqueColour = a == 255 && blend == BlendMode::Normal;
        if (!texture) {
            SDL_Rect clipped{cx0, cy0, cx1 - cx0, cy1 - cy0};
            if (!opaqueColour && blend == BlendMode::Normal && surface_ &&
                surface_->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface_)) {
                SDL_RenderFlush(renderer_);  // what SDL still holds lands first
                BlendFillArgb8888(surface_, clipped, r, g, b, a);
                return true;
            }
            SDL_SetRenderDrawColor(renderer_, r, g, b, a);
            SDL_SetRenderDrawBlendMode(renderer_, opaqueColour ? SDL_BLENDMODE_NONE : ToSdl(blend));
            if (sdlClipSet_) {
                SDL_RenderSetClipRect(renderer_, nullptr);
                sdlClipSet_ = false;
            }
            SDL_RenderFillRect(renderer_, &clipped);
            return true;
        }
        if (q.u0 > q.u1 || q.v0 > q.v1) return false;
        const float eps = 1e-4f;
        if (repeat && (q.u0 < -eps || q.v0 < -eps || q.u1 > 1 + eps || q.v1 > 1 + eps)) {
            return false;
        }
        // The texel window in whole texels.
        int sx0 = std::clamp(int(q.u0 * float(texW)), 0, texW);
        int sx1 = std::clamp(int(q.u1 * float(texW)), 0, texW);
        int sy0 = std::clamp(int(q.v0 * float(texH)), 0, texH);
        int sy1 = std::clamp(int(q.v1 * float(texH)), 0, texH);
        if (sx1 <= sx0 || sy1 <= sy0) return true;
        const bool needsClip = cx0 != px0 || cy0 != py0 || cx1 != px1 || cy1 != py1;
        if (needsClip || !surface_) {
            SDL_Rect clipRect{cx0, cy0, cx1 - cx0, cy1 - cy0};
            SDL_RenderSetClipRect(renderer_, &clipRect);
            sdlClipSet_ = true;
        } else if (sdlClipSet_) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            sdlClipSet_ = false;
        }
        if (!surface_) {
            // A GPU samples the window as drawn, filtered as the texture asks.
            SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
            SDL_FRect dst{q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0};
            SDL_SetTextureColorMod(gpu, r, g, b);
            SDL_SetTextureAlphaMod(gpu, a);
            SDL_SetTextureBlendMode(gpu, ToSdl(blend));
            if (SDL_RenderCopyF(renderer_, gpu, &src, &dst) != 0) {
                Log::Error(std::string("Renderer: copy failed: ") + SDL_GetError());
            }
            SDL_SetTextureColorMod(gpu, 255, 255, 255);
            SDL_SetTextureAlphaMod(gpu, 255);
            return true;
        }
        // Off screen: a piece already scaled to its pixels and tinted, copied one to one.
        const Prescaled& piece = PrescaledPiece(*texture, PixelRect{sx0, sy0, sx1 - sx0, sy1 - sy0},
                                                px1 - px0, py1 - py0, {r, g, b, a},
                                                q.risingDiagonal);
        if (!piece.texture) return true;
        SDL_SetTextureBlendMode(piece.texture, piece.opaque && blend == BlendMode::Normal
                                                   ? SDL_BLENDMODE_NONE
                                                   : ToSdl(blend));
        SDL_Rect dst{px0, py0, px1 - px0, py1 - py0};
        if (SDL_RenderCopy(renderer_, piece.texture, nullptr, &dst) != 0) {
            Log::Error(std::string("Renderer: copy failed: ") + SDL_GetError());
        }
        return true;
    };

    Vertex pair[6];
    for (std::size_t i = 0; i < count; i += 3) {
        const Vertex& a = at(i);
        const Vertex& b = at(i + 1);
        const Vertex& c = at(i + 2);
        if (i + 6 <= count) {
            pair[0] = a, pair[1] = b, pair[2] = c;
            pair[3] = at(i + 3), pair[4] = at(i + 4), pair[5] = at(i + 5);
            QuadRect quad;
            if (QuadFromPair(pair, quad)) {
                flushTriangles();
                if (drawRect(quad)) {
                    i += 3;
                    continue;
                }
            }
        }
        if (Invisible(a, b, c)) continue;
        const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
        const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
        if (maxX <= vx0 || minX >= vx1 || maxY <= vy0 || minY >= vy1) continue;
        ClipTriangle(a, b, c, view, pending_);
    }
    flushTriangles();
    SDL_SetTextureBlendMode(gpu, ToSdl(blend));
}

std::size_t Renderer::PrescaledKeyHash::operator()(const PrescaledKey& k) const {
    std::uint64_t h = k.texture * 0x9E3779B97F4A7C15ull ^ k.version;
    for (std::int64_t v : {std::int64_t(k.x) << 32 | std::uint32_t(k.y),
                           std::int64_t(k.w) << 32 | std::uint32_t(k.h),
                           std::int64_t(k.dw) << 32 | std::uint32_t(k.dh),
                           std::int64_t(k.rgba) << 1 | std::int64_t(k.rising)}) {
        h = (h ^ std::uint64_t(v)) * 0x100000001B3ull;
    }
    return std::size_t(h ^ (h >> 29));
}

const Renderer::Prescaled& Renderer::PrescaledPiece(const Texture& texture, PixelRect window,
                                                    int dw, int dh, std::array<Uint8, 4> tint,
                                                    bool risingDiagonal) {
    const std::uint32_t rgba = std::uint32_t(tint[0]) << 24 | std::uint32_t(tint[1]) << 16 |
                               std::uint32_t(tint[2]) << 8 | tint[3];
    PrescaledKey key{texture.uid_, texture.version(), window.x,  window.y, window.width,
                     window.height,   dw,                dh,        rgba,     risingDiagonal};
    auto it = prescaled_.find(key);
    if (it != prescaled_.end()) {
        it->second.lastFrame = stats_.framesPresented;
        return it->second;
    }
    // Bounded: a scene that keeps changing sizes (animated scales, fades) starts over rather
    // than growing without end.
    if (prescaledBytes_ > (std::size_t(256) << 20)) ClearPrescaled();

    std::vector<std::uint32_t> out(std::size_t(dw) * std::size_t(dh));
    const std::uint32_t tr = tint[0], tg = tint[1], tb = tint[2], ta = tint[3];
    bool opaque = true;
    // Tinting as SDL's colour and alpha modulation does it.
    auto tinted = [&](std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
        a = a * ta / 255;
        opaque = opaque && a == 255;
        return a << 24 | (r * tr / 255) << 16 | (g * tg / 255) << 8 | (b * tb / 255);
    };
    std::span<const Pixel> pixels = texture.pixels();
    const int tw = texture.width();
    if (!risingDiagonal && texture.filter() == TextureFilter::Bilinear) {
        // SDL's software renderer draws such a pair as a linear-filtered copy: the window
        // stretched with SDL_SoftStretchLinear, then copied. The same stretch here.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, window.width, window.height, 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
        if (source && scaled) {
            for (int y = 0; y < window.height; ++y) {
                const Pixel* row = pixels.data() + std::size_t(window.y + y) * std::size_t(tw);
                auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(source->pixels) +
                                                             std::ptrdiff_t(y) * source->pitch);
                for (int x = 0; x < window.width; ++x) {
                    const Pixel& p = row[window.x + x];
                    dst[x] = std::uint32_t(p.a) << 24 | std::uint32_t(p.r) << 16 |
                             std::uint32_t(p.g) << 8 | p.b;
                }
            }
            SDL_SoftStretchLinear(source, nullptr, scaled, nullptr);
            for (int y = 0; y < dh; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const unsigned char*>(scaled->pixels) + std::ptrdiff_t(y) * scaled->pitch);
                std::uint32_t* dst = out.data() + std::size_t(y) * std::size_t(dw);
                for (int x = 0; x < dw; ++x) {
                    std::uint32_t v = row[x];
                    dst[x] = tinted(v >> 16 & 255, v >> 8 & 255, v & 255, v >> 24);
                }
            }
        }
        if (source) SDL_FreeSurface(source);
        if (scaled) SDL_FreeSurface(scaled);
    } else {
        // Nearest texels. A pair split top-left to bottom-right is drawn by SDL as a scaled
        // copy: pixel i of m samples texel (i + 0.5) * n / m of a window of n, rounded down
        // (exact halves too). The other split goes through SDL's triangle rasteriser, which
        // samples (i + 0.5) * (n - 1) / m (the window's last texel never shows).
        auto table = [risingDiagonal](int start, int n, int m) {
            std::vector<int> picks(static_cast<std::size_t>(m));
            const std::int64_t span = risingDiagonal ? std::max(n - 1, 0) : n;
            for (int i = 0; i < m; ++i) {
                const std::int64_t twice = std::int64_t(2 * i + 1) * span;
                picks[std::size_t(i)] = start + int(std::max<std::int64_t>(twice - 1, 0) /
                                                    (2 * std::int64_t(m)));
            }
            return picks;
        };
        const std::vector<int> xs = table(window.x, window.width, dw);
        const std::vector<int> ys = table(window.y, window.height, dh);
        for (int y = 0; y < dh; ++y) {
            const Pixel* row = pixels.data() + std::size_t(ys[std::size_t(y)]) * std::size_t(tw);
            std::uint32_t* dst = out.data() + std::size_t(y) * std::size_t(dw);
            for (int x = 0; x < dw; ++x) {
                const Pixel& p = row[xs[std::size_t(x)]];
                dst[x] = tinted(p.r, p.g, p.b, p.a);
            }
        }
    }
    SDL_Texture* gpu =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, dw, dh);
    if (gpu) SDL_UpdateTexture(gpu, nullptr, out.data(), dw * 4);
    if (!gpu) Log::Error(std::string("Renderer: cannot make a scaled copy: ") + SDL_GetError());
    prescaledBytes_ += out.size() * 4;
    return prescaled_[key] = Prescaled{gpu, opaque, stats_.framesPresented, out.size() * 4};
}

void Renderer::ClearPrescaled() {
    for (auto& [key, piece] : prescaled_) {
        if (piece.texture) SDL_DestroyTexture(piece.texture);
    }
    prescaled_.clear();
    prescaledBytes_ = 0;
}

void Renderer::DropUnusedPrescaled() {
    for (auto it = prescaled_.begin(); it != prescaled_.end();) {
        if (it->second.lastFrame < stats_.framesPresented) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            prescaledBytes_ -= it->second.bytes;
            it = prescaled_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Present() {
    Uint64 start = SDL_GetPerformanceCounter();
    SDL_RenderPresent(renderer_);
    Uint64 now = SDL_GetPerformanceCounter();
    rendererSecondsThisFrame_ += double(now - start) / double(SDL_GetPerformanceFrequency());
    if (lastPresentTicks_ != 0) {
        stats_.lastFrameSeconds =
            double(now - lastPresentTicks_) / double(SDL_GetPerformanceFrequency());
        // Running mean over the frames that have a predecessor.
        double n = double(stats_.framesPresented);
        stats_.averageFrameSeconds =
            stats_.averageFrameSeconds + (stats_.lastFrameSeconds - stats_.averageFrameSeconds) / n;
    }
    lastPresentTicks_ = now;
    // Pieces this frame did not draw are dropped (a static scene keeps all of its own).
    DropUnusedPrescaled();
    ++stats_.framesPresented;
    stats_.lastDrawSeconds = drawSecondsThisFrame_;
    stats_.lastRendererSeconds = rendererSecondsThisFrame_;
    rendererSecondsThisFrame_ = 0;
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
