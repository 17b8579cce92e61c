// Platform facts and the run's lifetime: the persistent data folder, quit requests, whether this
// is a phone or tablet build, and the platform's name.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

class Application {
  public:
    // The per-user folder for saves and settings, without a trailing separator: from
    // SDL_GetPrefPath("Nightcar", "Nightcar") unless set (--data-dir). Created when missing.
    static const std::string& persistentDataPath();
    // Overrides the folder (command line, tests); an empty path returns to the default.
    static void SetPersistentDataPath(std::string path);

    // Asks the main loop to end after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    // True on Android and iOS builds; SetMobileOverride(true) forces it on a desktop (--mobile),
    // nullopt returns to the build's own answer.
    static bool isMobilePlatform();
    static void SetMobileOverride(std::optional<bool> mobile);

    // SDL's platform name: "Linux", "Windows", "Mac OS X", "Android", "iOS", ...
    static std::string platformName();

    // Called by the main loop once as the run ends (quit or window closed): runs the quitting
    // handlers in the order added, then saves unsaved stored settings.
    static void AddQuittingHandler(std::function<void()> handler);
    static void Shutdown();
    // Called as the app is about to go to the background or is being terminated by the system
    // (SDL's will-enter-background and terminating events), when it may be killed without
    // another frame: runs the background handlers in the order added, then saves unsaved
    // stored settings.
    static void AddBackgroundHandler(std::function<void()> handler);
    static void EnteringBackground();

    // A fresh run: clears the quit request, the overrides and the quitting and background
    // handlers (tests).
    static void Reset();
};

}  // namespace engine
