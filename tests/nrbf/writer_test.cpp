// The writer's layout: BinaryFormatter's record order, id numbering, metadata reuse, string
// sharing and null runs, checked byte for byte against hand-assembled streams.
#include "nrbf/writer.h"

#include <gtest/gtest.h>

#include "bytes.h"
#include "nrbf/reader.h"
#include "save_fixture.h"

namespace nrbf {
namespace {

using test::Bytes;

std::vector<std::uint8_t> MustWrite(const Graph& g) {
    auto bytes = Write(g);
    EXPECT_TRUE(bytes) << bytes.error().ToString();
    return bytes ? *bytes : std::vector<std::uint8_t>();
}

TEST(Writer, SaveFileLayoutMatchesBinaryFormatter) {
    std::string story(300, 'x');  // a two-byte length prefix
    EXPECT_EQ(MustWrite(test::BuildSaveGraph(story)), test::ExpectedSaveBytes(story));
}

}  // namespace
}  // namespace nrbf
