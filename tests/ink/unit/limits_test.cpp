// The runtime's bounds: runaway stories (compiled from tests/ink/stories/runaway_*.ink, plus a
// hand-made divert to a missing knot) stop with a runtime error naming the bound and the path,
// and lifting the bounds lets deep but finite recursion through.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fixtures.h"

namespace {

std::string ReadStory(const std::string& name) {
    std::ifstream in(std::string(INK_STORIES_DIR) + "/" + name + ".json", std::ios::binary);
    if (!in) throw std::runtime_error("missing story " + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Runaway {
    const char* story;
    const char* error;  // the text the first error must contain
};

TEST(InkLimits, RunawayStoriesStopWithAnErrorNamingTheBoundAndThePath) {
    const Runaway cases[] = {
        {"runaway_function", "(forever.5): call stack depth limit of 100000 exceeded"},
        {"runaway_tunnel", "(dig.0): call stack depth limit of 100000 exceeded"},
        // A smaller output bound keeps these quick under the sanitizers; the defaults stop them
        // too (the differential test runs them through ink-play).
        {"runaway_glue_loop", "(again.1): output stream limit of 20000 exceeded"},
        {"runaway_missing_knot", "(again.1): output stream limit of 20000 exceeded"},
    };
    for (const auto& c : cases) {
        auto s = ink_test::Load(ReadStory(c.story));
        ink::RuntimeLimits limits;
        limits.outputLength = 20000;
        s->setLimits(limits);
        while (s->canContinue()) s->Continue();
        ASSERT_TRUE(s->hasError()) << c.story;
        EXPECT_NE(s->currentErrors()[0].find(c.error), std::string::npos)
            << c.story << ": " << s->currentErrors()[0];
        EXPECT_FALSE(s->canContinue()) << c.story;
    }
}

TEST(InkLimits, EachBoundCanBeSetAndLifted) {
    // Pushes a value and loops back to the same container without end.
    const std::string pushes = ink_test::StoryJson(R"("ev",1,"/ev",{"->":".^"})");
    auto s = ink_test::Load(pushes);
    ink::RuntimeLimits limits;
    limits.evalStackDepth = 500;
    s->setLimits(limits);
    s->Continue();
    ASSERT_TRUE(s->hasError());
    EXPECT_NE(s->currentErrors()[0].find("evaluation stack limit of 500 exceeded"),
              std::string::npos)
        << s->currentErrors()[0];

    // Game limits add the step bound to the defaults.
    auto g = ink_test::Load(pushes);
    ink::RuntimeLimits game = ink::RuntimeLimits::Game();
    EXPECT_EQ(game.steps, ink::RuntimeLimits::kGameSteps);
    EXPECT_EQ(game.callStackDepth, ink::RuntimeLimits().callStackDepth);
    game.steps = 1000;
    g->setLimits(game);
    g->Continue();
    ASSERT_TRUE(g->hasError());
    EXPECT_NE(g->currentErrors()[0].find("step limit of 1000 exceeded"), std::string::npos);

    // A tunnel 3000 deep stops under a bound of 1000 and passes with the bounds lifted.
    const char* deep = "deep_recursion";
    auto bounded = ink_test::Load(ReadStory(deep));
    limits = ink::RuntimeLimits();
    limits.callStackDepth = 1000;
    bounded->setLimits(limits);
    while (bounded->canContinue()) bounded->Continue();
    ASSERT_TRUE(bounded->hasError());
    EXPECT_NE(bounded->currentErrors()[0].find("call stack depth limit of 1000"),
              std::string::npos);

    auto free = ink_test::Load(ReadStory(deep));
    free->setLimits(ink::RuntimeLimits::None());
    std::string text;
    while (free->canContinue()) text += free->Continue();
    EXPECT_FALSE(free->hasError()) << free->currentErrors()[0];
    EXPECT_NE(text.find("Sum to 3000 is 4501500."), std::string::npos) << text;
}

TEST(InkLimits, ThreadsStartedWithoutEndStop) {
    // A thread that starts itself: each fork copies the call stack.
    const std::string story =
        ink_test::StoryJson(R"({"->":"t"})", R"("t":["thread",{"->":"t"},"done",null])");
    auto s = ink_test::Load(story);
    s->Continue();
    ASSERT_TRUE(s->hasError());
    EXPECT_NE(s->currentErrors()[0].find("thread count limit of 10000 exceeded"), std::string::npos)
        << s->currentErrors()[0];
}

}  // namespace
