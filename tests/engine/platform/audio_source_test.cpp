/*
 * Runs the AudioSource component against the real mixer, once set up from a template and once
 * driven by calls. The fixture brings up SDL, then the mixer, then the component types, and takes
 * them down in reverse after the objects are gone. Results are read both from the component and
 * from SDL_mixer's channels.
 */
#include "engine/platform/audio_source.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/platform/platform_types.h"
#include "engine/platform/sdl_runtime.h"
#include "engine/services/resources.h"
#include "tests/engine/platform/tone.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

class AudioSourceTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        ASSERT_TRUE(SdlRuntime::Acquire(true, error)) << error;
        ASSERT_TRUE(AudioMixer::Open(error)) << error;
        RegisterPlatformTypes();
    }
    void TearDown() override {
        EngineFixture::TearDown();  // destroys the sources first
        AudioListener::SetPause(false);
        AudioMixer::Close();
        SdlRuntime::Release();
    }
};

TEST_F(AudioSourceTest, TemplateFieldsReachTheMixer) {
    std::filesystem::create_directories(ScratchContent() / "SFX");
    engine::testing::WriteToneFile(ScratchContent() / "SFX" / "beep.wav", 2);
    // The tone was written after the fixture was set up, so the store has to scan again before
    // "SFX/beep" can be found.
    Resources::Rescan();
    GameObject* object = InstantiateJson(R"({"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": {"asset": "SFX/beep"}, "volume": 0.5, "loop": true,
         "ignoreListenerPause": true, "playOnAwake": true}]})");
    ASSERT_TRUE(object);
    auto* source = object->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), "beep");
    EXPECT_TRUE(source->isPlaying());  // played on enable
    EXPECT_FLOAT_EQ(AudioMixer::Volume(source->voice()), 0.5f);
    EXPECT_TRUE(AudioMixer::Loop(source->voice()));
    AudioListener::SetPause(true);
    // Passing -1 counts the paused channels over the whole mixer.
    EXPECT_EQ(Mix_Paused(-1), 0);  // it ignores the global pause
    AudioListener::SetPause(false);
}

TEST_F(AudioSourceTest, PlayPauseStopAndDisableStops) {
    std::filesystem::create_directories(ScratchContent() / "SFX");
    engine::testing::WriteToneFile(ScratchContent() / "SFX" / "beep.wav", 2);
    Resources::Rescan();
    GameObject* object = GameObject::Create("Speaker");
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(Resources::Load<AudioClip>("SFX/beep"));
    ASSERT_TRUE(source->clip());
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot(source->clip(), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    // One sound from Play and one from PlayOneShot, on the same voice.
    EXPECT_EQ(AudioMixer::ActiveSoundCount(source->voice()), 2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    AudioListener::SetPause(true);
    // The global pause reaches the one-shot too, so both channels count.
    EXPECT_EQ(Mix_Paused(-1), 2);
    AudioListener::SetPause(false);
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioMixer::ActiveSoundCount(source->voice()), 0);
    // Reactivated so that Play can be tested again; the volume of 2 is cut to 1.
    object->SetActive(true);
    source->SetVolume(2);
    EXPECT_FLOAT_EQ(source->volume(), 1);
    source->Play();
    Destroy(object);
    // The check waits for a frame step after Destroy, and the tone lasts two seconds, so silence
    // cannot come from the clip running out.
    StepFrames(1);
    EXPECT_EQ(Mix_Playing(-1), 0);  // a destroyed source falls silent
}
