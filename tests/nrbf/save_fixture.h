// A save-file-shaped graph (a list of three slots, one filled) built with the graph API, and the
// bytes BinaryFormatter's layout gives for it, assembled by hand record by record.
#pragma once

#include <string>
#include <vector>

#include "nrbf/graph.h"

namespace nrbf::test {

inline constexpr const char* kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

Graph BuildSaveGraph(const std::string& storyState);
std::vector<std::uint8_t> ExpectedSaveBytes(const std::string& storyState);

}  // namespace nrbf::test
