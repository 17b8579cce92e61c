// InkVariableListener: the base of components that react to one ink variable. It evaluates the
// variable as soon as the story exists, observes it for changes made by the running story, and
// evaluates it again after a save has been loaded (a load replaces the story state without the
// interpreter's change notifications). Subclasses decide what a value means;
// InkVariableListenerBoolean runs hooks on true / false.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "game/core/event_manager.h"
#include "ink/story.h"

namespace game {

class InkVariableListener : public engine::Component {
  public:
    // The ink variable's name, set in the scene.
    std::string InkVariable;

    static void DescribeFields(engine::ComponentTypeBuilder<InkVariableListener>& f);

    // The variable listened to; subclasses may fix it.
    virtual std::string _inkVariable() const { return InkVariable; }
    // Called with the variable's current value: at start, on every change, after a load.
    virtual void Evaluate(const std::string& varName, const ink::Value& value);

    void StartListening(EventMessage* e);
    // Every story start (the first, and a story created again) starts listening to it.
    void OnStoryInitialized(EventMessage* e);
    void OnSaveStateLoaded(EventMessage* message);

    // Whether the observer and the load listener are registered (tests and diagnostics).
    bool isListening() const { return observer_ != 0; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    ink::Story::ObserverId observer_ = 0;
    // "StoryInitialized" is listened to from the first enable, kept across disables, and
    // removed on destroy so a later story start never reaches a destroyed listener.
    bool waitingForStory_ = false;
};

class InkVariableListenerBoolean : public InkVariableListener {
  public:
    // Hooks run on true / on false (empty: nothing).
    std::function<void()> OnTrue;
    std::function<void()> OnFalse;
    // Scene data: objects whose active flag follows the value (active while true).
    std::vector<engine::Ref<engine::GameObject>> activeWhileTrue;

    static void DescribeFields(engine::ComponentTypeBuilder<InkVariableListenerBoolean>& f);

    void Evaluate(const std::string& varName, const ink::Value& value) override;
};

}  // namespace game
