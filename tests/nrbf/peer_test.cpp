// Interop with a real BinaryFormatter (Mono's): our reader decodes its output to the same values,
// our writer reproduces its bytes exactly, and it decodes what we write, including a list built
// with our builders. Skipped where Mono is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "nrbf/reader.h"
#include "nrbf/writer.h"

namespace nrbf {
namespace {

namespace fs = std::filesystem;

// Runs a small C# program under Mono as the other side of the exchange, passing streams and text
// through files in a per-process directory. The suite setup compiles the program once and records
// the outcome in a shared flag, which the per-test setup turns into a skip when it is false.
// PeerWrite fetches a stream that BinaryFormatter made, and PeerRead returns the values it decodes
// from ours. The tests compare both directions, first byte for byte and then after editing the
// graph.
class Peer : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The shell command returns nonzero when either tool is missing. Returning early leaves
        // the flag false, so the tests skip instead of failing.
        if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1")) {
            return;
        }
        fs::create_directories(Work());
        // The source directory macro must expand to a string literal, because it is joined with
        // its neighbours at compile time.
        std::string cmd = "mcs -nologo -out:" + Exe() + " " NRBF_TEST_SOURCE_DIR "/peer/Peer.cs";
        compiled_ = std::system(cmd.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        // The error_code overload does not throw, and the directory may not exist if setup
        // returned early.
        std::error_code ec;
        fs::remove_all(Work(), ec);
    }
    void SetUp() override {
        if (!compiled_) GTEST_SKIP() << "Mono (mcs, mono) is not available";
    }

    // Per process: ctest runs each case in a process of its own, several at once.
    static fs::path Work() {
        return fs::path(NRBF_TEST_BINARY_DIR) / ("peer-" + std::to_string(::getpid()));
    }
    static std::string Exe() { return (Work() / "NrbfPeer.exe").string(); }

    static std::vector<std::uint8_t> Load(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // The braces still pick the iterator-pair constructor, because stream iterators do not
        // convert to bytes. A file that cannot be opened yields an empty vector.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Save(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before the peer is started.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    // The peer's "write": a stream made by BinaryFormatter.
    static std::vector<std::uint8_t> PeerWrite() {
        fs::path file = Work() / "peer.nrbf";
        std::string cmd = "mono " + Exe() + " write " + file.string();
        // ASSERT macros need a function returning void, so a failed run is recorded here and the
        // caller goes on with whatever was loaded.
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return Load(file);
    }
    // The peer's "read": the values BinaryFormatter decodes from `bytes`, one per line.
    static std::vector<std::string> PeerRead(const std::vector<std::uint8_t>& bytes) {
        fs::path in = Work() / "ours.nrbf", out = Work() / "ours.txt";
        Save(in, bytes);
        std::string cmd = "mono " + Exe() + " read " + in.string() + " > " + out.string();
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream text(out);
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

    static inline bool compiled_ = false;
};

TEST_F(Peer, WeDecodeBinaryFormatterOutputAndReproduceItsBytes) {
    auto bytes = PeerWrite();
    auto g = Read(bytes);
    ASSERT_TRUE(g) << g.error().ToString();
    const ClassObject& sink = *g->root.AsClass();
    EXPECT_EQ(sink.name, "Sink");
    EXPECT_TRUE(sink.library.starts_with("NrbfPeer, Version=0.0.0.0"));
    const ArrayObject& rect = **sink.GetArray("rect");
    EXPECT_EQ(rect.lengths, (std::vector<std::int32_t>{2, 3}));
    // Items are stored row by row, so element [1, 2] of a 2 by 3 array sits at 1 * 3 + 2 = 5.
    EXPECT_EQ(std::get<std::int32_t>(*rect.items[5].AsPrimitive()), 6);
    const ArrayObject& objs = **sink.GetArray("objs");
    EXPECT_EQ(std::get<std::int32_t>(*objs.items[0].AsPrimitive()), 42);
    // This compares pointers, not contents: both places must lead to the very same object.
    EXPECT_EQ(objs.items[4].AsClass(), *sink.GetClass("cycle"));
    auto strs = ListItems(**sink.GetClass("strs"));
    ASSERT_TRUE(strs);
    ASSERT_EQ(strs->size(), 3u);
    // Equal literals are one instance in C#, so the list shares one string object.
    EXPECT_EQ((*strs)[0].AsString(), (*strs)[2].AsString());
    EXPECT_EQ(std::get<Decimal>(*sink.GetPrimitive("money")).text, "-123.45");
    EXPECT_EQ(std::get<Char>(*sink.GetPrimitive("ch")).code, U'\u00e9');
    EXPECT_EQ(std::get<DateTime>(*sink.GetPrimitive("when")).kind(), 1);
    EXPECT_EQ(*sink.GetDouble("dbl"), 0.1);
    const ClassObject& pt = **sink.GetClass("pt");
    EXPECT_TRUE(pt.isValueType);
    EXPECT_EQ(*pt.GetInt32("y"), 6);
    EXPECT_EQ((**sink.GetArray("offset")).lowerBounds, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(**(**sink.GetArray("manyNulls")).GetString(150), "mid");
    const ClassObject* a = *sink.GetClass("cycle");
    EXPECT_EQ(*(*a->GetClass("next"))->GetClass("next"), a);

    auto ours = Write(*g);
    ASSERT_TRUE(ours) << ours.error().message;
    // Equal bytes require the writer to keep the ids, record order and null runs that
    // BinaryFormatter chose, not just the values.
    EXPECT_EQ(*ours, bytes);
}

TEST_F(Peer, BinaryFormatterDecodesWhatWeWrite) {
    auto g = Read(PeerWrite());
    ASSERT_TRUE(g) << g.error().ToString();
    // The unedited graph gives the baseline. The fixed line count guards the indexes used below,
    // which would otherwise point at the wrong values if the peer printed more or fewer lines.
    std::vector<std::string> before = PeerRead(*Write(*g));
    ASSERT_EQ(before.size(), 41u);

    ClassObject& sink = *g->root.AsClass();
    sink.Find("rect")->value.AsArray()->items[5] = Value(std::int32_t{60});
    std::vector<Value> names = {Value(&g->NewString("x")), Value(&g->NewString("y"))};
    sink.Find("strs")->value = Value(&g->NewList(TypeInfo::String(), names));
    ClassObject& b = *sink.Find("cycle")->value.AsClass()->Find("next")->value.AsClass();
    // A new string object is put in place of the old one, so any other member sharing the old
    // string keeps its text.
    b.Find("name")->value = Value(&g->NewString("bee"));
    sink.Find("pt")->value.AsClass()->Find("y")->value = Value(std::int32_t{-1});
    auto bytes = Write(*g);
    ASSERT_TRUE(bytes) << bytes.error().message;

    // Starting from a copy of the baseline means that the lines not overwritten here must come
    // back unchanged, which shows that the edits had no side effects.
    std::vector<std::string> expected = before;
    expected[0] = "60";    // rect[1, 2]
    expected[7] = "y";     // strs[1]
    expected[8] = "2";     // strs.Count
    expected[32] = "bee";  // cycle.next.name
    expected[39] = "-1";   // pt.y
    EXPECT_EQ(PeerRead(*bytes), expected);
}

}  // namespace
}  // namespace nrbf
