// Resume after the app is killed: the game itself (nightcar --headless --control) plays a new
// game through the name entry and Space through the opening lines, and is killed with SIGKILL at
// a random point of that run (between two commands or in the middle of a step). A second run on
// the same data folder offers "Continue" on the title and shows the line the first was on: the
// last line read from it, or at most the one after it (shown in the step the kill cut short).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/services/json.h"
#include "game/persistence/playthrough_files.h"
#include "tests/game/persistence/test_files.h"

namespace game {
namespace {

// One running game driven over its control pipe.
class ControlledGame {
  public:
    explicit ControlledGame(const std::filesystem::path& dataDir) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            close(in[1]);
            close(out[0]);
            const std::string data = dataDir.string();
            execl(NIGHTCAR_GAME_BIN, NIGHTCAR_GAME_BIN, "--headless", "--control", "--fixed-dt",
                  "0.0333333", "--window", "960x540", "--data-dir", data.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = fdopen(out[0], "r");
    }
    ~ControlledGame() {
        if (to_ >= 0) close(to_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (from_) fclose(from_);
    }
    bool started() const { return pid_ > 0 && from_; }

    void Send(const std::string& json) {
        const std::string line = json + "\n";
        (void)!write(to_, line.data(), line.size());
    }
    // The reply to the command sent last ("" when the game has gone).
    std::string Reply() {
        std::string line;
        int c;
        while ((c = fgetc(from_)) != EOF && c != '\n') line += char(c);
        return line;
    }
    std::string Command(const std::string& json) {
        Send(json);
        return Reply();
    }
    bool Ok(const std::string& json) { return Command(json).rfind("{\"ok\":true", 0) == 0; }
    void Step(int frames) { Command(R"({"cmd":"step","frames":)" + std::to_string(frames) + "}"); }
    void Key(const std::string& name) {
        Command(R"({"cmd":"key","name":")" + name + R"(","state":"down"})");
        Step(2);
        Command(R"({"cmd":"key","name":")" + name + R"(","state":"up"})");
        Step(2);
    }
    // Presses a labelled control once it is there.
    bool Press(const std::string& label, int tries = 60) {
        for (int i = 0; i < tries; ++i) {
            Step(5);
            if (Ok(R"({"cmd":"press","label":")" + label + R"("})")) {
                Step(3);
                return true;
            }
        }
        return false;
    }
    // The dialogue box's line ("" when none is shown).
    std::string Line() {
        const std::string reply = Command(R"({"cmd":"ui"})");
        std::string error;
        auto document = engine::JsonDocument::TryParse(reply, "ui", error);
        if (!document) return "";
        for (const engine::JsonValue& e : document->root()["elements"].Items()) {
            const std::string_view path = e["path"].AsString();
            if (path.find("DialogBox") != std::string_view::npos && path.ends_with("Panel/Text"))
                return std::string(e["text"].AsString());
        }
        return "";
    }
    std::string WaitForLine(const std::string& notThis, int tries = 80) {
        for (int i = 0; i < tries; ++i) {
            Step(5);
            std::string line = Line();
            if (!line.empty() && line != notThis) return line;
        }
        return "";
    }
    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        reaped_ = true;
    }

  private:
    pid_t pid_ = -1;
    int to_ = -1;
    FILE* from_ = nullptr;
    bool reaped_ = false;
};

// A new game named Wren, on to its first line.
bool StartNewGame(ControlledGame& game, std::string& line) {
    if (!game.Press("New Game")) return false;
    if (game.WaitForLine("").empty()) return false;
    game.Step(90);  // revealed whole
    game.Key("Space");
    game.Step(20);
    game.Command(R"({"cmd":"text","text":"Wren"})");
    game.Step(2);
    game.Key("Return");
    line = game.WaitForLine("What name is written on your ticket?");
    return !line.empty();
}

// Space once the line is revealed whole, then the next line once it is there.
std::string Advance(ControlledGame& game, const std::string& current) {
    game.Step(150);
    game.Key("Space");
    return game.WaitForLine(current);
}

TEST(ResumeKillTest, AKilledRunResumesOnTheLineItWasOnOrAtMostOneLater) {
    // The uninterrupted run: the opening's lines up to its first choice.
    std::vector<std::string> reference;
    {
        persistence_test::ScratchDir data;
        ControlledGame game(data.path());
        ASSERT_TRUE(game.started());
        std::string line;
        ASSERT_TRUE(StartNewGame(game, line));
        reference.push_back(line);
        for (int i = 0; i < 6; ++i) {
            line = Advance(game, line);
            ASSERT_FALSE(line.empty()) << i;
            reference.push_back(line);
        }
        game.Command(R"({"cmd":"quit"})");
    }
    ASSERT_EQ(reference.size(), 7u);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        persistence_test::ScratchDir data;
        std::vector<std::string> read;
        {
            ControlledGame game(data.path());
            ASSERT_TRUE(game.started());
            std::string line;
            ASSERT_TRUE(StartNewGame(game, line));
            read.push_back(line);
            const int advances = std::uniform_int_distribution<int>(0, 5)(random);
            for (int i = 0; i < advances; ++i) {
                line = Advance(game, line);
                ASSERT_FALSE(line.empty());
                read.push_back(line);
            }
            // Killed between commands, or while a step that shows the next line runs.
            if (std::uniform_int_distribution<int>(0, 1)(random) == 1) {
                game.Key("Space");
                game.Send(R"({"cmd":"step","frames":)" +
                          std::to_string(std::uniform_int_distribution<int>(1, 40)(random)) + "}");
                usleep(useconds_t(std::uniform_int_distribution<int>(0, 30000)(random)));
            }
            game.Kill();
        }
        // Whatever the moment, the resume point on disk is whole.
        ASSERT_TRUE(std::filesystem::exists(data / playthrough_files::kResumeFileName));
        std::string bytes;
        {
            std::ifstream in(data / playthrough_files::kResumeFileName);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::string error;
        ASSERT_TRUE(playthrough_files::ResumePointFromJson(bytes, error)) << error;

        ControlledGame again(data.path());
        ASSERT_TRUE(again.started());
        ASSERT_TRUE(again.Press("Continue"));
        const std::string resumed = again.WaitForLine("");
        const size_t last = read.size() - 1;
        ASSERT_LT(last + 1, reference.size());
        EXPECT_TRUE(resumed == reference[last] || resumed == reference[last + 1])
            << "resumed on \"" << resumed << "\" after reading \"" << reference[last] << "\"";
        // And the story goes on from there.
        const std::string next = Advance(again, resumed);
        EXPECT_FALSE(next.empty());
        again.Command(R"({"cmd":"quit"})");
    }
}

}  // namespace
}  // namespace game
