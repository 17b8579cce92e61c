// AudioManager: the game's music and sound effects on three audio sources: music (one clip at a
// time, faded in and out), sound effects and story sound effects (one-shots, each clip at most
// once per frame) and interface sounds (one-shots that play on through the global pause).
// Clips are asked for by asset key ("Music/<key>", "SFX/<key>") and arrive on a later frame.
// Follows the stored "MusicVolume" and "SFXVolume" settings live, and keeps the key of the music
// asked for last, which the save file stores as the audio state.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"
#include "engine/platform/audio.h"
#include "engine/platform/audio_source.h"
#include "game/core/event_manager.h"

namespace game {

class AudioManager : public engine::Component {
  public:
    using ClipPtr = std::shared_ptr<engine::AudioClip>;

    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kSFXVolumeKey = "SFXVolume";
    static constexpr const char* kMusicPrefix = "Music/";
    static constexpr const char* kSFXPrefix = "SFX/";

    engine::Ref<engine::AudioSource> sfxSource;
    // Ignores the global pause of audio.
    engine::Ref<engine::AudioSource> UIsfxSource;
    // Whether music loops is this source's own setting. The music fades are tweens on the
    // manager itself (a destroyed source leaves nothing running on it).
    engine::Ref<engine::AudioSource> musicSource;

    static void DescribeFields(engine::ComponentTypeBuilder<AudioManager>& f);
    static AudioManager* Instance() { return _instance.get(); }

    // The music asked for by key; the same key again restarts it from the beginning.
    void PlayAddressableMusic(const std::string& addressableKey, float fadeInDuration);
    // Plays the key after delayDuration seconds, only if the player is still in the same room.
    engine::Sequence PlayWithDelay(std::string addressableKey, float delayDuration,
                                   float fadeInDuration);
    void PlayMusicAfterDelay(const std::string& addressableKey, float delayDuration,
                             float fadeInDuration);
    // A clip the caller already holds (the title screen's, the runner's); addressableKey is what
    // the save file will name (may be empty).
    void PlayPreloadedMusic(const ClipPtr& clip, const std::optional<std::string>& addressableKey,
                            float fadeInDuration);
    // Finishes any fade still running on the music first (a fading-out track stops at once).
    void PlayMusic(const ClipPtr& clip, float fadeInDuration);
    void StopMusic(float fadeOutDuration);

    // useMusicVolume: a story sound effect, played at the music volume.
    void PlayAddressableSFX(const std::string& addressableKey, bool useMusicVolume);
    // At most once per clip per frame.
    void PlaySFX(const ClipPtr& clip);
    void PlayStorySFX(const ClipPtr& clip);
    void PlayUISFX(const ClipPtr& clip);

    // The global pause of audio (the pause menu): every source but the interface one holds.
    static void PauseAll();
    static void ResumeAll();
    static bool paused();

    // The key of the music asked for last; nothing after a stop.
    const std::optional<std::string>& GetState() const { return musicAssetKey; }
    // Nothing or "": stop the music at once; otherwise play that key with a 1 s fade-in.
    void LoadState(const std::optional<std::string>& savedMusicAssetKey);

    float musicVolume() const { return musicVolume_; }
    float sfxVolume() const { return sfxVolume_; }
    // The music's own fade level, 0 to 1; the music source plays at musicVolume × this.
    float musicFade() const { return musicFade_; }

    void OnPlayerPrefUpdated(EventMessage* message);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<AudioManager> _instance;

    // Raises "MusicStarted" for a piece that began playing.
    static void AnnounceMusic(const std::string& key);
    void ReadVolumes();
    void SetMusicFade(float fade);
    void ApplyMusicVolume();
    void ClearMusic();

    std::optional<std::string> musicAssetKey;
    float musicVolume_ = 1;
    float sfxVolume_ = 1;
    // A fade moves this factor, not the volume itself, so a volume change during a fade applies
    // at once and the fade ends at the new volume.
    float musicFade_ = 1;
    int clipTrackedFrame = -1;
    std::vector<ClipPtr> clipsPlayedThisFrame;
};

}  // namespace game
