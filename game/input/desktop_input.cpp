#include "game/input/desktop_input.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "game/input/mobile_input.h"

namespace game {

namespace {

// Each emulated key and the real keys that hold it.
constexpr std::pair<KeyCode, engine::Key> kKeys[] = {
    {KeyCode::Space, engine::Key::Space},
    {KeyCode::UpArrow, engine::Key::Up},
    {KeyCode::DownArrow, engine::Key::Down},
    {KeyCode::RightArrow, engine::Key::Right},
    {KeyCode::LeftArrow, engine::Key::Left},
    {KeyCode::W, engine::Key::W},
    {KeyCode::A, engine::Key::A},
    {KeyCode::S, engine::Key::S},
    {KeyCode::D, engine::Key::D},
};

}  // namespace

DesktopInput* DesktopInput::Bootstrap() {
    if (DesktopInput* live = instance_.get()) return live;
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<DesktopInput>();
}

void DesktopInput::Awake() {
    instance_ = this;
}

void DesktopInput::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void DesktopInput::Update() {
    // Commit first: readers see, for this whole frame, what was written in the last one.
    MobileInput::Commit();
    for (const auto& [emulated, real] : kKeys)
        MobileInput::SetKey(emulated, engine::Input::GetKey(real));
    const engine::ScreenPoint pointer = engine::Input::mousePosition();
    MobileInput::SetMouse({pointer.x, pointer.y, 0}, engine::Input::GetMouseButton(0));
}

}  // namespace game
