/*
 * Binds story command names to handlers that drive the stage. Each handler reads its argument
 * text, calls StageManager, GameFlow or StoryManager, or raises an event, and returns an Outcome
 * that settles who moves the story next. GoesOn lets the story run on, Waits leaves the next step
 * to whatever the command started, and Malformed is the answer when a needed manager is absent.
 * The fades that take a duration also raise a pause before they start and pass the stage a
 * callback that hands control back at the end.
 */
#include "game/stage/stage_module.h"

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/services/log.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/core/game_flow.h"
#include "game/stage/environment_view.h"
#include "game/stage/stage_character.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_show_image.h"
#include "game/story/ink_parser.h"
#include "game/story/story_manager.h"
#include "game/story/story_text.h"

namespace game {

namespace {

using Outcome = InkParser::Outcome;
using Callback = StageManager::Callback;
using story_text::Trim;

void RaiseCommandPause(bool pause) {
    EventManager::TriggerEvent(events::PauseStoryProgression,
                               EventMessage{{keys::pauseStoryProgression, pause}});
}

// The stage, or null with the reason logged: the command is then skipped as failed, so the
// story never waits on a fade that nobody runs.
StageManager* Stage(const char* command) {
    StageManager* stage = StageManager::Instance();
    if (!stage) engine::Log::Error(std::string(command) + ": no StageManager in the scene");
    return stage;
}

// The ways a fade's completion hands the story back.
Callback ResumeAndContinue() {
    // StoryManager is looked up when the fade ends rather than captured when it starts, so a
    // manager that went away in the meantime is skipped instead of being called through a stale
    // pointer.
    return [] {
        // The pause is lifted before Continue, so the story does not advance while it is still
        // marked as paused.
        RaiseCommandPause(false);
        if (StoryManager* story = StoryManager::Instance()) story->Continue();
    };
}

// Unlike ResumeAndContinue this raises no unpause event itself; it leaves the story to
// DelayedContinue with a delay of 0.5.
Callback ResumeDelayed() {
    return [] {
        if (StoryManager* story = StoryManager::Instance()) story->DelayedContinue(0.5f);
    };
}

// For a fade with no dialogue behind it: the pause ends, but the story is not told to continue.
Callback UnpauseOnly() {
    return [] { RaiseCommandPause(false); };
}

using FadeCall = void (StageManager::*)(float, Callback);

// Builds one handler for the fades that differ only in the StageManager method and the way they
// resume. The command pointer is captured as it is, not copied, so it must outlive the
// registration; string literals do. The resume factory runs anew for each command, giving every
// fade its own callback.
InkParser::Action Fades(const char* command, FadeCall fade, Callback (*resume)()) {
    return [command, fade, resume](const std::string& arguments) {
        StageManager* stage = Stage(command);
        if (!stage) return Outcome::Malformed;
        // Raised only after the stage is known to exist, because nothing would lift the pause if
        // no fade ran. It also comes before the fade call, so a fade that finishes at once cannot
        // have its unpause overtaken by this pause.
        RaiseCommandPause(true);
        (stage->*fade)(InkParser::NumberOr(arguments, 0), resume());
        return Outcome::Waits;
    };
}

// Has its own handler because an optional second field picks the ending. Fields "2" and "nodialog"
// run FadeFromBlackOnly for 2 and then just unpause; "2" alone, or with another word, runs
// FadeFromBlack and resumes after the delay.
Outcome FadeFromBlackCommand(const std::string& arguments) {
    StageManager* stage = Stage("FadeFromBlack");
    if (!stage) return Outcome::Malformed;
    const std::vector<std::string> fields = InkParser::Fields(arguments);
    const float duration = InkParser::NumberOr(fields[0], 0);
    RaiseCommandPause(true);
    if (fields.size() >= 2 && Trim(fields[1]) == "nodialog")
        stage->FadeFromBlackOnly(duration, UnpauseOnly());
    else
        stage->FadeFromBlack(duration, ResumeDelayed());
    return Outcome::Waits;
}

Outcome FadeToTempBGCommand(const std::string& arguments) {
    StageManager* stage = Stage("FadeToTempBG");
    if (!stage) return Outcome::Malformed;
    const std::vector<std::string> fields = InkParser::Fields(arguments);
    // The colour is used only with exactly two fields; with one, or with three or more, it falls
    // back to black.
    const std::string color = fields.size() == 2 ? Trim(fields[1]) : std::string("black");
    stage->FadeToTempBG(fields[0], color);
    return Outcome::Waits;
}

Outcome StageShowImageCommand(const std::string& arguments) {
    StageManager* stage = Stage("StageShowImage");
    if (!stage) return Outcome::Malformed;
    const std::vector<std::string> fields = InkParser::Fields(arguments);
    std::string slot = "closeup", key;
    float duration = 0.3f;
    // Two fields are slot and key, three add the duration. Any other count takes the whole
    // argument text as the key for the "closeup" slot at 0.3, so a text that splits into four
    // fields is still looked up as one key.
    if (fields.size() == 2 || fields.size() == 3) {
        slot = StoryManager::SanitizeString(fields[0]);
        key = StoryManager::SanitizeString(fields[1]);
        if (fields.size() == 3) duration = InkParser::NumberOr(fields[2], 0);
    } else {
        key = StoryManager::SanitizeString(arguments);
    }
    stage->ShowImage(slot, key, duration, /*continueOnFadeIn=*/true, /*overridePrefix=*/false);
    return Outcome::Waits;
}

// Returns GoesOn, so the story moves on without waiting for the slot to finish hiding.
Outcome StageHideImageCommand(const std::string& arguments) {
    StageManager* stage = Stage("StageHideImage");
    if (!stage) return Outcome::Malformed;
    stage->HideImage(StoryManager::SanitizeString(arguments));
    return Outcome::GoesOn;
}

Outcome SepiaFilterCommand(const std::string& arguments) {
    StageManager* stage = Stage("SepiaFilter");
    if (!stage) return Outcome::Malformed;
    // An argument that does not parse as a boolean counts as false.
    stage->ToggleSepiaFilter(InkParser::ParseBoolean(arguments).value_or(false));
    return Outcome::GoesOn;
}

Outcome ScreenShakeCommand(const std::string& arguments) {
    const std::vector<std::string> fields = InkParser::Fields(arguments);
    const float intensity = InkParser::NumberOr(Trim(fields[0]), 0);
    GameFlow* game = GameFlow::Current();
    if (!game) {
        engine::Log::Error("ScreenShake: no GameManager in the scene");
        return Outcome::Malformed;
    }
    if (fields.size() == 2) {
        // A second field that is not a number becomes -1, and a negative decay here means no shake
        // at all, though the story goes on. Fields 5 and 0.2 shake with intensity 5 and decay 0.2;
        // 5 and "x" do nothing.
        const float decay = InkParser::NumberOr(Trim(fields[1]), -1);
        if (decay >= 0) game->ScreenShake(intensity, decay);
        return Outcome::GoesOn;
    }
    // A negative decay leaves the decay as it is.
    game->ScreenShake(intensity, -1);
    return Outcome::GoesOn;
}

// The handler continues the story itself once the tags are handled, so it answers Waits; GoesOn
// would ask for a second advance.
Outcome ParseTagsCommand(const std::string&) {
    if (StoryManager* story = StoryManager::Instance()) {
        story->ParseAllCurrentTags();
        story->Continue();
    }
    return Outcome::Waits;
}

}  // namespace

void RegisterStageModule() {
    engine::RegisterComponent<StageCharacter>("StageCharacter");
    engine::RegisterComponent<StageShowImage>("StageShowImage");
    engine::RegisterComponent<StageShowComic>("StageShowComic");
    engine::RegisterComponent<StageShowStandaloneComic>("StageShowStandaloneComic");
    engine::RegisterComponent<StageShowWhiteboard>("StageShowWhiteboard");
    engine::RegisterComponent<StageShowTempEnvironment>("StageShowTempEnvironment");
    engine::RegisterComponent<StageManager>("StageManager");
    engine::RegisterComponent<EnvironmentView>("EnvironmentView");

    InkParser::RegisterCommand("FadeToBlack",
                               Fades("FadeToBlack", &StageManager::FadeToBlack, ResumeAndContinue));
    InkParser::RegisterCommand("FadeToWhite",
                               Fades("FadeToWhite", &StageManager::FadeToWhite, ResumeAndContinue));
    InkParser::RegisterCommand("FadeFromWhite",
                               Fades("FadeFromWhite", &StageManager::FadeFromWhite, ResumeDelayed));
    InkParser::RegisterCommand("FadeFromBlack", FadeFromBlackCommand);
    InkParser::RegisterCommand("FadeToTempBG", FadeToTempBGCommand);
    InkParser::RegisterCommand("StageShowImage", StageShowImageCommand);
    InkParser::RegisterCommand("StageHideImage", StageHideImageCommand);
    InkParser::RegisterCommand("SepiaFilter", SepiaFilterCommand);
    InkParser::RegisterCommand("ScreenShake", ScreenShakeCommand);
    // This command and EstablishingShot have no handler here: the parser helper raises the event
    // with the argument under the given key, and the event's receiver has to move the story on.
    InkParser::RegisterCommand("ChangeEnvironment",
                               InkParser::RaisesAndWaits(events::MoveToEnvironment, keys::DestinationKey));
    InkParser::RegisterCommand("EstablishingShot",
                               InkParser::RaisesAndWaits(events::DoEstablishingShot, keys::Title));
    InkParser::RegisterCommand("ParseTags", ParseTagsCommand);
}

}  // namespace game
