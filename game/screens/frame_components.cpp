#include "game/screens/frame_components.h"

#include "engine/core/game_object.h"
#include "engine/services/application.h"
#include "engine/services/log.h"
#include "engine/ui/selectable.h"
#include "game/core/game_flow.h"
#include "game/story/story_text.h"

namespace game {

namespace {

template <class T>
void OnOwnButton(T* component, void (T::*action)()) {
    auto* button = component->gameObject()->template GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<T> self(component);
    button->onClick.AddListener([self, action] {
        if (T* me = self.get()) (me->*action)();
    });
}

}  // namespace

void QuitButton::Awake() {
    OnOwnButton(this, &QuitButton::Quit);
}

void QuitButton::Quit() {
    engine::Application::Quit();
}

void PopupScreenBehavior::Awake() {
    OnOwnButton(this, &PopupScreenBehavior::Close);
}

void PopupScreenBehavior::Close() {
    engine::Destroy(gameObject());
}

void MoveToScreenButton::DescribeFields(engine::ComponentTypeBuilder<MoveToScreenButton>& f) {
    f.Field("DestinationScreen", &MoveToScreenButton::DestinationScreen);
}

void MoveToScreenButton::Awake() {
    OnOwnButton(this, &MoveToScreenButton::TriggerMove);
}

void MoveToScreenButton::TriggerMove() {
    if (story_text::Trim(DestinationScreen).empty()) return;
    if (GameFlow* flow = GameFlow::Current()) flow->MoveToScreen(DestinationScreen);
}

void CycleScreenAssets::DescribeFields(engine::ComponentTypeBuilder<CycleScreenAssets>& f) {
    f.Field("image", &CycleScreenAssets::image)
        .Field("screenAssets", &CycleScreenAssets::screenAssets)
        .Field("currIndex", &CycleScreenAssets::currIndex);
}

void CycleScreenAssets::UpdateImage() {
    if (screenAssets.empty()) return;
    currIndex = currIndex + 1 >= int(screenAssets.size()) ? 0 : currIndex + 1;
    if (engine::Image* target = image.get()) target->sprite = screenAssets[size_t(currIndex)];
}

void InstantiateTemplateAt::DescribeFields(
    engine::ComponentTypeBuilder<InstantiateTemplateAt>& f) {
    f.Field("Template", &InstantiateTemplateAt::Template)
        .Field("Parent", &InstantiateTemplateAt::Parent);
}

void InstantiateTemplateAt::InstantiateTemplate() {
    if (Template && Parent) {
        engine::Instantiate(Template, Parent.get());
        return;
    }
    engine::Log::Error("InstantiateTemplateAt on \"" + name() + "\": instantiating template \"" +
                       (Template ? Template->name() : std::string("(none)")) +
                       "\" failed: " + (Template ? "no Parent set" : "no Template set"));
}

void DebugObject::Awake() {
    gameObject()->SetActive(false);
}

}  // namespace game
