/*
 * Maps voices, which are plain integer ids, onto SDL_mixer's channels and its one music stream,
 * with the bookkeeping in a single process-wide MixerState. Starting a sound records the voice as
 * owner of its channel, and that record stays after the sound ends, so the calls that start or
 * count sounds first prune the voice, testing both ownership and activity. Volume and pause live
 * in the Voice and are pushed to the device while it is open. Open must come before Load or
 * playback, but voices and their settings can exist without it.
 */
#include "engine/platform/audio.h"

#include <string_view>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace engine {

namespace {

struct Voice {
    float volume = 1;
    bool loop = false;
    bool ignorePause = false;
    bool paused = false;  // by Pause(), not by the global pause
    int mainChannel = -1;
    bool onMusic = false;
    std::shared_ptr<AudioClip> mainClip;
    std::shared_ptr<AudioClip> started;  // by the last Play, until Stop
    struct OneShot {
        int channel;
        // Kept so that a later volume change can be multiplied in again: volume 0.5 with scale 0.5
        // gives mixer volume 32.
        float scale;
        std::shared_ptr<AudioClip> clip;
    };
    std::vector<OneShot> oneShots;
};

struct MixerState {
    bool open = false;
    std::vector<AudioClip*> clips;  // every live clip
    bool globalPause = false;
    // Ids start at 1, leaving 0 free to mean no owner in channelOwner and musicOwner.
    int nextVoice = 1;
    std::map<VoiceId, Voice> voices;
    std::vector<VoiceId> channelOwner;  // per mixer channel, 0 = none
    VoiceId musicOwner = 0;
    std::shared_ptr<AudioClip> musicClip;
};

MixerState& M() {
    // Never destroyed: clips held in static caches are released after every other static.
    static MixerState* state = new MixerState();
    return *state;
}

constexpr int kInitialChannels = 32;

// 1 maps to 128 and 0.5 to 64; the clamp caps products above full volume, such as volume 1 with
// one-shot scale 1.5, which would give 192.
int ToMixVolume(float v) {
    return std::clamp(int(std::lround(v * MIX_MAX_VOLUME)), 0, 128);
}

// Rejecting negative channels matters: SDL_mixer reads channel -1 as all channels, so an idle
// voice's mainChannel would otherwise pause, halt or change the volume of everyone's sounds.
bool Owns(VoiceId id, int channel) {
    auto& m = M();
    return channel >= 0 && std::size_t(channel) < m.channelOwner.size() &&
           m.channelOwner[std::size_t(channel)] == id;
}

// Mix_Playing counts a paused channel as playing, so pausing a sound does not get it pruned.
bool ChannelActive(VoiceId id, int channel) {
    return Owns(id, channel) && Mix_Playing(channel);
}

bool MusicActive(VoiceId id) {
    return M().musicOwner == id && Mix_PlayingMusic();
}

bool EffectivelyPaused(const Voice& v) {
    return v.paused || (M().globalPause && !v.ignorePause);
}

// Drops one-shots whose channels finished or were taken by another voice.
void Prune(VoiceId id, Voice& v) {
    std::erase_if(v.oneShots,
                  [&](const Voice::OneShot& s) { return !ChannelActive(id, s.channel); });
    if (v.mainChannel >= 0 && !ChannelActive(id, v.mainChannel)) {
        v.mainChannel = -1;
        v.mainClip.reset();
    }
    if (v.onMusic && !MusicActive(id)) v.onMusic = false;
}

void ApplyPause(VoiceId id, Voice& v) {
    bool paused = EffectivelyPaused(v);
    auto apply = [&](int channel) {
        if (!Owns(id, channel)) return;
        if (paused) {
            Mix_Pause(channel);
        } else {
            Mix_Resume(channel);
        }
    };
    apply(v.mainChannel);
    for (auto& s : v.oneShots) apply(s.channel);
    if (v.onMusic && M().musicOwner == id) {
        if (paused) {
            Mix_PauseMusic();
        } else {
            Mix_ResumeMusic();
        }
    }
}

void ApplyVolume(VoiceId id, Voice& v) {
    if (Owns(id, v.mainChannel)) Mix_Volume(v.mainChannel, ToMixVolume(v.volume));
    for (auto& s : v.oneShots) {
        if (Owns(id, s.channel)) Mix_Volume(s.channel, ToMixVolume(v.volume * s.scale));
    }
    if (v.onMusic && M().musicOwner == id) Mix_VolumeMusic(ToMixVolume(v.volume));
}

// Starts a chunk on a free channel, adding channels when all are busy.
int StartChunk(VoiceId id, Mix_Chunk* chunk, int loops) {
    auto& m = M();
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) {
        // Passing -1 only asks for the current count. Going from 32 to 64 channels keeps running
        // sounds, and the owner table grows with zeros to match.
        int count = Mix_AllocateChannels(-1);
        Mix_AllocateChannels(count * 2);
        m.channelOwner.resize(std::size_t(count) * 2, 0);
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0) return -1;
    if (std::size_t(channel) >= m.channelOwner.size()) {
        m.channelOwner.resize(std::size_t(channel) + 1, 0);
    }
    m.channelOwner[std::size_t(channel)] = id;
    return channel;
}

// Clears the voice's own slot only; one-shots, the paused flag and the started clip are left to
// the caller. The music is halted only if this voice still owns it, since another voice may have
// taken it over.
void StopMain(VoiceId id, Voice& v) {
    if (Owns(id, v.mainChannel)) Mix_HaltChannel(v.mainChannel);
    v.mainChannel = -1;
    v.mainClip.reset();
    if (v.onMusic && M().musicOwner == id) {
        Mix_HaltMusic();
        M().musicOwner = 0;
        M().musicClip.reset();
    }
    v.onMusic = false;
}

Voice* Find(VoiceId id) {
    auto it = M().voices.find(id);
    return it == M().voices.end() ? nullptr : &it->second;
}

}  // namespace

AudioClip::~AudioClip() {
    std::erase(M().clips, this);
    Release();
}

void AudioClip::Release() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
    chunk_ = nullptr;
    music_ = nullptr;
}

bool AudioClip::EnsureLoaded() {
    if (chunk_ || music_) return true;
    if (!M().open || path_.empty()) return false;
    if (streamed_) {
        music_ = Mix_LoadMUS(path_.c_str());
    } else {
        chunk_ = Mix_LoadWAV(path_.c_str());
    }
    return chunk_ || music_;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string& error,
                                           LoadMode mode) {
    if (!M().open) {
        error = path + ": cannot load audio, the mixer is not open";
        return nullptr;
    }
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = path + ": cannot read audio file: " + ec.message();
        return nullptr;
    }
    bool stream =
        mode == LoadMode::Streamed || (mode == LoadMode::Auto && size >= kStreamThresholdBytes);
    // The constructor is private, so make_shared cannot be used. The clip registers before
    // loading; on a failed load, returning drops the last reference and the destructor unregisters
    // it.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    M().clips.push_back(clip.get());
    clip->name_ = std::filesystem::path(path).stem().string();
    clip->path_ = path;
    if (!stream && mode == LoadMode::Auto) {
        // Opening as music reads only the headers: long clips stay open as a stream.
        if (Mix_Music* probe = Mix_LoadMUS(path.c_str())) {
            // An unknown duration comes back negative and falls through to decoding. For a 300 KB
            // file in Auto mode, 25 seconds keeps this probe as the stream, while 5 seconds frees
            // it and decodes the sample.
            double length = Mix_MusicDuration(probe);
            if (length >= kStreamThresholdSeconds) {
                clip->music_ = probe;
                clip->streamed_ = true;
                clip->length_ = length;
                return clip;
            }
            Mix_FreeMusic(probe);
        }
    }
    if (stream) {
        clip->streamed_ = true;
        clip->music_ = Mix_LoadMUS(path.c_str());
        if (!clip->music_) {
            error = path + ": cannot load audio: " + Mix_GetError();
            return nullptr;
        }
        double length = Mix_MusicDuration(clip->music_);
        clip->length_ = length > 0 ? length : 0;
    } else {
        clip->chunk_ = Mix_LoadWAV(path.c_str());
        if (!clip->chunk_) {
            error = path + ": cannot load audio: " + Mix_GetError();
            return nullptr;
        }
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
            int bytes = SDL_AUDIO_BITSIZE(format) / 8;
            // Mix_LoadWAV converts samples to the device format, so alen is measured against the
            // device's spec, not the file's: at 44100 Hz, 2 channels and 2 bytes, 352800 bytes
            // last 2 seconds.
            clip->length_ = double(clip->chunk_->alen) / double(frequency * channels * bytes);
        }
    }
    return clip;
}

bool AudioMixer::Open(std::string& error) {
    auto& m = M();
    if (m.open) return true;
    Mix_Init(MIX_INIT_OGG);
    // SDL's audio thread sleeps one buffer's length between mixes, and closing the device
    // joins it after a further two buffers of drain time. On the dummy driver (headless runs)
    // nothing is heard, so a short buffer keeps shutdown from waiting ~70 ms for silence.
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool silent = driver && std::string_view(driver) == "dummy";
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, silent ? 128 : 1024) != 0) {
        error = std::string("cannot open the audio device: ") + Mix_GetError();
        return false;
    }
    Mix_AllocateChannels(kInitialChannels);
    m.channelOwner.assign(kInitialChannels, 0);
    m.open = true;
    return true;
}

void AudioMixer::Close() {
    auto& m = M();
    if (!m.open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Dropping these references may destroy clips, and a clip's destructor erases it from m.clips,
    // so this must finish before the loop over m.clips below. Voices keep their volume, loop and
    // pause settings for a later Open.
    for (auto& [id, v] : m.voices) {
        v.mainChannel = -1;
        v.mainClip.reset();
        v.started.reset();
        v.oneShots.clear();
        v.onMusic = false;
    }
    m.musicOwner = 0;
    m.musicClip.reset();
    m.channelOwner.clear();
    for (AudioClip* clip : m.clips) clip->Release();
    Mix_CloseAudio();
    Mix_Quit();
    m.open = false;
}

bool AudioMixer::isOpen() {
    return M().open;
}

VoiceId AudioMixer::CreateVoice() {
    VoiceId id = M().nextVoice++;
    M().voices[id] = Voice{};
    return id;
}

void AudioMixer::DestroyVoice(VoiceId voice) {
    if (Find(voice)) Stop(voice);
    M().voices.erase(voice);
}

void AudioMixer::Play(VoiceId id, const std::shared_ptr<AudioClip>& clip) {
    Voice* v = Find(id);
    if (!v || !M().open) return;
    // Prune before starting: a finished one-shot still listed on channel 3 would look alive again
    // if the new sound got channel 3, and its scale would then be applied to that sound.
    Prune(id, *v);
    StopMain(id, *v);
    // Play ends an earlier Pause; the global pause still holds, because ApplyPause below pauses
    // the new sound at once unless the voice ignores it.
    v->paused = false;
    v->started.reset();
    if (!clip || !clip->EnsureLoaded()) return;
    if (clip->streamed()) {
        auto& m = M();
        if (m.musicOwner != 0 && m.musicOwner != id) {
            // The recorded owner may already be gone: its music can end and be pruned, and the
            // voice be destroyed, without musicOwner being reset.
            if (Voice* previous = Find(m.musicOwner)) previous->onMusic = false;
        }
        // Music counts plays while chunks count repeats, so playing once is 1 here and 0 for
        // StartChunk; -1 loops forever in both.
        if (Mix_PlayMusic(clip->music(), v->loop ? -1 : 1) != 0) return;
        m.musicOwner = id;
        m.musicClip = clip;
        v->onMusic = true;
    } else {
        int channel = StartChunk(id, clip->chunk(), v->loop ? -1 : 0);
        if (channel < 0) return;
        v->mainChannel = channel;
        v->mainClip = clip;
    }
    v->started = clip;
    // A channel keeps the volume of its previous sound, so a fresh start needs the voice's volume
    // set.
    ApplyVolume(id, *v);
    ApplyPause(id, *v);
}

void AudioMixer::PlayOneShot(VoiceId id, const std::shared_ptr<AudioClip>& clip,
                             float volumeScale) {
    Voice* v = Find(id);
    if (!v || !clip || !M().open || !clip->EnsureLoaded()) return;
    Prune(id, *v);
    if (clip->streamed()) {
        // A streamed clip has only the one music stream: it plays there, replacing the voice's
        // own streamed sound if any.
        bool loop = v->loop;
        // Play reads loop at the moment it starts the music, so clearing it for the call gives one
        // pass, and the voice's setting is then restored.
        v->loop = false;
        Play(id, clip);
        v->loop = loop;
        return;
    }
    int channel = StartChunk(id, clip->chunk(), 0);
    if (channel < 0) return;
    v->oneShots.push_back({channel, volumeScale, clip});
    ApplyVolume(id, *v);
    ApplyPause(id, *v);
}

void AudioMixer::Stop(VoiceId id) {
    Voice* v = Find(id);
    if (!v || !M().open) return;
    StopMain(id, *v);
    for (auto& s : v->oneShots) {
        if (Owns(id, s.channel)) Mix_HaltChannel(s.channel);
    }
    v->oneShots.clear();
    v->paused = false;
    v->started.reset();
}

void AudioMixer::Pause(VoiceId id) {
    Voice* v = Find(id);
    if (!v || !M().open) return;
    v->paused = true;
    ApplyPause(id, *v);
}

void AudioMixer::UnPause(VoiceId id) {
    Voice* v = Find(id);
    if (!v || !M().open) return;
    v->paused = false;
    ApplyPause(id, *v);
}

bool AudioMixer::IsPlaying(VoiceId id) {
    Voice* v = Find(id);
    if (!v || !M().open) return false;
    Prune(id, *v);
    // A global pause does not make this false, since only the voice's own flag is tested and
    // Mix_Playing still counts the channel.
    return !v->paused && (v->mainChannel >= 0 || v->onMusic);
}

std::shared_ptr<AudioClip> AudioMixer::StartedClip(VoiceId id) {
    Voice* v = Find(id);
    return v && M().open ? v->started : nullptr;
}

int AudioMixer::ActiveSoundCount(VoiceId id) {
    Voice* v = Find(id);
    if (!v || !M().open) return 0;
    Prune(id, *v);
    return (v->mainChannel >= 0 ? 1 : 0) + (v->onMusic ? 1 : 0) + int(v->oneShots.size());
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    Voice* v = Find(id);
    if (!v) return;
    // NaN would pass through clamp unchanged, and infinity becomes 0 rather than 1. The value is
    // stored even while the mixer is closed, for the next Play.
    v->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (M().open) {
        Prune(id, *v);
        ApplyVolume(id, *v);
    }
}

float AudioMixer::Volume(VoiceId id) {
    Voice* v = Find(id);
    return v ? v->volume : 0;
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) v->loop = loop;
}

bool AudioMixer::Loop(VoiceId id) {
    Voice* v = Find(id);
    return v && v->loop;
}

void AudioMixer::SetIgnoreGlobalPause(VoiceId id, bool ignore) {
    Voice* v = Find(id);
    if (!v) return;
    v->ignorePause = ignore;
    if (M().open) ApplyPause(id, *v);
}

void AudioMixer::SetGlobalPause(bool paused) {
    auto& m = M();
    m.globalPause = paused;
    if (!m.open) return;
    for (auto& [id, v] : m.voices) {
        Prune(id, v);
        ApplyPause(id, v);
    }
}

bool AudioMixer::globalPause() {
    return M().globalPause;
}

}  // namespace engine
