// ConfigureBackground: the animated, colour-cycling background. From a source picture it builds
// a grey-scale copy and a 200 x 1 colour ramp from a gradient, hands both to the background's
// shader (on the renderer's material) with the picture's grey-level range, and every frame
// feeds the shader its parameters (distortion, blend, wave, opacity) and scrolls and tiles the
// texture. The engine draws no custom shaders, so when a UI image is set as well the component
// shows the grey copy there tinted by the ramp as it cycles, which is what the shader's colour
// shift looks like without its waves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/sprite.h"
#include "engine/platform/texture.h"
#include "engine/ui/graphic.h"
#include "engine/world/material.h"
#include "engine/world/world_renderer.h"

namespace game {

class ConfigureBackground : public engine::Component {
  public:
    std::shared_ptr<engine::Texture> sourceTexture;
    // The gradient: colours at times 0..1 (in order), blended linearly between keys.
    std::vector<engine::Color> colorShiftGradient;
    std::vector<float> colorShiftTimes;
    bool colorShift = true;
    std::string typeOfDistortion;
    float opacity = 1;
    std::string typeOfBlend = "Traditional";
    float speed = 0;
    engine::Vector2 TilesSize{1, 1};
    engine::Vector2 ScrollSpeed;
    float amplitude = 0, frequency = 0, scale = 0, lineWidth = 0, bloomEffect = 0;
    // Optional: a UI image that shows the effect (see above).
    engine::Ref<engine::Image> image;

    std::shared_ptr<engine::Texture> originalTexture;
    std::shared_ptr<engine::Texture> resultTexture;
    std::shared_ptr<engine::Texture> colorMap;
    float min = 0;
    float max = 256;
    engine::Ref<engine::WorldRenderer> rend;

    static void DescribeFields(engine::ComponentTypeBuilder<ConfigureBackground>& f);

    // The material the properties go to: the renderer's own, or the component's when it has
    // no renderer.
    engine::Material& material();
    // The gradient's colour at t (0..1); white without keys.
    engine::Color EvaluateGradient(float t) const;
    // "_DistortionType" for a distortion name (0 for an unknown one).
    static int DistortionValue(const std::string& name);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void CreateImageEffect();
    void CreateColorMap();
    void ConvertToGrayscale();
    void SetFloats();
    void SetBlend();

    engine::Material ownMaterial_;
};

}  // namespace game
