// Fuzz target: arbitrary bytes as a compiled story. Loading must fail cleanly or give a story
// that plays (a bounded number of lines and choices), saves and reloads its state, and resets,
// with errors reported through the API and never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ink/story.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view json(reinterpret_cast<const char*>(data), size);
    ink::LoadError error;
    auto story = ink::Story::FromJson(json, &error);
    if (!story) return 0;
    // A mutated story may loop forever without ending a line (inkjs hangs on such stories
    // too); the step limit turns that into a runtime error. It is kept low because one Continue
    // that glues output from many steps costs time quadratic in its steps.
    story->setStepLimit(1000);
    // Stop at the first error: like the reference runtime, a story is not meant to be played on
    // after one, and a looping story would otherwise start every call from a longer output.
    int errors = 0;
    story->setErrorHandler([&errors](const std::string&, ink::ErrorType type) {
        if (type == ink::ErrorType::Error) ++errors;
    });
    story->SetSeed(7);
    std::string saved;
    for (int step = 0; step < 64 && errors == 0; ++step) {
        if (story->canContinue()) {
            story->Continue();
            story->currentTags();
            continue;
        }
        const auto& choices = story->currentChoices();
        if (choices.empty()) break;
        if (step == 8) saved = story->state().ToJson();
        story->ChooseChoiceIndex(step % static_cast<int>(choices.size()));
    }
    if (saved.empty()) saved = story->state().ToJson();
    story->state().LoadJson(saved);
    if (story->canContinue()) story->Continue();
    story->ResetState();
    return 0;
}
