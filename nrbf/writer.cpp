#include "nrbf/writer.h"
namespace nrbf {
Result<std::vector<std::uint8_t>> Write(const Graph&) { return Error{"not implemented"}; }
}  // namespace nrbf
