/*
 * Keeps a component in step with one story variable by turning its starting value, later changes
 * and save loads into Evaluate calls. Enabling waits for a story start and also joins a story that
 * already exists; both paths meet in StartListening, which evaluates once and then registers. A
 * nonzero observer_ marks that registration and blocks a second one. The boolean variant turns
 * each value into object activation and a hook call.
 */
#include "game/story/ink_variable_listener.h"

#include "engine/core/game_object.h"
#include "engine/services/log.h"
#include "game/core/events.h"
#include "game/story/story_manager.h"

namespace game {

void InkVariableListener::DescribeFields(engine::ComponentTypeBuilder<InkVariableListener>& f) {
    f.Field("InkVariable", &InkVariableListener::InkVariable);
}

void InkVariableListener::Evaluate(const std::string& varName, const ink::Value&) {
    engine::Log::Warning("Tried to evaluate Ink Variable " + varName + ", but " +
                         gameObject()->name() +
                         "'s Ink Variable Listener hasn't implemented an override!");
}

void InkVariableListener::OnEnable() {
    // OnDisable leaves this subscription in place, so without the flag every re-enable would add
    // another.
    if (!waitingForStory_) {
        waitingForStory_ = true;
        EventManager::StartListening(
            events::StoryInitialized,
            EventListener::Of<&InkVariableListener::OnStoryInitialized>(this));
    }
    StoryManager* manager = StoryManager::Instance();
    // A story that already exists may have raised StoryInitialized before this subscription, so
    // waiting for the event alone could miss it.
    if (manager && manager->story()) StartListening(nullptr);
}

void InkVariableListener::OnStoryInitialized(EventMessage* e) {
    // A new story: any observer was on the one it replaced.
    if (observer_ != 0) {
        // StartListening returns early on a nonzero id. The old id is not passed to
        // StopObservingVariable, because the manager already holds the new story and would look it
        // up there.
        observer_ = 0;
        EventManager::StopListening(
            events::LoadedSaveState,
            EventListener::Of<&InkVariableListener::OnSaveStateLoaded>(this));
    }
    StartListening(e);
}

void InkVariableListener::StartListening(EventMessage*) {
    // The story may start while this listener is disabled: its next enable starts it then.
    if (!isActiveAndEnabled() || observer_ != 0) return;
    StoryManager* manager = StoryManager::Instance();
    if (!manager || !manager->story()) return;
    const std::string variable = _inkVariable();
    // A story without the variable (a small test story, a scene shared by stories) leaves the
    // listener idle: one warning, no evaluation of a value that is not there.
    if (!manager->story()->variablesState().Has(variable)) {
        engine::Log::Warning("InkVariableListener on \"" + gameObject()->name() +
                             "\": the story has no variable \"" + variable + "\" to observe");
        // observer_ stays 0, so a later enable or story start tries again.
        return;
    }
    // The observer reports changes only, so the current value has to be delivered here.
    Evaluate(variable, manager->GetVariableState(variable));
    engine::Ref<InkVariableListener> self(this);
    observer_ = manager->ObserveVariable(
        variable, [self](const std::string& name, const ink::Value& value) {
            if (InkVariableListener* listener = self.get()) listener->Evaluate(name, value);
        });
    EventManager::StartListening(events::LoadedSaveState,
                                 EventListener::Of<&InkVariableListener::OnSaveStateLoaded>(this));
}

void InkVariableListener::OnDisable() {
    if (StoryManager* manager = StoryManager::Instance(); manager && observer_ != 0)
        manager->StopObservingVariable(observer_);
    // With the id cleared, the next enable evaluates afresh and picks up changes made while
    // disabled.
    observer_ = 0;
    EventManager::StopListening(events::LoadedSaveState,
                                EventListener::Of<&InkVariableListener::OnSaveStateLoaded>(this));
}

void InkVariableListener::OnDestroy() {
    if (waitingForStory_) {
        EventManager::StopListening(
            events::StoryInitialized,
            EventListener::Of<&InkVariableListener::OnStoryInitialized>(this));
        waitingForStory_ = false;
    }
}

void InkVariableListener::OnSaveStateLoaded(EventMessage*) {
    StoryManager* manager = StoryManager::Instance();
    if (!manager || !manager->story()) return;
    const std::string variable = _inkVariable();
    Evaluate(variable, manager->GetVariableState(variable));
}

void InkVariableListenerBoolean::DescribeFields(
    engine::ComponentTypeBuilder<InkVariableListenerBoolean>& f) {
    f.Inherits<InkVariableListener>().Field("activeWhileTrue",
                                            &InkVariableListenerBoolean::activeWhileTrue);
}

void InkVariableListenerBoolean::Evaluate(const std::string& varName, const ink::Value& value) {
    // There is no conversion: an integer 1 only logs the warning, leaving objects and hooks
    // untouched.
    if (value.type() != ink::Value::Type::Bool) {
        engine::Log::Warning("InkVariableListenerBoolean on \"" + gameObject()->name() +
                             "\": " + varName + " is not a boolean (" + value.ToString() + ")");
        return;
    }
    const bool flag = value.asBool();
    // Objects switch before the hooks run, so a hook sees their new state. With false, they are
    // deactivated and then only OnFalse runs.
    for (const auto& object : activeWhileTrue)
        if (engine::GameObject* o = object.get()) o->SetActive(flag);
    if (flag && OnTrue) OnTrue();
    if (!flag && OnFalse) OnFalse();
}

}  // namespace game
