// Screen: what game code asks about the display: size, safe area, display modes, display name,
// full-screen mode, and setting the resolution. It reads the attached Window; with none
// attached (unit tests of game code) it keeps an emulated screen that SetResolution changes.
//
// Like Input, the safe area is in screen pixels with the origin at the bottom-left corner.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/geometry.h"
#include "engine/platform/window.h"

namespace engine {

// Display facts that replace the platform's own (tests and emulated devices).
struct DisplayOverride {
    std::vector<DisplayMode> modes;
    DisplayMode current;
    std::string name;
    int displayCount = 1;
};

class Screen {
  public:
    static int width();
    static int height();
    // The whole screen unless overridden (devices with notches report less).
    static PixelRect safeArea();
    // Bottom-left origin; nothing = the whole screen again.
    static void SetSafeAreaOverride(std::optional<PixelRect> area);

    // Display modes of the display showing the window, largest first as SDL lists them.
    static std::vector<DisplayMode> resolutions();
    static DisplayMode currentResolution();
    static std::string currentDisplayName();
    static int displayCount();

    static FullScreenMode fullScreenMode();
    static bool fullScreen() { return fullScreenMode() != FullScreenMode::Windowed; }
    static void SetFullScreenMode(FullScreenMode mode);
    // Changes the window size and mode; failures are logged.
    static void SetResolution(int width, int height, FullScreenMode mode);

    static void Attach(Window* window);
    static void Detach(Window* window);
    static void SetDisplayOverride(std::optional<DisplayOverride> facts);
    // Emulated 1920 x 1080 windowed screen, no overrides, no window.
    static void Reset();
};

}  // namespace engine
