/*
 * Tests clip loading and the mixer's voices against SDL_mixer itself, comparing the mixer's
 * answers with the state of the raw channels and the music stream. Most tests share one mixer on
 * SDL's dummy driver, opened once for the suite, so each destroys the voices it creates. The two
 * tests at the end open and close their own, one to inspect the mixed output and one to cover
 * closing and reopening. Decoded clips play on channels and can overlap, while streamed clips
 * share a single stream.
 */
#include "engine/platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/sdl_runtime.h"
#include "tests/engine/platform/temp_path.h"
#include "tests/engine/platform/tone.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using engine::testing::WriteTone;

// The mixer on one SDL audio driver for a test suite.
class AudioTest : public ::testing::Test {
  protected:
    static void OpenWith(const char* driver) {
        // SDL reads the driver name when its audio subsystem starts, so this has to come before
        // the restart below. The last argument replaces a value already set.
        setenv("SDL_AUDIODRIVER", driver, 1);
        std::string error;
        ASSERT_TRUE(SdlRuntime::Acquire(true, error)) << error;
        // The runtime may already be up on another driver: restart audio on this one.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_TRUE(AudioMixer::Open(error)) << error;
    }
    // Undoes OpenWith in reverse, the mixer before the runtime it plays through, and clears the
    // variable so that later suites do not inherit the driver.
    static void CloseAll() {
        AudioMixer::Close();
        SdlRuntime::Release();
        unsetenv("SDL_AUDIODRIVER");
    }
    static void SetUpTestSuite() {
        OpenWith("dummy");
        // The short tone serves the length check; the long one outlasts the tests that expect a
        // sound to be still playing.
        shortTone = WriteTone("nightcar_short.wav", 0.2);
        longTone = WriteTone("nightcar_long.wav", 3);
    }
    static void TearDownTestSuite() {
        CloseAll();
        fs::remove(shortTone);
        fs::remove(longTone);
    }
    // The pause is global to the mixer, so one left on by a failed test would reach the next.
    void SetUp() override { AudioMixer::SetGlobalPause(false); }

    // Reports a failed load but still returns the null clip, so a caller that dereferences the
    // result should check it first.
    static std::shared_ptr<AudioClip> Load(const std::string& path,
                                           AudioClip::LoadMode mode = AudioClip::LoadMode::Auto) {
        std::string error;
        auto clip = AudioClip::Load(path, error, mode);
        EXPECT_TRUE(clip) << error;
        return clip;
    }

    static inline std::string shortTone, longTone;
};

}  // namespace

TEST_F(AudioTest, ClipsLoadDecodedOrStreamedWithTheirLength) {
    auto decoded = Load(shortTone);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->streamed());
    EXPECT_EQ(decoded->name(), fs::path(shortTone).stem().string());
    EXPECT_NEAR(decoded->length(), 0.2, 0.01);
    // The mode is forced here, so the result does not depend on what Auto would pick for a file of
    // this size.
    auto streamed = Load(longTone, AudioClip::LoadMode::Streamed);
    ASSERT_TRUE(streamed);
    EXPECT_TRUE(streamed->streamed());
    EXPECT_NEAR(streamed->length(), 3.0, 0.05);

    std::string error;
    EXPECT_FALSE(AudioClip::Load("/nonexistent/x.ogg", error));
    // Finding the text at position 0 means the message starts with it; what follows is left open.
    EXPECT_EQ(error.rfind("/nonexistent/x.ogg: cannot read audio file", 0), 0u) << error;
    std::string junk = engine::testing::TempPath("junk.wav").string();
    std::ofstream(junk) << "this is not an audio file, only text";
    EXPECT_FALSE(AudioClip::Load(junk, error));
    EXPECT_EQ(error.rfind(junk + ": cannot load audio", 0), 0u) << error;
    fs::remove(junk);
}

TEST_F(AudioTest, PlayOneShotsOverlapAndStopEndsAll) {
    auto clip = Load(longTone, AudioClip::LoadMode::Decoded);
    VoiceId voice = AudioMixer::CreateVoice();
    AudioMixer::Play(voice, clip);
    EXPECT_TRUE(AudioMixer::IsPlaying(voice));
    AudioMixer::PlayOneShot(voice, clip);
    AudioMixer::PlayOneShot(voice, clip, 0.5f);
    // One sound from Play plus two one-shots.
    EXPECT_EQ(AudioMixer::ActiveSoundCount(voice), 3);
    // Playing again restarts the voice's own slot; one-shots go on.
    AudioMixer::Play(voice, clip);
    EXPECT_EQ(AudioMixer::ActiveSoundCount(voice), 3);
    AudioMixer::Stop(voice);
    EXPECT_FALSE(AudioMixer::IsPlaying(voice));
    EXPECT_EQ(AudioMixer::ActiveSoundCount(voice), 0);
    AudioMixer::DestroyVoice(voice);
}

// Forty sounds at once are far more than the 8 channels SDL_mixer starts with, so none may be
// dropped for lack of a free one.
TEST_F(AudioTest, ManyOneShotsGrowTheChannelPool) {
    auto clip = Load(longTone, AudioClip::LoadMode::Decoded);
    VoiceId voice = AudioMixer::CreateVoice();
    for (int i = 0; i < 40; ++i) AudioMixer::PlayOneShot(voice, clip);
    EXPECT_EQ(AudioMixer::ActiveSoundCount(voice), 40);
    AudioMixer::DestroyVoice(voice);
    // Destroying a voice has to silence its one-shots too; -1 counts playing channels over the
    // whole mixer.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, GlobalPauseSparesVoicesThatIgnoreIt) {
    auto clip = Load(longTone, AudioClip::LoadMode::Decoded);
    VoiceId game = AudioMixer::CreateVoice();
    VoiceId ui = AudioMixer::CreateVoice();
    AudioMixer::SetIgnoreGlobalPause(ui, true);
    AudioMixer::Play(game, clip);
    AudioMixer::Play(ui, clip);
    AudioMixer::SetGlobalPause(true);
    // IsPlaying reports the voice's own state; the channels show who was paused.
    auto pausedChannels = Mix_Paused(-1);
    EXPECT_EQ(pausedChannels, 1);
    // A voice started during the global pause starts paused.
    VoiceId late = AudioMixer::CreateVoice();
    AudioMixer::Play(late, clip);
    // Now game and late are paused, while ui still plays.
    EXPECT_EQ(Mix_Paused(-1), 2);
    AudioMixer::SetGlobalPause(false);
    EXPECT_EQ(Mix_Paused(-1), 0);

    AudioMixer::Pause(game);
    EXPECT_FALSE(AudioMixer::IsPlaying(game));
    // Switching the global pause on and off must not resume a voice that was paused by itself.
    AudioMixer::SetGlobalPause(true);
    AudioMixer::SetGlobalPause(false);
    EXPECT_FALSE(AudioMixer::IsPlaying(game));  // its own pause outlives the global one
    AudioMixer::UnPause(game);
    EXPECT_TRUE(AudioMixer::IsPlaying(game));
    for (VoiceId v : {game, ui, late}) AudioMixer::DestroyVoice(v);
}

TEST_F(AudioTest, VolumeIsClampedAndAppliedToEveryChannel) {
    auto clip = Load(longTone, AudioClip::LoadMode::Decoded);
    VoiceId voice = AudioMixer::CreateVoice();
    AudioMixer::Play(voice, clip);
    AudioMixer::PlayOneShot(voice, clip, 0.5f);
    AudioMixer::SetVolume(voice, 0.5f);
    EXPECT_FLOAT_EQ(AudioMixer::Volume(voice), 0.5f);
    int full = 0, half = 0;
    // With -1, Mix_AllocateChannels returns the number of channels without changing it, and
    // Mix_Volume reads a volume without setting it.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
        if (!Mix_Playing(ch)) continue;
        int v = Mix_Volume(ch, -1);
        // SDL_mixer's full volume is 128. The voice at 0.5 gives 64, and the one-shot's own 0.5 on
        // top of that gives 32. Both sounds started before SetVolume, so the change has to reach
        // channels already playing.
        if (v == 64) ++full;
        if (v == 32) ++half;
    }
    EXPECT_EQ(full, 1);
    EXPECT_EQ(half, 1);
    AudioMixer::SetVolume(voice, 7);
    EXPECT_FLOAT_EQ(AudioMixer::Volume(voice), 1);
    // NaN fails every ordered comparison and can slip through a plain clamp; it has to end up as
    // 0.
    AudioMixer::SetVolume(voice, NAN);
    EXPECT_FLOAT_EQ(AudioMixer::Volume(voice), 0);
    AudioMixer::DestroyVoice(voice);
}

TEST_F(AudioTest, StreamedClipsShareTheOneMusicStream) {
    auto music = Load(longTone, AudioClip::LoadMode::Streamed);
    VoiceId first = AudioMixer::CreateVoice();
    VoiceId second = AudioMixer::CreateVoice();
    AudioMixer::SetLoop(first, true);
    AudioMixer::SetVolume(first, 0.25f);
    AudioMixer::Play(first, music);
    EXPECT_TRUE(AudioMixer::IsPlaying(first));
    // A volume of 0.25 on the scale of 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    AudioMixer::SetGlobalPause(true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    AudioMixer::SetGlobalPause(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    // Starting the second voice takes the stream away from the first, which then counts as
    // stopped.
    AudioMixer::Play(second, music);
    EXPECT_FALSE(AudioMixer::IsPlaying(first));
    EXPECT_TRUE(AudioMixer::IsPlaying(second));
    AudioMixer::Stop(first);  // no longer its stream: the second keeps playing
    EXPECT_TRUE(AudioMixer::IsPlaying(second));
    AudioMixer::DestroyVoice(second);
    EXPECT_FALSE(Mix_PlayingMusic());
    AudioMixer::DestroyVoice(first);
}

// The disk driver writes the mixed output to a file: a played clip must reach it as sound.
TEST(AudioDiskDriver, PlayedClipReachesTheOutput) {
    std::string output = engine::testing::TempPath("disk_audio.raw").string();
    fs::remove(output);
    // The disk driver reads these when the device opens, so they must be set before audio
    // restarts. A delay of 0 lets it write as fast as it can.
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    std::string error;
    ASSERT_TRUE(SdlRuntime::Acquire(true, error)) << error;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Makes sure the restart really picked the disk driver; otherwise there would be no output
    // file to read.
    ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    ASSERT_TRUE(AudioMixer::Open(error)) << error;
    std::string tone = WriteTone("nightcar_disk_tone.wav", 0.1);
    {
        // The inner scope releases the clip before the mixer is closed.
        auto clip = AudioClip::Load(tone, error);
        ASSERT_TRUE(clip) << error;
        VoiceId voice = AudioMixer::CreateVoice();
        AudioMixer::Play(voice, clip);
        // The driver runs on SDL's audio thread without pacing; wait (bounded) for the clip.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (AudioMixer::IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(AudioMixer::IsPlaying(voice));
        AudioMixer::DestroyVoice(voice);
    }
    AudioMixer::Close();
    SdlRuntime::Release();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");

    // Read only after the mixer and runtime are shut down, when the driver has finished writing.
    std::ifstream in(output, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 1000u);
    std::size_t loud = 0;
    // Takes the bytes as 16-bit samples, two at a time; the bound skips an odd byte at the end.
    // The copy through memcpy avoids reading the char buffer through a pointer of another type.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t sample;
        std::memcpy(&sample, &bytes[i], 2);
        if (std::abs(sample) > 2000) ++loud;
    }
    // Silence would give samples near 0, so several hundred above 2000 show that the tone got
    // through.
    EXPECT_GT(loud, 500u);
    fs::remove(output);
    fs::remove(tone);
}

// Closing the mixer frees what clips hold of it (a cached clip may outlive it); a clip still
// held plays again once the mixer is open again.
TEST(AudioClipLifetime, ClipsOutliveTheMixerAndPlayAgainAfterItReopens) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    ASSERT_TRUE(SdlRuntime::Acquire(true, error)) << error;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_TRUE(AudioMixer::Open(error)) << error;
    std::string tone = WriteTone("nightcar_lifetime.wav", 3);
    auto decoded = AudioClip::Load(tone, error);
    auto streamed = AudioClip::Load(tone, error, AudioClip::LoadMode::Streamed);
    ASSERT_TRUE(decoded && streamed) << error;
    VoiceId voice = AudioMixer::CreateVoice();
    // The stream is playing when the mixer closes, so Close has to cope with a clip in use.
    AudioMixer::Play(voice, streamed);

    AudioMixer::Close();
    // Closing empties the clips' mixer data although the test still holds the clips. What kind of
    // clip each one is survives, as the streamed() check shows.
    EXPECT_EQ(decoded->chunk(), nullptr);
    EXPECT_EQ(streamed->music(), nullptr);
    EXPECT_TRUE(streamed->streamed());

    ASSERT_TRUE(AudioMixer::Open(error)) << error;
    // The voice was created before the mixer closed and is used again under the same id. The clip
    // has to get its sound data back without a new call to Load.
    AudioMixer::Play(voice, decoded);
    EXPECT_TRUE(AudioMixer::IsPlaying(voice));
    VoiceId music = AudioMixer::CreateVoice();
    AudioMixer::Play(music, streamed);
    EXPECT_TRUE(AudioMixer::IsPlaying(music));
    EXPECT_TRUE(Mix_PlayingMusic());
    AudioMixer::DestroyVoice(voice);
    AudioMixer::DestroyVoice(music);
    AudioMixer::Close();
    SdlRuntime::Release();
    unsetenv("SDL_AUDIODRIVER");
    decoded.reset();  // after the mixer closed: nothing left to free
    streamed.reset();
    fs::remove(tone);
}
