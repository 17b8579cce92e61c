/*
 * Builds two textures from the source picture and keeps a material supplied with them and with the
 * component's parameters. Awake finds the renderer, builds the textures and pushes the floats and
 * blend factors once. Update rebuilds the textures when the source pointer changes, then pushes
 * everything again, so edits to the fields show on the next frame. Each write goes through
 * material(), and the UI image path at the end of Update reuses the resultTexture and colorMap
 * that CreateImageEffect made.
 */
#include "game/effects/configure_background.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/services/log.h"

namespace game {

namespace {

// Set once per class, as the shader names them.
const std::string kRampTex = "_RampTex", kColorShift = "_ColorShift", kAlpha = "_Alpha",
                  kSpeed = "_Speed", kAmplitude = "_Amplitude", kFrequency = "_Frequency",
                  kScale = "_Scale", kLineWidth = "_LineWidth", kPatternRand = "in_PatternRand",
                  kMainTex = "_MainTex", kMax = "_Max", kMin = "_Min",
                  kDistortionType = "_DistortionType", kBlendModeSrc = "_BlendModeSrc",
                  kBlendModeDst = "_BlendModeDst";

// Pairs a mode name with the two factors that SetBlend forwards unchanged, as floats, to the
// shader.
struct Blend {
    const char* name;
    int src, dst;
};
constexpr Blend kBlends[] = {{"Traditional", 5, 10},      {"Premultiplied", 1, 10},
                             {"Additive", 1, 1},          {"Soft-Additive", 4, 1},
                             {"Multiplicative", 2, 0},    {"2x-Multiplicative", 2, 3}};

// The position in this list is the number the shader receives, so reordering or inserting entries
// changes the meaning of the existing names. "Horizontal Wave" is sent as 2, for example.
constexpr const char* kDistortions[] = {"No Effect",
                                        "Horizontal Offset Wave",
                                        "Horizontal Wave",
                                        "Horizontal and Vertical Wave",
                                        "Horizontal and Vertical Offset Wave",
                                        "Vertical Offset Wave",
                                        "Vertical Wave"};

// Clamping comes first because a value outside 0..1 would not fit the byte after scaling. An input
// of 0.5 becomes 127.5 and rounds to 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void ConfigureBackground::DescribeFields(engine::ComponentTypeBuilder<ConfigureBackground>& f) {
    f.Field("sourceTexture", &ConfigureBackground::sourceTexture)
        .Field("colorShiftGradient", &ConfigureBackground::colorShiftGradient)
        .Field("colorShiftTimes", &ConfigureBackground::colorShiftTimes)
        .Field("colorShift", &ConfigureBackground::colorShift)
        .Field("typeOfDistortion", &ConfigureBackground::typeOfDistortion)
        .Field("opacity", &ConfigureBackground::opacity)
        .Field("typeOfBlend", &ConfigureBackground::typeOfBlend)
        .Field("speed", &ConfigureBackground::speed)
        .Field("TilesSize", &ConfigureBackground::TilesSize)
        .Field("ScrollSpeed", &ConfigureBackground::ScrollSpeed)
        .Field("amplitude", &ConfigureBackground::amplitude)
        .Field("frequency", &ConfigureBackground::frequency)
        .Field("scale", &ConfigureBackground::scale)
        .Field("lineWidth", &ConfigureBackground::lineWidth)
        .Field("bloomEffect", &ConfigureBackground::bloomEffect)
        .Field("image", &ConfigureBackground::image);
}

// The renderer is looked up on each call, so writes made before rend is set land in ownMaterial_
// and are not carried over to the renderer later.
engine::Material& ConfigureBackground::material() {
    if (engine::WorldRenderer* renderer = rend.get()) return renderer->material();
    return ownMaterial_;
}

// An unknown name yields the same value as "No Effect".
int ConfigureBackground::DistortionValue(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(kDistortions)); ++i)
        if (name == kDistortions[i]) return i;
    return 0;
}

// Walks the keys in order and blends inside the first segment whose end is not before t, which
// relies on the times being ascending.
engine::Color ConfigureBackground::EvaluateGradient(float t) const {
    if (colorShiftGradient.empty()) return engine::Color::White();
    const size_t n = colorShiftGradient.size();
    auto timeOf = [&](size_t i) {
        // The fallback works per key: one without its own time gets its evenly spaced place. Three
        // colours without times sit at 0, 0.5 and 1. A single key is handled apart because n - 1
        // would be a zero divisor.
        if (i < colorShiftTimes.size()) return colorShiftTimes[i];
        return n == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1);
    };
    if (t <= timeOf(0)) return colorShiftGradient.front();
    for (size_t i = 1; i < n; ++i) {
        const float t0 = timeOf(i - 1), t1 = timeOf(i);
        if (t <= t1) {
            // The earlier tests have ruled out t <= t0, so t lies above t0 and at most at t1. Keys
            // at 0.2 and 0.6 with t = 0.3 give k = 0.25.
            const float k = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
            const engine::Color& a = colorShiftGradient[i - 1];
            const engine::Color& b = colorShiftGradient[i];
            return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
                    a.a + (b.a - a.a) * k};
        }
    }
    // Reached when t is past the last key, whose colour then holds.
    return colorShiftGradient.back();
}

void ConfigureBackground::Awake() {
    // Must precede CreateImageEffect, which already writes textures and the grey range into
    // material().
    if (!rend) rend = GetComponent<engine::WorldRenderer>();
    CreateImageEffect();
    SetFloats();
    SetBlend();
}

void ConfigureBackground::CreateImageEffect() {
    // Without a source the earlier resultTexture and colorMap stay in use.
    if (!sourceTexture) return;
    resultTexture = std::make_shared<engine::Texture>(sourceTexture->width(), sourceTexture->height());
    // The width of 200 is tied to the 100 rising and 100 falling columns in CreateColorMap and to
    // the factor 199 in Update.
    colorMap = std::make_shared<engine::Texture>(200, 1);
    CreateColorMap();
    // Has to run before the scan below, which reads the grey values back from resultTexture.
    ConvertToGrayscale();
    // The scan starts at the component's position (rounded half to even), as the shader's
    // range always has.
    const engine::Vector3 at = gameObject()->transform().position();
    const int x0 = static_cast<int>(std::nearbyint(at.x));
    const int y0 = static_cast<int>(std::nearbyint(at.y));
    for (int y = std::max(0, y0); y < sourceTexture->height(); ++y) {
        for (int x = std::max(0, x0); x < sourceTexture->width(); ++x) {
            // Red is enough, since the grey copy has equal red, green and blue. The factor brings
            // 0..1 back to the 0..255 scale that min and max use.
            const float g = resultTexture->GetPixelColor(x, y).r * 255.0f;
            // min climbs from 0 to the brightest grey and max falls from 256 to the darkest, so
            // the names run opposite to the values. Scanned greys from 51 to 204 leave min at 204
            // and max at 51.
            if (g > min) min = g;
            if (g < max) max = g;
        }
    }
    engine::Material& m = material();
    m.SetTexture(kMainTex, resultTexture);
    m.SetFloat(kMax, max);
    m.SetFloat(kMin, min);
}

void ConfigureBackground::CreateColorMap() {
    // The ramp rises and then mirrors itself, so cycling through it has no jump at the wrap.
    // Columns 50 and 150 both hold the gradient at 0.5.
    for (int x = 0; x <= 100; ++x) colorMap->SetPixelColor(x, 0, EvaluateGradient(x / 100.0f));
    // Back down again; x = 200 wraps to column 0, which holds the gradient's start either way.
    for (int x = 100; x <= 200; ++x)
        colorMap->SetPixelColor(x, 0, EvaluateGradient((200 - x) / 100.0f));
    colorMap->Apply();
    material().SetTexture(kRampTex, colorMap);
}

void ConfigureBackground::ConvertToGrayscale() {
    for (int y = 0; y < sourceTexture->height(); ++y) {
        for (int x = 0; x < sourceTexture->width(); ++x) {
            const engine::Color c = sourceTexture->GetPixelColor(x, y);
            // The weights add up to 1, so white stays white. Pure green gives 0.59, stored as 150.
            const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            const std::uint8_t v = Byte(grey);
            // The copy is fully opaque whatever the source's alpha was.
            resultTexture->SetPixel(x, y, {v, v, v, 255});
        }
    }
    resultTexture->Apply();
}

void ConfigureBackground::SetFloats() {
    engine::Material& m = material();
    m.SetFloat(kColorShift, colorShift ? 1.0f : 0.0f);
    m.SetFloat(kAlpha, opacity);
    m.SetFloat(kSpeed, speed);
    m.SetFloat(kAmplitude, amplitude);
    m.SetFloat(kFrequency, frequency);
    m.SetFloat(kScale, scale);
    m.SetFloat(kLineWidth, lineWidth);
    m.SetFloat(kPatternRand, bloomEffect);
}

// The name must match exactly. An unknown one leaves the factors already on the material and logs
// a line on each call.
void ConfigureBackground::SetBlend() {
    for (const Blend& blend : kBlends) {
        if (typeOfBlend == blend.name) {
            material().SetFloat(kBlendModeSrc, static_cast<float>(blend.src));
            material().SetFloat(kBlendModeDst, static_cast<float>(blend.dst));
            return;
        }
    }
    engine::Log::Info("Blend mode not correct");
}

void ConfigureBackground::Update() {
    // Compares pointers, so new pixels inside the same texture object do not trigger a rebuild.
    if (sourceTexture != originalTexture) {
        CreateImageEffect();
        originalTexture = sourceTexture;
    }
    SetFloats();
    material().SetFloat(kDistortionType, static_cast<float>(DistortionValue(typeOfDistortion)));
    SetBlend();
    const float t = engine::Time::time();
    // fmod keeps the fraction of a tile, with the sign of the speed. At t = 12.5 and a scroll
    // speed of 0.3 the product 3.75 becomes 0.75.
    material().SetMainTextureOffset(
        {std::fmod(t * ScrollSpeed.x, 1.0f), std::fmod(t * ScrollSpeed.y, 1.0f)});
    material().SetMainTextureScale(TilesSize);

    if (engine::Image* target = image.get(); target && resultTexture) {
        // A new sprite is made only when the shown texture differs, not on every frame.
        if (!target->sprite || target->sprite->texture() != resultTexture)
            target->sprite = engine::Sprite::Create(resultTexture);
        engine::Color tint = engine::Color::White();
        if (colorShift && colorMap) {
            // One trip along the ramp takes 1 / speed seconds. abs admits a negative speed, and
            // the factor 199 keeps the column inside the 200 texels: a phase of 0.25 reads column
            // 49.
            const float phase = std::fmod(t * speed, 1.0f);
            tint = colorMap->GetPixelColor(static_cast<int>(std::abs(phase) * 199.0f), 0);
        }
        // Opacity replaces the alpha that came from the ramp.
        tint.a = opacity;
        target->color = tint;
    }
}

}  // namespace game
