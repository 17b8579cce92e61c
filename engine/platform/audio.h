// Audio on SDL2_mixer: AudioClip (a decoded sample, or a streamed music clip for long files)
// and AudioMixer, the service that plays clips on voices. A voice is what an audio source owns:
// one clip slot with volume, loop and pause, plus any overlapping one-shots it started. A global
// pause stops every voice except those flagged to ignore it.
//
// Clips are tracked while they live: closing the mixer releases their SDL_mixer data first, so
// a clip cached past shutdown never frees it into an unloaded decoder.
//
// SDL_mixer has one music stream, so at most one voice plays a streamed clip at a time; a
// second one takes the stream over and the first stops.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioClip {
  public:
    enum class LoadMode { Auto, Decoded, Streamed };
    // Auto streams files of at least this many bytes, and clips at least this long (compressed
    // music is long but small on disk; decoding it whole would take megabytes per minute).
    static constexpr std::size_t kStreamThresholdBytes = 1 << 20;
    static constexpr double kStreamThresholdSeconds = 20;

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // OGG or WAV. Needs the mixer open (AudioMixer::Open). Null with `error` naming the file.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string& error,
                                           LoadMode mode = LoadMode::Auto);

    const std::string& name() const { return name_; }
    bool streamed() const { return streamed_; }
    // Seconds; 0 when unknown.
    double length() const { return length_; }

    Mix_Chunk* chunk() const { return chunk_; }
    Mix_Music* music() const { return music_; }

  private:
    friend class AudioMixer;
    AudioClip() = default;
    // Closing the mixer frees every clip's decoder data (it must not outlive the mixer); a clip
    // still held opens its file again when it is next played on a reopened mixer.
    void Release();
    bool EnsureLoaded();

    std::string name_;
    std::string path_;
    bool streamed_ = false;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    double length_ = 0;
};

using VoiceId = int;

class AudioMixer {
  public:
    // Opens the audio device (the driver SDL was set up with). False with `error` on failure.
    static bool Open(std::string& error);
    static void Close();
    static bool isOpen();

    static VoiceId CreateVoice();
    static void DestroyVoice(VoiceId voice);

    // Plays `clip` on the voice's own slot from the start (replacing what it played).
    static void Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip);
    // Plays `clip` once on a free channel, overlapping what the voice already plays; it follows
    // the voice's volume (times volumeScale), pause and stop.
    static void PlayOneShot(VoiceId voice, const std::shared_ptr<AudioClip>& clip,
                            float volumeScale = 1);
    static void Stop(VoiceId voice);
    static void Pause(VoiceId voice);
    static void UnPause(VoiceId voice);
    // The voice's own slot is playing (not paused, not finished).
    static bool IsPlaying(VoiceId voice);
    // Any sound of the voice, its slot or a one-shot, is audible.
    static int ActiveSoundCount(VoiceId voice);
    // The clip the voice's own slot was last started with by Play; null after Stop or when it
    // could not start. Unlike IsPlaying it does not ask the device, whose clock runs apart from
    // the game's, whether the sound has finished since.
    static std::shared_ptr<AudioClip> StartedClip(VoiceId voice);

    static void SetVolume(VoiceId voice, float volume);  // 0 to 1
    static float Volume(VoiceId voice);
    static void SetLoop(VoiceId voice, bool loop);  // applies to the next Play
    static bool Loop(VoiceId voice);
    static void SetIgnoreGlobalPause(VoiceId voice, bool ignore);

    // Pauses every voice that does not ignore the global pause; false resumes them.
    static void SetGlobalPause(bool paused);
    static bool globalPause();
};

}  // namespace engine
