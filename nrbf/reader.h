// Decoding an MS-NRBF stream into a Graph. Hardened for hostile input: every length, count,
// rank and id is checked before use, allocations are bounded by the bytes present and by a
// memory budget, inline nesting by a depth limit; failures are an Error with the byte offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "nrbf/graph.h"
#include "nrbf/result.h"

namespace nrbf {

struct ReadOptions {
    // Deepest nesting of records written inline inside other records (structs in structs).
    int maxDepth = 64;
    // Upper bound on the decoded graph's approximate size in bytes. Null runs and repeated class
    // metadata let a small stream describe a huge graph; this stops it.
    std::size_t maxGraphBytes = std::size_t{64} << 20;
};

// Reads one stream: the header, records up to MessageEnd (later bytes are ignored), every
// reference resolved. The graph's root is the object the header names.
Result<Graph> Read(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});

}  // namespace nrbf
