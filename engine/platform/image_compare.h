// Screenshot comparison against golden PNGs, with a per-channel tolerance and a maximum fraction
// of differing pixels. On a mismatch it writes NAME.actual.png and NAME.diff.png (differing
// pixels red over a dimmed copy of the golden) into the current directory.
//
// Refreshing goldens: run the tests with NIGHTCAR_UPDATE_GOLDENS=1; every compared golden is then
// rewritten from the actual image (and the comparison passes). Review the new PNGs before
// committing them.
#pragma once

#include <string>

#include "engine/platform/texture.h"

namespace engine {

struct ImageCompareOptions {
    // Largest per-channel difference (0-255) that still counts as the same pixel.
    int channelTolerance = 8;
    // Fraction of pixels allowed to differ beyond the tolerance.
    double maxDifferingFraction = 0.002;
};

struct ImageCompareResult {
    bool matches = false;
    bool goldenUpdated = false;
    int differingPixels = 0;
    double differingFraction = 0;
    int maxChannelDelta = 0;
    // Why it failed (size mismatch, missing golden, how many pixels), with file names.
    std::string message;
    std::string diffPath;
};

// Compares two images directly (no files written).
ImageCompareResult CompareImages(const Texture& actual, const Texture& expected,
                                 const ImageCompareOptions& options = {});
// Compares with the golden file; honours NIGHTCAR_UPDATE_GOLDENS.
ImageCompareResult CompareWithGolden(const Texture& actual, const std::string& goldenPath,
                                     const ImageCompareOptions& options = {});

}  // namespace engine
