/*
 * Fills the engine's type registry with the game's components in one explicit pass. Most types are
 * listed here directly, grouped by subsystem, while the audio module adds its own types and its
 * story commands through the call at the end. A type becomes known only when this function runs,
 * so it has to run before a scene or template that uses these types is loaded. The quoted name is
 * passed separately from the class, so renaming a class leaves its registered name unchanged until
 * the string is edited too.
 */
#include "game/core/game_types.h"

#include "engine/core/type_registry.h"
#include "game/core/event_manager.h"
#include "game/effects/constant_flicker_sprite.h"
#include "game/effects/oscillate.h"
#include "game/effects/simple_sprite_animator.h"
#include "game/effects/splash_screen_fx.h"
#include "game/core/game_manager.h"
#include "game/story/story_manager.h"
#include "game/runner/train_battle_behavior.h"
#include "game/runner/train_chase_behavior.h"
#include "game/track/isometric_object.h"
#include "game/track/player.h"
#include "game/track/projectile.h"
#include "game/track/tile.h"
#include "game/track/tile_kinds.h"
#include "game/track/track_manager.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/audio/audio_module.h"
#include "game/dialogue/dialog_choice_button.h"
#include "game/dialogue/dialog_view.h"
#include "game/dialogue/tap_target_button.h"
#include "game/dialogue/text_animators.h"
#include "game/dialogue/too_many_choices.h"
#include "game/input/desktop_input.h"

namespace game {

void RegisterGameTypes() {
    // One line per component type; subsystems add theirs here.
    engine::RegisterComponent<EventManager>("EventManager");
    // Registering creates no instance: GameFlow::Current() stays null until a GameManager is
    // enabled and installs itself.
    engine::RegisterComponent<GameManager>("GameManager");
    engine::RegisterComponent<StartDialog>("StartDialog");
    engine::RegisterComponent<TriggerEmptyEvent>("TriggerEmptyEvent");
    engine::RegisterComponent<StoryManager>("StoryManager");
    // Track minigame (bases before the kinds that inherit their fields).
    engine::RegisterComponent<IsometricObject>("IsometricObject");
    // Keep Tile above the tile kinds that follow; a new kind that inherits its fields belongs
    // below this line.
    engine::RegisterComponent<Tile>("Tile");
    engine::RegisterComponent<SpringTile>("SpringTile");
    engine::RegisterComponent<RingTile>("RingTile");
    engine::RegisterComponent<SpikeFloorTile>("SpikeFloorTile");
    engine::RegisterComponent<OpponentTile>("OpponentTile");
    engine::RegisterComponent<GapTile>("GapTile");
    engine::RegisterComponent<MeteorTile>("MeteorTile");
    engine::RegisterComponent<BreakingTile>("BreakingTile");
    engine::RegisterComponent<TrainHandTile>("TrainHandTile");
    engine::RegisterComponent<ItemCapsuleTile>("ItemCapsuleTile");
    // The same order rule holds for projectiles: the base comes first, then the bouncing ball and
    // the warning.
    engine::RegisterComponent<Projectile>("Projectile");
    engine::RegisterComponent<BouncingBallProjectile>("BouncingBallProjectile");
    engine::RegisterComponent<WarningProjectile>("WarningProjectile");
    engine::RegisterComponent<Player>("Player");
    engine::RegisterComponent<TrackManager>("TrackManager");
    engine::RegisterComponent<TrainChaseBehavior>("TrainChaseBehavior");
    engine::RegisterComponent<TrainBattleBehavior>("TrainBattleBehavior");
    // Comes from game/assets, not from the track code, although it is listed in this group.
    engine::RegisterComponent<PortableAssetsDispatcher>("PortableAssetsDispatcher");
    // Small animators.
    engine::RegisterComponent<SimpleSpriteAnimator>("SimpleSpriteAnimator");
    engine::RegisterComponent<ConstantFlickerSprite>("ConstantFlickerSprite");
    engine::RegisterComponent<OscillateLocalPosition>("OscillateLocalPosition");
    engine::RegisterComponent<OscillateScale>("OscillateScale");
    engine::RegisterComponent<SplashScreenFX>("SplashScreenFX");
    // Dialogue box, its letter animations and choices; the desktop input path.
    engine::RegisterComponent<AnimateTextVertex>("AnimateTextVertex");
    engine::RegisterComponent<DialogTextAnimator>("DialogTextAnimator");
    engine::RegisterComponent<ThinkTextAnimation>("ThinkTextAnimation");
    engine::RegisterComponent<VertexScaleIn>("VertexScaleIn");
    engine::RegisterComponent<VertexTranslateIn>("VertexTranslateIn");
    engine::RegisterComponent<DialogChoiceButton>("DialogChoiceButton");
    engine::RegisterComponent<TooManyChoices>("TooManyChoices");
    engine::RegisterComponent<TapTargetButton>("TapTargetButton");
    engine::RegisterComponent<DialogView>("DialogView");
    // The last type listed by hand. AudioManager and PlaySFX are left out of this list because
    // RegisterAudioModule registers them; a type added to that module needs no line here.
    engine::RegisterComponent<DesktopInput>("DesktopInput");
    // Modules that register their own types and story commands.
    RegisterAudioModule();
}

}  // namespace game
