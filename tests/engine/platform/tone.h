// Test helper: writes a mono 16-bit WAV of a sine tone and returns its path.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/platform/temp_path.h"

namespace engine::testing {

inline void WriteToneFile(const std::filesystem::path& path, double seconds, double hz = 440) {
    // The sample count is cut to a whole number: 0.5 seconds gives 11025. Integers go out in the
    // machine's byte order, which suits WAV on little-endian hosts.
    const int rate = 22050;
    const auto samples = std::uint32_t(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts the bytes after this field: 4 + 24 + 8 = 36 of headers, plus two per sample.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // Negative samples go through int16_t first, because converting a negative double straight
        // to an unsigned type is undefined.
        u16(std::uint16_t(std::int16_t(12000 * std::sin(2 * M_PI * hz * i / rate))));
    }
}

inline std::string WriteTone(const std::string& name, double seconds, double hz = 440) {
    auto path = TempPath(name);
    WriteToneFile(path, seconds, hz);
    return path.string();
}

}  // namespace engine::testing
