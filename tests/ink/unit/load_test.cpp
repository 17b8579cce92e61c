// Loading compiled stories: accepted variants, and clear errors (with their position) for
// broken ones, never a crash.
#include <gtest/gtest.h>

#include "fixtures.h"

using ink_test::kApiStory;
using ink_test::StoryJson;

namespace {

// Feeds JSON text to Story::FromJson and checks that it either loads or is refused with a message
// saying what is wrong and where. LoadError turns a load into a string, empty on success and the
// message otherwise, so the tables of broken input need only a substring search. Positions come in
// two forms: line, column and byte offset for text that isn't valid JSON, and a content path such
// as root.0.1 for valid JSON that isn't a valid story. The last test covers stories that load but
// fail once they run.
std::string LoadError(const std::string& json) {
    ink::LoadError err;
    auto s = ink::Story::FromJson(json, &err);
    return s ? std::string() : err.message;
}

TEST(InkLoad, AcceptsBomLegacyVersionsAndEmptyTerminators) {
    // The three bytes are the UTF-8 byte order mark, which has to be skipped before the opening
    // brace.
    EXPECT_EQ(LoadError("\xEF\xBB\xBF" + std::string(kApiStory)), "");
    // Version 19 with a legacy tag object and an empty terminator object.
    std::string legacy =
        R"({"inkVersion":19,"root":[["^Hi",{"#":"old tag"},"\n","done",{}],"done",null]})";
    ink::LoadError err;
    auto s = ink::Story::FromJson(legacy, &err);
    ASSERT_TRUE(s) << err.message;
    EXPECT_EQ(s->Continue(), "Hi\n");
    // The tag object stands before the newline, so it belongs to the line Hi.
    EXPECT_EQ(s->currentTags(), std::vector<std::string>{"old tag"});
}

TEST(InkLoad, BrokenStoriesGiveErrorsWithTheirPosition) {
    struct Case {
        std::string json;
        std::string expected;  // part of the message
    };
    // Lines and columns count from 1 and byte offsets from 0, so column 32 of a one-line story is
    // offset 31. StoryJson puts its content in the first element of the root, hence paths starting
    // with root.0, while the named knot k gives root.k.
    const Case cases[] = {
        {R"({"inkVersion":21,"root":[["^a",)", "byte offset"},
        {R"({"inkVersion":21,"root":[["^a" "b"]]})", "line 1, column 32 (byte offset 31)"},
        {"{\"inkVersion\":21,\n  \"root\":[[\"^a\" \"b\"]]}", "at line 2, column 17"},
        {" \n ", "story JSON is empty"},
        {"[1,2]", "must be an object"},
        {R"({"root":[null]})", "inkVersion"},
        {R"({"inkVersion":22,"root":[null]})", "newer"},
        {R"({"inkVersion":17,"root":[null]})", "too old"},
        {R"({"inkVersion":21})", "no \"root\""},
        {R"({"inkVersion":21,"root":{}})", "must be an array"},
        {StoryJson(R"("^ok","bogus")"), "unknown content string \"bogus\" at root.0.1"},
        {StoryJson(R"("^ok",{"what":1})"),
         "unrecognised content object with keys {what} at root.0.1"},
        {StoryJson(R"([[]])"), "container terminator must be null or an object at root.0.0"},
        {StoryJson(R"([])"), "needs a terminator element at root.0.0"},
        {StoryJson(R"(null)"), "null is only allowed as a container terminator at root.0.0"},
        {StoryJson(R"("^x")", R"("k":[{"->":7},null])"),
         "field \"->\" must be a string at root.k.0"},
        {StoryJson(R"("^x")", "", "", R"({"L":{"a":"one"}})"),
         "list item \"L.a\" must have an integer value"},
    };
    for (const auto& c : cases) {
        std::string msg = LoadError(c.json);
        // A story that loads by mistake yields an empty message, in which no expected text can be
        // found, so it fails here as well.
        EXPECT_NE(msg.find(c.expected), std::string::npos)
            << "json: " << c.json << "\nmessage: " << msg;
    }
}

// A load that fails after (or while) reading a list literal frees the list: the sanitized run
// reports a leak otherwise (found by fuzzing).
TEST(InkLoad, ListLiteralsAreFreedWhenTheLoadFailsLater) {
    const std::string lists = R"({"L":{"a":1,"b":2}})";
    // The three loads fail at different moments: after a complete list literal, at its origins
    // once the items are read, and at the second item after the first was accepted.
    const std::pair<std::string, std::string> cases[] = {
        {StoryJson(R"("ev",{"list":{"L.a":1}},"/ev","bogus")", "", "", lists),
         "unknown content string \"bogus\" at root.0.3"},
        {StoryJson(R"("^x")", "", R"({"list":{"L.b":2},"origins":["L",7]})", lists),
         "list origin must be a string at root.global decl.1"},
        {StoryJson(R"("ev",{"list":{"L.a":1,"L.b":"two"}},"/ev")", "", "", lists),
         "expected an integer"},
    };
    for (const auto& [json, expected] : cases) {
        std::string msg = LoadError(json);
        EXPECT_NE(msg.find(expected), std::string::npos)
            << "json: " << json << "\nmessage: " << msg;
    }
}

TEST(InkLoad, WideIntegerLiteralsWrapWithAWarningNamingThePosition) {
    // 4294967301 is 2^32 + 5, so keeping the low 32 bits leaves 5. The load still succeeds, and
    // the warning waits on the story until ResetErrors.
    auto s = ink_test::Load(StoryJson(R"("ev",4294967301,"out","/ev","\n")"));
    ASSERT_TRUE(s->hasWarning());
    EXPECT_NE(s->currentWarnings()[0].find("at root.0.1"), std::string::npos)
        << s->currentWarnings()[0];
    s->ResetErrors();
    EXPECT_EQ(s->Continue(), "5\n");
}

TEST(InkLoad, EveryTruncationOfAStoryFailsCleanly) {
    std::string json = kApiStory;
    // Starts with the empty string and tries one length in seven to keep the number of loads down.
    // n stays below the full size, so the closing brace is missing from each prefix and none can
    // be valid JSON.
    for (size_t n = 0; n < json.size(); n += 7) {
        ink::LoadError err;
        auto s = ink::Story::FromJson(json.substr(0, n), &err);
        EXPECT_FALSE(s) << n;
        EXPECT_FALSE(err.message.empty());
    }
}

// Further bodies divert through an undeclared variable, divide an integer by zero and subtract a
// number from a string.
TEST(InkLoad, MalformedContentFailsAtRunTimeWithAnError) {
    // Structurally valid JSON whose content makes no sense: popping an empty stack, a divert to
    // nowhere, a tunnel return outside any tunnel.
    const std::string bodies[] = {
        R"("ev","pop","/ev")",         R"({"->":"nowhere.at.all"})",
        R"("ev","void","/ev","->->")", R"("ev",{"^->":"0"},"/ev",{"->":"x","var":true})",
        R"("ev",1,0,"/","out","/ev")", R"("ev","str","^a","/str",2,"-","out","/ev")",
    };
    for (const auto& body : bodies) {
        // Load throws when a story is refused, so getting past this line shows that the body is
        // structurally valid and that the error below comes from running it.
        auto s = ink_test::Load(StoryJson(body));
        s->setStepLimit(100000);  // an approximated divert target loops, as in inkjs
        s->ContinueMaximally();
        EXPECT_TRUE(s->hasError()) << body;
        EXPECT_FALSE(s->canContinue()) << body;
    }
}

}  // namespace
