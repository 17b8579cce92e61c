// The sequences that end a level, replay a lost final-push level and kick the train away, and
// the two train behaviours they drive.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/track/track_fixture.h"

namespace game::testing {
namespace {

// Drives a level to its last row, then measures the closing sequence against the engine clock.
// RunToEnd hands back the time at which the sequence was first seen, and the tests subtract it
// from the timestamps of recorded MinigameFinished events. Timings are mostly allowed two frames
// of slack, because a sequence can only act on a frame boundary. The Trains tests below check the
// two trains on their own, and the last group interrupts or overruns the sequences and counts the
// results.
class EndSequences : public TrackFixture {
  protected:
    // Runs until the level's end sequence starts; returns that time.
    float RunToEnd(const RunnerLevelData& level, bool finalPush = false) {
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a void function and this one
        // returns a time. After a failure here the caller still carries on.
        EXPECT_TRUE(StartTrack(&level, finalPush));
        // Either sign will do. A final-push level without its train reports its result in the very
        // frame it ends, so waiting on endSequenceRunning alone could miss it.
        EXPECT_TRUE(RunUntil([&] { return track->endSequenceRunning || !Finished().empty(); }));
        return engine::Time::time();
    }
    // Reads the recorded events afresh on each call. Results pile up over a test unless `recorded`
    // is cleared, so tests with several attempts compare against an earlier count.
    std::vector<RecordedEvent> Finished() const { return Events(events::MinigameFinished); }
    // A message without the playerWon key reads as a loss.
    bool Won(const RecordedEvent& e) const {
        return MessageGet<bool>(&e.message, keys::playerWon).value_or(false);
    }
};

TEST_F(EndSequences, AnOrdinaryWinSlidesThePrizeInAndFadesToWhiteOverSixPointFourSeconds) {
    // Three rows with a ring in the middle lane and three rings to win, so the runner meets the
    // requirement exactly without any steering.
    RunnerLevelData level = Level({"020", "020", "020", "000"}, 5, 3);
    float end = RunToEnd(level);
    EXPECT_EQ(player->rings, 3);
    EXPECT_FALSE(player->playerCanInput);
    EXPECT_EQ(track->prizeCartPos().x, -1);
    ASSERT_TRUE(RunUntil([&] { return !Finished().empty(); }, 10));
    auto finished = Finished();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(Won(finished[0]));
    EXPECT_NEAR(finished[0].time - end, 6.4f, 2 * kDt);
    EXPECT_EQ(track->cameraFadeColor(), (engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(track->endSequenceRunning);
    EXPECT_EQ(track->prizeCartPos(), (engine::Vector2{0, 0}));
    EXPECT_GT(track->speed, 0) << "the track keeps scrolling";

    auto music = Events(events::StopRunnerMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(MessageGet<float>(&music[0].message, keys::fadeoutDuration), 1.0f);
    // The music starts its one-second fade at 4.0 s, which leaves it silent well before the result
    // at 6.4 s.
    EXPECT_NEAR(music[0].time - end, 4.0f, 2 * kDt);
    EXPECT_EQ(CountSound("Exit_SS"), 1);
}

TEST_F(EndSequences, TheWhiteFadeFollowsThePrizeOverItsLastSixUnits) {
    RunnerLevelData level = Level({"000"}, 5, 0);
    float end = RunToEnd(level);
    ASSERT_TRUE(RunUntil([&] { return engine::Time::time() - end >= 5.2f; }));
    // 5.2 s in the prize is at about -13, half way through the fade.
    float y = track->prizeCartPos().y;
    EXPECT_NEAR(y, -13, 0.1f);
    // Alpha runs from 0 at y = -10 to 1 at y = -16. It is computed from the measured y, not from
    // -13, so the tight tolerance holds whichever frame the wait stopped on.
    EXPECT_NEAR(track->cameraFadeColor().a, (-10 - y) / 6, 1e-4f);
    // The runner has been brought to the middle lane.
    EXPECT_FLOAT_EQ(track->playerCartPos.x, -1);
}

TEST_F(EndSequences, AWinWithTheTrackStoppedStillEndsOnce) {
    // The prize keeps the level's pace when the track stops under it, so the win arrives.
    RunnerLevelData level = Level({"000"}, 5, 0);
    RunToEnd(level);
    track->StopLevel();
    // Ten seconds outlast the 6.4 s win, leaving time for a second result to show up if there were
    // one.
    Seconds(10);
    ASSERT_EQ(Finished().size(), 1u);
    EXPECT_TRUE(Won(Finished()[0]));
    EXPECT_FALSE(track->endSequenceRunning);
}

TEST_F(EndSequences, ALossShowsTheLoseTextAndReportsThreeSecondsLater) {
    // No rings on the track and four needed, so reaching the end is a loss.
    RunnerLevelData level = Level({"000", "000"}, 5, 4);
    float end = RunToEnd(level);
    EXPECT_FALSE(track->loseText->activeSelf());
    // The two checks bracket the moment the text appears: still hidden at 0.45 s, shown by 0.55 s.
    Seconds(0.45f);
    EXPECT_FALSE(track->loseText->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(track->loseText->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !Finished().empty(); }, 5));
    EXPECT_FALSE(Won(Finished()[0]));
    EXPECT_NEAR(Finished()[0].time - end, 3.0f, 2 * kDt);
    EXPECT_FALSE(track->endSequenceRunning);
    // Only one end sequence per level.
    Seconds(4);
    EXPECT_EQ(Finished().size(), 1u);
}

TEST_F(EndSequences, AFinalPushLevelWithoutTheTrainIsWonAtOnce) {
    RunnerLevelData level = Level({"000"}, 5, 0);
    float end = RunToEnd(level, true);
    ASSERT_EQ(Finished().size(), 1u);
    EXPECT_TRUE(Won(Finished()[0]));
    // The result carries the same time as the end of the level: no sequence is played out before
    // it.
    EXPECT_FLOAT_EQ(Finished()[0].time, end);
    Seconds(0.5f);
    EXPECT_EQ(Finished().size(), 1u) << "one result for the attempt";
    // Moves the runner out of the middle lane by hand, so that finding it at -1 afterwards proves
    // it was steered back even though the result is already out.
    track->playerCartPos.x = 0;
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(track->playerCartPos.x, -1);
}

TEST_F(EndSequences, TheBossWinPullsTheRunnerOntoTheTrainAtTheTopOfItsJump) {
    RunnerLevelData level = Level({"000"}, 5, 0);
    // MakeTrack, Init and StartLevel are called separately here because the train has to be active
    // and placed before the level is set up. With the train left inactive, the level would be won
    // at once, as in the test above.
    ASSERT_TRUE(MakeTrack());
    track->trainFront->gameObject()->SetActive(true);
    track->trainFront->Init(-1);
    EXPECT_EQ(track->trainFront->IsometricPosition(), (engine::Vector2{-1, -8}));
    track->Init(&level, true);
    track->StartLevel(&level, true, true);
    ASSERT_TRUE(RunUntil([&] { return track->endSequenceRunning; }));
    const float end = engine::Time::time();

    Seconds(3.05f);
    EXPECT_NEAR(track->playerCartPos.y, -14, 1e-3f);
    EXPECT_TRUE(player->grounded);
    ASSERT_TRUE(RunUntil([&] { return !player->grounded; }));
    EXPECT_NEAR(engine::Time::time() - end, 4, 2 * kDt);
    ASSERT_TRUE(RunUntil([&] { return !player->stepEnabled(); }));
    // With 1/60 s frames the tolerance is 2 * 26.25 / 60 = 0.875, small beside the speed of 10 the
    // runner is given once it is on the train.
    EXPECT_NEAR(player->velY, 0, 2 * 26.25f * kDt) << "stopped at the top of the jump";
    // Stops at whichever sign of the hit comes first. The sound is checked straight away, the hit
    // count only after the result.
    ASSERT_TRUE(RunUntil([&] { return track->trainFront->numHits > 0 || CountSound("BossHit"); }));
    // On the train (the drift back has taken its first step).
    EXPECT_NEAR(track->playerCartPos.y, track->trainFront->IsometricPosition().y, 0.15f);
    EXPECT_TRUE(player->stepEnabled());
    EXPECT_FLOAT_EQ(player->velY, 10);
    EXPECT_EQ(CountSound("BossHit"), 1);
    // The result is timed from the landing on the train, not from the end of the level.
    float pulled = engine::Time::time();

    ASSERT_TRUE(RunUntil([&] { return !Finished().empty(); }, 5));
    EXPECT_TRUE(Won(Finished()[0]));
    EXPECT_NEAR(Finished()[0].time - pulled, 3, 2 * kDt);
    EXPECT_EQ(track->playerCartPos, (engine::Vector2{-1, -18}));
    EXPECT_EQ(track->trainFront->numHits, 1);
}

TEST_F(EndSequences, ADeathReportsALossAfterOneAndAHalfSeconds) {
    // Forty rows at speed 5 take 8 s, longer than the whole test. With no rings needed, reaching
    // the end would be a win, so the loss can only come from the death.
    RunnerLevelData level = Level(std::vector<std::string>(40, "000"), 5, 0);
    ASSERT_TRUE(StartTrack(&level));
    Seconds(1);
    player->PlayerDied();
    const float died = engine::Time::time();
    EXPECT_FLOAT_EQ(track->speed, 0);
    ASSERT_TRUE(RunUntil([&] { return !Finished().empty(); }, 3));
    EXPECT_FALSE(Won(Finished()[0]));
    EXPECT_NEAR(Finished()[0].time - died, 1.5f, 2 * kDt);
}

TEST_F(EndSequences, TheFinalPushRestartFadesRebuildsAndReplaysAfterFourAndAHalfSeconds) {
    RunnerLevelData level = Level({"000", "000"}, 6, 5);
    ASSERT_TRUE(MakeTrack());
    track->trainBack->gameObject()->SetActive(true);
    track->trainBack->SetStartEnd(0.25f, 0.5f);
    track->Init(&level, true);
    track->StartLevel(&level, true, true);
    ASSERT_TRUE(RunUntil([&] { return !Finished().empty(); }));
    // The text and the lane are put in the wrong state on purpose, so that the restart has
    // something to undo.
    track->loseText->SetActive(true);
    track->playerCartPos.x = 0;
    // Drops the first attempt's events, so the reset event awaited below belongs to the restart.
    recorded.clear();
    const float start = engine::Time::time();
    engine::SequenceHandle restart = track->RestartFinalPushLevel();
    EXPECT_EQ(track->cameraFadeColor(), (engine::Color{0, 0, 0, 0}));

    Seconds(1);
    // The fade lasts two seconds. Half way, out-quad gives 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_NEAR(track->cameraFadeColor().a, 0.75f, 0.05f) << "out-quad half way";
    ASSERT_TRUE(RunUntil([&] { return track->loseText->activeSelf() == false; }));
    EXPECT_NEAR(engine::Time::time() - start, 2, 2 * kDt);
    EXPECT_FLOAT_EQ(track->cameraFadeColor().a, 1);
    EXPECT_EQ(track->playerCartPos, (engine::Vector2{-1, -18}));
    EXPECT_FLOAT_EQ(track->levelStartTime, -1);
    // The rear car is back at the start of its slice: 18 - 34 * 0.25 = 9.5.
    EXPECT_FLOAT_EQ(track->trainBack->targetY, 18 - 34 * 0.25f);
    int newTiles = 0;
    // The level has rows 0 and 1 only, so an index of 2 or more marks a tile from outside it.
    // Twenty rows of three lanes make the 60.
    for (Tile* t : Tiles()) newTiles += t->levelRowIndex >= 2;
    EXPECT_GE(newTiles, 60) << "twenty fresh lead-in rows";

    ASSERT_TRUE(RunUntil([&] { return !Events(events::RunnerResetLevel).empty(); }, 5));
    EXPECT_NEAR(engine::Time::time() - start, 4.5f, 2 * kDt);
    EXPECT_FLOAT_EQ(track->cameraFadeColor().a, 0);
    EXPECT_FALSE(restart.IsRunning());
    EXPECT_EQ(track->levelRow, 0);
    EXPECT_TRUE(player->playerCanInput);
    EXPECT_FALSE(track->endSequenceRunning);
}

TEST_F(EndSequences, TheKickflipSendsTheRearCarFlyingAndDropsTheBattleTrain) {
    ASSERT_TRUE(MakeTrack());
    track->Init(nullptr, true);
    TrainChaseBehavior* back = track->trainBack.get();
    back->gameObject()->SetActive(true);
    Frames(2);
    const float start = engine::Time::time();
    engine::SequenceHandle kick = track->KickflipTrain();
    // The car's own step is off while the sequence moves it; otherwise its easing toward targetY
    // would compete with the sequence for the position.
    EXPECT_FALSE(back->stepEnabled());
    Seconds(2);
    // In-out-quad is at its midpoint at half time, so y is (18 - 9) / 2 = 4.5 two seconds into a
    // four-second move.
    EXPECT_NEAR(back->placement()->IsoPosition().y, (18 + -9) / 2.0f, 0.2f) << "in-out-quad";
    ASSERT_TRUE(RunUntil([&] { return !back->gameObject()->activeSelf(); }));
    EXPECT_NEAR(engine::Time::time() - start, 4.35f, 3 * kDt);
    EXPECT_FLOAT_EQ(back->placement()->IsoPosition().y, -9);

    TrainBattleBehavior* front = track->trainFront.get();
    EXPECT_TRUE(front->gameObject()->activeSelf());
    EXPECT_EQ(front->IsometricPosition(), (engine::Vector2{-1, -8}));
    ASSERT_TRUE(RunUntil([&] { return !Events(events::RunnerCameraShake).empty(); }));
    // The shake comes 0.3 s after the rear car disappears, when the front train's sprite has come
    // down to local height 0.
    EXPECT_NEAR(engine::Time::time() - start, 4.65f, 3 * kDt);
    EXPECT_FLOAT_EQ(front->trainSprite->transform().localPosition.y, 0);
    EXPECT_EQ(MessageGet<float>(&Events(events::RunnerCameraShake)[0].message, keys::intensity),
              20.0f);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"LedgeBreak"});
    EXPECT_FALSE(front->trainWiggle->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !kick.IsRunning(); }, 5));
    // Three seconds after the shake the sequence ends, and only then is the wiggle object on.
    EXPECT_NEAR(engine::Time::time() - start, 7.65f, 3 * kDt);
    EXPECT_TRUE(front->trainWiggle->activeSelf());
}

// Both trains are switched on over a bare track with no level started, so nothing but the test
// moves them. The pointers are taken from that track and are good only while it exists.
class Trains : public TrackFixture {
  protected:
    void SetUp() override {
        TrackFixture::SetUp();
        ASSERT_TRUE(MakeTrack());
        back = track->trainBack.get();
        back->gameObject()->SetActive(true);
        front = track->trainFront.get();
        front->gameObject()->SetActive(true);
    }
    TrainChaseBehavior* back = nullptr;
    TrainBattleBehavior* front = nullptr;
};

TEST_F(Trains, TheChaseMapsProgressOntoTheLevelsSliceAndClamps) {
    EXPECT_FLOAT_EQ(back->targetY, 18);
    EXPECT_FLOAT_EQ(back->actualY, 18);
    struct Case {
        float start, end, progress, target;
    };
    // The target is 18 - 34 * (start + (end - start) * progress), with the fraction clamped to
    // 0..1. The clamp acts on the result, not on progress: for 0.25..0.5, progress -1 gives
    // fraction 0 and y = 18, where a clamped progress would give 9.5. Progress 4 gives 1.25,
    // clamped to 1, so y = -16.
    for (const Case& c : {Case{0.25f, 0.5f, 0, 9.5f}, Case{0.25f, 0.5f, 1, 1},
                          Case{0.25f, 0.5f, 0.5f, 18 - 34 * 0.375f}, Case{0.25f, 0.5f, -1, 18},
                          Case{0.25f, 0.5f, 4, -16}, Case{-0.5f, 2, 0, 18}, Case{-0.5f, 2, 1, -16},
                          Case{0, 1, 0.5f, 1}}) {
        back->SetStartEnd(c.start, c.end);
        EventManager::TriggerEvent(events::RunnerUpdateProgress,
                                   EventMessage{{keys::progress, c.progress}});
        EXPECT_FLOAT_EQ(back->targetY, c.target) << c.start << ".." << c.end << " @ " << c.progress;
    }
}

TEST_F(Trains, TheRearCarEasesTowardItsTargetAndStandsStillWhilePaused) {
    // Without the oscillation, the position shows the easing alone.
    back->oscRange = 0;
    back->SetTargetY(1);  // slice 0..1: y = -16
    Seconds(1);
    // An exponential approach: after 1 s about 1 - e^-1 of the way.
    float covered = (18 - back->actualY) / 34;
    // Each frame covers kDt of the distance left, so after 60 frames (1 - 1/60)^60, about 0.365,
    // remains and 0.635 is covered.
    EXPECT_NEAR(covered, 1 - std::pow(1 - kDt, 60), 1e-3f);
    EXPECT_FLOAT_EQ(back->placement()->IsoPosition().y, back->actualY);

    // The oscillation is allowed again before the pause, so a value that stays at 0 is due to the
    // stopped clock and not to a zero range.
    back->oscRange = 0.01f;
    engine::Time::SetTimeScale(0);
    float y = back->actualY;
    Seconds(1);
    EXPECT_FLOAT_EQ(back->actualY, y);
    EXPECT_FLOAT_EQ(back->oscValue, 0);
    engine::Time::SetTimeScale(1);
    Frame();
    EXPECT_NE(back->oscValue, 0);
    EXPECT_LE(std::fabs(back->oscValue), 0.01f);
}

TEST_F(Trains, EachHitBlinksTheTrainAndGrowsItsSparksAndSmoke) {
    front->Init(-1);
    EXPECT_FLOAT_EQ(front->trainSprite->transform().localPosition.y, 10.49f);
    // A start of 1 makes the tripling per hit readable as 3, 9, 27, 81.
    front->sparksEmissionRate = 1;
    std::vector<float> sparks;
    std::vector<float> smoke;
    for (int hit = 0; hit < 4; ++hit) {
        engine::SequenceHandle h = front->StartSequence(front->TakeDamageSequence());
        // Checked before any frame is stepped: the sequence runs up to its first wait as soon as
        // it is started.
        EXPECT_FLOAT_EQ(front->spriteAlpha(), 0.2f);
        Seconds(0.1f);
        EXPECT_FLOAT_EQ(front->spriteAlpha(), 1);
        ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }, 2));
        EXPECT_FLOAT_EQ(front->spriteAlpha(), 1);
        sparks.push_back(front->sparksEmissionRate);
        smoke.push_back(front->smokeEmissionRate);
    }
    EXPECT_EQ(front->numHits, 4);
    EXPECT_EQ(sparks, (std::vector<float>{3, 9, 27, 81}));
    EXPECT_EQ(smoke, (std::vector<float>{0.25f, 0.75f, 2.25f, 6.75f}));
    // One sound per hit; the third hit plays LedgeBreak in place of BossHit.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"BossHit", "BossHit", "LedgeBreak", "BossHit"}));
    for (auto& shake : Events(events::RunnerCameraShake))
        EXPECT_EQ(MessageGet<float>(&shake.message, keys::intensity), 3.0f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

using EndSequenceFaults = EndSequences;

TEST_F(EndSequenceFaults, OneAttemptReportsExactlyOneResult) {
    // A death while the lose sequence plays: the loss is reported once.
    RunnerLevelData level = Level({"000", "000"}, 5, 4);
    RunToEnd(level);
    Seconds(1);
    EventManager::TriggerEvent(events::RunnerPlayerDied);
    // Long enough for both candidates: the lose sequence would report 3 s after the end, the death
    // 1.5 s after it happened.
    Seconds(6);
    EXPECT_EQ(Finished().size(), 1u);

    // A restart while the lose sequence plays: the old attempt reports nothing more, the new
    // one its own result.
    RunnerLevelData winnable = Level({"000", "000"}, 5, 0);
    track->Init(&level);
    track->StartLevel(&level, false, true);
    ASSERT_TRUE(RunUntil([&] { return track->endSequenceRunning; }));
    // Earlier results are still in the record, so this part counts from here.
    const size_t before = Finished().size();
    track->StartLevel(&winnable, false, true);
    Seconds(4);  // the stopped lose sequence would have reported by now
    EXPECT_EQ(Finished().size(), before);
    ASSERT_TRUE(RunUntil([&] { return Finished().size() > before; }, 20));
    EXPECT_TRUE(MessageGet<bool>(&Finished().back().message, keys::playerWon).value_or(false));
    // Outlasts a full 6.4 s win, so a repeated result would be caught.
    Seconds(8);
    EXPECT_EQ(Finished().size(), before + 1);

    // A death during a win: the win is stopped, the death's loss is the one result.
    track->StartLevel(&winnable, false, true);
    ASSERT_TRUE(RunUntil([&] { return track->endSequenceRunning; }));
    const size_t atWin = Finished().size();
    EventManager::TriggerEvent(events::RunnerPlayerDied);
    Seconds(10);
    ASSERT_EQ(Finished().size(), atWin + 1);
    // The default is true here and false in the win checks, so a message without the key fails
    // either way.
    EXPECT_FALSE(MessageGet<bool>(&Finished().back().message, keys::playerWon).value_or(true));
}

TEST_F(EndSequenceFaults, ARowThatCrossesTheRunnerInOneFrameStillEndsTheLevel) {
    // Speed 40 at 1/60 s is two thirds of a unit per frame; a 0.25 s hitch moves ten units.
    for (float hitch : {0.0f, 0.25f}) {
        SCOPED_TRACE(hitch);
        // Without a hitch the level runs at speed 40. With one it runs at 5, where each 0.25 s
        // step still covers 1.25 units, more than a row.
        RunnerLevelData level = Level({"000", "000", "000"}, hitch > 0 ? 5 : 40, 0);
        ASSERT_TRUE(StartTrack(&level));
        const size_t before = Finished().size();
        if (hitch > 0) {
            // Run until the level's rows are close, then one long frame carries them past.
            ASSERT_TRUE(RunUntil([&] { return track->levelClock() >= 0; }));
            MobileInput::Commit();
            // The engine is stepped directly because Frame takes no length.
            engine().Step(hitch);
            engine().Step(hitch);
        }
        ASSERT_TRUE(RunUntil([&] { return Finished().size() > before; }, 20));
        EXPECT_TRUE(MessageGet<bool>(&Finished().back().message, keys::playerWon).value_or(false));
        // The second pass builds its own track, so the first is removed, with a frame for the
        // removal to take effect.
        engine::Destroy(track->gameObject());
        Frames(1);
    }
}

TEST_F(EndSequenceFaults, ATrackThatMovesMoreThanARowAFrameKeepsBuildingAndEnds) {
    // A sped-up level on a coarse clock (the minigame speed setting at 25 frames a second):
    // 1.6 rows a frame. Building one row a frame fell behind until the track ran out and the
    // level never ended.
    RunnerLevelData level = Level(std::vector<std::string>(60, "000"), 5, 0);
    ASSERT_TRUE(StartTrack(&level));
    const size_t before = Finished().size();
    bool ended = false;
    // The cap turns a level that never ends into a failed assertion instead of a hang. Sixty rows
    // at 1.6 a frame need about 38 frames and the 6.4 s win another 20, so 400 leaves ample room.
    for (int i = 0; i < 400 && !ended; ++i) {
        MobileInput::Commit();
        engine().Step(0.32f);
        ended = Finished().size() > before;
    }
    ASSERT_TRUE(ended);
    EXPECT_TRUE(MessageGet<bool>(&Finished().back().message, keys::playerWon).value_or(false));
}

}  // namespace
}  // namespace game::testing
