/*
 * Enters the track minigame's component types into the engine's type registry under string names,
 * then gives the on-screen controls a probe that tells them whether a track is enabled.
 */
#include "game/track/track_module.h"

#include "engine/core/type_registry.h"
#include "game/input/mobile_controls.h"
#include "game/track/isometric_object.h"
#include "game/track/player.h"
#include "game/track/projectile.h"
#include "game/track/tile.h"
#include "game/track/tile_kinds.h"
#include "game/track/track_manager.h"
#include "game/track/train_battle_behavior.h"
#include "game/track/train_chase_behavior.h"

namespace game {

void RegisterTrackModule() {
    engine::RegisterComponent<IsometricObject>("IsometricObject");
    // Tile goes ahead of the tile kinds, as Projectile does ahead of its own kinds further down; a
    // new kind belongs below its base to keep that order.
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
    engine::RegisterComponent<Projectile>("Projectile");
    engine::RegisterComponent<BouncingBallProjectile>("BouncingBallProjectile");
    engine::RegisterComponent<WarningProjectile>("WarningProjectile");
    engine::RegisterComponent<Player>("Player");
    engine::RegisterComponent<TrackManager>("TrackManager");
    engine::RegisterComponent<TrainChaseBehavior>("TrainChaseBehavior");
    // The probe set after this captures nothing and reads a static count, so it depends on no
    // particular TrackManager. With two tracks enabled, disabling one leaves the count at 1 and
    // the probe still true.
    engine::RegisterComponent<TrainBattleBehavior>("TrainBattleBehavior");
    // The direction pad and JUMP show while a track runs.
    MobileControls::SetProbe(MobileControls::Probe::GameplayActive,
                             [] { return TrackManager::EnabledCount() > 0; });
}

}  // namespace game
