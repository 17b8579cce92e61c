// The one table of cross-subsystem event names and message keys on the bus.
#pragma once

namespace game {

namespace events {
inline constexpr const char* StoryInitialized = "StoryInitialized";
// The story stopped on a line the player now reads (speaker, text), or on choices; and a
// choice was taken (text). Raised by the story driver once the line's tags have run.
inline constexpr const char* StoryLineShown = "StoryLineShown";
inline constexpr const char* StoryChoicesShown = "StoryChoicesShown";
inline constexpr const char* StoryChoiceTaken = "StoryChoiceTaken";
inline constexpr const char* PauseStoryProgression = "PauseStoryProgression";
inline constexpr const char* ScreenOverlayUpdate = "ScreenOverlayUpdate";
inline constexpr const char* PauseMenuChildUpdated = "PauseMenuChildUpdated";
inline constexpr const char* QuitApplication = "QuitApplication";
inline constexpr const char* QuitToTitle = "QuitToTitle";
inline constexpr const char* MoveToEnvironment = "MoveToEnvironment";
inline constexpr const char* DoEstablishingShot = "DoEstablishingShot";
inline constexpr const char* ShowLoadingScreen = "ShowLoadingScreen";
inline constexpr const char* HideLoadingScreen = "HideLoadingScreen";
inline constexpr const char* ToggleMap = "ToggleMap";
inline constexpr const char* OpenSaveMenu = "OpenSaveMenu";
inline constexpr const char* OpenLoadMenu = "OpenLoadMenu";
inline constexpr const char* OnLoadingSave = "OnLoadingSave";
inline constexpr const char* LoadedSaveState = "LoadedSaveState";
inline constexpr const char* OpenOSS = "OpenOSS";
inline constexpr const char* PlayerPrefUpdated = "PlayerPrefUpdated";
inline constexpr const char* HighlightInventoryButton = "HighlightInventoryButton";
inline constexpr const char* InventoryOpened = "InventoryOpened";
inline constexpr const char* InventoryClosed = "InventoryClosed";
inline constexpr const char* ShakeThinkText = "ShakeThinkText";
inline constexpr const char* RunnerCameraShake = "RunnerCameraShake";
inline constexpr const char* RunnerSFX = "RunnerSFX";
inline constexpr const char* StopRunnerMusic = "StopRunnerMusic";
inline constexpr const char* RunnerPlayerDied = "RunnerPlayerDied";
inline constexpr const char* RunnerResetLevel = "RunnerResetLevel";
inline constexpr const char* RunnerSetRingsToWin = "RunnerSetRingsToWin";
inline constexpr const char* RunnerUpdateRings = "RunnerUpdateRings";
inline constexpr const char* RunnerUpdateProgress = "RunnerUpdateProgress";
inline constexpr const char* MinigameFinished = "MinigameFinished";
inline constexpr const char* InitFinalPushMinigame = "InitFinalPushMinigame";
inline constexpr const char* StartFinalPushLevel = "StartFinalPushLevel";
inline constexpr const char* SetTrainChaseStartEnd = "SetTrainChaseStartEnd";
inline constexpr const char* KickflipTrain = "KickflipTrain";
inline constexpr const char* UnloadFinalPushMinigame = "UnloadFinalPushMinigame";
// A picture came on screen: a stage slot's close-up or comic panel, or a room ("name": its asset
// key as requested, "StageImages/drawing1", "Environments/lounge"); the extras unlock it.
inline constexpr const char* PictureShown = "PictureShown";
// A music piece started ("name": its key without "Music/"); the music room unlocks it.
inline constexpr const char* MusicStarted = "MusicStarted";
}  // namespace events

// Message keys, with the value type each carries.
namespace keys {
inline constexpr const char* pauseStoryProgression = "pauseStoryProgression";  // bool
inline constexpr const char* isScreenActive = "isScreenActive";  // bool
inline constexpr const char* isPauseScreenActive = "isPauseScreenActive";  // bool
inline constexpr const char* DestinationKey = "DestinationKey";  // string
inline constexpr const char* GoToTopKnot = "GoToTopKnot";  // bool
inline constexpr const char* InConversation = "InConversation";  // bool
inline constexpr const char* Title = "Title";  // string
inline constexpr const char* value = "value";  // bool
inline constexpr const char* PlayerPrefKey = "PlayerPrefKey";  // string
inline constexpr const char* intensity = "intensity";  // float
inline constexpr const char* name = "name";  // string
inline constexpr const char* fadeoutDuration = "fadeoutDuration";  // float
inline constexpr const char* RingsToWin = "RingsToWin";  // int
inline constexpr const char* rings = "rings";  // int
inline constexpr const char* progress = "progress";  // float
inline constexpr const char* speaker = "speaker";  // string
inline constexpr const char* text = "text";  // string
inline constexpr const char* decay = "decay";  // float, optional (screen shakes)
inline constexpr const char* playerWon = "playerWon";  // bool
inline constexpr const char* levelID = "levelID";  // int
inline constexpr const char* start = "start";  // float
inline constexpr const char* end = "end";  // float
}  // namespace keys

}  // namespace game
