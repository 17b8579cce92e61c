// UIFixture: the engine fixture plus what UI tests need: UI types registered, an emulated
// screen of a chosen size, input fed by injection only (polled once per frame like the
// platform does), and small builders for canvases and nodes.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_types.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {

class UIFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterUITypes();
        Screen::Reset();
        Input::Reset();
        Input::SetPollSdl(false);
        EventSystem::Reset();
        engine().AddFrameHook(FramePhase::Input,
                              [] { Input::Update(Screen::width(), Screen::height()); });
    }
    void TearDown() override {
        EventSystem::Reset();
        Input::Reset();
        Input::SetPollSdl(true);
        Screen::Reset();
        EngineFixture::TearDown();
    }

    void SetScreen(int w, int h) { Screen::SetResolution(w, h, FullScreenMode::Windowed); }

    // A root canvas scaled from 1920 x 1080 with the given match mode.
    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0,
                       ScreenMatchMode mode = ScreenMatchMode::Expand) {
        GameObject* o = GameObject::Create(name);
        o->AddRectTransform();
        auto* canvas = o->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        auto* scaler = o->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920, 1080};
        scaler->screenMatchMode = mode;
        return canvas;
    }

    GameObject* Node(const std::string& name, GameObject* parent, Vector2 anchorMin,
                     Vector2 anchorMax, Vector2 pivot, Vector2 pos, Vector2 size) {
        GameObject* o = GameObject::Create(name, parent);
        RectTransform& rt = o->AddRectTransform();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return o;
    }
    // A centred node of a size at a position (canvas units from the parent's centre).
    GameObject* Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                    bool withImage = true) {
        GameObject* o = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        if (withImage) o->AddComponent<Image>();
        return o;
    }

    // Window pixels from the top-left corner, like the input scripts.
    void MouseDown(float x, float y) { Input::InjectMouseButton(0, true, x, y); }
    void MouseUp(float x, float y) { Input::InjectMouseButton(0, false, x, y); }
    void MouseMove(float x, float y) { Input::InjectMouseMove(x, y); }
    // Down in one frame, up in the next.
    void Click(float x, float y) {
        MouseMove(x, y);
        MouseDown(x, y);
        StepFrames(1);
        MouseUp(x, y);
        StepFrames(1);
    }
    // A y-up screen point from window pixels.
    Vector2 ScreenPoint(float x, float y) const { return {x, float(Screen::height()) - y}; }
};

// Records pointer events as "Name:event" lines.
class EventLog : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
  public:
    std::vector<std::string>* sink = nullptr;
    void Add(const char* what) {
        if (sink) sink->push_back(name() + ":" + what);
    }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
};

}  // namespace engine::testing
