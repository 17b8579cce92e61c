// fuzz_rich_text: any bytes through the rich-text tag parser, with and without markup. Checks
// what layout and letter animations rely on: source indices stay inside the text and never go
// back, sizes stay finite, and text without '<' comes out exactly as written.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/font_asset.h"
#include "engine/text/rich_text_parser.h"

namespace {

// FontAsset's constructor lives with the font loader; the parser only compares pointers, so a
// stand-in object of the right size is enough here.
alignas(engine::FontAsset) unsigned char gFont[sizeof(engine::FontAsset)];
const engine::TextStyle gTitle{"<size=150%><b>", "</b></size>"};
const engine::TextStyle gLoop{"<style=Loop>", "</style></style>"};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::RichTextContext ctx;
    ctx.findFont = [](std::string_view name) -> const engine::FontAsset* {
        return name == "Mono" ? reinterpret_cast<const engine::FontAsset*>(gFont) : nullptr;
    };
    ctx.findStyle = [](std::string_view name) -> const engine::TextStyle* {
        if (name == "Title") return &gTitle;
        if (name == "Loop") return &gLoop;
        return nullptr;
    };
    std::u32string decoded = engine::DecodeUtf8(text);
    for (bool rich : {true, false}) {
        auto chars = engine::ParseRichText(text, rich, ctx);
        int last = 0;
        for (const auto& c : chars) {
            Check(c.sourceIndex >= last && size_t(c.sourceIndex) < decoded.size());
            last = c.sourceIndex;
            Check(std::isfinite(c.size.Resolve(10)));
            Check(c.ch != U'\r');
        }
        if (!rich || decoded.find(U'<') == std::u32string::npos) {
            size_t i = 0;
            for (char32_t c : decoded) {
                if (c == U'\r') continue;
                Check(i < chars.size() && chars[i].ch == c);
                ++i;
            }
            Check(i == chars.size());
        }
    }
    // Decoding and encoding agree.
    Check(engine::DecodeUtf8(engine::EncodeUtf8(decoded)) == decoded);
    return 0;
}
