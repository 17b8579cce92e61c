/*
 * Gives each test an engine, a captured log and a data folder of its own, and puts the global
 * state back afterwards. SetUp redirects the data path before it creates the engine, and TearDown
 * destroys the engine before it undoes the redirection. Content files are optional: the first use
 * of the scratch folder points the resource store at it, and TearDown then restores the earlier
 * root.
 */
#include "tests/support/engine_fixture.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include <unistd.h>

#include "engine/engine_types.h"
#include "engine/services/application.h"
#include "engine/services/player_prefs.h"
#include "engine/services/resources.h"

namespace engine::testing {

void EngineFixture::SetUp() {
    // Whatever a test's game writes to the data folder (resume point, saves, settings) goes to
    // a folder of its own, never the user's or another test's; a test may still name another.
    static int counter = 0;
    // The process id separates test programs running at once, the counter the tests within one:
    // 4321-1, then 4321-2.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("nightcar-test-data-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    Application::SetPersistentDataPath(dataDir_.string());
    PlayerPrefs::Reload();
    logs_ = std::make_unique<LogCapture>();
    engine_ = std::make_unique<Engine>();
    RegisterEngineComponentTypes();
}

void EngineFixture::TearDown() {
    // Goes first, while the data folder and the log capture still exist for whatever the engine
    // does as it shuts down.
    engine_.reset();
    if (!dataDir_.empty()) {
        Application::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        dataDir_.clear();
    }
    if (!scratch_.empty()) {
        Resources::SetRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }
    // A failing test shows what was logged, which the capture kept off stderr.
    if (HasFailure() && !logs_->lines().empty()) {
        std::string all;
        for (auto& line : logs_->lines())
            all += std::string(LogLevelName(line.level)) + ": " + line.text + "\n";
        std::fprintf(stderr, "--- log of the failed test ---\n%s", all.c_str());
    }
    logs_.reset();
    PlayerPrefs::Reload();
}

void EngineFixture::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void EngineFixture::StepSeconds(float seconds, float dt) {
    // The small allowance absorbs float error. 0.5 s at 0.02f divides to about 25.0000006, which
    // would round up to 26 frames instead of 25.
    int frames = int(std::ceil(double(seconds) / double(dt) - 1e-6));
    StepFrames(frames, dt);
}

bool EngineFixture::StepUntil(const std::function<bool()>& condition, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        // Steps before it checks, so a condition that already holds still costs one frame.
        engine_->Step(dt);
        if (condition()) return true;
    }
    return false;
}

bool EngineFixture::LoadScene(std::string_view name) {
    return SceneManager::LoadSceneNow(name);
}

GameObject* EngineFixture::InstantiateTemplate(std::string_view resourcePath, GameObject* parent) {
    auto tmpl = ObjectTemplate::Load(resourcePath);
    if (!tmpl) {
        ADD_FAILURE() << "template " << resourcePath << " did not load";
        return nullptr;
    }
    return Instantiate(*tmpl, parent);
}

GameObject* EngineFixture::InstantiateJson(std::string_view json, GameObject* parent) {
    std::vector<std::string> errors;
    auto tmpl = ObjectTemplate::Parse(json, "test template", &errors);
    if (!tmpl) {
        std::string all;
        for (auto& e : errors) all += e + "\n";
        ADD_FAILURE() << "template did not load:\n" << all;
        return nullptr;
    }
    return Instantiate(*tmpl, parent);
}

const std::filesystem::path& EngineFixture::ScratchContent() {
    if (scratch_.empty()) {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterized tests have slashes in their names, which would otherwise become nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        scratch_ = std::filesystem::temp_directory_path() / ("nightcar-test-" + name);
        // The name is the same on every run, so files left by an interrupted one are removed
        // first.
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(scratch_);
        previousRoot_ = Resources::Root();
        Resources::SetRoot(scratch_);
    }
    return scratch_;
}

void EngineFixture::WriteContentFile(std::string_view relativePath, std::string_view text) {
    auto file = ScratchContent() / std::filesystem::path(relativePath);
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Rescan looks.
    std::ofstream(file, std::ios::binary) << text;
    Resources::Rescan();
}

bool EngineFixture::LoadSceneJson(std::string_view name, std::string_view json) {
    WriteContentFile("scenes/" + std::string(name) + ".json", json);
    return LoadScene(name);
}

GameObject* EngineFixture::FindObject(std::string_view path) const {
    // The qualifier is needed: a plain FindObject would find this member instead of the engine's
    // function.
    return engine::FindObject(path, true);
}

}  // namespace engine::testing
