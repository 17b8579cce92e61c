#include "nrbf/reader.h"
namespace nrbf {
Result<Graph> Read(std::span<const std::uint8_t>, const ReadOptions&) {
    return Error{"not implemented", 0};
}
}  // namespace nrbf
