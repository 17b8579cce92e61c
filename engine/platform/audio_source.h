// AudioSource: the component that plays audio clips for its object through the mixer (one voice
// each): clip, volume, loop, play, overlapping one-shots, stop, pause, and whether it keeps
// playing through the global pause (AudioListener::SetPause). Disabling it stops it.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/platform/audio.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;

class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool ignore);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Plays the clip from the start (replacing what this source's own slot played).
    void Play();
    // Plays `clip` once over whatever else this source plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    // The clip is playing and not paused.
    bool isPlaying() const;

    VoiceId voice() const { return voice_; }

    // Fields for templates: "clip" (asset), "volume", "loop", "ignoreListenerPause",
    // "playOnAwake".
    static void DescribeFields(ComponentTypeBuilder<AudioSource>& fields);

  protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    // Fields may be written directly by templates: the mixer hears of them here.
    void Sync();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool ignoreListenerPause_ = false;
    bool playOnAwake_ = false;
    VoiceId voice_;
};

// The global pause of all audio sources except those that ignore it.
class AudioListener {
  public:
    static void SetPause(bool paused) { AudioMixer::SetGlobalPause(paused); }
    static bool pause() { return AudioMixer::globalPause(); }
};

}  // namespace engine
