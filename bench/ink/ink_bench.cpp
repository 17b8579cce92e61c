// Benchmarks of the ink runtime on the generated benchmark stories (small, medium, large):
// load beside a bare simdjson parse of the same bytes, play under the inkjs-bench.js protocol,
// state save and load on a mid-game state, and the heap held by a loaded story.
//
//   ink_bench [benchmark flags] [--stories=DIR] [--story=FILE] [--seed=N] [--state-choices=N]
//   ink_bench --story=FILE --transcript-hash=LINES [--seed=N]
//
// The play driver is the one of inkjs-bench.js: a new game is ResetState() with the story seed
// set; each step continues until the story stops, then takes a choice picked with mulberry32
// (index = floor(r * n / 2^32)) or starts a new game. --transcript-hash plays LINES lines and
// prints the FNV-1a hash of the transcript exactly as `inkjs-bench.js --hash` computes it, so
// the two runtimes can be checked to do the same work.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ink/story.h"

namespace {

struct Options {
    std::string storyDir = INK_BENCH_STORY_DIR;
    std::string story;  // a single story instead of the sized ones
    int seed = 1;
    int stateChoices = 1000;
    long transcriptLines = 0;
};
Options g_opts;

// mulberry32, bit for bit as inkjs-bench.js computes it.
class Mulberry32 {
  public:
    explicit Mulberry32(std::uint32_t seed) : s_(seed) {}
    std::uint32_t next() {
        s_ += 0x6d2b79f5u;
        std::uint32_t t = s_;
        t = (t ^ (t >> 15)) * (t | 1u);
        t ^= t + (t ^ (t >> 7)) * (t | 61u);
        return t ^ (t >> 14);
    }

  private:
    std::uint32_t s_;
};

int PickIndex(std::uint32_t r, std::size_t n) {
    return static_cast<int>((static_cast<std::uint64_t>(r) * n) >> 32);
}

// FNV-1a (32 bit) over UTF-8 bytes with a newline after each item, as inkjs-bench.js does.
class Fnv1a {
  public:
    void Add(std::string_view s) { Add('\0', s); }
    // Hashes `prefix` (unless NUL) followed by `s`, as if they were one string.
    void Add(char prefix, std::string_view s) {
        if (prefix) Byte(static_cast<unsigned char>(prefix));
        for (unsigned char c : s) Byte(c);
        Byte('\n');
    }
    std::uint32_t value() const { return h_; }

  private:
    void Byte(unsigned char b) {
        h_ ^= b;
        h_ *= 0x01000193u;
    }
    std::uint32_t h_ = 0x811c9dc5u;
};

// Names of the external functions a story calls ("x()" diverts), so that they can be bound
// to no-ops as a game binds them all.
std::set<std::string> ExternalNames(const std::string& json) {
    std::set<std::string> names;
    const std::string key = "\"x()\":\"";
    for (std::size_t at = json.find(key); at != std::string::npos; at = json.find(key, at + 1)) {
        std::size_t start = at + key.size();
        std::size_t end = json.find('"', start);
        if (end == std::string::npos) break;
        names.insert(json.substr(start, end - start));
    }
    return names;
}

// Plays a story the way inkjs-bench.js does.
class Driver {
  public:
    enum class Step { Choice, Game, GameEnd, Stuck };

    Driver(ink::Story& story, int seed, std::uint32_t rngSeed, Fnv1a* hash = nullptr)
        : story_(story), seed_(seed), rng_(rngSeed), hash_(hash) {
        story_.setErrorHandler([this](const std::string& message, ink::ErrorType type) {
            if (type == ink::ErrorType::Warning) {
                ++warnings;
            } else {
                if (errors++ == 0) firstError = message;
                errorNow_ = true;
            }
        });
    }

    void NewGame() {
        story_.ResetState();
        story_.state().setStorySeed(seed_);
        ++games;
    }

    Step Next(bool stopAtGameEnd) {
        int produced = 0;
        while (story_.canContinue()) {
            std::string line = story_.Continue();
            ++lines;
            ++produced;
            const auto& tags = story_.currentTags();
            tagCount += static_cast<std::int64_t>(tags.size());
            if (hash_) {
                hash_->Add(line);
                for (const auto& t : tags) hash_->Add('#', t);
            }
            benchmark::DoNotOptimize(line.data());
            if (errorNow_) break;
        }
        const auto& choices = story_.currentChoices();
        if (!errorNow_ && !choices.empty()) {
            int k = PickIndex(rng_.next(), choices.size());
            if (hash_) {
                for (const auto& c : choices) hash_->Add('*', c.text);
                hash_->Add('>', std::to_string(k));
            }
            story_.ChooseChoiceIndex(k);
            ++this->choices;
            idleEnds_ = 0;
            return Step::Choice;
        }
        idleEnds_ = produced ? 0 : idleEnds_ + 1;
        if (idleEnds_ > 5) return Step::Stuck;
        errorNow_ = false;
        if (stopAtGameEnd) return Step::GameEnd;
        NewGame();
        return Step::Game;
    }

    std::int64_t lines = 0, choices = 0, games = 0, tagCount = 0, errors = 0, warnings = 0;
    std::string firstError;

  private:
    ink::Story& story_;
    int seed_;
    Mulberry32 rng_;
    Fnv1a* hash_;
    bool errorNow_ = false;
    int idleEnds_ = 0;
};

// Reads a file with the spare capacity Story::FromJson parses in place (as a host reading its
// story file does), so that the load, like the bare parse beside it, copies nothing first.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text;
    const std::string& read = ss.str();
    text.reserve(read.size() + simdjson::SIMDJSON_PADDING);
    text.assign(read);
    return text;
}

std::string_view WithoutBom(const std::string& text) {
    std::string_view v(text);
    if (v.size() >= 3 && v.substr(0, 3) == "\xEF\xBB\xBF") v.remove_prefix(3);
    return v;
}

std::unique_ptr<ink::Story> LoadOrFail(benchmark::State& st, const std::string& text) {
    ink::LoadError err;
    auto story = ink::Story::FromJson(text, &err);
    if (!story) st.SkipWithError(("story does not load: " + err.message).c_str());
    return story;
}

void BindExternals(ink::Story& story, const std::string& text) {
    for (const auto& name : ExternalNames(text)) {
        story.BindExternalFunction(name,
                                   [](const std::vector<ink::Value>&) { return ink::Value(); });
    }
}

// Resident memory of the process (bytes), from /proc/self/statm.
std::size_t ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long pages = 0, resident = 0;
    int got = std::fscanf(f, "%lu %lu", &pages, &resident);
    std::fclose(f);
    return got == 2 ? static_cast<std::size_t>(resident) * 4096u : 0;
}

// Bytes the allocator has handed out and not taken back.
std::size_t HeapInUse() {
    struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

void BM_SimdjsonParse(benchmark::State& st, const std::string* text) {
    simdjson::dom::parser parser;
    simdjson::padded_string padded(WithoutBom(*text));
    for (auto _ : st) {
        simdjson::dom::element doc;
        if (parser.parse(padded).get(doc)) {
            st.SkipWithError("simdjson cannot parse the story");
            break;
        }
        benchmark::DoNotOptimize(doc);
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * padded.size()));
}

void BM_Load(benchmark::State& st, const std::string* text) {
    std::unique_ptr<ink::Story> previous;
    for (auto _ : st) {
        auto story = LoadOrFail(st, *text);
        if (!story) break;
        st.PauseTiming();  // keep destruction out of the measurement
        previous = std::move(story);
        st.ResumeTiming();
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * text->size()));
    st.counters["json_bytes"] = static_cast<double>(text->size());
}

void BM_Play(benchmark::State& st, const std::string* text) {
    auto story = LoadOrFail(st, *text);
    if (!story) return;
    BindExternals(*story, *text);
    Driver d(*story, g_opts.seed, static_cast<std::uint32_t>(g_opts.seed));
    d.NewGame();
    for (auto _ : st) {
        if (d.Next(false) == Driver::Step::Stuck) {
            st.SkipWithError("the story stopped producing output");
            break;
        }
    }
    using C = benchmark::Counter;
    st.counters["lines_per_s"] = C(static_cast<double>(d.lines), C::kIsRate);
    st.counters["choices_per_s"] = C(static_cast<double>(d.choices), C::kIsRate);
    st.counters["lines"] = static_cast<double>(d.lines);
    st.counters["games"] = static_cast<double>(d.games);
    st.counters["errors"] = static_cast<double>(d.errors);
    st.counters["warnings"] = static_cast<double>(d.warnings);
    if (!d.firstError.empty()) st.SetLabel("first error: " + d.firstError.substr(0, 200));
}

// A fresh game played for up to --state-choices choices (rng seeded with seed + 1), as the
// state measurement of inkjs-bench.js does.
struct MidGame {
    std::unique_ptr<ink::Story> story;
    std::string saved;
    std::int64_t choices = 0;
};

MidGame* PlayToMidGame(benchmark::State& st, const std::string* text) {
    static std::map<const std::string*, MidGame> cache;
    auto it = cache.find(text);
    if (it != cache.end()) return &it->second;
    MidGame m;
    m.story = LoadOrFail(st, *text);
    if (!m.story) return nullptr;
    BindExternals(*m.story, *text);
    {
        Driver d(*m.story, g_opts.seed, static_cast<std::uint32_t>(g_opts.seed + 1));
        d.NewGame();
        for (long guard = 0;
             d.choices < g_opts.stateChoices && guard < 10L * g_opts.stateChoices + 100; ++guard) {
            auto r = d.Next(true);
            if (r == Driver::Step::GameEnd || r == Driver::Step::Stuck) break;
        }
        m.choices = d.choices;
    }
    m.story->setErrorHandler(nullptr);
    m.saved = m.story->state().ToJson();
    return &cache.emplace(text, std::move(m)).first->second;
}

void BM_StateSave(benchmark::State& st, const std::string* text) {
    MidGame* m = PlayToMidGame(st, text);
    if (!m) return;
    std::size_t bytes = 0;
    for (auto _ : st) {
        std::string json = m->story->state().ToJson();
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    st.counters["state_bytes"] = static_cast<double>(bytes);
    st.counters["choices_into_game"] = static_cast<double>(m->choices);
}

void BM_StateLoad(benchmark::State& st, const std::string* text) {
    MidGame* m = PlayToMidGame(st, text);
    if (!m) return;
    for (auto _ : st) {
        ink::LoadError err;
        if (!m->story->state().LoadJson(m->saved, &err)) {
            st.SkipWithError(("saved state does not load: " + err.message).c_str());
            break;
        }
    }
    st.counters["state_bytes"] = static_cast<double>(m->saved.size());
}

// Heap held by one loaded story. A first load warms whatever the runtime keeps between loads
// (a reused parser, caches); that is reported apart, as process-wide rather than per story.
void BM_Memory(benchmark::State& st, const std::string* text) {
    std::size_t held = 0;
    std::size_t warm = 0;
    std::size_t resident = 0;
    for (auto _ : st) {
        std::size_t before = HeapInUse();
        auto first = LoadOrFail(st, *text);
        if (!first) break;
        first.reset();
        warm = HeapInUse() - before;
        before = HeapInUse();
        auto story = LoadOrFail(st, *text);
        if (!story) break;
        held = HeapInUse() - before;
        benchmark::DoNotOptimize(story.get());
        // What a game keeps resident: a story loaded after the loader's buffers were released,
        // then released again, as the game does once its story is built.
        story.reset();
        ink::Story::ReleaseLoadBuffers();
        std::size_t rssBefore = ResidentBytes();
        auto kept = LoadOrFail(st, *text);
        if (!kept) break;
        ink::Story::ReleaseLoadBuffers();
        resident = ResidentBytes() - std::min(rssBefore, ResidentBytes());
        benchmark::DoNotOptimize(kept.get());
    }
    st.counters["resident_bytes"] = static_cast<double>(resident);
    st.counters["resident_bytes_per_json_byte"] =
        static_cast<double>(resident) / static_cast<double>(text->size());
    st.counters["held_bytes"] = static_cast<double>(held);
    st.counters["kept_between_loads_bytes"] = static_cast<double>(warm);
    st.counters["bytes_per_json_byte"] =
        static_cast<double>(held) / static_cast<double>(text->size());
}

// Memory runs before anything else has loaded a story, so that what the runtime keeps between
// loads is seen (exactly for the first story of the process; compare.sh runs one per process).
void RegisterMemory(const std::string& label, const std::string* text) {
    benchmark::RegisterBenchmark(("ink_memory/" + label).c_str(), BM_Memory, text)->Iterations(1);
}

void Register(const std::string& label, const std::string* text) {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark(("simdjson_parse/" + label).c_str(), BM_SimdjsonParse, text)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark(("ink_load/" + label).c_str(), BM_Load, text)->Unit(benchmark::kMillisecond);
    RegisterBenchmark(("ink_play/" + label).c_str(), BM_Play, text)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(2.0);
    RegisterBenchmark(("ink_state_save/" + label).c_str(), BM_StateSave, text)
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark(("ink_state_load/" + label).c_str(), BM_StateLoad, text)
        ->Unit(benchmark::kMicrosecond);
}

bool ParseFlag(const char* arg, const char* name, std::string* value) {
    std::string prefix = std::string("--") + name + "=";
    if (std::string_view(arg).substr(0, prefix.size()) != prefix) return false;
    *value = arg + prefix.size();
    return true;
}

int TranscriptHash(const std::string& text) {
    ink::LoadError err;
    auto story = ink::Story::FromJson(text, &err);
    if (!story) {
        std::fprintf(stderr, "ink_bench: %s: %s\n", g_opts.story.c_str(), err.message.c_str());
        return 1;
    }
    BindExternals(*story, text);
    Fnv1a hash;
    Driver d(*story, g_opts.seed, static_cast<std::uint32_t>(g_opts.seed), &hash);
    d.NewGame();
    while (d.lines < g_opts.transcriptLines) {
        if (d.Next(false) == Driver::Step::Stuck) break;
    }
    std::string firstError;
    ink::AppendJsonString(firstError, d.firstError);
    std::printf(
        "{\"lines\":%lld,\"choices\":%lld,\"errors\":%lld,\"first_error\":%s,"
        "\"transcript_fnv1a\":\"%08x\"}\n",
        static_cast<long long>(d.lines), static_cast<long long>(d.choices),
        static_cast<long long>(d.errors), firstError.c_str(), hash.value());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        std::string v;
        if (ParseFlag(argv[i], "stories", &v)) {
            g_opts.storyDir = v;
        } else if (ParseFlag(argv[i], "story", &v)) {
            g_opts.story = v;
        } else if (ParseFlag(argv[i], "seed", &v)) {
            g_opts.seed = std::stoi(v);
        } else if (ParseFlag(argv[i], "state-choices", &v)) {
            g_opts.stateChoices = std::stoi(v);
        } else if (ParseFlag(argv[i], "transcript-hash", &v)) {
            g_opts.transcriptLines = std::stol(v);
        } else {
            std::fprintf(stderr,
                         "ink_bench: unknown argument %s\nusage: ink_bench [benchmark flags] "
                         "[--stories=DIR] [--story=FILE] [--seed=N] [--state-choices=N] "
                         "[--transcript-hash=LINES]\n",
                         argv[i]);
            return 2;
        }
    }

    static std::vector<std::pair<std::string, std::string>> stories;  // label, JSON text
    namespace fs = std::filesystem;
    if (!g_opts.story.empty()) {
        if (!fs::exists(g_opts.story)) {
            std::fprintf(stderr, "ink_bench: story %s not found\n", g_opts.story.c_str());
            return 1;
        }
        stories.emplace_back(fs::path(g_opts.story).stem().string(), ReadFile(g_opts.story));
        if (g_opts.transcriptLines > 0) return TranscriptHash(stories.back().second);
    } else {
        for (const char* size : {"small", "medium", "large"}) {
            fs::path p = fs::path(g_opts.storyDir) / (std::string(size) + ".json");
            if (fs::exists(p)) stories.emplace_back(size, ReadFile(p.string()));
        }
    }
    if (stories.empty()) {
        std::fprintf(
            stderr,
            "ink_bench: no benchmark stories in %s: build them with "
            "`cmake --build <build dir> --target ink_bench_stories` or pass --story=FILE\n",
            g_opts.storyDir.c_str());
        return 1;
    }
    for (const auto& [label, text] : stories) RegisterMemory(label, &text);
    for (const auto& [label, text] : stories) Register(label, &text);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
