// The audio manager on the real mixer (SDL's dummy driver) on a fixed clock: music by key with
// delays and fades, the per-frame rule for sound effects, the volume settings followed live,
// the global pause, the music key of the save file, missing clips and the story commands.
#include "game/audio/audio_manager.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/platform/audio.h"
#include "engine/platform/platform_types.h"
#include "engine/platform/sdl_runtime.h"
#include "engine/services/player_prefs.h"
#include "engine/services/resources.h"
#include "game/flow/game_types.h"
#include "game/assets/portable_assets.h"
#include "game/assets/portable_assets_registry.h"
#include "game/core/events.h"
#include "game/story/ink_parser.h"
#include "tests/engine/platform/tone.h"
#include "tests/game/story/story_fixture.h"

namespace game {
namespace {

using engine::AudioMixer;
using engine::PlayerPrefs;

constexpr const char* kAudioManagerJson = R"({"name": "AudioManager",
    "components": [{"type": "AudioManager", "musicSource": {"ref": "Music"},
                    "sfxSource": {"ref": "SFX"},
                    "UIsfxSource": {"ref": "UISFX"}}],
    "children": [
        {"name": "Music", "components": [{"type": "AudioSource", "loop": true}]},
        {"name": "SFX", "components": [{"type": "AudioSource"}]},
        {"name": "UISFX", "components": [{"type": "AudioSource"}]}
    ]})";

class AudioManagerTest : public testing::StoryFixture {
  protected:
    void SetUp() override {
        StoryFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine::SdlRuntime::Acquire(/*headless=*/true, error)) << error;
        sdl = true;
        ASSERT_TRUE(AudioMixer::Open(error)) << error;
        engine::RegisterPlatformTypes();
        PlayerPrefs::DeleteAll();
        // An empty key registry: the clips are found by the loader's folder search.
        WriteContentFile(PortableAssetsRegistry::kTablePath + std::string(".json"),
                         R"({"rows": []})");
        PortableAssetsRegistry::ResetForTests();
        // Clips long enough to be still playing whatever the machine's speed (the dummy driver
        // plays in real time).
        Tone("PortableAssets/Music/Theme.wav", 440);
        Tone("PortableAssets/Music/Other.wav", 330);
        Tone("PortableAssets/SFX/Knock.wav", 220);
        Tone("PortableAssets/SFX/Bell.wav", 880);
        // Two rooms for the environment view to move between.
        for (const char* room : {"Library", "Saloon"})
            WriteContentFile(std::string("PortableAssets/Environments/") + room + ".json",
                             std::string(R"({"name": ")") + room + R"(", "rect": {},
                                 "children": [{"name": "Characters",
                                               "components": [{"type": "FadeGroup"}]}]})");
        engine::Resources::Rescan();
        ASSERT_TRUE(InstantiateJson(kAudioManagerJson));
        StepFrames(1);
        audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
    }
    void TearDown() override {
        AudioManager::ResumeAll();
        StoryFixture::TearDown();
        PortableAssetsRegistry::ResetForTests();
        PlayerPrefs::DeleteAll();
        if (sdl) {
            AudioMixer::Close();
            engine::SdlRuntime::Release();
        }
    }
    void Tone(const std::string& path, double hz) {
        auto file = ScratchContent() / path;
        std::filesystem::create_directories(file.parent_path());
        engine::testing::WriteToneFile(file, 10, hz);
    }
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& key) {
        auto clip = PortableAssets::Load<engine::AudioClip>(key);
        EXPECT_TRUE(clip) << key;
        return clip;
    }

    engine::AudioSource& music() { return *audio->musicSource; }
    engine::AudioSource& sfx() { return *audio->sfxSource; }
    engine::AudioSource& ui() { return *audio->UIsfxSource; }
    std::string musicClip() { return music().clip() ? music().clip()->name() : ""; }
    int sfxSounds() { return AudioMixer::ActiveSoundCount(sfx().voice()); }
    void SetVolume(const char* key, float value) {
        PlayerPrefs::SetFloat(key, value);
        EventManager::TriggerEvent(events::PlayerPrefUpdated,
                                   EventMessage{{keys::PlayerPrefKey, std::string(key)}});
    }
    bool Runs(const std::string& line) { return InkParser::ParseAsFunction(line); }

    AudioManager* audio = nullptr;
    bool sdl = false;
};

TEST_F(AudioManagerTest, MusicArrivesOnTheNextFrameAndFadesInOverItsDuration) {
    // What the manager asked the mixer to play and at what volume, not whether the device
    // (on its own real-time clock) still plays it: the game's side, stepped on the fixed clock.
    auto started = [&] {
        auto clip = AudioMixer::StartedClip(music().voice());
        return clip ? clip->name() : std::string();
    };
    auto expectVolume = [&](auto check) {
        check(music().volume());
        EXPECT_FLOAT_EQ(AudioMixer::Volume(music().voice()), music().volume());
    };
    audio->PlayAddressableMusic("Theme", 1);
    EXPECT_EQ(audio->GetState(), "Theme");  // at once, while the clip is on its way
    EXPECT_EQ(musicClip(), "");
    EXPECT_EQ(started(), "");
    StepFrames(1);
    EXPECT_EQ(musicClip(), "Theme");
    EXPECT_EQ(started(), "Theme");
    expectVolume([](float v) { EXPECT_LT(v, 0.1f); });
    StepSeconds(0.5f);
    expectVolume([](float v) {
        EXPECT_GT(v, 0.5f);
        EXPECT_LT(v, 0.95f);
    });
    StepSeconds(0.6f);
    expectVolume([](float v) { EXPECT_FLOAT_EQ(v, 1); });
    EXPECT_EQ(started(), "Theme");  // the fade did not restart it

    // Without a fade the next track is at full volume at once; the same key again restarts.
    audio->PlayAddressableMusic("Other", 0);
    EXPECT_EQ(started(), "Theme");
    StepFrames(1);
    EXPECT_EQ(musicClip(), "Other");
    EXPECT_EQ(started(), "Other");
    expectVolume([](float v) { EXPECT_FLOAT_EQ(v, 1); });
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(AudioManagerTest, DelayedMusicStartsAfterItsDelayOnlyInTheSameRoom) {
    engine::GameObject* view = InstantiateJson(
        R"({"name": "Environment", "rect": {}, "components": [{"type": "EnvironmentView"}]})");
    ASSERT_NE(view, nullptr);
    game()->SetEnvironment(view->GetComponent<EnvironmentView>());
    auto moveTo = [&](const char* room) {
        EventManager::TriggerEvent(events::MoveToEnvironment,
                                   EventMessage{{keys::DestinationKey, std::string(room)},
                                                {keys::GoToTopKnot, false}});
        StepFrames(1);
    };
    moveTo("Library");
    ASSERT_EQ(game()->GetEnvironmentName(), "Library");
    audio->PlayAddressableMusic("Theme", 0);
    StepFrames(1);

    audio->PlayMusicAfterDelay("Other", 2, 0.5f);
    StepSeconds(1.9f);
    EXPECT_EQ(audio->GetState(), "Theme");  // the key changes only once the delay is over
    ASSERT_TRUE(StepUntil([&] { return audio->GetState() == "Other"; }, 12));
    EXPECT_EQ(musicClip(), "Theme");
    StepFrames(1);
    EXPECT_EQ(musicClip(), "Other");
    EXPECT_LT(music().volume(), 0.2f);  // and then fades in
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(music().volume(), 1);

    // The player moves on before the delay is over: nothing plays.
    audio->PlayMusicAfterDelay("Theme", 1, 0);
    moveTo("Saloon");
    StepSeconds(1.5f);
    EXPECT_EQ(audio->GetState(), "Other");
    EXPECT_EQ(musicClip(), "Other");
}

TEST_F(AudioManagerTest, NewMusicDuringAFadeOutEndsTheFadeAndPlaysOnAtFullVolume) {
    audio->PlayAddressableMusic("Theme", 0);
    StepFrames(1);
    audio->StopMusic(2);
    EXPECT_EQ(audio->GetState(), std::nullopt);  // at once
    StepSeconds(0.5f);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_LT(music().volume(), 1);
    EXPECT_GT(music().volume(), 0);

    audio->PlayAddressableMusic("Other", 0);
    StepFrames(1);
    EXPECT_EQ(musicClip(), "Other");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().volume(), 1);
    // The finished fade-out does not come back to stop the new music.
    StepSeconds(2.5f);
    EXPECT_EQ(musicClip(), "Other");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().volume(), 1);

    // A fade-out left to run stops the music and leaves the source at the music volume.
    audio->StopMusic(1);
    StepSeconds(1.1f);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(musicClip(), "");
    EXPECT_FLOAT_EQ(music().volume(), 1);
}

TEST_F(AudioManagerTest, AnEffectPlaysOncePerFrameButStoryEffectsAlwaysPlay) {
    auto knock = Clip("SFX/Knock");
    auto bell = Clip("SFX/Bell");
    audio->PlaySFX(knock);
    audio->PlaySFX(knock);
    audio->PlaySFX(bell);
    EXPECT_EQ(sfxSounds(), 2);
    StepFrames(1);
    audio->PlaySFX(knock);  // a new frame: the same clip plays again
    audio->PlaySFX(knock);
    EXPECT_EQ(sfxSounds(), 3);

    // Story effects skip the check and play at the music volume.
    SetVolume("MusicVolume", 0.4f);
    SetVolume("SFXVolume", 0.8f);
    audio->PlayStorySFX(knock);
    audio->PlayStorySFX(knock);
    EXPECT_EQ(sfxSounds(), 5);
    EXPECT_FLOAT_EQ(sfx().volume(), 0.4f);
    audio->PlaySFX(bell);
    EXPECT_FLOAT_EQ(sfx().volume(), 0.8f);

    // By key the effect arrives on the next frame.
    StepFrames(1);
    AudioMixer::Stop(sfx().voice());
    audio->PlayAddressableSFX("Bell", false);
    EXPECT_EQ(sfxSounds(), 0);
    StepFrames(1);
    EXPECT_EQ(sfxSounds(), 1);
    audio->PlayUISFX(knock);
    EXPECT_EQ(AudioMixer::ActiveSoundCount(ui().voice()), 1);
    EXPECT_FLOAT_EQ(ui().volume(), 0.8f);
}

TEST_F(AudioManagerTest, VolumeSettingsAreReadOnEnableAndFollowedLive) {
    audio->PlayAddressableMusic("Theme", 0);
    StepFrames(1);
    struct Case {
        const char* what;
        std::function<void()> change;
        float music, effects;
    };
    const Case cases[] = {
        {"music volume changed", [&] { SetVolume("MusicVolume", 0.3f); }, 0.3f, 1},
        {"effect volume changed", [&] { SetVolume("SFXVolume", 0.6f); }, 0.3f, 0.6f},
        {"a change without a key is ignored",
         [&] {
             PlayerPrefs::SetFloat("MusicVolume", 0.9f);
             EventManager::TriggerEvent(events::PlayerPrefUpdated, EventMessage{});
             EventManager::TriggerEvent(events::PlayerPrefUpdated);
         },
         0.3f, 0.6f},
        {"another setting's key is ignored",
         [&] {
             EventManager::TriggerEvent(events::PlayerPrefUpdated,
                                        EventMessage{{keys::PlayerPrefKey, std::string("TextAnimation")}});
         },
         0.3f, 0.6f},
        {"out of range values are clamped", [&] { SetVolume("MusicVolume", 1.7f); }, 1, 0.6f},
        {"a setting of another type reads as the default",
         [&] {
             PlayerPrefs::SetInt("SFXVolume", 0);
             SetVolume("MusicVolume", -2);
             EventManager::TriggerEvent(events::PlayerPrefUpdated,
                                        EventMessage{{keys::PlayerPrefKey, std::string("SFXVolume")}});
         },
         0, 1},
        {"re-read when enabled",
         [&] {
             PlayerPrefs::SetFloat("MusicVolume", 0.5f);
             PlayerPrefs::SetFloat("SFXVolume", 0.25f);
             audio->SetEnabled(false);
             audio->SetEnabled(true);
         },
         0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        c.change();
        StepFrames(1);
        EXPECT_FLOAT_EQ(music().volume(), c.music) << c.what;
        EXPECT_FLOAT_EQ(AudioMixer::Volume(music().voice()), c.music) << c.what;
        EXPECT_FLOAT_EQ(sfx().volume(), c.effects) << c.what;
        EXPECT_FLOAT_EQ(ui().volume(), c.effects) << c.what;
        EXPECT_TRUE(music().isPlaying()) << c.what;  // also at 0: silent, not stopped
    }

    // Disabled, the manager no longer follows the settings.
    audio->SetEnabled(false);
    SetVolume("MusicVolume", 0.1f);
    EXPECT_FLOAT_EQ(music().volume(), 0.5f);
}

TEST_F(AudioManagerTest, AVolumeChangeDuringAFadeInAppliesAtOnceAndTheFadeEndsThere) {
    audio->PlayAddressableMusic("Theme", 1);
    StepFrames(1);
    StepSeconds(0.5f);
    const float fade = audio->musicFade();
    ASSERT_GT(fade, 0.3f);
    ASSERT_LT(fade, 0.95f);
    SetVolume("MusicVolume", 0.5f);
    EXPECT_NEAR(music().volume(), 0.5f * fade, 1e-4);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(music().volume(), 0.5f);
}

TEST_F(AudioManagerTest, TheGlobalPauseHoldsEverythingButInterfaceSounds) {
    audio->PlayAddressableMusic("Theme", 0);
    StepFrames(1);
    audio->PlaySFX(Clip("SFX/Knock"));
    audio->PlayUISFX(Clip("SFX/Bell"));
    ASSERT_EQ(Mix_Paused(-1), 0);

    AudioManager::PauseAll();
    EXPECT_TRUE(AudioManager::paused());
    EXPECT_EQ(Mix_Paused(-1), 2);  // the music and the effect, not the interface sound
    audio->PlayUISFX(Clip("SFX/Knock"));
    EXPECT_EQ(Mix_Paused(-1), 2);  // interface sounds play during the pause
    EXPECT_EQ(AudioMixer::ActiveSoundCount(ui().voice()), 2);
    StepSeconds(0.5f);
    EXPECT_EQ(musicClip(), "Theme");

    AudioManager::ResumeAll();
    EXPECT_FALSE(AudioManager::paused());
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(AudioManagerTest, TheSavedMusicKeyRestoresTheMusicWithAOneSecondFadeIn) {
    EXPECT_EQ(audio->GetState(), std::nullopt);
    audio->PlayAddressableMusic("Theme", 0);
    const std::optional<std::string> saved = audio->GetState();
    EXPECT_EQ(saved, "Theme");
    audio->StopMusic(0);
    EXPECT_EQ(audio->GetState(), std::nullopt);
    StepFrames(1);

    audio->LoadState(saved);
    EXPECT_EQ(audio->GetState(), "Theme");
    StepFrames(1);
    EXPECT_EQ(musicClip(), "Theme");
    StepSeconds(0.5f);
    EXPECT_LT(music().volume(), 0.95f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(music().volume(), 1);

    // "" and nothing both mean no music: stopped at once.
    for (const std::optional<std::string>& none : {std::optional<std::string>(""),
                                                    std::optional<std::string>()}) {
        audio->LoadState("Other");
        StepFrames(2);
        ASSERT_TRUE(music().isPlaying());
        audio->LoadState(none);
        EXPECT_FALSE(music().isPlaying());
        EXPECT_EQ(musicClip(), "");
        EXPECT_EQ(audio->GetState(), std::nullopt);
    }

    // A preloaded clip names the key the save file will hold.
    audio->PlayPreloadedMusic(Clip("Music/Other"), "Other", 0);
    EXPECT_EQ(audio->GetState(), "Other");
    EXPECT_EQ(musicClip(), "Other");
    audio->PlayPreloadedMusic(Clip("Music/Theme"), std::nullopt, 0);
    EXPECT_EQ(audio->GetState(), std::nullopt);
}

TEST_F(AudioManagerTest, AMissingClipLogsAndTheGameGoesOn) {
    audio->PlayAddressableMusic("Theme", 0);
    StepFrames(1);
    audio->PlayAddressableMusic("NoSuchTrack", 0);
    audio->PlayAddressableSFX("NoSuchSound", false);
    audio->PlayAddressableSFX("NoSuchSound", true);
    StepFrames(1);
    EXPECT_EQ(errors(), (std::vector<std::string>{"Failed to load addressable music",
                                                  "Failed to load addressable SFX",
                                                  "Failed to load addressable SFX"}));
    // The old music plays on; the key already names the new one.
    EXPECT_EQ(musicClip(), "Theme");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(audio->GetState(), "NoSuchTrack");
    EXPECT_EQ(sfxSounds(), 0);
    audio->PlaySFX(nullptr);
    audio->PlayStorySFX(nullptr);
    audio->PlayUISFX(nullptr);
    EXPECT_EQ(sfxSounds(), 0);
}

TEST_F(AudioManagerTest, StoryCommandsPlayStopAndLogTheirAttemptAndSuccess) {
    for (std::string_view pending : InkParser::PendingCommands())
        EXPECT_FALSE(pending.find("Music") != std::string_view::npos ||
                     pending.find("SFX") != std::string_view::npos)
            << pending;
    EXPECT_TRUE(Runs(">>>>PlayMusic(Theme)"));
    EXPECT_EQ(audio->GetState(), "Theme");
    StepFrames(1);
    EXPECT_EQ(musicClip(), "Theme");
    EXPECT_FLOAT_EQ(music().volume(), 1);

    // With a delay of 2 and no fade-in: after 2 s, at full volume.
    EXPECT_TRUE(Runs(">>>>PlayMusic(Other, 2)"));
    StepSeconds(1.9f);
    EXPECT_EQ(musicClip(), "Theme");
    StepSeconds(0.2f);
    StepFrames(1);
    EXPECT_EQ(musicClip(), "Other");
    EXPECT_FLOAT_EQ(music().volume(), 1);

    // Delay and fade-in.
    EXPECT_TRUE(Runs(">>>>PlayMusic(Theme, 0.5, 2)"));
    StepSeconds(0.6f);
    StepFrames(1);
    EXPECT_EQ(musicClip(), "Theme");
    EXPECT_LT(music().volume(), 0.5f);

    EXPECT_TRUE(Runs(">>>>StopMusic(1)"));
    EXPECT_EQ(audio->GetState(), std::nullopt);
    StepSeconds(0.5f);
    EXPECT_TRUE(music().isPlaying());
    StepSeconds(0.6f);
    EXPECT_FALSE(music().isPlaying());

    EXPECT_TRUE(Runs(">>>>PlayMusic(Other)"));
    StepFrames(1);
    EXPECT_TRUE(Runs(">>>>StopMusic"));  // no duration: at once
    EXPECT_FALSE(music().isPlaying());

    SetVolume("MusicVolume", 0.5f);
    EXPECT_TRUE(Runs(">>>>PlaySFX(Knock)"));
    EXPECT_TRUE(Runs(">>>>PlayStorySFX(Bell)"));
    EXPECT_EQ(sfxSounds(), 0);
    StepFrames(1);
    EXPECT_EQ(sfxSounds(), 2);
    EXPECT_FLOAT_EQ(sfx().volume(), 0.5f);  // the story effect came last: the music volume

    size_t attempts = 0, successes = 0;
    for (const auto& line : logs().lines()) {
        if (line.text.starts_with("Attempting to execute >>>>")) ++attempts;
        if (line.text == "<<<< Execution success!") ++successes;
    }
    EXPECT_EQ(attempts, 8u);
    EXPECT_EQ(successes, 8u);
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
    EXPECT_TRUE(warnings().empty()) << ::testing::PrintToString(warnings());

    // Without a key the command is skipped, and the story goes on.
    for (const char* line : {">>>>PlayMusic", ">>>>PlayMusic( , 2)", ">>>>PlaySFX()",
                             ">>>>PlayStorySFX"}) {
        EXPECT_TRUE(Runs(line)) << line;
        // The quoted warning line, then the detail on a line of its own.
        ASSERT_GE(warnings().size(), 2u) << line;
        EXPECT_EQ(warnings()[warnings().size() - 2], "<<<< Execution failed") << line;
    }
    EXPECT_EQ(audio->GetState(), std::nullopt);
}

TEST_F(AudioManagerTest, WithoutAnAudioManagerTheCommandsLogAndTheStoryGoesOn) {
    engine::DestroyImmediate(audio->gameObject());
    ASSERT_EQ(AudioManager::Instance(), nullptr);
    for (const char* line : {">>>>PlayMusic(Theme)", ">>>>StopMusic(1)", ">>>>PlaySFX(Knock)",
                             ">>>>PlayStorySFX(Knock)"}) {
        EXPECT_TRUE(Runs(line)) << line;
        EXPECT_EQ(errors().back(), "InkParser: no AudioManager in the scene") << line;
    }
    StepFrames(2);
}

// What the game really plays, captured by SDL's disk driver: music at a volume of 0 is silent
// but keeps playing, and is heard as soon as the volume comes back.
class AudioManagerOutputTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        output = (std::filesystem::temp_directory_path() /
                  ("nightcar_audio_out_" + std::to_string(getpid()) + ".raw"))
                     .string();
        std::filesystem::remove(output);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);  // about 4 MB of output a second
        std::string error;
        ASSERT_TRUE(engine::SdlRuntime::Acquire(/*headless=*/true, error)) << error;
        sdl = true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
        ASSERT_TRUE(AudioMixer::Open(error)) << error;
        engine::RegisterPlatformTypes();
        RegisterGameTypes();
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(LoadSceneJson("AudioOut", R"({"objects": [
            {"name": "EventManager", "components": [{"type": "EventManager"}]},
            {"name": "AudioManager",
             "components": [{"type": "AudioManager", "musicSource": {"ref": "AudioManager/Music"},
                             "sfxSource": {"ref": "AudioManager/SFX"},
                             "UIsfxSource": {"ref": "AudioManager/UISFX"}}],
             "children": [
                {"name": "Music", "components": [{"type": "AudioSource", "loop": true}]},
                {"name": "SFX", "components": [{"type": "AudioSource"}]},
                {"name": "UISFX", "components": [{"type": "AudioSource"}]}]}
        ]})"));
        StepFrames(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        PlayerPrefs::DeleteAll();
        if (sdl) {
            AudioMixer::Close();
            engine::SdlRuntime::Release();
        }
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        std::filesystem::remove(output);
    }
    std::uintmax_t OutputSize() {
        std::error_code ec;
        auto size = std::filesystem::file_size(output, ec);
        return ec ? 0 : size;
    }
    // Lets the audio thread write `bytes` more (bounded); returns the size reached.
    std::uintmax_t WaitForOutput(std::uintmax_t bytes) {
        const auto target = OutputSize() + bytes;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (OutputSize() < target && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return OutputSize();
    }
    // Loudest sample and how many samples are loud, between two byte offsets of the output.
    std::pair<int, std::size_t> Level(std::uintmax_t from, std::uintmax_t to) {
        std::ifstream in(output, std::ios::binary);
        in.seekg(std::streamoff(from));
        std::vector<char> bytes(std::size_t(to - from));
        in.read(bytes.data(), std::streamsize(bytes.size()));
        int peak = 0;
        std::size_t loud = 0;
        for (std::size_t i = 0; i + 1 < std::size_t(in.gcount()); i += 2) {
            int16_t v;
            std::memcpy(&v, &bytes[i], 2);
            peak = std::max(peak, std::abs(int(v)));
            if (std::abs(int(v)) > 2000) ++loud;
        }
        return {peak, loud};
    }

    std::string output;
    bool sdl = false;
};

TEST_F(AudioManagerOutputTest, MusicAtVolumeZeroIsSilentButPlaysOn) {
    const std::string tone = ScratchContent().string() + "/tone.wav";
    engine::testing::WriteToneFile(tone, 10, 440);
    std::string error;
    auto clip = engine::AudioClip::Load(tone, error);
    ASSERT_TRUE(clip) << error;
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);

    PlayerPrefs::SetFloat("MusicVolume", 0);
    EventManager::TriggerEvent(events::PlayerPrefUpdated,
                               EventMessage{{keys::PlayerPrefKey, std::string("MusicVolume")}});
    const auto before = OutputSize();
    audio->PlayPreloadedMusic(clip, "Tone", 0);
    const auto silent = WaitForOutput(256 * 1024);
    EXPECT_TRUE(audio->musicSource->isPlaying());
    EXPECT_LT(Level(before, silent).first, 50);

    PlayerPrefs::SetFloat("MusicVolume", 1);
    EventManager::TriggerEvent(events::PlayerPrefUpdated,
                               EventMessage{{keys::PlayerPrefKey, std::string("MusicVolume")}});
    const auto resumed = WaitForOutput(64 * 1024);  // what was mixed before the change
    const auto heard = WaitForOutput(256 * 1024);
    EXPECT_GT(Level(resumed, heard).second, 10000u);
}

}  // namespace
}  // namespace game
