// NameEntryScreen: where the player types their character's name. The submit button is usable
// only while there is text; a submission stores the name in the story's PLAYER_NAME and answers
// the story's waiting choice: 0 for a name that is fine, 1 for an inappropriate one, 2 for the
// name of someone in the cast, so the story itself accepts the name or asks again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace game {

class NameEntryScreen : public engine::Component {
  public:
    enum class InputResponse { ValidName = 0, Inappropriate = 1, ExistingCharacter = 2 };

    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Button> submitBtn;
    // Called on every submission that goes through; by default it tells the dialogue box the
    // name entry is answered.
    std::function<void()> onSubmit;
    // Lower-case names of the cast; a submitted key equal to one is answered as taken.
    std::vector<std::string> existingCharacters = DefaultExistingCharacters();

    static void DescribeFields(engine::ComponentTypeBuilder<NameEntryScreen>& f);
    static std::vector<std::string> DefaultExistingCharacters();

    void Focus();
    void OpenKeyboard() { Focus(); }
    void OnInputUpdate();
    void SetOnSubmitAction(std::function<void()> actionIn) { onSubmit = std::move(actionIn); }
    void OnNameSubmit();

    // The story's answer to a typed name (without touching the story).
    InputResponse Classify(const std::string& typed) const;
    // With every white-space character removed, the text contains a word of the word list
    // (letters also written with their look-alikes: @ 0 1 $ + 3).
    static bool IsInappropriate(const std::string& text);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
