/*
 * Keeps one process-wide record of the run: the data folder, the quit flag, the mobile override
 * and two lists of handlers. The static methods read and change it through App. The folder is
 * worked out when first asked for and cached until the override changes or Reset is called. Quit
 * just sets a flag that the main loop has to poll; handlers run when Shutdown or
 * EnteringBackground is called. Both run their handlers before the PlayerPrefs check, so settings
 * a handler changes are saved too.
 */
#include "engine/services/application.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/services/log.h"
#include "engine/services/player_prefs.h"

namespace engine {
namespace {

struct AppState {
    std::string overridePath;
    std::string resolvedPath;  // cache of the folder in use, empty until asked
    bool quitRequested = false;
    std::optional<bool> mobileOverride;
    std::vector<std::function<void()>> quittingHandlers;
    std::vector<std::function<void()>> backgroundHandlers;
};

// Built on the first call, so it is ready even for code that runs during another file's static
// initialisation.
AppState& App() {
    static AppState state;
    return state;
}

// Stops at one character, so "/" stays a valid root while "saves//" becomes "saves".
std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

std::string DefaultDataPath() {
    char* pref = SDL_GetPrefPath("Nightcar", "Nightcar");
    if (pref) {
        std::string path = WithoutTrailingSeparator(pref);
        // SDL allocated the string, so SDL_free must release it, and only after the copy above.
        SDL_free(pref);
        return path;
    }
    // No per-user folder (no home directory, for example): keep data beside the working folder.
    std::string fallback = (std::filesystem::current_path() / "nightcar-data").string();
    Log::Warning(std::string("Application: no per-user data folder (") + SDL_GetError() +
                 "); using " + fallback);
    return fallback;
}

}  // namespace

// The reference is to the cached string itself: a later SetPersistentDataPath or Reset changes
// what the caller sees.
const std::string& Application::persistentDataPath() {
    AppState& s = App();
    if (s.resolvedPath.empty()) {
        s.resolvedPath =
            s.overridePath.empty() ? DefaultDataPath() : WithoutTrailingSeparator(s.overridePath);
        std::error_code ec;
        std::filesystem::create_directories(s.resolvedPath, ec);
        // A failure is logged but the path stays cached, so later calls return it without another
        // attempt.
        if (ec)
            Log::Error("Application: cannot create the data folder " + s.resolvedPath + ": " +
                       ec.message());
    }
    return s.resolvedPath;
}

void Application::SetPersistentDataPath(std::string path) {
    AppState& s = App();
    s.overridePath = std::move(path);
    // Makes the next persistentDataPath call resolve and create the folder again.
    s.resolvedPath.clear();
}

void Application::Quit() {
    App().quitRequested = true;
}

bool Application::IsQuitRequested() {
    return App().quitRequested;
}

bool Application::isMobilePlatform() {
    if (App().mobileOverride) return *App().mobileOverride;
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(SDL_PLATFORM_IOS)) || \
    defined(__IPHONEOS__)
    return true;
#else
    return false;
#endif
}

void Application::SetMobileOverride(std::optional<bool> mobile) {
    App().mobileOverride = mobile;
}

std::string Application::platformName() {
    return SDL_GetPlatform();
}

void Application::AddQuittingHandler(std::function<void()> handler) {
    // Calling an empty std::function throws, so empty handlers are dropped here.
    if (handler) App().quittingHandlers.push_back(std::move(handler));
}

void Application::AddBackgroundHandler(std::function<void()> handler) {
    if (handler) App().backgroundHandlers.push_back(std::move(handler));
}

void Application::EnteringBackground() {
    // A copy, because a handler that adds another could reallocate the vector during the loop.
    std::vector<std::function<void()>> handlers = App().backgroundHandlers;
    for (auto& handler : handlers) handler();
    if (PlayerPrefs::HasUnsavedChanges()) PlayerPrefs::Save();
}

void Application::Shutdown() {
    // Handlers may add handlers; run a copy so the list is walked once.
    std::vector<std::function<void()>> handlers = App().quittingHandlers;
    for (auto& handler : handlers) handler();
    if (PlayerPrefs::HasUnsavedChanges()) PlayerPrefs::Save();
}

void Application::Reset() {
    AppState& s = App();
    s.quitRequested = false;
    s.mobileOverride.reset();
    s.overridePath.clear();
    s.resolvedPath.clear();
    s.quittingHandlers.clear();
    s.backgroundHandlers.clear();
}

}  // namespace engine
