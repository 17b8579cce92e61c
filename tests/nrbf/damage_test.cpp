// Damaged save files: every truncation, flipped bytes and absurd length fields anywhere in a
// realistic stream end in an Error (or, for harmless flips, a graph), never a crash or a hang.
// Run under the address and undefined-behaviour sanitizers in CI.
#include <gtest/gtest.h>

#include "nrbf/reader.h"
#include "nrbf/writer.h"
#include "save_fixture.h"

namespace nrbf {
namespace {

std::vector<std::uint8_t> SaveFile() {
    std::string story = R"({"flows":{"DEFAULT_FLOW":{"callstack":[]}},"variablesState":{)";
    while (story.size() < 200) story += R"("seen_conductor":true,)";
    story += "}}";
    return test::ExpectedSaveBytes(story);
}

// Decoding either fails with an offset inside the data or yields a graph that the writer can
// encode (or refuse); an encoding decodes again and re-encodes to the same bytes.
void CheckDecodes(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    auto g = Read(bytes);
    if (!g) {
        EXPECT_LE(g.error().offset, bytes.size()) << what << ": " << g.error().message;
        EXPECT_FALSE(g.error().message.empty()) << what;
        return;
    }
    auto again = Write(*g);
    if (!again) return;
    auto back = Read(*again);
    ASSERT_TRUE(back) << what << ": the writer's output does not decode";
    auto twice = Write(*back);
    ASSERT_TRUE(twice) << what;
    EXPECT_EQ(*twice, *again) << what << ": a second round trip changed the bytes";
}

TEST(Damage, EveryTruncationIsRejected) {
    auto bytes = SaveFile();
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        auto g = Read(cut);
        ASSERT_FALSE(g) << "truncated to " << n << " bytes";
        EXPECT_LE(g.error().offset, n);
    }
}

TEST(Damage, FlippedBytesNeverCrash) {
    auto bytes = SaveFile();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        for (std::uint8_t mask : {0x01, 0xFF}) {
            auto damaged = bytes;
            damaged[i] ^= mask;
            CheckDecodes(damaged, "byte " + std::to_string(i) + " ^ " + std::to_string(mask));
        }
    }
}

TEST(Damage, AbsurdLengthsAnywhereNeverAllocate) {
    auto bytes = SaveFile();
    for (std::size_t i = 0; i + 4 <= bytes.size(); ++i) {
        for (std::uint32_t v : {0x7FFFFFFFu, 0x80000000u, 0x00100000u}) {
            auto damaged = bytes;
            for (int k = 0; k < 4; ++k) damaged[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
            CheckDecodes(damaged, "int at " + std::to_string(i) + " = " + std::to_string(v));
        }
    }
}

}  // namespace
}  // namespace nrbf
