/*
 * Runs the scrolling track on a grid where lane n lies at x = -n, new rows enter near y = 0 and
 * the runner stands at y = -playerDistanceFromLevelStart. Update does nothing until Init or
 * StartLevel has supplied a level; then each frame it spawns due projectiles, moves tiles and
 * projectiles toward the runner, places and steers the runner, and adds rows at the far end. The
 * level clock starts when row 0 reaches the runner, and projectile spawn times count from there.
 * The last row starts the win or lose sequence, and a death starts its own in place of either.
 */
#include "game/track/track_manager.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/log.h"
#include "engine/services/player_prefs.h"
#include "engine/tween/tween.h"
#include "game/core/events.h"
#include "game/input/mobile_input.h"
#include "game/track/train_battle_behavior.h"
#include "game/track/train_chase_behavior.h"
#include "game/track/isometric_object.h"
#include "game/track/math_utils.h"
#include "game/track/player.h"
#include "game/track/track_visuals.h"

namespace game {

namespace {
constexpr const char* kNoFloorGapsKey = "MinigameNoFloorGaps";
constexpr const char* kRingsRequiredKey = "MinigameRingsRequired";

// Children that are not on their way out (destroyed objects stay until the frame ends).
std::vector<engine::Ref<engine::GameObject>> LiveChildren(engine::GameObject* root) {
    // A copy of the list, held by Refs, lets callers destroy, add or reorder children while they
    // walk it; a Ref whose object has gone tests as null.
    std::vector<engine::Ref<engine::GameObject>> out;
    if (!root) return out;
    for (engine::GameObject* child : root->children())
        if (!child->IsDestroying()) out.emplace_back(child);
    return out;
}
}  // namespace

// Queued projectiles

TrackManager::QueuedProjectile::QueuedProjectile(int row, int lane,
                                                 const Projectile& projectileTemplate,
                                                 float levelSpeed, float playerDistanceFromSpawn)
    : SpawnTime(SpawnTimeFor(row, levelSpeed, playerDistanceFromSpawn,
                             projectileTemplate.ProjectileLaunchDelay,
                             projectileTemplate.AdditionalSpeed)),
      Row(row),
      Lane(lane),
      projectileType(projectileTemplate.projectileType) {}

float TrackManager::QueuedProjectile::SpawnTimeFor(int row, float levelSpeed,
                                                   float playerDistanceFromSpawn, float launchDelay,
                                                   float additionalSpeed) {
    // The projectile waits its launch delay at the far end (y = 0), then covers D - 0.5 units
    // at the track speed plus its own, meeting the runner's window together with the row.
    return float(row) / levelSpeed - (launchDelay + (std::fabs(playerDistanceFromSpawn) - 0.5f) /
                                                        (additionalSpeed + levelSpeed));
}

// The built-in test level

RunnerLevelData TrackManager::GetLevelData() {
    static const char* const kLevelDataCollect =
        "222 000 020 020 201 200 001 000 232 202 202 020 020 020 000 030 000 101 333 333 333 "
        "000 020 020 020 020 555 555 000 232 000 300 000 555 000 000 033 000 020 100 330 000 "
        "010 033 000 030 000 000 030 222 000";
    RunnerLevelData level;
    level.name = "collect test";
    level.numLanes = 3;
    level.speed = 5;
    level.ringsToWin = 15;
    level._oneDtemplate.clear();
    for (const char* c = kLevelDataCollect; *c; ++c)
        if (*c >= '0' && *c <= '9') level._oneDtemplate.push_back(*c - '0');
    // Only digits were kept from the text, so the spaces between rows do not count and three
    // digits make one row.
    level.numRows = int(level._oneDtemplate.size()) / level.numLanes;
    // The value 0 means no projectile, as StartLevel skips anything outside 1 to 3.
    level._oneDprojectiles.assign(level._oneDtemplate.size(), 0);
    return level;
}

// Lifecycle and settings

void TrackManager::OnEnable() {
    ++enabledCount_;
    EventManager::StartListening(events::RunnerPlayerDied,
                                 EventListener::Of<&TrackManager::OnPlayerDied>(this));
    EventManager::StartListening(events::PlayerPrefUpdated,
                                 EventListener::Of<&TrackManager::OnPlayerPrefUpdated>(this));
    // Read again on each enable because a change made while the listener was off went unheard.
    ReadNoFloorGaps();
}

void TrackManager::OnDisable() {
    --enabledCount_;
    EventManager::StopListening(events::RunnerPlayerDied,
                                EventListener::Of<&TrackManager::OnPlayerDied>(this));
    EventManager::StopListening(events::PlayerPrefUpdated,
                                EventListener::Of<&TrackManager::OnPlayerPrefUpdated>(this));
}

void TrackManager::ReadNoFloorGaps() {
    // A missing setting reads as 0 and leaves the gaps in; any positive value removes them.
    noFloorGaps = engine::PlayerPrefs::GetInt(kNoFloorGapsKey, 0) > 0;
}

void TrackManager::OnPlayerPrefUpdated(EventMessage* message) {
    auto key = MessageGet<std::string>(message, keys::PlayerPrefKey);
    if (key == kNoFloorGapsKey) {
        // GetTileTemplate consults the flag when a tile is made, so gaps already on the track stay
        // and only later rows change.
        ReadNoFloorGaps();
    } else if (key == kRingsRequiredKey) {
        ComputeRingsToWin();
        EventManager::TriggerEvent(events::RunnerSetRingsToWin,
                                   EventMessage{{keys::RingsToWin, ringsToWin}});
    }
}

// Scales the level's goal by the stored multiplier, 1 when none is stored. Halves go to the even
// number: 15 rings at 0.5 give 7.5 and so 8, while 5 at 0.5 give 2.5 and so 2.
void TrackManager::ComputeRingsToWin() {
    float multiplier = engine::PlayerPrefs::GetFloat(kRingsRequiredKey, 1);
    ringsToWin = MathUtils::RoundHalfToEven(float(_levelData.ringsToWin) * multiplier);
}

// The ring goal is sent ahead of the reset event, and both callers compute it beforehand, so the
// number sent belongs to the new level.
void TrackManager::RaiseLevelReset() {
    EventManager::TriggerEvent(events::RunnerSetRingsToWin,
                               EventMessage{{keys::RingsToWin, ringsToWin}});
    EventManager::TriggerEvent(events::RunnerResetLevel);
}

// Operations

void TrackManager::Init(const RunnerLevelData* levelData, bool finalPushLevel) {
    // A null level selects the built-in test level. The data is copied, so the caller's object
    // need not outlive the call.
    _levelData = levelData ? RunnerLevelData(*levelData) : GetLevelData();
    hasLevel_ = true;
    ComputeRingsToWin();
    // Forced, so the first background appears at once, with no blackout even on a final push.
    LoadLevelBG(_levelData, true);
    isFinalPush = finalPushLevel;
    speed = _levelData.speed;
    // Wider tracks sit higher.
    transform().localPosition.y += float(_levelData.numLanes - 3) * 0.5f;
    // Needs _levelData in place, since the lane count and both tile colours come from it.
    LayoutTiles();
    projectilesToSpawn.clear();
    SetPlayerPosToCenter();
    RaiseLevelReset();
}

void TrackManager::StartLevel(const RunnerLevelData* levelData, bool finalPushLevel,
                              bool centerTovrin) {
    // A new attempt: whatever ended the last one stops here, and this one reports afresh.
    StopEndSequence();
    // Opens the way for one new result; until this line RaiseFinished and OnPlayerDied ignore
    // everything after the first report.
    resultReported_ = false;
    if (Player* p = player()) p->playerCanInput = true;
    // Null replays the loaded level and leaves the current speed as it is.
    if (levelData) {
        // The temporary copy allows levelData to point at _levelData itself, as RestartLevel and
        // RestartSequence do.
        _levelData = RunnerLevelData(*levelData);
        hasLevel_ = true;
        speed = _levelData.speed;
    }
    ComputeRingsToWin();
    LoadLevelBG(_levelData, false);
    isFinalPush = finalPushLevel;

    // The queue is filled row by row and SpawnDueProjectiles looks only at its front. It is
    // emptied first so that nothing left from an earlier attempt comes along.
    projectilesToSpawn.clear();
    const float D = playerDistanceFromLevelStart;
    for (int r = 0; r < _levelData.numRows; ++r) {
        for (int lane = 0; lane < _levelData.numLanes; ++lane) {
            int value = _levelData.ProjectileValueAt(r, lane);
            // The cast below is meaningful only for the three projectile kinds, so 0 and
            // out-of-range values are dropped here.
            if (value < 1 || value > 3) continue;
            Projectile* tmpl = GetProjectileTemplate(ProjectileType(value));
            if (!tmpl) continue;
            // Spawn times are fixed with the speed of this moment; a later change of speed does
            // not move them.
            projectilesToSpawn.emplace_back(r, lane, *tmpl, speed, D);
        }
    }

    if (Player* p = player()) {
        // Track speeds 5 to 12 map to run speeds 12 to 22. Speed 8 gives 12 + 3 * 10/7, about
        // 16.29, and so 16.
        p->SetRunSpeed(float(MathUtils::RoundHalfToEven(MathUtils::Map(speed, 5, 12, 12, 22))));
        p->Reset();
    }
    if (centerTovrin) SetPlayerPosToCenter();
    RaiseLevelReset();
    // The next row built is the level's first. Tiles already on the track stay and serve as the
    // run-up to it.
    levelRow = 0;
    // A negative start time means the clock is not running; StepTiles starts it when row 0
    // arrives, and no projectile spawns before that.
    levelStartTime = -1;
}

void TrackManager::RestartLevel() {
    // Handing over the level rather than null also restores its speed, which StopLevel has set to
    // 0.
    StartLevel(&_levelData, isFinalPush, true);
}

// With speed 0 the tiles stand still, so no new row is needed either. Projectiles keep the
// additional speed of their own.
void TrackManager::StopLevel() {
    levelRow = kStoppedLevelRow;
    speed = 0;
}

void TrackManager::ResetGameToEmpty() {
    StopEndSequence();
    // Clearing comes before laying the floor, as ClearLevel destroys every live tile under the
    // root and would take the new ones too.
    ClearLevel();
    LayoutTiles();
    if (Player* p = player()) p->Reset();
    SetPlayerPosToCenter();
    levelStartTime = -1;
    speed = _levelData.speed;
    if (loseText) loseText->SetActive(false);
}

void TrackManager::SetTouchLane(int direction) {
    // Keeps only the sign: 1 steers toward lane 0, -1 toward the higher lanes and 0 releases.
    touchLaneDirection = direction == 0 ? 0 : (direction < 0 ? -1 : 1);
}

// Picks the template for a tile kind. The result may be null when a template is not assigned,
// which CreateTileOfType handles.
Tile* TrackManager::GetTileTemplate(TileType type) {
    switch (type) {
        case TileType::Spring:
            return templateSpringTile.get();
        case TileType::Ring:
            return templateRingTile.get();
        case TileType::SpikeFloor:
        // Opponent rows share the spike floor's template; templateOpponentTile is not consulted.
        case TileType::Opponent:
            return templateSpikeFloorTile.get();
        case TileType::EmptyGap:
            // With gaps switched off, this kind and the two breaking kinds below become standard
            // floor, so the level keeps its length and rhythm but has no holes from them.
            return noFloorGaps ? templateTile.get() : templateGapTile.get();
        case TileType::FallingStar:
            return temlateFallingStarTile.get();
        case TileType::Vorlance:
            return templateVorlanceTile.get();
        case TileType::StarBreakingUp:
            return noFloorGaps ? templateTile.get() : templateStarBreakingTile.get();
        case TileType::HandBreakOut:
            return templateHandBreakoutTile.get();
        case TileType::RingCapsule:
            return ringCapsuleTile.get();
        case TileType::BreakDown:
            return noFloorGaps ? templateTile.get() : templateBreakDownTile.get();
        // Also catches numbers in the level data that match no kind, since BuildRow casts them
        // unchecked.
        default:
            return templateTile.get();
    }
}

Projectile* TrackManager::GetProjectileTemplate(ProjectileType type) {
    switch (type) {
        case ProjectileType::BouncingBall:
            return templateBouncingBall.get();
        case ProjectileType::NinjaStar:
            return templateNinjaStar.get();
        case ProjectileType::ShootingStar:
            return templateShootingStar.get();
        default:
            // Callers take null to mean that nothing is spawned.
            return nullptr;
    }
}

Tile* TrackManager::CreateTileOfType(TileType tileType, int levelRow, engine::Color tileCol) {
    Tile* tmpl = GetTileTemplate(tileType);
    // A kind without a template of its own is built as standard floor.
    if (!tmpl) tmpl = templateTile.get();
    if (!tmpl) {
        engine::Log::Error("Track " + gameObject()->path() + ": no standard tile template");
        return nullptr;
    }
    Tile* tile = engine::Instantiate(*tmpl, tilesRoot());
    if (!tile) return nullptr;
    // Init runs before BuildRow gives the tile its parent, active state and position, so an
    // override must not rely on the final position yet.
    tile->Init(tileCol, levelRow);
    return tile;
}

Projectile* TrackManager::CreateProjectileOfType(ProjectileType type) {
    Projectile* tmpl = GetProjectileTemplate(type);
    if (!tmpl) return nullptr;
    Projectile* projectile = engine::Instantiate(*tmpl, projectilesRoot.get());
    // A copy of an inactive template starts inactive, so it is switched on here.
    if (projectile && !projectile->gameObject()->activeSelf())
        projectile->gameObject()->SetActive(true);
    return projectile;
}

void TrackManager::ToggleLaneHighlight(float cartXPos, bool flag) {
    for (auto& child : LiveChildren(tilesRoot())) {
        Tile* tile = child ? child->GetComponent<Tile>() : nullptr;
        // The exact comparison works because BuildRow gives tiles whole-number x values and
        // StepTiles moves them along y only.
        if (tile && tile->CartesianPos().x == cartXPos) tile->SetHighlighted(flag);
    }
}

// Blinks a lane as a warning and ends with a steady light. A duration shorter than
// kFlickerFinalHold skips the blinking, but the lane is still lit for the whole hold.
engine::Sequence TrackManager::LaneFlickerSequence(int lane, float duration) {
    const float x = -float(lane);
    ToggleLaneHighlight(x, true);
    // The lane is already lit, so the first toggle has to turn it off.
    bool flag = false;
    const float start = engine::Time::time();
    float lastToggle = start;
    while (engine::Time::time() - start < duration - kFlickerFinalHold) {
        float now = engine::Time::time();
        if (now - lastToggle >= kFlickerRate) {
            ToggleLaneHighlight(x, flag);
            flag = !flag;
            lastToggle = now;
        }
        co_await engine::NextFrame();
    }
    // The blinking may have stopped on either state, so the light is set explicitly for the hold.
    ToggleLaneHighlight(x, true);
    co_await engine::WaitForSeconds(kFlickerFinalHold);
    ToggleLaneHighlight(x, false);
}

engine::Vector2 TrackManager::CartesianToIso(engine::Vector2 cartesan) {
    return IsometricObject::CartesianToIso(cartesan);
}

// Turns height into depth: 0 at the destroy point's height, 1 at the track's own. With those at -6
// and 4, a point at y = -1 gets 0.5, so objects lower down get the smaller z.
float TrackManager::zSortWorldPoint(engine::Vector3 pointIn) {
    float bottom = destoyPoint ? destoyPoint->transform().position().y : 0;
    float top = transform().position().y;
    // Equal heights would leave a range of zero to divide by.
    if (top == bottom) return 0;
    return MathUtils::Map(pointIn.y, bottom, top, 0, 1);
}

void TrackManager::zSortTransform(engine::GameObject* subject) {
    if (!subject) return;
    engine::Vector3 p = subject->transform().position();
    p.z = zSortWorldPoint(p);
    subject->transform().SetPosition(p);
}

void TrackManager::zSortTile(Tile* tile) {
    if (!tile) return;
    engine::Vector3 p = tile->gameObject()->transform().position();
    // Depth comes from the tile's top point instead of its origin; x and y stay as they are.
    p.z = zSortWorldPoint(tile->GetTopPoint());
    tile->gameObject()->transform().SetPosition(p);
}

engine::GameObject* TrackManager::tilesRoot() {
    // Created on first use and kept, so callers can ask for the root at any time without a setup
    // step.
    if (!_tilesRoot) {
        engine::GameObject* root = engine::GameObject::Create("TilesRoot", gameObject());
        root->transform().localPosition = {};
        _tilesRoot = root;
    }
    return _tilesRoot.get();
}

// Gives a checkerboard, because neighbouring lanes and successive rows differ by one. It counts
// rows built rather than level rows, so the pattern runs on from the run-up into the level: 4 rows
// built and lane 1 make 5, which is odd and takes tileColor2.
engine::Color TrackManager::RowColor(int lane) const {
    return ((rowsSpawned + lane) % 2 != 0) ? _levelData.tileColor2 : _levelData.tileColor1;
}

// Builds one tile per lane at the given y. Rows outside the level's range become standard floor,
// which supplies the run-up as well as the stretch after the last row.
void TrackManager::BuildRow(float y, bool levelRows) {
    const int lanes = _levelData.numLanes;
    for (int lane = 0; lane < lanes; ++lane) {
        TileType kind = TileType::Standard;
        if (levelRows && levelRow >= 0 && levelRow < _levelData.numRows)
            kind = TileType(_levelData.TileValueAt(levelRow, lane));
        Tile* tile = CreateTileOfType(kind, levelRow, RowColor(lane));
        if (!tile) continue;
        engine::GameObject* object = tile->gameObject();
        if (object->parent() != tilesRoot()) object->SetParent(tilesRoot(), false);
        if (!object->activeSelf()) object->SetActive(true);
        tile->SetCartesianPos({-float(lane), y});
        // Update takes the first child as the newest tile, so each new tile must go to the front
        // of the list.
        object->SetAsFirstSibling();
    }
    ++rowsSpawned;
}

void TrackManager::LayoutTiles() {
    // Twenty rows, laid from the near end to y = 0, so the farthest one is built last and ends up
    // as the first child.
    for (int y = -19; y <= 0; ++y) BuildRow(float(y), false);
    // The template is hidden only after it has been copied; later copies start inactive and
    // BuildRow switches them on.
    if (templateTile) templateTile->gameObject()->SetActive(false);
}

void TrackManager::ClearLevel() {
    projectilesToSpawn.clear();
    // Destroyed objects stay in the tree until the frame ends. LiveChildren leaves them out, so
    // rows laid straight after this call are not mixed up with the old ones.
    for (auto& child : LiveChildren(projectilesRoot.get())) engine::Destroy(child.get());
    for (auto& child : LiveChildren(tilesRoot())) engine::Destroy(child.get());
}

float TrackManager::centerX() const {
    // Three lanes give -1, the middle lane. An even count has no middle and takes the higher lane:
    // four lanes give -2.
    return -std::floor(float(_levelData.numLanes) / 2);
}

void TrackManager::SetPlayerPosToCenter() {
    playerCartPos = {centerX(), -playerDistanceFromLevelStart};
}

float TrackManager::levelClock() const {
    // Returns -1 until row 0 has reached the runner, and the seconds since then afterwards.
    return levelStartTime < 0 ? -1 : engine::Time::time() - levelStartTime;
}

// Backgrounds

void TrackManager::ApplyBackground(const RunnerLevelData& level) {
    // Remembered so that LoadLevelBG can tell when the same background is asked for again.
    bgMaterial1_ = level.backgroundMaterial1;
    track_visuals::SetMaterial(backgroundLayer1.get(), level.backgroundMaterial1);
    track_visuals::SetMaterial(backgroundLayer2.get(), level.backgroundMaterial2);
}

void TrackManager::SetBlackoutAlpha(float alpha) {
    // Kept beside the sprite because the fade tweens read their starting value from it.
    blackoutAlpha_ = alpha;
    track_visuals::SetSpriteAlpha(backgroundBlackout.get(), alpha);
}

void TrackManager::LoadLevelBG(const RunnerLevelData& levelDataIn, bool forceImmediate) {
    // A level without a first material keeps the current background. Only the first material is
    // compared, so a level that differs in the second alone changes nothing.
    if (!levelDataIn.backgroundMaterial1 || levelDataIn.backgroundMaterial1 == bgMaterial1_) return;
    if (!isFinalPush || forceImmediate) {
        ApplyBackground(levelDataIn);
        return;
    }
    // On the final push the swap happens behind a blackout.
    RunnerLevelData level(levelDataIn);
    // The callback runs about a second and a half later, after the half-second delay and the
    // one-second fade, so it holds its own copy of the level and a Ref to the manager.
    engine::Ref<TrackManager> self = this;
    engine::TweenManager::Instance()
        .To(
            this, [self] { return self ? self->blackoutAlpha_ : 0.0f; },
            [self](float a) {
                if (self) self->SetBlackoutAlpha(a);
            },
            1.0f, 1.0f)
        .SetDelay(0.5f)
        .OnComplete([self, level] {
            if (!self) return;
            // At this point the blackout is fully opaque, so the change of materials is not seen;
            // the second tween then uncovers it over 1.5 seconds.
            self->ApplyBackground(level);
            engine::TweenManager::Instance().To(
                self.get(), [self] { return self ? self->blackoutAlpha_ : 0.0f; },
                [self](float a) {
                    if (self) self->SetBlackoutAlpha(a);
                },
                0.0f, 1.5f);
        });
}

// Frame step

bool TrackManager::PlayerDead() const {
    Player* p = player();
    // Without a player the answer is false, so the track keeps moving.
    return p && p->dead;
}

void TrackManager::Update() {
    if (!hasLevel_) return;
    const float dt = engine::Time::deltaTime();
    // Read once, so tiles and projectiles use the same value in this frame even if a tile's
    // collision changes the speed in between.
    const float s = speed;
    SpawnDueProjectiles();
    // A dead runner freezes the tiles, which also stops the rows, the floor checks and the
    // progress events.
    if (!PlayerDead()) StepTiles(s, dt);
    StepProjectiles(s, dt);
    PlacePlayer();
    // Steering comes after placing, so a change of x shows on the next frame.
    if (Player* p = player(); p && p->playerCanInput && !p->dead) SteerPlayer(dt);
    // Holds x between the outermost lanes, -2 to 0 with three lanes. This also bounds an x set by
    // a tween.
    playerCartPos.x = MathUtils::Clamp(playerCartPos.x, 1 - float(_levelData.numLanes), 0);

    // Build rows at the far end while the newest one has moved in. A long frame or a fast
    // level moves the track more than a row: one row a frame would fall behind until the track
    // ran out under the runner and the level never ended.
    for (int built = 0; built < kMaxRowsPerFrame; ++built) {
        // Fetched again on each pass because the row just built has put a new tile at the front.
        std::vector<engine::Ref<engine::GameObject>> tiles = LiveChildren(tilesRoot());
        Tile* newest = tiles.empty() ? nullptr : tiles.front()->GetComponent<Tile>();
        if (!newest || newest->CartesianPos().y >= 1) break;
        // The new row is placed one unit behind the newest, not at a fixed y, so spacing stays
        // exact whatever the frame length: a newest row at 0.9 gets its successor at 1.9.
        BuildRow(newest->CartesianPos().y + 1, true);
        // Counts on past the last level row, from where BuildRow lays standard floor.
        ++levelRow;
    }
}

void TrackManager::SpawnDueProjectiles() {
    if (PlayerDead()) return;
    const float now = engine::Time::time();
    // Several entries can fall due in one frame, so this loops; it stops at the first entry that
    // is not yet due.
    while (!projectilesToSpawn.empty() && levelStartTime > 0 &&
           projectilesToSpawn.front().SpawnTime <= now - levelStartTime) {
        QueuedProjectile entry = projectilesToSpawn.front();
        // Removed before the projectile is created, so an entry without a usable template cannot
        // hold up those behind it.
        projectilesToSpawn.pop_front();
        Projectile* projectile = CreateProjectileOfType(entry.projectileType);
        if (!projectile) continue;
        projectile->SetCartesianPos({-float(entry.Lane), 0});
        projectile->Init();
        zSortTransform(projectile->gameObject());
    }
}

// Moves each tile and then tests it against the runner, in that order, so floor and collisions use
// this frame's positions.
void TrackManager::StepTiles(float s, float dt) {
    const float D = playerDistanceFromLevelStart;
    const float destroyX = destoyPoint ? destoyPoint->transform().position().x : 0;
    for (auto& ref : LiveChildren(tilesRoot())) {
        engine::GameObject* object = ref.get();
        Tile* tile = object ? object->GetComponent<Tile>() : nullptr;
        if (!tile) continue;
        IsometricObject* iso = tile->IsometricTransform();
        // Kept from before the move to notice a row that jumps over the runner: from 0.6 to -0.7
        // it is never within half a unit, yet counts as crossed.
        const float before = iso->IsoPosition().y + D;
        iso->Move({0, -s * dt});
        zSortTile(tile);
        engine::Vector2 pos = iso->IsoPosition();
        // Positive while the tile is still ahead of the runner; the tile kinds compare it with
        // their start and trigger distances.
        tile->OnMove(pos.y - playerCartPos.y);

        // Distance from the runner's row; a row that jumped over it in this frame (a long frame
        // or a fast level) counts as on it.
        const float after = pos.y + D;
        const bool crossed = before > 0.5f && after < -0.5f;
        const float along = crossed ? 0.0f : std::fabs(after);
        if (along < 0.5f) {
            Player* p = player();
            // A crossed tile is already past the runner, so the overlap test would miss it; being
            // within half a lane sideways decides instead.
            const bool under = crossed ? std::fabs(pos.x - playerCartPos.x) <= 0.5f
                                       : iso->PointOverlapsUnit(playerCartPos);
            if (p && under) p->SetFloor(tile->floor);
            float across = std::fabs(pos.x - playerCartPos.x);
            // A colliderSize of 0.8 reaches 0.8 units sideways but only 0.4 along the track.
            // Sideways reach is capped at one lane however large the size.
            if (p && across <= 1 && across <= tile->colliderSize &&
                along < tile->colliderSize / 2)
                tile->OnPlayerCollided(p);
            // Only the lane 0 tile reports, so a row is checked once a frame and not once per
            // lane.
            if (pos.x == 0 && tile->levelRowIndex >= 0 && tile->levelRowIndex < _levelData.numRows)
                CheckLevelComplete(tile->levelRowIndex);
            // The first level row under the runner starts the clock and sets the rings to zero, so
            // the run-up does not count.
            if (tile->levelRowIndex == 0 && levelStartTime < 0) {
                levelStartTime = engine::Time::time();
                if (p) p->SetRings(0);
            }
        }
        // Tiles drop out by world x once they pass the destroy point; without one they are never
        // removed here.
        if (destoyPoint && object->transform().position().x < destroyX) engine::Destroy(object);
    }
}

void TrackManager::StepProjectiles(float s, float dt) {
    const float D = playerDistanceFromLevelStart;
    const bool dead = PlayerDead();
    const float destroyX = destoyPoint ? destoyPoint->transform().position().x : 0;
    for (auto& ref : LiveChildren(projectilesRoot.get())) {
        engine::GameObject* object = ref.get();
        Projectile* projectile = object ? object->GetComponent<Projectile>() : nullptr;
        if (!projectile) continue;
        float extra = projectile->AdditionalSpeed;
        // A projectile moves at the track speed plus its own. After a death the track no longer
        // counts and only its own speed remains.
        projectile->OnMove({0, -(dead ? extra : s + extra) * dt});
        engine::Vector2 pos = projectile->CartesianPos();
        float along = std::fabs(pos.y + D);
        float across = std::fabs(pos.x - playerCartPos.x);
        Player* p = player();
        // The same reach rule as for tiles: the full size sideways, up to one lane, and half the
        // size along the track.
        if (p && along < 0.5f && across <= 1 && along < projectile->ColliderSize / 2 &&
            across <= projectile->ColliderSize)
            projectile->OnPlayerCollided(p);
        zSortTransform(object);
        if (destoyPoint && object->transform().position().x < destroyX) engine::Destroy(object);
    }
}

void TrackManager::PlacePlayer() {
    Player* p = player();
    if (!p) return;
    // The isometric projection of the cart position: (-1, -10) becomes x = -9 and y = -5.5.
    p->transform().localPosition = {playerCartPos.y - playerCartPos.x,
                                    (playerCartPos.x + playerCartPos.y) / 2, 0};
    zSortTransform(p->gameObject());
}

void TrackManager::SteerPlayer(float dt) {
    // Reads the player without a null test, so callers must have checked it, as Update does.
    // Ground and air have separate steering speeds.
    const float step = (player()->grounded ? kSteerSpeedGround : kSteerSpeedAir) * dt;
    // Up steers like left and down like right, as lanes run diagonally on screen. Both groups are
    // tested, so opposite keys held together cancel out.
    if (MobileInput::GetKey(KeyCode::LeftArrow) || MobileInput::GetKey(KeyCode::UpArrow) ||
        MobileInput::GetKey(KeyCode::A) || MobileInput::GetKey(KeyCode::W) ||
        touchLaneDirection > 0)
        playerCartPos.x += step;
    if (MobileInput::GetKey(KeyCode::RightArrow) || MobileInput::GetKey(KeyCode::DownArrow) ||
        MobileInput::GetKey(KeyCode::D) || MobileInput::GetKey(KeyCode::S) ||
        touchLaneDirection < 0)
        playerCartPos.x -= step;
}

// Sends progress and, on the last row, decides the ending. StepTiles calls it in each frame in
// which a level row is at the runner.
void TrackManager::CheckLevelComplete(int rowIndex) {
    const float now = engine::Time::time();
    float progress = 0;
    if (rowIndex != 0) {
        // A level without speed never gets there; report it as done rather than divide by zero.
        float levelSeconds =
            _levelData.speed > 0 ? float(_levelData.numRows) / _levelData.speed : 0;
        // Progress follows the clock, not the row: 50 rows at speed 5 last 10 seconds, so 4
        // seconds in gives 0.4.
        progress = levelSeconds > 0 ? MathUtils::Clamp01((now - levelStartTime) / levelSeconds) : 1;
    }
    EventManager::TriggerEvent(events::RunnerUpdateProgress,
                               EventMessage{{keys::progress, progress}});

    if (levelStartTime < 0 || rowIndex != _levelData.numRows - 1) return;
    // The last row stays within reach for several frames. These two flags keep it from starting
    // the ending again, and the workbench scene never ends a level.
    if (engine::SceneManager::GetActiveScene().name() == kWorkbenchScene || endSequenceRunning ||
        resultReported_)
        return;
    Player* p = player();
    // Input goes off before the ending starts, so steering does not work against the tween that
    // moves x.
    if (p) p->playerCanInput = false;
    // Reaching the goal exactly is a win, and so is a track without a player.
    if (p && p->rings < ringsToWin) {
        StartEndSequence(LoseSequence());
    } else {
        StartEndSequence(WinSequence());
    }
}

void TrackManager::OnPlayerDied(EventMessage*) {
    // A death ends the attempt: a win or loss still playing out is stopped, and no second
    // result follows one already reported.
    if (resultReported_) return;
    // Replaces an ending still in progress, so a runner who dies during the win sequence gets the
    // death result.
    StartEndSequence(DeathSequence());
}

// Fields

void TrackManager::DescribeFields(engine::ComponentTypeBuilder<TrackManager>& f) {
    // Run-time state such as levelRow, levelStartTime and the projectile queue is left out;
    // StartLevel sets it anew for each attempt.
    f.Field("_inputCheck", &TrackManager::_inputCheck)
        .Field("templateTile", &TrackManager::templateTile)
        .Field("templateSpringTile", &TrackManager::templateSpringTile)
        .Field("templateRingTile", &TrackManager::templateRingTile)
        .Field("templateSpikeFloorTile", &TrackManager::templateSpikeFloorTile)
        .Field("templateOpponentTile", &TrackManager::templateOpponentTile)
        .Field("templateGapTile", &TrackManager::templateGapTile)
        .Field("templateVorlanceTile", &TrackManager::templateVorlanceTile)
        .Field("temlateFallingStarTile", &TrackManager::temlateFallingStarTile)
        .Field("templateStarBreakingTile", &TrackManager::templateStarBreakingTile)
        .Field("templateHandBreakoutTile", &TrackManager::templateHandBreakoutTile)
        .Field("ringCapsuleTile", &TrackManager::ringCapsuleTile)
        .Field("templateBreakDownTile", &TrackManager::templateBreakDownTile)
        .Field("templateBouncingBall", &TrackManager::templateBouncingBall)
        .Field("templateNinjaStar", &TrackManager::templateNinjaStar)
        .Field("templateShootingStar", &TrackManager::templateShootingStar)
        .Field("winnerPrize", &TrackManager::winnerPrize)
        .Field("cameraFade", &TrackManager::cameraFade)
        .Field("loseText", &TrackManager::loseText)
        .Field("trainBack", &TrackManager::trainBack)
        .Field("trainFront", &TrackManager::trainFront)
        .Field("destoyPoint", &TrackManager::destoyPoint)
        .Field("backgroundLayer1", &TrackManager::backgroundLayer1)
        .Field("backgroundLayer2", &TrackManager::backgroundLayer2)
        .Field("backgroundBlackout", &TrackManager::backgroundBlackout)
        .Field("projectilesRoot", &TrackManager::projectilesRoot)
        .Field("speed", &TrackManager::speed)
        .Field("_player", &TrackManager::_player)
        .Field("playerDistanceFromLevelStart", &TrackManager::playerDistanceFromLevelStart);
}

}  // namespace game
