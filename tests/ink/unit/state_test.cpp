// Saved-state JSON: states written by inkjs load and play on, ours match them, round trips
// keep everything (mid-function too), and broken states are refused without harm.
#include <gtest/gtest.h>

#include "fixtures.h"

using ink::Value;
using ink_test::kApiStory;
using ink_test::kLobbyStateFromInkjs;
using ink_test::kLobbyStory;
using ink_test::Load;
using ink_test::StoryJson;

namespace {

// Saves stories as JSON, loads the text into other instances and checks that play goes on as if
// nothing had happened. PlayToEnd gives a transcript for such comparisons: it plays all available
// lines, takes the next pick and repeats until there are no choices or no picks left, with a bar
// after each line and a hash for each pick. Other tests compare the JSON itself, so key order and
// number format count too. Refused input must leave the receiving state exactly as it was.
std::string PlayToEnd(ink::Story& s, const std::vector<int>& picks) {
    std::string out;
    size_t next = 0;
    for (;;) {
        while (s.canContinue()) out += s.Continue() + "|";
        if (s.currentChoices().empty() || next >= picks.size()) break;
        s.ChooseChoiceIndex(picks[next++]);
        out += "#";
    }
    return out;
}

TEST(InkState, WritesTheSameStateAsInkjsAndLoadsIt) {
    auto s = Load(kLobbyStory);
    // Replaces the seed 1 set by Load. The seed is part of the saved text and also decides whether
    // the lobby line ends in Quiet or Busy.
    s->SetSeed(7);
    s->Continue();
    ASSERT_TRUE(s->ChooseChoiceIndex(1));  // Wait
    s->ContinueMaximally();
    // A comparison of whole strings, so even the order of keys has to match what inkjs writes.
    EXPECT_EQ(s->state().ToJson(), kLobbyStateFromInkjs);

    auto t = Load(kLobbyStory);
    ink::LoadError err;
    ASSERT_TRUE(t->state().LoadJson(kLobbyStateFromInkjs, &err)) << err.message;
    // Comes from the saved output stream; no Continue has run on this instance.
    EXPECT_EQ(t->currentText(), "Lobby, trust 2. Busy.\n");
    // Wait can be taken only once and its visit is in the saved counts, so just the bellboy choice
    // from the thread is left.
    ASSERT_EQ(t->currentChoices().size(), 1u);
    EXPECT_EQ(t->currentChoices()[0].text, "Ask the bellboy");
    EXPECT_EQ(t->variablesState().Get("trust"), Value(2));
    EXPECT_EQ(t->variablesState().Get("Clues").asList().ToString(), "letter, knife");
    EXPECT_EQ(t->state().VisitCountAtPathString("lobby"), 2);
    EXPECT_EQ(t->state().ToJson(), kLobbyStateFromInkjs);
    // The chosen branch holds only a newline and done, so the single Continue returns an empty
    // string: a hash for the pick, then a bar for the empty line.
    EXPECT_EQ(PlayToEnd(*t, {0}), "#|");
    EXPECT_FALSE(t->hasError());
}

TEST(InkState, RoundTripAtEveryLineGivesTheSamePlaythrough) {
    // The first 1 takes Buy. That choice is once-only, so the next stop offers Side and Leave, and
    // the second 1 takes Leave.
    const std::vector<int> picks = {1, 1, 0, 2};
    auto ref = Load(kApiStory);
    std::string expected = PlayToEnd(*ref, picks);

    // Save and reload into a fresh story before every line and every choice.
    auto s = Load(kApiStory);
    std::string out;
    size_t next = 0;
    for (;;) {
        while (s->canContinue()) {
            // The new instance knows only what the JSON carries, so anything left out of the save
            // shows up as a difference in the transcript. The old story must live until its state
            // has been written, hence the move comes last.
            auto t = Load(kApiStory);
            ASSERT_TRUE(t->state().LoadJson(s->state().ToJson()));
            s = std::move(t);
            out += s->Continue() + "|";
        }
        if (s->currentChoices().empty() || next >= picks.size()) break;
        auto t = Load(kApiStory);
        ASSERT_TRUE(t->state().LoadJson(s->state().ToJson()));
        s = std::move(t);
        s->ChooseChoiceIndex(picks[next++]);
        out += "#";
    }
    EXPECT_EQ(out, expected);
}

TEST(InkState, SaveInsideAFunctionCallKeepsStackTemporariesAndEvalStack) {
    // ~ temp r = 1 + f(40), where f prints two lines: save after the first of them.
    auto json = StoryJson(
        R"ink("ev",1,40,{"f()":"f"},"+","/ev",{"temp=":"r"},"ev",{"VAR?":"r"},"out","/ev","\n")ink",
        R"("f":[{"temp=":"x"},"^one ","ev",{"VAR?":"x"},"out","/ev","\n","^two","\n","ev",{"VAR?":"x"},"/ev","~ret",null])");
    auto s = Load(json);
    EXPECT_EQ(s->Continue(), "one 40\n");
    std::string saved = s->state().ToJson();
    // The left operand 1 waits on the evaluation stack while f runs, and losing it would break the
    // addition after the load.
    EXPECT_NE(saved.find(R"("evalStack":[1])"), std::string::npos) << saved;
    auto t = Load(json);
    ASSERT_TRUE(t->state().LoadJson(saved));
    // The function's trailing newline is trimmed when it returns, as in inkjs.
    EXPECT_EQ(t->ContinueMaximally(), "two41\n");
    EXPECT_FALSE(t->hasError());
}

TEST(InkState, FloatsStayFloatsAcrossSaveAndLoad) {
    auto json =
        StoryJson(R"("ev",{"VAR?":"f"},2,"/","out","/ev","\n")", "", R"(1.5,1.5,"+",{"VAR=":"f"})");
    auto s = Load(json);
    std::string saved = s->state().ToJson();
    auto t = Load(json);
    ASSERT_TRUE(t->state().LoadJson(saved));
    // The global is 1.5 + 1.5 = 3.0, and half of it is 1.5. Had it become the integer 3 on the
    // way, the division would give 1.
    EXPECT_EQ(t->Continue(), "1.5\n");
}

TEST(InkState, BrokenStatesAreRefusedAndLeaveTheStateAlone) {
    auto s = Load(kLobbyStory);
    s->SetSeed(7);
    s->Continue();
    std::string before = s->state().ToJson();
    // Each altered case edits a copy of this text. The count given to replace has to equal the
    // length of the text searched for, or the edit would damage the JSON around it and trigger a
    // different error.
    std::string good = kLobbyStateFromInkjs;
    const std::pair<std::string, std::string> cases[] = {
        {"{", "malformed"},
        {"[]", "must be an object"},
        {"{}", "save format incorrect"},
        {R"({"inkSaveVersion":7})", "isn't compatible"},
        {good.substr(0, good.size() / 2), "malformed"},
        {std::string(good).replace(good.find("\"bellboy.0\""), 11, "\"nowhere.9\""),
         "couldn't be found"},
        {std::string(good).replace(good.find("\"turnIdx\":0"), 11, "\"turnIdx\":\"x\""),
         "\"turnIdx\" must be an integer"},
        {std::string(good).replace(good.find("\"type\":0"), 8, "\"type\":9"), "type 9"},
        {std::string(good).replace(good.find("\"originalThreadIndex\":5"), 23,
                                   "\"originalThreadIndex\":8"),
         "no thread 8"},
        {std::string(good).replace(good.find("\"^calm\""), 7, "\"calm\""),
         "unknown value \"calm\""},
    };
    for (const auto& [json, expected] : cases) {
        ink::LoadError err;
        EXPECT_FALSE(s->state().LoadJson(json, &err)) << json;
        EXPECT_NE(err.message.find(expected), std::string::npos)
            << "state: " << json << "\nmessage: " << err.message;
        // Checked after each refusal, because the good text describes a later point in the story
        // (trust is 2 there, 1 here) and a partly applied load would show.
        EXPECT_EQ(s->state().ToJson(), before);
    }
    // Every truncation fails cleanly too.
    for (size_t n = 0; n < good.size(); n += 11)
        EXPECT_FALSE(s->state().LoadJson(good.substr(0, n)));
}

TEST(InkState, LoadingNotifiesNoObserverAndUnknownGlobalsAreIgnored) {
    auto s = Load(kLobbyStory);
    int calls = 0;
    // Loading takes trust from 1 to 2 and still must not call this, unlike ResetState, which does
    // tell observers.
    s->ObserveVariable("trust", [&](const std::string&, const Value&) { ++calls; });
    std::string state = kLobbyStateFromInkjs;
    state.replace(state.find("\"trust\":2"), 9, "\"trust\":2,\"ghost\":4");
    ASSERT_TRUE(s->state().LoadJson(state));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(s->variablesState().Get("trust"), Value(2));
    EXPECT_TRUE(s->variablesState().Get("ghost").isNull());
    // The saved text has no entry for seen, so the variable holds the value from its declaration.
    EXPECT_EQ(s->variablesState().Get("seen").divertPath(), "lobby");
}

}  // namespace
