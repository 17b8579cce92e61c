/*
 * Turns image bytes into RGBA pixels, serves pixel reads and writes, and keeps a renderer copy in
 * step with them. Loading ends in FromBytes, which either keeps a PNG still encoded with the size
 * from its header, or decodes at once through DecodeNow and FromSurface. A non-empty encoded_
 * marks a picture still waiting, and Pixels() runs Decode on it, so even const readers may fill
 * pixels_. Code that touches part of the image must go through Pixels() first. Changes raise
 * version_, which Upload and opaque() compare with the version they last handled.
 */
#include "engine/platform/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "engine/services/log.h"

namespace engine {

namespace {
// Counts from 1, so 0 is not given to the first textures. Being atomic, it hands out distinct ids
// even when textures are built on several threads.
std::atomic<std::uint64_t> nextTextureUid{1};

// Larger pictures decode at once: were one broken, it would otherwise turn into a transparent
// image of whatever size its header claims.
constexpr std::uint64_t kMaxDeferredPixels = 4096ull * 4096ull;

// The width and height in a PNG's header, or nothing when the bytes do not start as a PNG does
// (or claim a size beyond kMaxDeferredPixels).
std::optional<std::pair<int, int>> PngSize(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover what is read below: 8 of signature, 4 of chunk length, 4 of chunk type, then
    // width and height at 4 each, ending at index 23.
    if (b.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin()))
        return std::nullopt;
    // PNG stores integers with the high byte first: 00 00 05 00 reads as 5 * 256 = 1280. Each byte
    // is widened before its shift, so a high byte of 128 or more does not land in the sign bit of
    // an int.
    auto be32 = [&](std::size_t at) {
        return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
               std::uint32_t(b[at + 2]) << 8 | std::uint32_t(b[at + 3]);
    };
    // The first chunk is IHDR, 13 bytes long, starting with the width and the height.
    if (be32(8) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t w = be32(16), h = be32(20);
    // The product is taken in 64 bits, since 65536 x 65536 would wrap to 0 in 32 and pass. As
    // neither side is 0, the limit also holds each one to 16777216, which keeps the casts to int
    // below in range.
    if (w == 0 || h == 0 || std::uint64_t(w) * h > kMaxDeferredPixels) return std::nullopt;
    return std::pair{int(w), int(h)};
}

// An SDL stream that appends to a string: the PNG is encoded in memory first, so that every
// write to the file can be checked (SDL's file streams drop the errors of buffered writes).
SDL_RWops* StringWriter(std::string* out) {
    // The stream only borrows `out`, which must outlive it. It is write-only and strictly
    // sequential: size and seek report failure and read yields nothing.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = out;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of objects written, not bytes; a lower number would be taken as a
        // write error.
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

// Writes all bytes to path (created or truncated) and flushes them to the disk. On any failure
// the error names the file and the cause, and a regular file left partly written is removed.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path + ": cannot create the file: " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Paths may also name a pipe or a device, which must be neither synced nor unlinked. If fstat
    // fails, the path is treated as one of those.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::size_t done = 0;
    int failure = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before anything was written, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 leaves errno unset, so a full disk is reported in its place.
            failure = n < 0 ? errno : ENOSPC;
            break;
        }
        // A write may take only part of the data; the next round continues from here.
        done += std::size_t(n);
    }
    if (!failure && regular && ::fsync(fd) != 0) failure = errno;
    // Closing can report a write error that was held back until now. An earlier failure is kept,
    // as it is nearer the cause.
    if (::close(fd) != 0 && !failure) failure = errno;
    if (failure) {
        error = path + ": cannot write the file: " + std::strerror(failure);
        if (regular) ::unlink(path.c_str());
        return false;
    }
    return true;
}

}  // namespace

// The pixel count uses the members, not the parameters, so it sees the corrected sizes: (0, 5)
// gives a 1 x 5 image with 5 pixels. This relies on width_ and height_ being declared before
// pixels_.
Texture::Texture(int width, int height, Pixel fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(std::size_t(width_) * std::size_t(height_), fill),
      uid_(nextTextureUid++) {}

Texture::Texture(int width, int height, std::vector<Pixel> pixels)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(std::move(pixels)),
      uid_(nextTextureUid++) {
    pixels_.resize(std::size_t(width_) * std::size_t(height_));
}

// pixels_ stays empty until Decode fills it. source_ must copy `name` before name_ moves it away,
// which holds because source_ is declared first in the class.
Texture::Texture(Deferred, int width, int height, std::vector<std::uint8_t> encoded,
                 std::string name)
    : width_(width),
      height_(height),
      encoded_(std::move(encoded)),
      source_(name),
      name_(std::move(name)),
      uid_(nextTextureUid++) {}

Texture::~Texture() {
    ReleaseGpu();
}

// Takes over `surface` and frees it on every path. Null is accepted, so the result of IMG_Load_RW
// can be passed straight in.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, const std::string& name,
                                              std::string& error) {
    if (!surface) {
        error = name + ": cannot read image: " + IMG_GetError();
        return nullptr;
    }
    // RGBA32 means the bytes r, g, b, a in memory order on any machine, which is the layout of
    // Pixel and lets rows be copied as they are.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        error = name + ": cannot convert image to RGBA: " + SDL_GetError();
        return nullptr;
    }
    // Row by row into a vector reserved whole: no pass filling pixels that are then overwritten.
    std::vector<Pixel> pixels;
    pixels.reserve(std::size_t(rgba->w) * std::size_t(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows may be padded, so each start is found from the pitch rather than from width * 4.
        const auto* row = reinterpret_cast<const Pixel*>(static_cast<const unsigned char*>(rgba->pixels) +
                                                         std::size_t(y) * std::size_t(rgba->pitch));
        pixels.insert(pixels.end(), row, row + rgba->w);
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
    texture->name_ = name;
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::DecodeNow(std::span<const std::uint8_t> bytes,
                                            const std::string& name, std::string& error) {
    // The stream reads `bytes` in place without a copy, which is enough because decoding ends
    // before this returns. Empty input gets no stream and fails here with SDL's message.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) {
        error = name + ": cannot read image: " + SDL_GetError();
        return nullptr;
    }
    return FromSurface(IMG_Load_RW(rw, 1), name, error);
}

std::shared_ptr<Texture> Texture::FromBytes(std::vector<std::uint8_t> bytes,
                                            const std::string& name, std::string& error) {
    // The size is taken before the bytes are moved. A PNG with a good header but broken data
    // succeeds here, and its error appears only at Decode.
    if (auto size = PngSize(bytes)) {
        return std::shared_ptr<Texture>(
            new Texture(Deferred{}, size->first, size->second, std::move(bytes), name));
    }
    return DecodeNow(bytes, name, error);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string& error) {
    // Through SDL's streams, which also read the packaged assets of Android and iOS.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = path + ": cannot read image: " + SDL_GetError();
        return nullptr;
    }
    const Sint64 size = SDL_RWsize(rw);
    if (size < 0) {  // a stream of unknown length: let SDL_image read it as it goes
        return FromSurface(IMG_Load_RW(rw, 1), path, error);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    const std::size_t read = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    // After a short read only the bytes that arrived are kept, so the decoder does not see zero
    // padding as image data.
    bytes.resize(read);
    return FromBytes(std::move(bytes), path, error);
}

std::shared_ptr<Texture> Texture::LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                 const std::string& name, std::string& error) {
    // Copied, because a deferred texture needs the bytes long after the caller's span may be gone.
    return FromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name, error);
}

bool Texture::Decode(std::string& error) const {
    if (!encoded_.empty()) {
        // The bytes leave the members before decoding starts, so an attempt is made once whether
        // it succeeds or not, and the encoded copy is freed on return.
        const std::vector<std::uint8_t> bytes = std::move(encoded_);
        const std::string source = std::move(source_);
        encoded_ = {};
        source_ = {};
        std::string why;
        const std::shared_ptr<Texture> decoded = DecodeNow(bytes, source, why);
        // Callers may already have used the size from the header, and Index computes offsets from
        // it, so pixels of another size are refused.
        if (decoded && decoded->width_ == width_ && decoded->height_ == height_) {
            pixels_ = std::move(decoded->pixels_);
        } else {
            if (decoded) why = source + ": cannot read image: its pixels differ in size from its header";
            decodeError_ = std::move(why);
            // A failed picture still gets its full pixel count, which keeps each offset from Index
            // within the vector.
            pixels_.assign(std::size_t(width_) * std::size_t(height_), Pixel{});
        }
    }
    // The stored reason answers repeated calls too, until SetPixels replaces the image and clears
    // it.
    if (decodeError_.empty()) return true;
    error = decodeError_;
    return false;
}

// Logs a failure once at most, since Decode empties encoded_. If Decode was called directly
// before, its caller got the error and nothing is logged here.
const std::vector<Pixel>& Texture::Pixels() const {
    if (!encoded_.empty()) {
        std::string error;
        if (!Decode(error)) Log::Error(error);
    }
    return pixels_;
}

// Repeat needs the correction because % keeps the sign of its left side: with width 4, x = -1
// gives -1, then 3, the last column. Clamp turns the same x into 0. Both need sizes of at least 1.
int Texture::Index(int x, int y) const {
    if (wrap_ == TextureWrap::Repeat) {
        x %= width_;
        if (x < 0) x += width_;
        y %= height_;
        if (y < 0) y += height_;
    } else {
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
    }
    return y * width_ + x;
}

Pixel Texture::GetPixel(int x, int y) const {
    return Pixels()[std::size_t(Index(x, y))];
}

void Texture::SetPixel(int x, int y, Pixel pixel) {
    // Decodes first: pixels_ is empty until then, and a later decode would replace the new pixel.
    Pixels();
    pixels_[std::size_t(Index(x, y))] = pixel;
    ++version_;
}

Color Texture::GetPixelColor(int x, int y) const {
    Pixel p = GetPixel(x, y);
    return Color{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

void Texture::SetPixelColor(int x, int y, const Color& color) {
    auto byte = [](float c) {
        // Written as a negation so that NaN also becomes 0 instead of reaching lround. In between,
        // 0.5 gives 127.5 and rounds to 128.
        if (!(c > 0)) return std::uint8_t(0);
        if (c >= 1) return std::uint8_t(255);
        return std::uint8_t(std::lround(c * 255.0f));
    };
    SetPixel(x, y, Pixel{byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
}

bool Texture::SetPixels(std::span<const Pixel> pixels) {
    if (pixels.size() != std::size_t(width_) * std::size_t(height_)) return false;
    encoded_ = {};  // replaced whole: nothing left to decode
    source_ = {};
    decodeError_.clear();
    pixels_.assign(pixels.begin(), pixels.end());
    ++version_;
    return true;
}

std::span<Pixel> Texture::MutablePixels() {
    Pixels();
    // Counted before the caller writes. Writes made through a span kept past the next upload need
    // Apply() to be noticed.
    ++version_;
    return pixels_;
}

void Texture::SetFilter(TextureFilter filter) {
    // The filter leaves version_ alone, as changing it needs a new scale mode but no new upload of
    // pixels.
    if (filter != filter_) gpuFilterDirty_ = true;
    filter_ = filter;
}

bool Texture::opaque() const {
    // opaqueVersion_ starts at 0 and version_ at 1, so the first call always scans.
    if (opaqueVersion_ != version_) {
        const auto& pixels = Pixels();
        opaque_ = std::all_of(pixels.begin(), pixels.end(),
                              [](const Pixel& p) { return p.a == 255; });
        opaqueVersion_ = version_;
    }
    return opaque_;
}

bool Texture::SavePng(const std::string& path, std::string& error) const {
    // The surface borrows the pixel memory, so freeing it below leaves pixels_ untouched.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(Pixels().data()), width_, height_, 32,
                                           width_ * int(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = path + ": " + SDL_GetError();
        return false;
    }
    std::string png;
    SDL_RWops* out = StringWriter(&png);
    // The encoder closes the stream, which frees it but not `png`. The target file is opened only
    // after encoding has succeeded, so a failed encode leaves an existing file as it was.
    const bool encoded = out && IMG_SavePNG_RW(surface, out, /*freedst=*/1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        error = path + ": cannot encode PNG: " + IMG_GetError();
        return false;
    }
    return WriteWholeFile(path, png, error);
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer, std::uint64_t rendererId,
                             std::uint32_t format) {
    // An SDL texture belongs to one renderer and has a fixed format, so a change of either needs a
    // new one.
    if (gpu_ && (gpuRenderer_ != rendererId || gpuFormat_ != format)) ReleaseGpu();
    if (!gpu_) {
        gpu_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!gpu_) return nullptr;
        gpuRenderer_ = rendererId;
        gpuFormat_ = format;
        // 0 is below the starting version_, so a new texture gets its pixels at once; the dirty
        // flag does the same for its scale mode.
        gpuVersion_ = 0;
        gpuFilterDirty_ = true;
    }
    if (gpuVersion_ != version_) {
        const std::vector<Pixel>& pixels = Pixels();
        const int pitch = width_ * int(sizeof(Pixel));
        if (format == SDL_PIXELFORMAT_RGBA32) {
            SDL_UpdateTexture(gpu_, nullptr, pixels.data(), pitch);
        } else {
            // One buffer serves all textures to spare an allocation per upload, so uploads must
            // not run in parallel. It shares the RGBA pitch, so `format` must also take 4 bytes
            // per pixel.
            static std::vector<Pixel> converted;
            converted.resize(pixels.size());
            SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch,
                              format, converted.data(), pitch);
            SDL_UpdateTexture(gpu_, nullptr, converted.data(), pitch);
        }
        gpuVersion_ = version_;
    }
    if (gpuFilterDirty_) {
        SDL_SetTextureScaleMode(
            gpu_, filter_ == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        gpuFilterDirty_ = false;
    }
    return gpu_;
}

}  // namespace engine
