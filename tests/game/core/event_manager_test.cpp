/*
 * Exercises the event bus through its static calls: listeners are registered under an event name,
 * a raise runs them, and a shared list of strings records who ran and in what order. The fixture
 * puts one bus object into the scene before each test, since a raise without one logs an error.
 * The tests pin down how listeners are matched for removal, what a raise does when its list
 * changes midway, how nested raises are ordered, and how the bus outlives a scene load.
 */
#include "game/core/event_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/core/events.h"
#include "game/flow/game_types.h"
#include "tests/support/engine_fixture.h"

using game::EventListener;
using game::EventManager;
using game::EventMessage;

namespace {

// Two methods with the same signature let a test register one and try to remove the other on the
// same object. Recorders share one vector, so its order is the call order across all of them.
struct Recorder {
    std::vector<std::string>* calls;
    std::string tag;
    void OnEvent(EventMessage*) { calls->push_back(tag); }
    void OnOther(EventMessage*) { calls->push_back(tag + "-other"); }
};

class EventManagerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::RegisterGameTypes();
        ASSERT_NE(InstantiateJson(R"({"name": "Bus", "components": [{"type": "EventManager"}]})"),
                  nullptr);
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(EventManagerTest, DuplicateListenersAreCalledPerRegistrationAndRemovedOneAtATime) {
    Recorder a{&calls, "a"};
    EventManager::StartListening("E", EventListener::Of<&Recorder::OnEvent>(&a));
    EventManager::StartListening("E", EventListener::Of<&Recorder::OnEvent>(&a));
    EventManager::TriggerEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));

    calls.clear();
    // A listener built anew from the same object and method is equal to the registered one.
    EventManager::StopListening("E", EventListener::Of<&Recorder::OnEvent>(&a));
    EventManager::TriggerEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    // Another method of the same object, or a name never used: nothing changes, nothing logged.
    EventManager::StopListening("E", EventListener::Of<&Recorder::OnOther>(&a));
    EventManager::StopListening("Nobody", EventListener::Of<&Recorder::OnEvent>(&a));
    // Two registrations minus the one removed earlier leaves one, and this call takes that last
    // one away.
    EventManager::StopListening("E", EventListener::Of<&Recorder::OnEvent>(&a));
    calls.clear();
    EventManager::TriggerEvent("E");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(EventManager::Instance()->HasEntry("E"));  // the emptied entry stays
    EXPECT_TRUE(errors().empty());
}

TEST_F(EventManagerTest, DispatchRunsOnASnapshotOfTheList) {
    Recorder late{&calls, "late"};
    Recorder second{&calls, "second"};
    bool once = true;
    int self = 0;
    // The two pointers identify this listener, because a lambda cannot be compared with another.
    EventListener first(&self, &self, [&](EventMessage*) {
        calls.push_back("first");
        if (!once) return;
        once = false;
        // Removing a listener not reached yet does not stop it in this dispatch; adding one
        // takes effect on the next raise; removing yourself runs you once.
        EventManager::StopListening("E", EventListener::Of<&Recorder::OnEvent>(&second));
        EventManager::StartListening("E", EventListener::Of<&Recorder::OnEvent>(&late));
        // The callback plays no part in the match, so the same two pointers with a null callback
        // are enough to remove the running listener.
        EventManager::StopListening("E", EventListener(&self, &self, nullptr));
    });
    EventManager::StartListening("E", first);
    EventManager::StartListening("E", EventListener::Of<&Recorder::OnEvent>(&second));
    EventManager::TriggerEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    EventManager::TriggerEvent("E");
    // The first raise turned the list from first, second into late alone, so neither removed
    // listener shows up here.
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST_F(EventManagerTest, NestedRaiseCompletesBeforeTheRaiserGoesOnAndMessageIsShared) {
    int k = 0;
    EventMessage* seen = nullptr;
    EventManager::StartListening("Outer", EventListener(&k, &k, [&](EventMessage* m) {
        calls.push_back("outer-begin");
        EventManager::TriggerEvent("Inner");
        calls.push_back("outer-end");
        seen = m;
    }));
    EventManager::StartListening("Inner", EventListener(&k, &calls, [&](EventMessage*) {
        calls.push_back("inner");
    }));
    EventMessage message{{game::keys::playerWon, true}};
    EventManager::TriggerEvent("Outer", &message);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));
    EXPECT_EQ(seen, &message);
    EXPECT_EQ(game::MessageGet<bool>(&message, game::keys::playerWon), true);
    // A value is read back only as the type it was stored with: the bool true does not turn into
    // the integer 1.
    EXPECT_EQ(game::MessageGet<int32_t>(&message, game::keys::playerWon), std::nullopt);
    EXPECT_EQ(game::MessageGet<bool>(nullptr, game::keys::playerWon), std::nullopt);
}

TEST_F(EventManagerTest, BusSurvivesSceneLoadsAndStopListeningNeverSearchesForANewOne) {
    EventManager* bus = EventManager::Instance();
    ASSERT_NE(bus, nullptr);
    ASSERT_TRUE(LoadSceneJson("Empty", R"({"objects": []})"));
    EXPECT_EQ(EventManager::Instance(), bus);

    engine::DestroyImmediate(bus->gameObject());
    // Cleared so that the exact comparison at the end counts only errors logged after the bus is
    // gone.
    logs().Clear();
    EventManager::StopListening("E", EventListener(&calls, &calls, nullptr));
    EXPECT_TRUE(errors().empty());
    EventManager::TriggerEvent("E");
    EXPECT_EQ(errors(), (std::vector<std::string>{"One active EventManager must exist in the scene"}));
}
