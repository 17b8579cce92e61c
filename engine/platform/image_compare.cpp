#include "engine/platform/image_compare.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace engine {

namespace {

bool UpdateRequested() {
    const char* value = std::getenv("NIGHTCAR_UPDATE_GOLDENS");
    return value && std::string_view(value) != "" && std::string_view(value) != "0";
}

int ChannelDelta(Pixel a, Pixel b) {
    return std::max({std::abs(int(a.r) - int(b.r)), std::abs(int(a.g) - int(b.g)),
                     std::abs(int(a.b) - int(b.b)), std::abs(int(a.a) - int(b.a))});
}

}  // namespace

ImageCompareResult CompareImages(const Texture& actual, const Texture& expected,
                                 const ImageCompareOptions& options) {
    ImageCompareResult result;
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        result.message = "size differs: actual " + std::to_string(actual.width()) + "x" +
                         std::to_string(actual.height()) + ", expected " +
                         std::to_string(expected.width()) + "x" + std::to_string(expected.height());
        result.differingPixels = actual.width() * actual.height();
        result.differingFraction = 1;
        return result;
    }
    auto a = actual.pixels();
    auto e = expected.pixels();
    for (std::size_t i = 0; i < a.size(); ++i) {
        int delta = ChannelDelta(a[i], e[i]);
        result.maxChannelDelta = std::max(result.maxChannelDelta, delta);
        if (delta > options.channelTolerance) ++result.differingPixels;
    }
    result.differingFraction = a.empty() ? 0 : double(result.differingPixels) / double(a.size());
    result.matches = result.differingFraction <= options.maxDifferingFraction;
    if (!result.matches) {
        result.message = std::to_string(result.differingPixels) + " of " +
                         std::to_string(a.size()) + " pixels differ by more than " +
                         std::to_string(options.channelTolerance) + " (largest difference " +
                         std::to_string(result.maxChannelDelta) + ")";
    }
    return result;
}

ImageCompareResult CompareWithGolden(const Texture& actual, const std::string& goldenPath,
                                     const ImageCompareOptions& options) {
    namespace fs = std::filesystem;
    ImageCompareResult result;
    std::string error;
    if (UpdateRequested()) {
        std::error_code ec;
        fs::create_directories(fs::path(goldenPath).parent_path(), ec);
        if (!actual.SavePng(goldenPath, error)) {
            result.message = "cannot update golden: " + error;
            return result;
        }
        result.matches = true;
        result.goldenUpdated = true;
        return result;
    }
    std::string stem = fs::path(goldenPath).stem().string();
    std::string actualPath = stem + ".actual.png";
    if (!fs::exists(goldenPath)) {
        actual.SavePng(actualPath, error);
        result.message = goldenPath +
                         ": golden image is missing (run with NIGHTCAR_UPDATE_GOLDENS=1 to "
                         "create it; the actual image is in " +
                         actualPath + ")";
        return result;
    }
    auto golden = Texture::Load(goldenPath, error);
    if (!golden) {
        result.message = goldenPath + ": cannot read golden image: " + error;
        return result;
    }
    result = CompareImages(actual, *golden, options);
    if (result.matches) return result;

    actual.SavePng(actualPath, error);
    if (actual.width() == golden->width() && actual.height() == golden->height()) {
        Texture diff(actual.width(), actual.height());
        auto a = actual.pixels();
        auto g = golden->pixels();
        auto d = diff.MutablePixels();
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (ChannelDelta(a[i], g[i]) > options.channelTolerance) {
                d[i] = Pixel{255, 0, 0, 255};
            } else {
                d[i] = Pixel{std::uint8_t(g[i].r / 4), std::uint8_t(g[i].g / 4),
                             std::uint8_t(g[i].b / 4), 255};
            }
        }
        result.diffPath = stem + ".diff.png";
        diff.SavePng(result.diffPath, error);
    }
    result.message = goldenPath + ": " + result.message + "; actual image in " + actualPath +
                     (result.diffPath.empty() ? "" : ", differences in " + result.diffPath) +
                     " (NIGHTCAR_UPDATE_GOLDENS=1 rewrites the golden)";
    return result;
}

}  // namespace engine
