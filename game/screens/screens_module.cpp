#include "game/screens/screens_module.h"

#include "engine/core/type_registry.h"
#include "game/screens/frame_components.h"
#include "game/screens/name_entry_screen.h"
#include "game/screens/pause_screen.h"
#include "game/screens/settings_screen.h"
#include "game/screens/title_screen.h"
#include "game/screens/loading_screen.h"

namespace game {

void RegisterScreensModule() {
    engine::RegisterComponent<TitleScreen>("TitleScreen");
    engine::RegisterComponent<PauseScreen>("PauseScreen");
    engine::RegisterComponent<SettingsSlider>("SettingsSlider");
    engine::RegisterComponent<SettingsToggle>("SettingsToggle");
    engine::RegisterComponent<SettingsPercentageIncrementer>("SettingsPercentageIncrementer");
    engine::RegisterComponent<AssistModeActiveToggle>("AssistModeActiveToggle");
    engine::RegisterComponent<ImageBooleanStateSwap>("ImageBooleanStateSwap");
    engine::RegisterComponent<SettingsScreen>("SettingsScreen");
    engine::RegisterComponent<CurrentDisplayObserver>("CurrentDisplayObserver");
    engine::RegisterComponent<NameEntryScreen>("NameEntryScreen");
    engine::RegisterComponent<QuitButton>("QuitButton");
    engine::RegisterComponent<PopupScreenBehavior>("PopupScreenBehavior");
    engine::RegisterComponent<MoveToScreenButton>("MoveToScreen");
    engine::RegisterComponent<CycleScreenAssets>("CycleScreenAssets");
    engine::RegisterComponent<InstantiateTemplateAt>("InstantiateTemplateAt");
    engine::RegisterComponent<HoverEffect>("HoverEffect");
    engine::RegisterComponent<DebugObject>("DebugObject");
    engine::RegisterComponent<LoadingScreen>("LoadingScreen");
}

}  // namespace game
