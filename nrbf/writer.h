// Encoding a Graph as MS-NRBF, laid out as .NET's BinaryFormatter lays out an object graph:
// header (root 1), one id counter for objects and libraries, a library record before the first
// record that needs it, full class metadata on a type's first object and ClassWithId after,
// strings inline where first met and referenced later (shared by identity), structs inline with
// negative ids, referenced objects in breadth-first order, merged null runs in arrays.
#pragma once

#include <cstdint>
#include <vector>

#include "nrbf/graph.h"
#include "nrbf/result.h"

namespace nrbf {

// Fails (without offset) when the graph cannot be written: a null or primitive root, a member
// value that does not fit its declared type, an item count that does not match the array's
// lengths, a value type nested in itself.
Result<std::vector<std::uint8_t>> Write(const Graph& graph);

}  // namespace nrbf
