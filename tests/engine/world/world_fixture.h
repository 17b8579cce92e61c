// WorldFixture: the engine fixture plus an off-screen renderer attached to the render passes, an
// emulated screen of the same size, injected input only, and builders for cameras and sprites.
// With the default camera one world unit is one output pixel and the world origin is the
// output's centre, so pixel (x, y) from the top-left shows world point (x - W/2, H/2 - y).
#pragma once

#include <memory>
#include <string>

#include "engine/platform/input.h"
#include "engine/platform/render_passes.h"
#include "engine/platform/renderer.h"
#include "engine/platform/screen.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/headless_sdl.h"

namespace engine::testing {

class WorldFixture : public HeadlessSdl<EngineFixture> {
  public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterWorldTypes();
        Screen::Reset();
        Screen::SetResolution(kWidth, kHeight, FullScreenMode::Windowed);
        Input::Reset();
        Input::SetPollSdl(false);
        engine().AddFrameHook(FramePhase::Input,
                              [] { Input::Update(Screen::width(), Screen::height()); });
        std::string error;
        output = Renderer::CreateOffscreen(kWidth, kHeight, error);
        ASSERT_TRUE(output) << error;
        RenderPasses::SetRenderer(output.get());
    }
    void TearDown() override {
        RenderPasses::SetRenderer(nullptr);
        EngineFixture::TearDown();
        output.reset();
        Input::Reset();
        Input::SetPollSdl(true);
        Screen::Reset();
    }

    // A camera showing one world unit per pixel, centred on the origin, black background.
    Camera* MakeCamera(const std::string& name = "Camera", Vector3 position = {0, 0, -10}) {
        GameObject* o = GameObject::Create(name);
        o->transform().localPosition = position;
        auto* camera = o->AddComponent<Camera>();
        camera->orthographicSize = kHeight / 2.0f;
        camera->backgroundColor = Color::Black();
        return camera;
    }

    // A solid texture, sampled by nearest pixel.
    static std::shared_ptr<Texture> Solid(int w, int h, Pixel colour) {
        auto t = std::make_shared<Texture>(w, h, colour);
        t->SetFilter(TextureFilter::Point);
        return t;
    }
    // A w x h pixel sprite at one unit per pixel with its pivot at the centre.
    static std::shared_ptr<Sprite> SolidSprite(int w, int h, Pixel colour,
                                               Vector2 pivot = {0.5f, 0.5f}) {
        return Sprite::Create(Solid(w, h, colour), Rect{0, 0, float(w), float(h)}, pivot, 1);
    }

    SpriteRenderer* AddSprite(const std::string& name, Vector3 position,
                              std::shared_ptr<Sprite> sprite, int sortingOrder = 0,
                              GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform().localPosition = position;
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->sortingOrder = sortingOrder;
        return r;
    }

    // Runs one frame onto a cleared output and returns what it shows.
    std::unique_ptr<Texture> Frame() {
        output->Clear(0, 0, 0);
        StepFrames(1);
        return output->ReadPixels();
    }

    std::unique_ptr<Renderer> output;
};

}  // namespace engine::testing
