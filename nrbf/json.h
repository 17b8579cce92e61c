// A JSON view of a generic graph for debugging (nrbf-dump): the root, then every class
// instance and array as a flat list keyed by id, references as {"$ref": id}, strings and
// structs inline where used.
#pragma once

#include <string>

#include "nrbf/graph.h"

namespace nrbf {

std::string ToJson(const Graph& graph);

// Appends `text` as a JSON string literal (quotes and escapes included); invalid UTF-8 bytes
// become U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace nrbf
