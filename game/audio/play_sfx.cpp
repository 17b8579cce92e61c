/*
 * Forwards clips from scene objects to the current AudioManager, looked up on each call, so no
 * reference to it is held here.
 */
#include "game/audio/play_sfx.h"

#include "game/audio/audio_manager.h"

namespace game {

void PlaySFX::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(clip);
}

void PlaySFX::UIPlay(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFX(clip);
}

}  // namespace game
