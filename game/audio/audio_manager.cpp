/*
 * Plays music and sound effects through three audio sources and keeps their volumes in step with
 * the player's settings. Music requested by key is loaded, waits for the dispatcher's drain and
 * then goes through PlayMusic, which sets the clip and starts any fade-in; StopMusic fades the
 * other way and ends in ClearMusic. Both fades drive the shared musicFade_ through tweens targeted
 * at this object, so starting one first kills the other. musicAssetKey records which music was
 * asked for, apart from what is sounding.
 */
#include "game/audio/audio_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/services/log.h"
#include "engine/core/time.h"
#include "engine/services/player_prefs.h"
#include "engine/tween/tween.h"
#include "game/assets/asset_catalog.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"

namespace game {

namespace {

float Volume01(float v) {
    // std::clamp would let NaN through, so non-finite values become full volume first. Example:
    // 1.4 gives 1, -0.2 gives 0, NaN gives 1.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

float ReadVolume(const char* key) {
    // A preference that was never stored reads as full volume.
    return Volume01(engine::PlayerPrefs::GetFloat(key, 1));
}

std::string CurrentEnvironment() {
    GameFlow* game = GameFlow::Current();
    return game ? game->GetEnvironmentName() : std::string();
}

}  // namespace

void AudioManager::DescribeFields(engine::ComponentTypeBuilder<AudioManager>& f) {
    f.Field("sfxSource", &AudioManager::sfxSource)
        .Field("UIsfxSource", &AudioManager::UIsfxSource)
        .Field("musicSource", &AudioManager::musicSource);
}

void AudioManager::Awake() {
    _instance = this;
    clipsPlayedThisFrame.reserve(16);
}

void AudioManager::OnEnable() {
    // Preference events are not heard while disabled, so the stored values are read again here.
    ReadVolumes();
    EventManager::StartListening(events::PlayerPrefUpdated,
                                 EventListener::Of<&AudioManager::OnPlayerPrefUpdated>(this));
}

void AudioManager::Start() {
    ReadVolumes();
    // Interface sounds stay audible while PauseAll holds the listener paused.
    if (UIsfxSource) UIsfxSource->SetIgnoreListenerPause(true);
}

void AudioManager::OnDisable() {
    EventManager::StopListening(events::PlayerPrefUpdated,
                                EventListener::Of<&AudioManager::OnPlayerPrefUpdated>(this));
}

void AudioManager::OnDestroy() {
    // The fade tweens capture this as a plain pointer, so they must not outlive the object.
    engine::TweenManager::Instance().KillTarget(this);
    // Another manager may have taken over in its Awake; its registration must stay.
    if (_instance.get() == this) _instance = nullptr;
}

void AudioManager::ReadVolumes() {
    musicVolume_ = ReadVolume(kMusicVolumeKey);
    sfxVolume_ = ReadVolume(kSFXVolumeKey);
    ApplyMusicVolume();
    if (sfxSource) sfxSource->SetVolume(sfxVolume_);
    if (UIsfxSource) UIsfxSource->SetVolume(sfxVolume_);
}

void AudioManager::OnPlayerPrefUpdated(EventMessage* message) {
    auto key = MessageGet<std::string>(message, keys::PlayerPrefKey);
    if (!key) return;
    if (*key == kMusicVolumeKey) {
        musicVolume_ = ReadVolume(kMusicVolumeKey);
        ApplyMusicVolume();
    } else if (*key == kSFXVolumeKey) {
        sfxVolume_ = ReadVolume(kSFXVolumeKey);
        if (UIsfxSource) UIsfxSource->SetVolume(sfxVolume_);
        if (sfxSource) sfxSource->SetVolume(sfxVolume_);
    }
}

// The source's volume is the player's setting times the fade: 0.8 with a fade of 0.5 gives 0.4.
// Keeping the two factors apart lets the setting change in mid-fade without disturbing the tween.
void AudioManager::ApplyMusicVolume() {
    // A volume of 0 silences the music; it keeps playing and comes back where it is.
    if (musicSource) musicSource->SetVolume(musicVolume_ * musicFade_);
}

void AudioManager::SetMusicFade(float fade) {
    musicFade_ = Volume01(fade);
    ApplyMusicVolume();
}

void AudioManager::ClearMusic() {
    if (!musicSource) return;
    musicSource->Stop();
    musicSource->SetClip(nullptr);
    // With the source stopped, the fade returns to 1, so the silence left by a fade-out does not
    // carry over to later music.
    SetMusicFade(1);
}

// ---- music ---------------------------------------------------------------------------------

void AudioManager::PlayMusic(const ClipPtr& clip, float fadeInDuration) {
    if (!musicSource) {
        engine::Log::Error("AudioManager: no music source; the music does not play");
        return;
    }
    auto& tweens = engine::TweenManager::Instance();
    // A fade-out still running ends now, and with it the old music.
    tweens.KillTarget(this, /*complete=*/true);
    if (fadeInDuration > 0) {
        // The fade drops to 0 before Play, so the new clip does not start with a burst at full
        // volume. The tween kill has to stay ahead of SetClip: completing a fade-out runs
        // ClearMusic, which would otherwise remove the new clip.
        SetMusicFade(0);
        musicSource->SetClip(clip);
        musicSource->Play();
        tweens.To(
            this, [this] { return musicFade_; }, [this](float v) { SetMusicFade(v); }, 1.0f,
            fadeInDuration);
    } else {
        SetMusicFade(1);
        musicSource->SetClip(clip);
        musicSource->Play();
    }
}

void AudioManager::AnnounceMusic(const std::string& key) {
    if (!key.empty())
        EventManager::TriggerEvent(events::MusicStarted, EventMessage{{keys::name, key}});
}

void AudioManager::PlayPreloadedMusic(const ClipPtr& clip,
                                      const std::optional<std::string>& addressableKey,
                                      float fadeInDuration) {
    // Without a key this clears the stored one, so the previous music's key is not kept for a clip
    // that replaced it.
    musicAssetKey = addressableKey;
    PlayMusic(clip, fadeInDuration);
    // A clip with no key (the title's) is known by its file's name.
    if (clip) AnnounceMusic(addressableKey.value_or(clip->name()));
}

void AudioManager::PlayAddressableMusic(const std::string& addressableKey, float fadeInDuration) {
    // Stored before the load, so the key stays set even when loading fails.
    musicAssetKey = addressableKey;
    // With audio off (no device; the platform said so at start-up) nothing is loaded, but the
    // key is kept for the save file.
    if (!engine::AudioMixer::isOpen()) return;
    auto handle = AssetCatalog::LoadAssetAsync<engine::AudioClip>(kMusicPrefix + addressableKey);
    // The manager may be destroyed before the drain runs the callback, so the callback holds a Ref
    // and checks it instead of capturing this. Subscribing after the request returned is early
    // enough, because completions wait for that drain.
    engine::Ref<AudioManager> self(this);
    handle->Completed([self, fadeInDuration,
                       addressableKey](AssetLoadHandleOf<engine::AudioClip>& done) {
        AudioManager* audio = self.get();
        if (!audio) return;
        if (done.Status() == AssetLoadStatus::Failed) {
            engine::Log::Error("Failed to load addressable music");
        } else if (done.Status() != AssetLoadStatus::Succeeded) {
            engine::Log::Warning("Tried to load addressable music, but nothing happened?");
        } else if (done.Result()) {
            audio->PlayMusic(done.Result(), fadeInDuration);
            AnnounceMusic(addressableKey);
        }
    });
}

// The key is taken by value because the sequence outlives the call that started it; a reference
// could dangle after the wait.
engine::Sequence AudioManager::PlayWithDelay(std::string addressableKey, float delayDuration,
                                             float fadeInDuration) {
    const std::string room = CurrentEnvironment();
    co_await engine::WaitForSeconds(delayDuration);
    // If the environment changed during the wait, the request is dropped and musicAssetKey stays
    // as it was.
    if (CurrentEnvironment() == room) PlayAddressableMusic(addressableKey, fadeInDuration);
}

void AudioManager::PlayMusicAfterDelay(const std::string& addressableKey, float delayDuration,
                                       float fadeInDuration) {
    StartSequence(PlayWithDelay(addressableKey, delayDuration, fadeInDuration));
}

void AudioManager::StopMusic(float fadeOutDuration) {
    // Cleared at once, even though a fade-out may still be sounding: from here on no music counts
    // as requested.
    musicAssetKey.reset();
    if (!musicSource) return;
    auto& tweens = engine::TweenManager::Instance();
    if (fadeOutDuration > 0) {
        // A fade-in still running stops where it is and the fade-out starts from there.
        tweens.KillTarget(this);
        // Example: a fade-in stopped at 0.3 goes from 0.3 to 0 over the whole fadeOutDuration.
        // ClearMusic runs on completion and puts the fade back to 1.
        engine::Ref<AudioManager> self(this);
        tweens.To(this, [this] { return musicFade_; }, [this](float v) { SetMusicFade(v); }, 0.0f,
                  fadeOutDuration)
            .OnComplete([self] {
                if (AudioManager* audio = self.get()) audio->ClearMusic();
            });
    } else {
        // Killed without completing, since ClearMusic follows directly. A tween left running would
        // go on changing the fade after the reset.
        tweens.KillTarget(this);
        ClearMusic();
    }
}

void AudioManager::LoadState(const std::optional<std::string>& savedMusicAssetKey) {
    // A state saved without music must also silence what is playing now, hence the immediate stop.
    if (!savedMusicAssetKey || savedMusicAssetKey->empty()) {
        StopMusic(0);
    } else {
        PlayAddressableMusic(*savedMusicAssetKey, 1);
    }
}

// ---- sound effects -----------------------------------------------------------------------------

void AudioManager::PlayAddressableSFX(const std::string& addressableKey, bool useMusicVolume) {
    // Unlike music, a skipped effect leaves nothing behind to remember.
    if (!engine::AudioMixer::isOpen()) return;
    auto handle = AssetCatalog::LoadAssetAsync<engine::AudioClip>(kSFXPrefix + addressableKey);
    engine::Ref<AudioManager> self(this);
    handle->Completed([self, useMusicVolume](AssetLoadHandleOf<engine::AudioClip>& done) {
        AudioManager* audio = self.get();
        if (!audio) return;
        if (done.Status() == AssetLoadStatus::Failed) {
            engine::Log::Error("Failed to load addressable SFX");
        } else if (done.Status() != AssetLoadStatus::Succeeded) {
            engine::Log::Warning("Tried to load addressable SFX, but nothing happened?");
        } else if (!done.Result()) {
            return;
        } else if (useMusicVolume) {
            // Story effects follow the music setting and skip the once-per-frame filter of
            // PlaySFX.
            audio->PlayStorySFX(done.Result());
        } else {
            audio->PlaySFX(done.Result());
        }
    });
    // Never released: the asset loader keeps the clip for the next request.
}

// Plays a clip at most once per frame, so simultaneous requests do not stack into one loud sound.
// Example: three requests for one clip in frame 120 give one sound, and a request in frame 121
// plays again. Clips requested by key are caught too, because the loader's cache hands out the
// same object.
void AudioManager::PlaySFX(const ClipPtr& clip) {
    if (!clip || !sfxSource) return;
    const int frame = engine::Time::frameCount();
    // The list is emptied by the first request of a new frame, so no per-frame update is needed.
    if (clipTrackedFrame != frame) {
        clipsPlayedThisFrame.clear();
        clipTrackedFrame = frame;
    }
    if (std::find(clipsPlayedThisFrame.begin(), clipsPlayedThisFrame.end(), clip) !=
        clipsPlayedThisFrame.end())
        return;
    // PlayStorySFX shares this source and leaves it at the music volume, so the effects volume is
    // set again before playing.
    sfxSource->SetVolume(sfxVolume_);
    sfxSource->PlayOneShot(clip);
    clipsPlayedThisFrame.push_back(clip);
}

void AudioManager::PlayStorySFX(const ClipPtr& clip) {
    if (!clip || !sfxSource) return;
    // Uses the plain music setting without musicFade_, so a running music fade does not quieten
    // story effects.
    sfxSource->SetVolume(musicVolume_);
    sfxSource->PlayOneShot(clip);
}

void AudioManager::PlayUISFX(const ClipPtr& clip) {
    if (!clip || !UIsfxSource) return;
    // Interface sounds have their own source and no repeat filter, so the same clip can sound
    // twice in a frame.
    UIsfxSource->SetVolume(sfxVolume_);
    UIsfxSource->PlayOneShot(clip);
}

// ---- global pause ------------------------------------------------------------------------------

void AudioManager::PauseAll() {
    // Pauses at the listener rather than per source, so music and effects keep their clips and
    // volumes for ResumeAll.
    engine::AudioListener::SetPause(true);
}

void AudioManager::ResumeAll() {
    engine::AudioListener::SetPause(false);
}

bool AudioManager::paused() {
    return engine::AudioListener::pause();
}

}  // namespace game
