// TrackFixture: a running engine on a fixed clock with the event bus, a track object built from
// a small test template (every tile kind, the three projectiles, the runner, prize, fade, lose
// text and the two trains), an event recorder and helpers to hold keys and set assists.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/engine_types.h"
#include "engine/services/player_prefs.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/flow/game_types.h"
#include "game/input/mobile_input.h"
#include "game/track/runner_level_data.h"
#include "game/track/train_battle_behavior.h"
#include "game/track/train_chase_behavior.h"
#include "game/track/player.h"
#include "game/track/tile.h"
#include "game/track/track_host.h"
#include "game/track/track_manager.h"
#include "tests/support/engine_fixture.h"

namespace game::testing {

// One event raised on the bus, with the clock time it was raised at.
struct RecordedEvent {
    std::string name;
    // Holds a copy of the message rather than a pointer, so a test can read it long after the
    // event was raised.
    EventMessage message;
    float time = 0;
};

// Each ref is a path of object names from the track's root, so renaming or moving a child means
// changing every ref that goes through it. The component field names, odd spellings included, are
// the keys the refs are stored under. templateOpponentTile and templateSpikeFloorTile both point
// at Templates/Spike, so comparing template pointers cannot tell those two kinds apart. Templates
// sit under inactive parents, while "Projectiles" starts empty and is the object LiveProjectiles
// walks.
inline constexpr const char* kTrackTemplate = R"({
  "name": "Track",
  "components": [{"type": "TrackManager",
    "templateTile": {"ref": "Templates/Tile"},
    "templateSpringTile": {"ref": "Templates/Spring"},
    "templateRingTile": {"ref": "Templates/Ring"},
    "templateSpikeFloorTile": {"ref": "Templates/Spike"},
    "templateOpponentTile": {"ref": "Templates/Spike"},
    "templateGapTile": {"ref": "Templates/Gap"},
    "templateVorlanceTile": {"ref": "Templates/Vorlance"},
    "temlateFallingStarTile": {"ref": "Templates/FallingStar"},
    "templateStarBreakingTile": {"ref": "Templates/StarBreaking"},
    "templateHandBreakoutTile": {"ref": "Templates/Hand"},
    "ringCapsuleTile": {"ref": "Templates/Capsule"},
    "templateBreakDownTile": {"ref": "Templates/BreakDown"},
    "templateBouncingBall": {"ref": "ProjectileTemplates/Ball"},
    "templateNinjaStar": {"ref": "ProjectileTemplates/Ninja"},
    "templateShootingStar": {"ref": "ProjectileTemplates/Shooting"},
    "winnerPrize": {"ref": "Prize"},
    "cameraFade": {"ref": "Fade"},
    "loseText": {"ref": "LoseText"},
    "trainBack": {"ref": "TrainBack"},
    "trainFront": {"ref": "TrainFront"},
    "destoyPoint": {"ref": "DestroyPoint"},
    "projectilesRoot": {"ref": "Projectiles"},
    "backgroundLayer1": {"ref": "Background1"},
    "backgroundLayer2": {"ref": "Background2"},
    "backgroundBlackout": {"ref": "Blackout"},
    "_player": {"ref": "Player"}}],
  "children": [
    {"name": "Templates", "active": false, "children": [
      {"name": "Tile", "components": [{"type": "IsometricObject"}, {"type": "SpriteRenderer"},
        {"type": "Tile"}]},
      {"name": "Spring", "components": [{"type": "IsometricObject"},
        {"type": "SpringTile", "_tileType": "Spring"}]},
      {"name": "Ring", "components": [{"type": "IsometricObject"},
        {"type": "RingTile", "_tileType": "Ring", "animator": {"ref": "Templates/Ring/Anim"}}],
       "children": [{"name": "Anim"}]},
      {"name": "Spike", "components": [{"type": "IsometricObject"},
        {"type": "SpikeFloorTile", "_tileType": "SpikeFloor"}]},
      {"name": "Gap", "components": [{"type": "IsometricObject"},
        {"type": "GapTile", "_tileType": "EmptyGap"}]},
      {"name": "Vorlance", "components": [{"type": "IsometricObject"},
        {"type": "MeteorTile", "_tileType": "Vorlance",
         "blinkCurve": [[0, 0], [1, 1]],
         "meteor": {"ref": "Templates/Vorlance/Rock"},
         "meteorStartPoint": {"ref": "Templates/Vorlance/Start"},
         "shadow": {"ref": "Templates/Vorlance/Shadow"},
         "explosionAnim": {"ref": "Templates/Vorlance/Boom"}}],
       "children": [{"name": "Rock", "position": [0, 0.25]}, {"name": "Start", "position": [0, 6.25]},
                    {"name": "Shadow"}, {"name": "Boom"}]},
      {"name": "FallingStar", "components": [{"type": "IsometricObject"},
        {"type": "MeteorTile", "_tileType": "FallingStar",
         "blinkCurve": [[0, 0], [1, 1]],
         "meteor": {"ref": "Templates/FallingStar/Rock"},
         "meteorStartPoint": {"ref": "Templates/FallingStar/Start"},
         "shadow": {"ref": "Templates/FallingStar/Shadow"},
         "explosionAnim": {"ref": "Templates/FallingStar/Boom"}}],
       "children": [{"name": "Rock", "position": [0, 0.25]}, {"name": "Start", "position": [0, 6.25]},
                    {"name": "Shadow"}, {"name": "Boom"}]},
      {"name": "StarBreaking", "components": [{"type": "IsometricObject"},
        {"type": "BreakingTile", "_tileType": "StarBreakingUp",
         "meteor": {"ref": "Templates/StarBreaking/Rock"},
         "tileAnimator": {"ref": "Templates/StarBreaking/Anim"}}],
       "children": [{"name": "Rock", "position": [0.5, 0.5, 2]}, {"name": "Anim"}]},
      {"name": "BreakDown", "components": [{"type": "IsometricObject"},
        {"type": "BreakingTile", "_tileType": "BreakDown",
         "meteor": {"ref": "Templates/BreakDown/Rock"}}],
       "children": [{"name": "Rock"}]},
      {"name": "Hand", "components": [{"type": "IsometricObject"},
        {"type": "TrainHandTile", "_tileType": "HandBreakOut",
         "tileAnimator": {"ref": "Templates/Hand"},
         "tileAnimatorFront": {"ref": "Templates/Hand/Front"},
         "tileAnimatorBack": {"ref": "Templates/Hand/Back"},
         "handAnimator": {"ref": "Templates/Hand/Fist"}}],
       "children": [{"name": "Front"}, {"name": "Back"}, {"name": "Fist"}]},
      {"name": "Capsule", "components": [{"type": "IsometricObject"},
        {"type": "ItemCapsuleTile", "_tileType": "RingCapsule",
         "animator": {"ref": "Templates/Capsule/Anim"},
         "shadow": {"ref": "Templates/Capsule/Shadow"}}],
       "children": [{"name": "Anim"}, {"name": "Shadow"}]}
    ]},
    {"name": "ProjectileTemplates", "active": false, "children": [
      {"name": "Ball", "components": [{"type": "IsometricObject"},
        {"type": "BouncingBallProjectile", "ProjectileType": "BouncingBall",
         "ProjectileLaunchDelay": 0, "bounceCurve": [[0, 0], [0.5, 1], [1, 0]],
         "ball": {"ref": "ProjectileTemplates/Ball/Ball"},
         "shadow": {"ref": "ProjectileTemplates/Ball/Shadow"}}],
       "children": [{"name": "Ball"}, {"name": "Shadow"}]},
      {"name": "Ninja", "components": [{"type": "IsometricObject"},
        {"type": "WarningProjectile", "ProjectileType": "NinjaStar", "ProjectileLaunchDelay": 1.5}]},
      {"name": "Shooting", "components": [{"type": "IsometricObject"},
        {"type": "WarningProjectile", "ProjectileType": "ShootingStar",
         "ProjectileLaunchDelay": 3, "AdditionalSpeed": 7}]}
    ]},
    {"name": "Projectiles"},
    {"name": "Player", "components": [{"type": "Player",
       "playerSkin": {"ref": "Player/Skin"}, "playerShadow": {"ref": "Player/Shadow"},
       "skinAnimator": {"ref": "Player/Skin"}}],
     "children": [{"name": "Skin", "rect": {"anchoredPosition": [0, 0]},
                   "components": [{"type": "SpriteRenderer", "color": [1, 0.5, 0.5, 1]}]},
                  {"name": "Shadow"}]},
    {"name": "Prize", "position": [0, 0, 0.5]},
    {"name": "Fade"},
    {"name": "LoseText", "active": false},
    {"name": "TrainBack", "active": false, "components": [{"type": "IsometricObject"},
      {"type": "TrainChaseBehavior"}]},
    {"name": "TrainFront", "active": false, "components": [{"type": "IsometricObject"},
      {"type": "TrainBattleBehavior", "trainSprite": {"ref": "TrainFront/Sprite"},
       "trainWiggle": {"ref": "TrainFront/Wiggle"}}],
     "children": [{"name": "Sprite"}, {"name": "Wiggle", "active": false}]},
    {"name": "DestroyPoint", "position": [-24, -14]},
    {"name": "Background1", "components": [{"type": "QuadRenderer"}]},
    {"name": "Background2", "components": [{"type": "QuadRenderer"}]},
    {"name": "Blackout", "components": [{"type": "QuadRenderer", "color": [0, 0, 0, 0]}]}
  ]
})";

// A test normally calls StartTrack with a Level, changes input or settings with Hold and
// SetSetting, advances with Frame, Seconds or RunUntil, then checks the track, the player or the
// recorded events. Nothing moves between those stepping calls, so state set directly by a test is
// what the next frame starts from.
class TrackFixture : public engine::testing::EngineFixture {
  protected:
    // All stepping helpers count in this unit. At the default level speed of 5 rows a second, a
    // row takes 0.2 s, which is 12 frames.
    static constexpr float kDt = 1.0f / 60.0f;

    // The order matters: the base engine comes first, component types are registered before any
    // JSON names them, and the event bus exists before anything listens on it.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterEngineComponentTypes();
        RegisterGameTypes();
        // Emulated input and preferences are static and outlive a test, so both are cleared here
        // as well as in TearDown. Preferences a test wants in force from the start must be set
        // after this and before it builds the track.
        MobileInput::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
        ASSERT_NE(InstantiateJson(R"({"name": "Bus", "components": [{"type": "EventManager"}]})"),
                  nullptr);
        // Only these events reach recorded. To check another event it must be added here,
        // otherwise Events returns an empty list for it however often it is raised.
        // PlayerPrefUpdated is not among them, so SetSetting adds no entry of its own.
        for (const char* name :
             {events::RunnerSFX, events::RunnerCameraShake, events::StopRunnerMusic,
              events::RunnerPlayerDied, events::RunnerResetLevel, events::RunnerSetRingsToWin,
              events::RunnerUpdateRings, events::RunnerUpdateProgress, events::MinigameFinished}) {
            names_.push_back(name);
        }
        // A separate loop, because each listener is given the address of its element in names_.
        // Subscribing while still appending could let the vector reallocate and leave earlier
        // addresses dangling.
        for (const std::string& name : names_) {
            EventManager::StartListening(
                name, EventListener(this, &name, [this, name](EventMessage* m) {
                    // The lambda captures its own copy of the name. An event raised without a
                    // message is stored with an empty one, so readers of recorded need no null
                    // check on the message itself.
                    recorded.push_back({name, m ? *m : EventMessage{}, engine::Time::time()});
                }));
        }
    }

    void TearDown() override {
        // These TrackHost hooks are static, so one set by a test would still be in place for the
        // next test, possibly referring to objects that are gone. They are dropped before the
        // engine is torn down.
        TrackHost::inConversation = nullptr;
        TrackHost::environmentName = nullptr;
        TrackHost::sfxVolume = nullptr;
        MobileInput::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
        EngineFixture::TearDown();
    }

    // Builds the track object (not yet initialised).
    TrackManager* MakeTrack() {
        // Each call builds a new track and points track and player at it; an earlier track is not
        // destroyed here. Tests that loop over cases call DestroyImmediate on the old one first,
        // after which both pointers are stale until the next call. If the JSON cannot be
        // instantiated, null is returned and the two fields keep their old values.
        engine::GameObject* root = InstantiateJson(kTrackTemplate);
        if (!root) return nullptr;
        track = root->GetComponent<TrackManager>();
        player = track->player();
        return track;
    }

    // Builds the track and starts level as the shells do: Init, then StartLevel at once.
    TrackManager* StartTrack(const RunnerLevelData* level, bool finalPush = false) {
        // Null means the track could not be built, which is why callers wrap this in ASSERT_TRUE
        // before using track.
        if (!MakeTrack()) return nullptr;
        track->Init(level, finalPush);
        track->StartLevel(level, finalPush, true);
        return track;
    }

    // A level from rows of lane values ("020", "555", ...), with an optional projectile grid.
    static RunnerLevelData Level(const std::vector<std::string>& rows, float speed = 5,
                                 int ringsToWin = 0,
                                 const std::vector<std::string>& projectiles = {}) {
        RunnerLevelData level;
        level.name = "test";
        // The first row sets the lane count, and every other row must be at least that long
        // because characters are indexed without a check. No rows gives an empty grid of 3 lanes.
        level.numLanes = rows.empty() ? 3 : int(rows[0].size());
        LevelGrid tiles(int(rows.size()), level.numLanes);
        LevelGrid shots(int(rows.size()), level.numLanes);
        for (int r = 0; r < tiles.rows; ++r) {
            for (int l = 0; l < tiles.lanes; ++l) {
                // One character is one tile value: "020" puts 2, a ring, in lane 1 and plain floor
                // in lanes 0 and 2. Digits only reach 9, so tests set values such as 11 afterwards
                // with SetTileValueAtIndex.
                tiles.at(r, l) = rows[size_t(r)][size_t(l)] - '0';
                // When given, the projectile grid needs at least as many rows and lanes as the
                // tile grid; when left out, shots stays as it was constructed.
                if (!projectiles.empty()) shots.at(r, l) = projectiles[size_t(r)][size_t(l)] - '0';
            }
        }
        level.SetLevelData(tiles, shots);
        level.speed = speed;
        level.ringsToWin = ringsToWin;
        return level;
    }

    // One frame: commit the emulated input, then step the engine.
    void Frame() {
        // Committing first makes a key set since the last frame visible to this very step; the
        // other way round, it would act one frame late.
        MobileInput::Commit();
        engine().Step(kDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Adding 0.5 rounds to the nearest frame. kDt as a float is slightly above 1/60, so 2 / kDt
    // comes out just under 120 and plain truncation would run 119 frames.
    void Seconds(float s) { Frames(int(s / kDt + 0.5f)); }
    // Steps until pred holds (at most maxSeconds); returns whether it did.
    template <class Pred>
    bool RunUntil(Pred pred, float maxSeconds = 30) {
        // The condition is tested before each frame, so one that already holds costs no time, and
        // once more after the last frame. The limit is truncated, not rounded, so it can be a
        // frame short of maxSeconds.
        for (int i = 0; i < int(maxSeconds / kDt); ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    // Takes effect at the next Frame, when the input is committed. The key stays down until
    // released with a second call.
    static void Hold(KeyCode key, bool down) { MobileInput::SetKey(key, down); }

    // Puts the runner at a height above the floor, grounded or airborne.
    void Pose(float height, bool grounded) {
        // The height is written to both the rect's anchored position and the transform's local
        // position so that the two agree whichever is read. No frame is run, so the pose holds
        // only until the player's own update changes it.
        player->PlayerSkin()->rectTransform()->anchoredPosition.y = height;
        player->PlayerSkin()->transform().localPosition.y = height;
        player->grounded = grounded;
    }

    // The value is stored before the event goes out, because the message carries only the key and
    // a listener has to read the new value from the preferences. The argument type picks the
    // overload: 1 stores an int and 0.5f a float, while a plain 0.5 is a double and would not
    // compile as ambiguous.
    void SetSetting(const char* key, int value) {
        engine::PlayerPrefs::SetInt(key, value);
        EventManager::TriggerEvent(events::PlayerPrefUpdated,
                                   EventMessage{{keys::PlayerPrefKey, std::string(key)}});
    }
    void SetSetting(const char* key, float value) {
        engine::PlayerPrefs::SetFloat(key, value);
        EventManager::TriggerEvent(events::PlayerPrefUpdated,
                                   EventMessage{{keys::PlayerPrefKey, std::string(key)}});
    }

    // Returns copies in the order raised, so a result taken earlier does not grow as the test runs
    // on.
    std::vector<RecordedEvent> Events(const std::string& name) const {
        std::vector<RecordedEvent> out;
        for (auto& e : recorded)
            if (e.name == name) out.push_back(e);
        return out;
    }
    // "RunnerSFX" names in order.
    std::vector<std::string> Sounds() const {
        // Relies on every RunnerSFX message carrying a string under keys::name, since the lookup
        // result is dereferenced directly.
        std::vector<std::string> out;
        for (auto& e : Events(events::RunnerSFX))
            out.push_back(*MessageGet<std::string>(&e.message, keys::name));
        return out;
    }
    int CountSound(const std::string& sound) const {
        int n = 0;
        // The comparison is evaluated first and adds 1 for a match and 0 otherwise.
        for (auto& s : Sounds()) n += s == sound;
        return n;
    }

    // Live tiles under the track's tiles root, newest first.
    std::vector<Tile*> Tiles() {
        // Children already marked for destruction can still be in the list, so they are skipped,
        // as are children without a Tile. Fetch the list again after stepping, since the track
        // removes and adds tiles as it runs.
        std::vector<Tile*> out;
        for (engine::GameObject* child : track->tilesRoot()->children())
            if (!child->IsDestroying())
                if (Tile* t = child->GetComponent<Tile>()) out.push_back(t);
        return out;
    }
    // Same filter as Tiles, applied to the projectiles root.
    std::vector<Projectile*> LiveProjectiles() {
        std::vector<Projectile*> out;
        for (engine::GameObject* child : track->projectilesRoot->children())
            if (!child->IsDestroying())
                if (Projectile* p = child->GetComponent<Projectile>()) out.push_back(p);
        return out;
    }

    TrackManager* track = nullptr;
    Player* player = nullptr;
    // Grows from SetUp to the end of the test and is not reset by MakeTrack, so it includes the
    // events of starting a level. Clear it to look only at what follows.
    std::vector<RecordedEvent> recorded;

  private:
    // Must not change after SetUp, as the listeners were registered with the addresses of its
    // elements.
    std::vector<std::string> names_;
};

}  // namespace game::testing
