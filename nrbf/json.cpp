#include "nrbf/json.h"
namespace nrbf {
std::string ToJson(const Graph&) { return "{}"; }
void AppendJsonString(std::string&, std::string_view) {}
}  // namespace nrbf
