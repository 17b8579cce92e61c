/*
 * Makes the screen components known to the engine by name and connects two hooks that other parts
 * of the game call. One lets the dialogue view hand a click action to a choice screen, the other
 * lets the on-screen controls ask which screen is showing. It keeps no state of its own: the
 * registrations, the action and the probes live in the classes they are given to. It has to run
 * before a component is looked up by name or a hook is needed.
 */
#include "game/screens/screens_module.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/scene.h"
#include "game/dialogue/dialog_view.h"
#include "game/input/mobile_controls.h"
#include "game/screens/choice_screens.h"
#include "game/screens/credits_screen.h"
#include "game/screens/extras_progress.h"
#include "game/screens/extras_screens.h"
#include "game/screens/map_screen.h"
#include "game/screens/frame_components.h"
#include "game/screens/name_entry_screen.h"
#include "game/screens/pause_screen.h"
#include "game/screens/playthrough_screens.h"
#include "game/screens/settings_screen.h"
#include "game/screens/title_screen.h"
#include "game/screens/loading_screen.h"

namespace game {

void RegisterScreensModule() {
    // The template argument gives the type and the string the name it is registered under. A new
    // screen component needs its own line in this function.
    engine::RegisterComponent<MapScreen>("MapScreen");
    engine::RegisterComponent<OpenMapButton>("OpenMapButton");
    engine::RegisterComponent<ChangeEnvironmentButton>("ChangeEnvironmentButton");
    engine::RegisterComponent<MapMarker>("MapMarker");
    engine::RegisterComponent<BespokeChoiceScreen>("BespokeChoiceScreen");
    engine::RegisterComponent<ArcadeScreen>("ArcadeScreen");
    engine::RegisterComponent<WhoDunnitScreen>("WhoDunnitScreen");
    engine::RegisterComponent<LibraryMapScreen>("LibraryMapScreen");
    engine::RegisterComponent<CreditsScreen>("CreditsScreen");
    engine::RegisterComponent<OSSCopyrightScreen>("OSSCopyrightScreen");

    // The dialogue view passes the screen as a plain GameObject, and the lookup for
    // BespokeChoiceScreen happens here. `screen` must not be null, as it is used without a test.
    DialogView::setChoiceScreenClickAction = [](engine::GameObject* screen,
                                                std::function<void()> action) {
        // A screen without a BespokeChoiceScreen is left alone and the action is dropped.
        // Otherwise the action is moved on, since this function owns its copy and does not need it
        // afterwards.
        if (auto* choices = screen->GetComponentInChildren<BespokeChoiceScreen>(true))
            choices->SetOnClickAction(std::move(action));
    };
    engine::RegisterComponent<TitleScreen>("TitleScreen");
    engine::RegisterComponent<PauseScreen>("PauseScreen");
    engine::RegisterComponent<SettingsSlider>("SettingsSlider");
    engine::RegisterComponent<SettingsToggle>("SettingsToggle");
    engine::RegisterComponent<SettingsPercentageIncrementer>("SettingsPercentageIncrementer");
    engine::RegisterComponent<SettingsOptionStepper>("SettingsOptionStepper");
    engine::RegisterComponent<AssistModeActiveToggle>("AssistModeActiveToggle");
    engine::RegisterComponent<ImageBooleanStateSwap>("ImageBooleanStateSwap");
    engine::RegisterComponent<SettingsScreen>("SettingsScreen");
    engine::RegisterComponent<CurrentDisplayObserver>("CurrentDisplayObserver");
    engine::RegisterComponent<NameEntryScreen>("NameEntryScreen");
    engine::RegisterComponent<QuitButton>("QuitButton");
    engine::RegisterComponent<PopupScreenBehavior>("PopupScreenBehavior");
    // The one entry whose name differs from its class: MoveToScreenButton is registered as
    // "MoveToScreen", so a lookup has to use the shorter form.
    engine::RegisterComponent<MoveToScreenButton>("MoveToScreen");
    engine::RegisterComponent<CycleScreenAssets>("CycleScreenAssets");
    engine::RegisterComponent<InstantiateTemplateAt>("InstantiateTemplateAt");
    engine::RegisterComponent<HoverEffect>("HoverEffect");
    engine::RegisterComponent<DebugObject>("DebugObject");
    engine::RegisterComponent<LoadingScreen>("LoadingScreen");
    engine::RegisterComponent<ExtrasTracker>("ExtrasTracker");
    engine::RegisterComponent<ExtrasScreen>("ExtrasScreen");
    engine::RegisterComponent<GalleryScreen>("GalleryScreen");
    engine::RegisterComponent<MusicRoomScreen>("MusicRoomScreen");
    engine::RegisterComponent<RunnerGameScreen>("RunnerGameScreen");
    engine::RegisterComponent<HistoryScreen>("HistoryScreen");
    engine::RegisterComponent<ReadingControls>("ReadingControls");

    // The on-screen controls hide the pause control over the title and the name entry (the
    // name entry also wants its field bound to the on-screen keyboard).
    auto shown = [](auto* screen) { return screen && screen->gameObject()->activeInHierarchy(); };
    // The screen is searched for at each call and no pointer is kept, so the answer follows
    // screens that are created or destroyed later. `shown` is captured by value because the probe
    // outlives this function.
    MobileControls::SetProbe(MobileControls::Probe::TitleActive, [shown] {
        return shown(engine::FindObjectOfType<TitleScreen>());
    });
    // Answers false both when no name entry screen is found and when it sits under an inactive
    // parent, since `shown` tests for null first and then for the whole hierarchy.
    MobileControls::SetProbe(MobileControls::Probe::NameEntryActive, [shown] {
        return shown(engine::FindObjectOfType<NameEntryScreen>());
    });
}

}  // namespace game
