// Fuzzes the MS-NRBF reader. Whatever it decodes must also print as JSON, whatever the writer
// then encodes must decode again, and encoding that gives the same bytes.
#include <cstddef>
#include <cstdint>

#include "nrbf/json.h"
#include "nrbf/reader.h"
#include "nrbf/writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nrbf::ReadOptions options;
    options.maxGraphBytes = std::size_t{32} << 20;  // well inside the fuzzer's memory limit
    auto graph = nrbf::Read({data, size}, options);
    if (!graph) return 0;
    (void)nrbf::ToJson(*graph);
    auto bytes = nrbf::Write(*graph);
    if (!bytes) return 0;
    options.maxGraphBytes *= 2;
    auto again = nrbf::Read(*bytes, options);
    if (!again) __builtin_trap();
    // The writer's layout depends only on the graph, so a second round trip changes nothing.
    auto second = nrbf::Write(*again);
    if (!second || *second != *bytes) __builtin_trap();
    return 0;
}
