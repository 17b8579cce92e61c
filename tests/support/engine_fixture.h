// EngineFixture: a GoogleTest fixture with a running Engine on a manual clock. Tests load a
// scene or template, step frames of a fixed dt and read the captured log.
//
//   class MyTest : public engine::testing::EngineFixture {};
//   TEST_F(MyTest, Fades) {
//       ASSERT_TRUE(LoadScene("Demo"));
//       StepSeconds(0.5f);
//       EXPECT_TRUE(logs().Contains("..."));
//   }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/log.h"

namespace engine::testing {

class EngineFixture : public ::testing::Test {
  public:
    static constexpr float kDefaultDt = 1.0f / 60.0f;

  protected:
    void SetUp() override;
    void TearDown() override;

    Engine& engine() { return *engine_; }
    LogCapture& logs() { return *logs_; }
    // Captured lines of one level.
    std::vector<std::string> errors() const { return logs_->texts(LogLevel::Error); }
    std::vector<std::string> warnings() const { return logs_->texts(LogLevel::Warning); }

    // Frames of dt seconds each.
    void StepFrames(int frames, float dt = kDefaultDt);
    // As many frames of dt as it takes for seconds to pass (rounded up).
    void StepSeconds(float seconds, float dt = kDefaultDt);
    // Frames until condition holds (checked after each frame); false after maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600,
                   float dt = kDefaultDt);

    // content/scenes/<name>.json, loaded now. False (the reasons are in errors()) on failure.
    bool LoadScene(std::string_view name);
    // A template from the resource store ("PortableAssets/Templates/X").
    GameObject* InstantiateTemplate(std::string_view resourcePath, GameObject* parent = nullptr);
    // A template given as JSON text; a test failure lists every load error.
    GameObject* InstantiateJson(std::string_view json, GameObject* parent = nullptr);
    // A scene given as JSON text, written to a scratch content folder and loaded now.
    bool LoadSceneJson(std::string_view name, std::string_view json);

    // The object at a path in the loaded scenes ("Canvas/Box"), inactive ones included.
    GameObject* FindObject(std::string_view path) const;

    // A scratch content folder for this test (created on first use): the resource store is
    // pointed at it; files written here are found by Resources and SceneManager.
    const std::filesystem::path& ScratchContent();
    void WriteContentFile(std::string_view relativePath, std::string_view text);
    // This test's own data folder. PlatformRunner::Create starts a fresh run (the override is
    // cleared): tests that create one pass it as PlatformOptions::dataDir.
    const std::filesystem::path& dataDir() const { return dataDir_; }

  private:
    std::unique_ptr<LogCapture> logs_;
    std::unique_ptr<Engine> engine_;
    std::filesystem::path scratch_;
    // The test's own data folder (Application::persistentDataPath) while it runs.
    std::filesystem::path dataDir_;
    std::filesystem::path previousRoot_;
};

}  // namespace engine::testing
