/*
 * Forwards a component's playback to one AudioMixer voice that is created and destroyed with it.
 * The source keeps its own copy of volume, loop and the ignore flag, and Sync pushes that copy to
 * the voice before a clip starts. Enabling can start the clip, and disabling stops the voice.
 */
#include "engine/platform/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_registry.h"

namespace engine {

AudioSource::AudioSource() : voice_(AudioMixer::CreateVoice()) {}

AudioSource::~AudioSource() {
    AudioMixer::DestroyVoice(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    AudioMixer::SetVolume(voice_, volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    AudioMixer::SetLoop(voice_, loop);
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
    ignoreListenerPause_ = ignore;
    AudioMixer::SetIgnoreGlobalPause(voice_, ignore);
}

void AudioSource::Sync() {
    // A volume_ written directly as 1.5 differs from the voice's value, so SetVolume clamps both
    // to 1; NaN compares unequal too and becomes 0.
    if (AudioMixer::Volume(voice_) != volume_) SetVolume(volume_);
    if (AudioMixer::Loop(voice_) != loop_) AudioMixer::SetLoop(voice_, loop_);
    AudioMixer::SetIgnoreGlobalPause(voice_, ignoreListenerPause_);
}

void AudioSource::Play() {
    Sync();
    AudioMixer::Play(voice_, clip_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    Sync();
    AudioMixer::PlayOneShot(voice_, clip, volumeScale);
}

void AudioSource::Stop() {
    AudioMixer::Stop(voice_);
}
void AudioSource::Pause() {
    AudioMixer::Pause(voice_);
}
void AudioSource::UnPause() {
    AudioMixer::UnPause(voice_);
}
bool AudioSource::isPlaying() const {
    return AudioMixer::IsPlaying(voice_);
}

void AudioSource::OnEnable() {
    Sync();
    // Runs on each enable, so a source switched off and on again restarts its clip from the
    // beginning.
    if (playOnAwake_ && clip_) Play();
}

// Only volume is compared per frame; a loop or ignore flag written directly waits for the next
// Sync.
void AudioSource::Update() {
    // Cheap: catches fields written straight into the members (templates, copies).
    if (AudioMixer::Volume(voice_) != volume_) SetVolume(volume_);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::DescribeFields(ComponentTypeBuilder<AudioSource>& fields) {
    fields.Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("loop", &AudioSource::loop_)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause_)
        .Field("playOnAwake", &AudioSource::playOnAwake_);
}

}  // namespace engine
