// Fuzz target: arbitrary bytes as a saved state loaded into a small story with threads,
// tunnels, functions, lists and choices. Loading must fail cleanly (state unchanged) or give a
// state the story plays on for a bounded number of steps and saves again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "ink/story.h"

namespace {
std::string g_story;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::ifstream in(FUZZ_INK_STATE_STORY, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    g_story = ss.str();
    ink::LoadError error;
    if (g_story.empty() || !ink::Story::FromJson(g_story, &error)) {
        std::fprintf(stderr, "fuzz_ink_state: cannot load %s: %s\n", FUZZ_INK_STATE_STORY,
                     error.message.c_str());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto story = ink::Story::FromJson(g_story);
    if (!story) return 0;
    // A state can point the story into a loop that never ends a line; the step limit turns
    // that into a runtime error.
    story->setStepLimit(1000);
    int errors = 0;
    story->setErrorHandler([&errors](const std::string&, ink::ErrorType) { ++errors; });
    std::string_view json(reinterpret_cast<const char*>(data), size);
    ink::LoadError error;
    if (!story->state().LoadJson(json, &error)) return 0;
    for (int step = 0; step < 64 && errors < 8; ++step) {
        if (story->canContinue()) {
            story->Continue();
            continue;
        }
        const auto& choices = story->currentChoices();
        if (choices.empty()) break;
        story->ChooseChoiceIndex(step % static_cast<int>(choices.size()));
    }
    std::string again = story->state().ToJson();
    story->state().LoadJson(again);
    story->variablesState().Get("trust");
    return 0;
}
