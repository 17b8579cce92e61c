// Every audio file the game ships is decoded once, whole: none is broken, the music tracks are
// 60 to 180 s long, stream when loaded as the game loads them, sit at one level and loop
// without a jump in the waveform; the effects are short clips decoded into memory. Every sound
// row of the asset registry resolves to one of these files, each a sound of its own.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/audio.h"
#include "engine/platform/sdl_runtime.h"
#include "game/assets/portable_assets_registry.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;

class ShippedAudioTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(engine::SdlRuntime::Acquire(/*headless=*/true, error)) << error;
        ASSERT_TRUE(engine::AudioMixer::Open(error)) << error;
    }
    static void TearDownTestSuite() {
        engine::AudioMixer::Close();
        engine::SdlRuntime::Release();
    }
};

// The first channel of a decoded clip in the mixer's format (16-bit, interleaved).
std::vector<int16_t> FirstChannel(const AudioClip& clip) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    EXPECT_EQ(SDL_AUDIO_BITSIZE(format), 16);
    const Mix_Chunk* chunk = clip.chunk();
    const std::size_t frames = chunk->alen / (2 * std::size_t(channels));
    std::vector<int16_t> out(frames);
    for (std::size_t i = 0; i < frames; ++i)
        std::memcpy(&out[i], chunk->abuf + i * 2 * std::size_t(channels), 2);
    return out;
}

double RmsDb(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t v : s) sum += double(v) * double(v);
    return 20 * std::log10(std::sqrt(sum / double(s.size())) / 32768.0);
}

TEST_F(ShippedAudioTest, EveryFileDecodesAndTheMusicLoopsCleanlyAtOneLevel) {
    const fs::path root = fs::path(NIGHTCAR_CONTENT_DIR) / "PortableAssets";
    int music = 0, effects = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".ogg" && ext != ".wav") continue;
        const std::string path = entry.path().string();
        const std::string name = fs::relative(entry.path(), root).string();
        std::string error;
        auto decoded = AudioClip::Load(path, error, AudioClip::LoadMode::Decoded);
        ASSERT_TRUE(decoded) << error;
        ASSERT_GT(decoded->length(), 0) << name;
        auto asLoaded = AudioClip::Load(path, error);
        ASSERT_TRUE(asLoaded) << error;

        if (entry.path().parent_path().filename() == "Music") {
            ++music;
            EXPECT_GE(decoded->length(), 60) << name;
            EXPECT_LE(decoded->length(), 180) << name;
            EXPECT_TRUE(asLoaded->streamed()) << name << " would be decoded whole";
            const std::vector<int16_t> s = FirstChannel(*decoded);
            ASSERT_GT(s.size(), 1000u);
            EXPECT_NEAR(RmsDb(s), -20, 1.5) << name;
            // The step from the last sample back to the first is one the music makes anyway.
            std::vector<int> steps(s.size() - 1);
            for (std::size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::abs(s[i + 1] - s[i]);
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            const int p999 = steps[steps.size() * 999 / 1000];
            EXPECT_LE(std::abs(s.back() - s.front()), p999) << name << " clicks at its loop point";
        } else {
            ++effects;
            EXPECT_LT(decoded->length(), AudioClip::kStreamThresholdSeconds) << name;
            EXPECT_FALSE(asLoaded->streamed()) << name;
        }
    }
    EXPECT_GE(music, 33);
    EXPECT_GE(effects, 56);
}

// A row's key names the sound it plays, so two rows share a file only where the registry itself
// gives them one resource path ("sfx/eggtwist" and "sfx/ropepulling"); different paths never
// hold the same bytes.
TEST_F(ShippedAudioTest, EverySoundRowOfTheRegistryResolvesToADistinctShippedFile) {
    game::PortableAssetsRegistry::ResetForTests();
    const fs::path content = NIGHTCAR_CONTENT_DIR;
    std::set<std::string> paths;
    int rows = 0;
    for (const auto& [key, path] : game::PortableAssetsRegistry::Rows()) {
        if (!key.starts_with("music/") && !key.starts_with("sfx/")) continue;
        ++rows;
        const fs::path file = content / (path + ".ogg");
        EXPECT_TRUE(fs::is_regular_file(file)) << key << " -> " << path << ": no " << file;
        paths.insert(path);
    }
    EXPECT_EQ(rows, 34 + 49);
    std::map<std::string, std::string> byContent;
    for (const std::string& path : paths) {
        std::ifstream in(content / (path + ".ogg"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty()) continue;  // reported above
        auto [at, fresh] = byContent.emplace(std::move(bytes), path);
        EXPECT_TRUE(fresh) << path << " is a copy of " << at->second;
    }
    game::PortableAssetsRegistry::ResetForTests();
}

}  // namespace
