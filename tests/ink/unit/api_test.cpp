// The game-facing API: playing, choices, jumps, function evaluation, variables and observers,
// external functions, tags, errors and the step limit.
#include <gtest/gtest.h>

#include "fixtures.h"

using ink::Value;
using ink_test::kApiStory;
using ink_test::Load;
using ink_test::StoryJson;

namespace {

// Plays small compiled stories through ink::Story and compares text, choices, tags, turn counts
// and errors with fixed expected values. Each test loads its own story, so no state carries over
// between tests. The usual path is Load, then Continue, which yields one line and looks past its
// end, then a choice or a jump and further Continue calls. ChoiceTexts copies the labels of the
// current choices so that one comparison checks both their order and their number.
std::vector<std::string> ChoiceTexts(ink::Story& s) {
    std::vector<std::string> out;
    for (const auto& c : s.currentChoices()) out.push_back(c.text);
    return out;
}

TEST(InkApi, PlaysLinesTagsAndThreadChoicesInOrder) {
    auto s = Load(kApiStory);
    ASSERT_TRUE(s->canContinue());
    EXPECT_TRUE(s->currentChoices().empty());
    // Continue looks past the newline in case more text joins the line. Here that look-ahead runs
    // the gold increment, the side thread and both hub choices and finds no more text, so
    // canContinue is false right afterwards.
    EXPECT_EQ(s->Continue(), "Gold 5. 3\n");
    EXPECT_EQ(s->currentTags(), (std::vector<std::string>{"author: test", "hub tag"}));
    EXPECT_FALSE(s->canContinue());
    // The hub starts the side thread before it reaches its own choices, so Side comes first and
    // Buy, although it is c-0 of the hub, gets index 1.
    EXPECT_EQ(ChoiceTexts(*s), (std::vector<std::string>{"Side", "Buy", "Leave"}));
    EXPECT_EQ(s->currentChoices()[1].index, 1);
    EXPECT_EQ(s->currentChoices()[1].path, "hub.0.c-0");
    ASSERT_TRUE(s->ChooseChoiceIndex(1));
    // The first pass through the hub raised gold from 5 to 6 after printing it, so the second pass
    // prints 6.
    EXPECT_EQ(s->ContinueMaximally(), "Bought. key, lamp\nGold 6. 3\n");
    // The turn index starts at -1, and the one choice made here brings it to 0.
    EXPECT_EQ(s->state().currentTurnIndex(), 0);
    EXPECT_FALSE(s->hasError());
}

TEST(InkApi, BadChoiceIndexAndContinueAtEndAreErrorsNotCrashes) {
    auto s = Load(kApiStory);
    s->Continue();
    EXPECT_FALSE(s->ChooseChoiceIndex(7));
    EXPECT_FALSE(s->ChooseChoiceIndex(-1));
    EXPECT_TRUE(s->hasError());
    // Clears the errors of the two bad indices, so that the hasError check at the end can only
    // report what happens from here on.
    s->ResetErrors();
    ASSERT_TRUE(s->ChooseChoiceIndex(2));  // Leave -> END
    s->ContinueMaximally();
    EXPECT_FALSE(s->canContinue());
    EXPECT_EQ(s->Continue(), "");
    EXPECT_TRUE(s->hasError());
}

TEST(InkApi, EvaluateFunctionReturnsValueAndTextWithoutMovingTheStory) {
    auto s = Load(kApiStory);
    s->Continue();
    // double prints its argument before returning, so both halves of the result are filled: 21 * 2
    // = 42 and the printed line.
    auto r = s->EvaluateFunction("double", {Value(21)});
    EXPECT_EQ(r.returned, Value(42));
    EXPECT_EQ(r.output, "Doubling 21.\n");
    EXPECT_TRUE(s->EvaluateFunction("noret").returned.isNull());
    // Each level adds 1 to the result of the next until n reaches 0, which returns 0, so the
    // result equals the argument.
    EXPECT_EQ(s->EvaluateFunction("recurse", {Value(5000)}).returned, Value(5000));
    // The evaluated functions printed text of their own, yet the three choices and the last line
    // must still be those of the interrupted story.
    EXPECT_EQ(ChoiceTexts(*s).size(), 3u);
    EXPECT_EQ(s->currentText(), "Gold 5. 3\n");
    EXPECT_TRUE(s->HasFunction("double"));
    EXPECT_FALSE(s->HasFunction("nope"));
    EXPECT_TRUE(s->EvaluateFunction("nope").returned.isNull());
    EXPECT_TRUE(s->hasError());
}

TEST(InkApi, ChoosePathStringJumpsCountsAndReportsUnknownPaths) {
    auto s = Load(kApiStory);
    ASSERT_TRUE(s->ChoosePathString("buy"));
    EXPECT_EQ(s->Continue(), "Bought. key, lamp\n");
    // A jump counts as a turn just as a choice does, taking the index from -1 to 0.
    EXPECT_EQ(s->state().currentTurnIndex(), 0);
    EXPECT_FALSE(s->ChoosePathString("no_such_knot"));
    ASSERT_TRUE(s->hasError());
    EXPECT_NE(s->currentErrors()[0].find("no_such_knot"), std::string::npos);
}

TEST(InkApi, VariablesGetSetIncludingListsAndUndeclaredNames) {
    auto s = Load(kApiStory);
    // Kept as a reference and read again after Continue, so it has to go on showing the story's
    // live variables.
    auto& vars = s->variablesState();
    EXPECT_EQ(vars.Get("gold"), Value(5));
    EXPECT_EQ(vars.Get("name"), Value("Ada"));
    EXPECT_EQ(vars.Get("ratio"), Value(0.5));
    EXPECT_TRUE(vars.Get("missing").isNull());
    const ink::InkList items = vars.Get("Items").asList();
    ASSERT_EQ(items.count(), 1);
    EXPECT_TRUE(items.ContainsItemNamed("key"));
    EXPECT_TRUE(items.ContainsItemNamed("Items.key"));
    EXPECT_EQ(items.maxItem()->first.originName, "Items");

    ink::InkList more = items;
    // Add changes only the local list; the story sees rope once Set hands the list over.
    more.Add({"Items", "rope"}, 3);
    ASSERT_TRUE(vars.Set("Items", Value(more)));
    ASSERT_TRUE(vars.Set("gold", Value(40)));
    EXPECT_FALSE(vars.Set("undeclared", Value(1)));
    s->ResetErrors();
    EXPECT_EQ(s->Continue(), "Gold 40. 3\n");
    EXPECT_EQ(vars.Get("Items").asList().ToString(), "key, rope");
    EXPECT_EQ(vars.names(), (std::vector<std::string>{"Items", "gold", "name", "ratio"}));
}

TEST(InkApi, ObserversAreBatchedPerContinueAndImmediateForGameWrites) {
    auto s = Load(kApiStory);
    std::vector<std::string> log;
    // The returned id is needed to remove the observer later; 0 means that the variable isn't
    // declared and nothing was registered.
    auto id = s->ObserveVariable("gold", [&](const std::string& n, const Value& v) {
        log.push_back(n + "=" + v.ToString());
    });
    ASSERT_NE(id, 0u);
    EXPECT_EQ(s->ObserveVariable("undeclared", [](const std::string&, const Value&) {}), 0u);
    s->ResetErrors();
    s->Continue();
    // The line itself shows gold as 5, but the look-ahead has already run the increment, so the
    // single notification carries 6.
    EXPECT_EQ(log, (std::vector<std::string>{"gold=6"}));
    s->variablesState().Set("gold", Value(6));  // same value: still told, at once
    EXPECT_EQ(log.size(), 2u);
    s->ResetState();  // the declarations run again and observers hear the initial values
    EXPECT_EQ(log.back(), "gold=5");
    s->RemoveVariableObserver(id);
    s->variablesState().Set("gold", Value(1));
    // The three entries are gold=6 from Continue, gold=6 from the direct write and gold=5 from the
    // reset; the write after the removal adds none.
    EXPECT_EQ(log.size(), 3u);
}

TEST(InkApi, ExternalFunctionsBindOrFallBack) {
    auto s = Load(kApiStory);
    std::vector<Value> seen;
    // The final true marks the function as fit to be called during look-ahead; the next test
    // leaves it out to get the opposite.
    s->BindExternalFunction(
        "ext_add",
        [&](const std::vector<Value>& args) {
            seen = args;
            return Value(100);
        },
        true);
    EXPECT_EQ(s->Continue(), "Gold 5. 100\n");
    EXPECT_EQ(seen, (std::vector<Value>{Value(1), Value(2)}));

    auto t = Load(kApiStory);  // unbound: the ink function of the same name runs
    EXPECT_EQ(t->Continue(), "Gold 5. 3\n");

    // With fallbacks switched off, the ink function of the same name no longer stands in, and the
    // error has to name the unbound function.
    auto u = Load(kApiStory);
    u->setAllowExternalFunctionFallbacks(false);
    u->Continue();
    ASSERT_TRUE(u->hasError());
    EXPECT_NE(u->currentErrors()[0].find("ext_add"), std::string::npos);
}

TEST(InkApi, LookaheadUnsafeExternalEndsTheLineFirst) {
    // Line one, then an external call after the newline: the call must not run during the
    // look-ahead of the first Continue.
    auto s = Load(StoryJson(R"ink("^One","\n","ev",{"x()":"ext","exArgs":0},"out","/ev","\n")ink"));
    int calls = 0;
    s->BindExternalFunction("ext", [&](const std::vector<Value>&) {
        ++calls;
        return Value("two");
    });
    EXPECT_EQ(s->Continue(), "One\n");
    EXPECT_EQ(calls, 0);
    // The second Continue resumes at the external call, which brings the counter to exactly 1: the
    // call is neither lost nor made twice.
    EXPECT_EQ(s->Continue(), "two\n");
    EXPECT_EQ(calls, 1);
}

TEST(InkApi, GlobalTagsAndTagsForPath) {
    auto s = Load(kApiStory);
    // Nothing has been played: tags are read from the start of the content. The global ones end at
    // the divert to hub, so the hub tag isn't among them, and buy opens with an evaluation, so it
    // has none.
    EXPECT_EQ(s->globalTags(), (std::vector<std::string>{"author: test"}));
    EXPECT_EQ(s->TagsForContentAtPath("hub"), (std::vector<std::string>{"hub tag"}));
    EXPECT_TRUE(s->TagsForContentAtPath("buy").empty());
}

TEST(InkApi, RuntimeErrorsNameTheStoryPath) {
    // 1 + "void" is an error; the message carries where it happened.
    auto s = Load(StoryJson(R"("ev",1,"void","+","out","/ev","\n")"));
    s->Continue();
    ASSERT_TRUE(s->hasError());
    // rfind with position 0 is a starts-with test. The path counts elements from 0 without the
    // root: ev, 1, void, then the plus sign at 0.3.
    EXPECT_EQ(s->currentErrors()[0].rfind("RUNTIME ERROR: (0.3): ", 0), 0u)
        << s->currentErrors()[0];
    EXPECT_FALSE(s->canContinue());
}

TEST(InkApi, ErrorHandlerReceivesErrorsAndWarnings) {
    auto s = Load(StoryJson(R"("ev",{"VAR?":"nobody"},"out","/ev","\n")"));
    std::vector<std::pair<std::string, ink::ErrorType>> got;
    s->setErrorHandler([&](const std::string& m, ink::ErrorType t) { got.emplace_back(m, t); });
    // An unknown variable is only a warning and reads as 0, so the line still prints.
    EXPECT_EQ(s->Continue(), "0\n");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].second, ink::ErrorType::Warning);
    EXPECT_NE(got[0].first.find("nobody"), std::string::npos);
    // Messages passed to the handler aren't also kept on the story.
    EXPECT_FALSE(s->hasWarning());
}

TEST(InkApi, StepLimitStopsAStoryThatLoopsWithoutOutput) {
    auto s = Load(kApiStory);
    s->setStepLimit(10000);
    // The knot only diverts to itself, so without a bound a single Continue would not return.
    ASSERT_TRUE(s->ChoosePathString("loop"));
    s->Continue();
    ASSERT_TRUE(s->hasError());
    EXPECT_NE(s->currentErrors()[0].find("step limit"), std::string::npos);
    EXPECT_FALSE(s->canContinue());
}

TEST(InkApi, DeepRecursionUsesNoNativeStack) {
    // A function recursing 50000 times (a C++ recursion this deep would overflow in a debug
    // build with sanitizers).
    constexpr int kDepth = 50000;
    auto s = Load(kApiStory);
    // The depth has to stay below the default call stack limit of 100000, or the run would end in
    // that error instead.
    EXPECT_EQ(s->EvaluateFunction("recurse", {Value(kDepth)}).returned, Value(kDepth));
    EXPECT_FALSE(s->hasError());
}

TEST(InkApi, SeedMakesRandomReproducible) {
    // RANDOM(1, 6) with seed 5: the first draw is 241355, so the result is 6.
    auto s = Load(StoryJson(R"("ev",1,6,"rnd","out","/ev","\n")"));
    // Has to follow Load, which sets seed 1, and come before the draw. 241355 % 6 is 5, and adding
    // the lower bound 1 gives 6.
    s->SetSeed(5);
    EXPECT_EQ(s->Continue(), "6\n");
    // The state keeps the raw draw, not the 6 derived from it.
    EXPECT_EQ(s->state().previousRandom(), 241355);
}

}  // namespace
