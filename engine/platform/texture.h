// Texture: an RGBA8 image kept on the CPU (readable and writable by pixel) and uploaded to a
// renderer on the first draw after a change. Loaded from PNG (SDL_image) or built from pixels.
// A loaded PNG keeps its file bytes and decodes on first use: catalogues load every picture
// they may show, and most are never shown in a session (decoded, a 1280x720 one is 3.5 MB).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
};

enum class TextureFilter { Point, Bilinear };
// What pixel reads and writes outside the image do: Repeat wraps around, Clamp uses the edge.
enum class TextureWrap { Repeat, Clamp };

class Texture {
  public:
    // A width x height image filled with `fill`. Sizes below 1 become 1.
    Texture(int width, int height, Pixel fill = {});
    // Takes pixels row by row from the top; a vector of the wrong size is resized (padding with
    // transparent black) so the texture is always whole.
    Texture(int width, int height, std::vector<Pixel> pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Loads any image SDL_image reads (PNG at least); null with `error` naming the file. A PNG
    // is measured from its header here and decoded on first use of its pixels.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string& error);
    static std::shared_ptr<Texture> LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                   const std::string& name, std::string& error);

    // Decodes a picture still waiting for its first use. False, with `error` naming the file,
    // when its data is broken: it then stays transparent (and the first use logs that error).
    bool Decode(std::string& error) const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Pixel (0, 0) is the top-left pixel, rows go down. Coordinates outside the image follow
    // the wrap mode (Repeat by default, so x = width writes column 0).
    Pixel GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Pixel pixel);
    // The same with colour components from 0 to 1 (rounded to the nearest byte, clamped).
    Color GetPixelColor(int x, int y) const;
    void SetPixelColor(int x, int y, const Color& color);
    std::span<const Pixel> pixels() const { return Pixels(); }
    // Replaces all pixels; ignored (false) when the count is not width x height.
    bool SetPixels(std::span<const Pixel> pixels);
    // Direct write access; the texture counts as changed.
    std::span<Pixel> MutablePixels();
    // Marks the CPU copy as changed so the next draw uploads it (writes above already do).
    void Apply() { ++version_; }
    // Bumped on every change; renderers compare it with what they uploaded.
    std::uint64_t version() const { return version_; }

    TextureFilter filter() const { return filter_; }
    void SetFilter(TextureFilter filter);
    TextureWrap wrap() const { return wrap_; }
    void SetWrap(TextureWrap wrap) { wrap_ = wrap; }

    bool SavePng(const std::string& path, std::string& error) const;

    // Every pixel has alpha 255 (worked out once per version).
    bool opaque() const;

  private:
    friend class Renderer;
    struct Deferred {};
    // A loaded PNG of the size its header gives, decoded from `encoded` on first use.
    Texture(Deferred, int width, int height, std::vector<std::uint8_t> encoded, std::string name);
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, const std::string& name,
                                                std::string& error);
    // The image in `bytes`, decoded at once.
    static std::shared_ptr<Texture> DecodeNow(std::span<const std::uint8_t> bytes,
                                              const std::string& name, std::string& error);
    static std::shared_ptr<Texture> FromBytes(std::vector<std::uint8_t> bytes,
                                              const std::string& name, std::string& error);
    // The pixels, decoded first if they are still waiting.
    const std::vector<Pixel>& Pixels() const;
    int Index(int x, int y) const;
    // The renderer-side copy, created or refreshed by Renderer when drawn.
    // `format` is an SDL pixel format; pixels are converted from RGBA when it differs.
    SDL_Texture* Upload(SDL_Renderer* renderer, std::uint64_t rendererId, std::uint32_t format);
    void ReleaseGpu();

    int width_;
    int height_;
    mutable std::vector<Pixel> pixels_;
    // The undecoded PNG file of a loaded picture; empty once decoded.
    mutable std::vector<std::uint8_t> encoded_;
    // Where those bytes came from, named by a decoding error (the name may change meanwhile).
    mutable std::string source_;
    // Why decoding failed (the file named), for Decode's later callers; empty when it did not.
    mutable std::string decodeError_;
    std::string name_;
    TextureFilter filter_ = TextureFilter::Bilinear;
    TextureWrap wrap_ = TextureWrap::Repeat;
    std::uint64_t version_ = 1;

    SDL_Texture* gpu_ = nullptr;
    std::uint64_t gpuRenderer_ = 0;
    std::uint64_t gpuVersion_ = 0;
    std::uint32_t gpuFormat_ = 0;
    bool gpuFilterDirty_ = true;
    // Unique among all textures of the run (addresses get reused).
    std::uint64_t uid_;
    mutable std::uint64_t opaqueVersion_ = 0;
    mutable bool opaque_ = false;
};

}  // namespace engine
