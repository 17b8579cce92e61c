/*
 * Builds deterministic sample saves and gives the persistence tests the means to put them on disk
 * and run a program on them. The samples start from one typical slot and then change single
 * members, so each list stresses one shape of the data. Running a program forks a child whose
 * output goes to files in a scratch folder of its own, apart from the folder of the calling test.
 * The file helpers work in binary mode, so what is written is read back unchanged.
 */
#include "tests/game/persistence/test_files.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace persistence_test {

using game::SaveData;
using game::SaveDataList;
using game::StageCharacterState;

// The fixed head is 42 bytes and the tail 3, so for 300 bytes the loop adds 255 letters and the
// tail brings the size to exactly 300.
std::string StoryStateOfSize(size_t bytes) {
    std::string s = "{\"inkVersion\":21,\"flows\":{\"DEFAULT_FLOW\":\"";
    const std::string tail = "\"}}";
    while (s.size() + tail.size() < bytes) s += static_cast<char>('a' + s.size() % 26);
    s += tail;
    // Changes nothing from 45 bytes up. A smaller request would be cut here in the middle of the
    // JSON, so callers must ask for at least 45.
    s.resize(bytes, ' ');
    return s;
}

// Sets the stage, game and dialog states, which SampleSaves relies on when it dereferences them
// without a check. Equal arguments give equal slots.
SaveData FilledSlot(const std::string& room, size_t storyBytes) {
    SaveData d;
    d.SaveTime = "March 07, 2026 9:41 PM";
    d.StoryState = StoryStateOfSize(storyBytes);
    game::StageManagerState stage;
    // Two items, each one string with a comma inside it; the comma does not separate items.
    stage.StageShowImagesActive = {{"closeup,Images/Clues/ticket"}, {"tempbg,Backgrounds/rain"}};
    // The two characters have opposite signs and flags, so swapped fields show up in a comparison.
    stage.StageCharacters = {
        StageCharacterState{"mara", "worried", 1.0f, -320.0f, false, true},
        StageCharacterState{"porter", "neutral", -1.0f, 275.5f, true, false},
    };
    stage.isSepia = true;
    d.StageStage = stage;
    game::GameManagerGameState game;
    game.playerName = "Ada";
    game.environment = room;
    game.screenShakeData = {0.85f, 0.25f};
    game.inConversation = true;
    d.GameState = game;
    game::DialogViewDialogState dialog;
    dialog.awaitingTooManyChoices = true;
    dialog.currentSpeaker = "mara";
    dialog.currentDialog = "The lights went out between the second and third car.";
    d.DialogState = dialog;
    d.AudioState = "night_theme";
    return d;
}

// The order matters to callers: the save-tool tests take the first sample as their typical save,
// so new ones belong after it.
std::vector<SampleSave> SampleSaves() {
    std::vector<SampleSave> samples;

    // The game's usual file: three slots, the middle one never saved.
    samples.push_back({"three_slots", SaveDataList{{{FilledSlot("DiningCar", 300), SaveData{},
                                                     FilledSlot("Sleeper", 20000)}}}});

    {
        // A hex escape takes in every hex digit that follows, so the character after each one must
        // not be a digit or a letter from a to f.
        SaveData d = FilledSlot("Caf\xC3\xA9 Car", 1000);
        d.SaveTime = "m\xC3\xA4rz 07, 2026 9:41 PM";
        // Mixes UTF-8 sequences of two, three and four bytes; the last is a surrogate pair in
        // UTF-16.
        d.GameState->playerName = "Zo\xC3\xAB \xE6\x97\x85\xE4\xBA\xBA \xF0\x9F\x9A\x82";
        d.DialogState->currentSpeaker = "\xC3\x9F\xC3\xB8ren";
        // JSON must escape the quotes, backslash, tab, newline and control byte here.
        d.DialogState->currentDialog = "\"Quotes\", back\\slash,\ttab,\nnew line, \x01 control";
        d.StageStage->StageShowImagesActive->push_back("closeup,\xE5\x86\x99\xE7\x9C\x9F");
        samples.push_back({"non_ascii", SaveDataList{{{d}}}});
    }

    // Story states around the length-prefix boundaries (1, 2, 3 bytes).
    samples.push_back(
        {"prefix_boundaries", SaveDataList{{{FilledSlot("a", 127), FilledSlot("b", 128),
                                             FilledSlot("c", 16383), FilledSlot("d", 16384)}}}});

    {
        SaveData d;
        d.StoryState = "";
        d.StageStage = game::StageManagerState{};  // both arrays absent
        d.GameState = game::GameManagerGameState{};
        d.DialogState = game::DialogViewDialogState{};
        SaveData e = FilledSlot("Baggage", 200);
        // Present but empty arrays, where the slot above has them absent; a codec must keep the
        // two apart.
        e.StageStage->StageShowImagesActive = std::vector<std::optional<std::string>>{};
        e.StageStage->StageCharacters = std::vector<std::optional<StageCharacterState>>{};
        samples.push_back(
            {"absent_members", SaveDataList{{{std::nullopt, d, std::nullopt, e, SaveData{}}}}});
    }

    samples.push_back({"absent_list", SaveDataList{}});
    // The list exists with no items, unlike the sample before, where it is absent.
    samples.push_back({"empty_list", SaveDataList{{{}}}});

    {
        // Null runs of every length class: one, a few, and more than 255.
        SaveData d = FilledSlot("Observation", 500);
        auto& images = *d.StageStage->StageShowImagesActive;
        images.insert(images.begin() + 1, std::nullopt);
        // NRBF's short null-run record counts in one byte, up to 255, so 300 needs the record with
        // a 32-bit count.
        for (int i = 0; i < 300; ++i) images.push_back(std::nullopt);
        // Ends the null run, and shows that the item after it keeps its place, index 303.
        images.push_back("closeup,last");
        auto& chars = *d.StageStage->StageCharacters;
        for (int i = 0; i < 7; ++i) chars.push_back(std::nullopt);
        chars.push_back(StageCharacterState{"guard", "", 1.0f, 0.0f, false, false});
        // 256 is the first run length that no longer fits the one-byte count.
        for (int i = 0; i < 256; ++i) chars.push_back(std::nullopt);
        for (int i = 0; i < 40; ++i) {
            chars.push_back(StageCharacterState{"extra" + std::to_string(i), "idle",
                                                (i % 2) ? 1.0f : -1.0f, i * 12.5f, i % 3 == 0,
                                                false});
        }
        samples.push_back({"long_arrays", SaveDataList{{{d}}}});
    }

    {
        // Empty strings in many members: .NET writes them once and refers back to that one.
        SaveData d = FilledSlot("", 150);
        d.SaveTime = "";
        d.AudioState = "";
        d.GameState->playerName = "";
        d.DialogState->currentSpeaker = "";
        d.DialogState->currentDialog = "";
        d.StageStage->StageShowImagesActive = {{""}, {""}, {"x"}};
        (*d.StageStage->StageCharacters)[0]->Expression = "";
        // The same slot twice, so the repeated empty string also spans slots.
        samples.push_back({"empty_strings", SaveDataList{{{d, d}}}});
    }

    {
        SaveData d = FilledSlot("Engine", 140);
        // 16777217 is 2^24 + 1, which a float rounds to 16777216. JSON has no number for the
        // infinities. Plain float comparison treats -0.0 and 0.0 as equal, so a lost sign shows
        // only in bytes or text.
        const float values[] = {0.1f,
                                1.0f / 3.0f,
                                -0.0f,
                                std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::max(),
                                -std::numeric_limits<float>::min(),
                                16777217.0f,
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(),
                                1e-7f};
        auto& chars = *d.StageStage->StageCharacters;
        chars.clear();
        // Storing -v beside v tests the opposite sign of each value too.
        for (float v : values) chars.push_back(StageCharacterState{"f", "e", v, -v, false, false});
        d.GameState->screenShakeData = {3.4e38f, 1.17549435e-38f};
        samples.push_back({"float_edges", SaveDataList{{{d}}}});
    }
    return samples;
}

namespace {
// Separates folders within one process, as the process id does between processes; RunProgram makes
// its own while the test's folder exists.
std::atomic<int> scratchCounter{0};
}

ScratchDir::ScratchDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("nightcar-persistence-" + std::to_string(getpid()) + "-" +
             std::to_string(scratchCounter++));
    // Process ids are reused, so a folder left by a killed run could have this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code form does not throw on a failed removal; an exception leaving a destructor
    // would end the program.
    std::filesystem::remove_all(path_, ignored);
}

// Output goes to files rather than pipes, so a child that prints a lot cannot block on a full pipe
// while the parent waits for it.
RunResult RunProgram(const std::vector<std::string>& argv) {
    ScratchDir dir;
    const auto outPath = dir / "stdout";
    const auto errPath = dir / "stderr";
    RunResult result;
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // _exit skips the destructors and exit handlers copied from the parent, which could remove
        // the scratch folder or flush buffers twice. 126 means the redirection failed and 127 that
        // the program did not start.
        if (out < 0 || err < 0) _exit(126);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which no normal exit status equals.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadText(outPath);
    result.err = ReadText(errPath);
    return result;
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces existing content. The stream closes on return, so a program started afterwards sees the
// bytes.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace persistence_test
