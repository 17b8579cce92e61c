// PlaySFX: the small component scene buttons and animations call to play a sound through the
// audio manager: Play as a sound effect, UIPlay as an interface sound. A missing clip (or a
// scene without an audio manager) plays nothing.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/platform/audio.h"

namespace game {

class PlaySFX : public engine::Component {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<PlaySFX>&) {}

    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    void UIPlay(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace game
