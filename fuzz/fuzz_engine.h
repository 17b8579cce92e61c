// Shared set-up of the fuzz targets that drive engine code (templates, story commands, level
// database): a quiet, headless process with a scratch content store of its own, removed at
// exit. Call SetUpEngineProcess from LLVMFuzzerInitialize.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/services/log.h"
#include "engine/services/resources.h"

namespace fuzz {

// temp/nightcar-fuzz-<target>-<pid>, created empty when missing.
inline std::filesystem::path ScratchStore(std::string_view target) {
    auto dir = std::filesystem::temp_directory_path() /
               ("nightcar-fuzz-" + std::string(target) + "-" +
                std::to_string(std::uint64_t(getpid())));
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes text to file, creating its folders.
inline void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(text.data(), std::streamsize(text.size()));
}

// SDL's dummy video and audio drivers, no log on stderr (each input's log is captured), and
// root as the content root, removed when the process exits.
inline void SetUpEngineProcess(const std::filesystem::path& root) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetStderrEnabled(false);
    engine::Resources::SetRoot(root);
    static std::filesystem::path removed;
    removed = root;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(removed, ec);
    });
}

}  // namespace fuzz
