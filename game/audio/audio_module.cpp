/*
 * Connects the story's sound commands to the scene's AudioManager. A handler gets the raw argument
 * string, looks the manager up at that moment and forwards the request. Malformed is returned only
 * for a missing key; a scene without a manager logs an error and still yields GoesOn.
 */
#include "game/audio/audio_module.h"

#include <string>
#include <vector>

#include "engine/services/log.h"
#include "engine/core/type_registry.h"
#include "game/audio/audio_manager.h"
#include "game/audio/play_sfx.h"
#include "game/story/ink_parser.h"
#include "game/story/story_text.h"

namespace game {

namespace {

using Outcome = InkParser::Outcome;

// Callers must test the result, which is null when the scene has no manager.
AudioManager* Audio() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) engine::Log::Error("InkParser: no AudioManager in the scene");
    return audio;
}

Outcome MissingKey(const char* command, const std::string& arguments) {
    engine::Log::Warning(std::string(command) + ": missing the sound key in (" + arguments +
                         "); the command is skipped");
    return Outcome::Malformed;
}

// PlayMusic(key) plays at once; PlayMusic(key, delay[, fadeIn]) waits out the delay first and
// plays only if the room is still the same.
Outcome PlayMusicCommand(const std::string& arguments) {
    const std::vector<std::string> fields = InkParser::Fields(arguments);
    // Checked before the manager is looked up, so a blank key is Malformed even in a scene without
    // audio.
    if (story_text::Trim(fields[0]).empty()) return MissingKey("PlayMusic", arguments);
    AudioManager* audio = Audio();
    if (!audio) return Outcome::GoesOn;
    if (fields.size() == 1) {
        audio->PlayAddressableMusic(arguments, 0);
        return Outcome::GoesOn;
    }
    const float delay = InkParser::NumberOr(fields[1], 0);
    // PlayMusic(key, 2) waits 2 s and has no fade-in; PlayMusic(key, 2, 1.5) waits 2 s, then fades
    // in over 1.5 s.
    const float fadeIn = fields.size() == 3 ? InkParser::NumberOr(fields[2], 0) : 0;
    audio->PlayMusicAfterDelay(fields[0], delay, fadeIn);
    return Outcome::GoesOn;
}

Outcome StopMusicCommand(const std::string& arguments) {
    if (AudioManager* audio = Audio()) audio->StopMusic(InkParser::NumberOr(arguments, 0));
    return Outcome::GoesOn;
}

// The returned handler outlives this call, so it captures by value. It keeps only the pointer to
// the command name, which must therefore be a string literal or live as long.
InkParser::Action PlaysSFX(const char* command, bool useMusicVolume) {
    return [command, useMusicVolume](const std::string& arguments) {
        if (arguments.empty()) return MissingKey(command, arguments);
        if (AudioManager* audio = Audio()) audio->PlayAddressableSFX(arguments, useMusicVolume);
        return Outcome::GoesOn;
    };
}

}  // namespace

void RegisterAudioModule() {
    engine::RegisterComponent<AudioManager>("AudioManager");
    engine::RegisterComponent<PlaySFX>("PlaySFX");
    InkParser::RegisterCommand("PlayMusic", PlayMusicCommand);
    InkParser::RegisterCommand("StopMusic", StopMusicCommand);
    // The component of the same name sits in a separate registry; this command calls AudioManager
    // directly.
    InkParser::RegisterCommand("PlaySFX", PlaysSFX("PlaySFX", false));
    InkParser::RegisterCommand("PlayStorySFX", PlaysSFX("PlayStorySFX", true));
}

}  // namespace game
