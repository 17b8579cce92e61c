// Rich-text speed: laying out a 300-character line with tags, and one animation frame of
// per-vertex updates on it (every visible character's four vertices moved and recoloured, then
// pushed). The plain-text layout and the full rebuild are the peers the two are read against:
// the line with tags should cost about as much as without, and a vertex frame a small fraction
// of a rebuild.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/font_asset.h"
#include "engine/text/text_layout.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// 300 characters after tags are removed.
std::string TaggedLine() {
    std::string s;
    const char* words[] = {"<b>night</b>",
                           "<color=#E8B04A>lantern</color>",
                           "<i>ticket</i>",
                           "<size=70%>ink</size>",
                           "<font=\"ShareTechMono-Regular SDF\">0451</font>",
                           "carriage",
                           "<u>curve</u>",
                           "whistle"};
    // The eight words hold 45 visible characters, 53 with a space after each. Five rounds give
    // 265; night, lantern, ticket, ink and 0451 bring that to 295. The next word, carriage, would
    // need 9 more, so five x's fill the line to exactly 300.
    int chars = 0, i = 0;
    // Visible lengths of the entries in words, in the same order, without their tags. A changed
    // word needs its length changed here too, or the total is no longer 300.
    const int lengths[] = {5, 7, 6, 3, 4, 8, 5, 7};
    while (chars < 300) {
        int k = i++ % 8;
        if (chars + lengths[k] + 1 > 300) {
            s += std::string(size_t(300 - chars), 'x');
            break;
        }
        s += words[k];
        s += ' ';
        chars += lengths[k] + 1;
    }
    return s;
}

// Runs the line through the same parser and keeps the characters it yields, so both layout
// benchmarks work on the same text. The cast to char loses nothing because the line is plain
// ASCII.
std::string Untagged(const std::string& tagged) {
    std::string out;
    RichTextContext ctx;
    ctx.findFont = [](std::string_view n) { return FontLibrary::Find(n); };
    for (auto& c : ParseRichText(tagged, true, ctx)) out += char(c.ch);
    return out;
}

void RunLayout(benchmark::State& state, const std::string& markup) {
    RichTextContext ctx;
    ctx.findFont = [](std::string_view n) { return FontLibrary::Find(n); };
    ctx.findStyle = [](std::string_view n) { return FontLibrary::FindStyle(n); };
    TextLayoutSettings s;
    s.font = FontLibrary::Default();
    s.fontSize = 36;
    s.wordWrap = true;
    s.pixelsPerUnit = 0.5f;
    TextInfo info;
    Rect box{0, 0, 1600, 600};
    for (auto _ : state) {
        // Parsing is inside the timed loop, so an iteration measures parsing plus layout, for the
        // plain line too.
        auto chars = ParseRichText(markup, true, ctx);
        LayoutText(chars, s, box, info);
        benchmark::DoNotOptimize(info.characterInfo.data());
    }
    state.counters["characters"] = double(info.characterCount);
}

void BM_LayoutTaggedLine(benchmark::State& state) {
    RunLayout(state, TaggedLine());
}
void BM_LayoutPlainLine(benchmark::State& state) {
    RunLayout(state, Untagged(TaggedLine()));
}

// One label shared by the vertex and rebuild benchmarks, built on the first call and kept until
// the process ends. ForceMeshUpdate runs before it is handed out, so BM_VertexFrame can copy its
// mesh data at once.
Text& Label() {
    static Text* t = [] {
        auto* text = new Text;
        text->text = TaggedLine();
        text->fontSize = 36;
        text->enableWordWrapping = false;
        text->ForceMeshUpdate();
        return text;
    }();
    return *t;
}

void BM_VertexFrame(benchmark::State& state) {
    Text& t = Label();
    TextInfo& info = t.textInfo();
    // Positions as they stand when this run starts. Each frame writes source plus offset, so the
    // offsets do not add up from frame to frame.
    auto source = info.CopyMeshInfoVertexData();
    float phase = 0;
    for (auto _ : state) {
        phase += 0.01f;
        for (int i = 0; i < info.characterCount; ++i) {
            const TextCharacterInfo& c = info.characterInfo[size_t(i)];
            if (!c.isVisible) continue;
            auto& mesh = info.meshInfo[size_t(c.materialReferenceIndex)];
            const auto& src = source[size_t(c.materialReferenceIndex)].vertices;
            for (int k = 0; k < 4; ++k) {
                size_t v = size_t(c.vertexIndex + k);
                // The offset grows with phase and with the index modulo 7: at phase 0.5 character
                // 10 is raised by 0.5 * 3 = 1.5, while characters 0, 7 and 14 stay put.
                mesh.vertices[v] = src[v] + Vector3{0, phase * float(i % 7), 0};
                // The mask wraps alpha into 0 to 255: character 20 gives 260, stored as 4.
                mesh.colors32[v].a = std::uint8_t((i * 13) & 0xFF);
            }
        }
        t.UpdateVertexData();
        benchmark::DoNotOptimize(info.meshInfo.data());
    }
    state.counters["layouts"] = double(t.layoutCount());
}

void BM_ForceMeshUpdate(benchmark::State& state) {
    Text& t = Label();
    for (auto _ : state) t.ForceMeshUpdate();
}

BENCHMARK(BM_LayoutTaggedLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutPlainLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VertexFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ForceMeshUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
