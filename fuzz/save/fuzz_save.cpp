// fuzz_save: any bytes as a save file and as the save records' JSON. Whatever decodes must
// encode, decode again to the same records, and encode to the same bytes; whatever JSON parses
// must print and parse back to the same records, and survive the save-file round trip too.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/persistence/save_codec.h"
#include "game/persistence/save_json.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// Equal records; NaN members compare unequal under ==, so their JSON text decides then (the
// byte comparison of the encodings still tells NaN payloads and signed zeros apart).
bool SameRecords(const game::SaveDataList& a, const game::SaveDataList& b) {
    return a == b || game::SaveDataListToJson(a) == game::SaveDataListToJson(b);
}

// Encode, decode, encode: the records come back and the bytes are stable.
void RoundTrip(const game::SaveDataList& list) {
    std::string error;
    auto bytes = game::EncodeSaveData(list, error);
    Check(bytes.has_value());
    auto again = game::DecodeSaveData(*bytes, error);
    Check(again.has_value());
    Check(SameRecords(list, *again));
    auto second = game::EncodeSaveData(*again, error);
    Check(second && *second == *bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string decodeError;
    auto decoded = game::DecodeSaveData({data, size}, decodeError);
    if (decoded) RoundTrip(*decoded);
    else Check(!decodeError.empty());

    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto list = game::SaveDataListFromJson(text, error)) {
        Check(error.empty());
        std::string json = game::SaveDataListToJson(*list);
        auto back = game::SaveDataListFromJson(json, error);
        Check(back && game::SaveDataListToJson(*back) == json);
        RoundTrip(*list);
    } else {
        Check(!error.empty());
    }
    return 0;
}
