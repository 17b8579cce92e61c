// MobileControls: the one writer of the emulated input (MobileInput). Created once at start-up
// and kept across scene loads, it builds its own overlay of touch controls (a direction pad and
// a JUMP button shown during the minigame, a pause button) and each frame turns touches, the
// real mouse and the real keyboard into emulated keys and pointer state: a tap anywhere is Space
// plus a click at the touch point (only the click when it lands on UI), a drag holds arrow and
// WASD keys, the pad holds arrow and WASD keys, JUMP holds Space. It also fits every screen to
// the display (screen_fit.h) at start-up, after scene loads and when the screen size changes.
//
// What the controls show depends on screens of higher modules (title, name entry, the track):
// those modules answer through the probes below, installed when they register.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/geometry.h"
#include "engine/ui/event_system.h"
#include "game/input/mobile_input.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class MobileControls : public engine::Component {
  public:
    static constexpr const char* kObjectName = "MobileControls";

    // Questions the controls ask of screens above this module; unset probes answer false.
    enum class Probe { TitleActive, NameEntryActive, GameplayActive };
    static void SetProbe(Probe probe, std::function<bool()> answer);

    // 0 Up, 1 Right, 2 Down, 3 Left, -1 none.
    class DirectionPad : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler,
                         public engine::IDragHandler {
      public:
        std::function<void(int)> onDirectionChanged;
        engine::Ref<engine::Image> chevrons[4];
        int activePointer = -1;
        int current = -1;

        static void DescribeFields(engine::ComponentTypeBuilder<DirectionPad>&) {}
        // The direction for a point in the pad's normalised coordinates (-1..1 on each axis).
        static int DirectionFor(float a, float b);
        void OnPointerDown(engine::PointerEventData& e) override;
        void OnPointerUp(engine::PointerEventData& e) override;
        void OnPointerExit(engine::PointerEventData& e) override;
        void OnDrag(engine::PointerEventData& e) override;
        void SetDirection(int d);

      protected:
        void OnDisable() override;

      private:
        void Evaluate(engine::Vector2 screenPoint);
    };

    class HoldButton : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerExitHandler {
      public:
        std::function<void(bool)> onHold;
        engine::Ref<engine::Image> graphic;
        engine::Color baseColor{1, 1, 1, 1};
        engine::Color pressedColor{0.85f, 0.85f, 0.85f, 1};
        bool pressed = false;

        static void DescribeFields(engine::ComponentTypeBuilder<HoldButton>&) {}
        void OnPointerDown(engine::PointerEventData& e) override;
        void OnPointerUp(engine::PointerEventData& e) override;
        void OnPointerExit(engine::PointerEventData& e) override;
        void Release();

      protected:
        void OnDisable() override;
    };

    static constexpr engine::Color Cream{1, 0.960784f, 0.858824f, 1};
    static constexpr engine::Color PlateColor{1, 1, 1, 0.42f};
    static constexpr engine::Color ChevronColor{1, 0.960784f, 0.858824f, 0.784314f};
    static constexpr engine::Color ChevronActiveColor{1, 1, 1, 0.784314f};
    static constexpr engine::Color JumpPlateColor{1, 1, 1, 0.5f};
    static constexpr engine::Color JumpLabelColor{1, 0.960784f, 0.858824f, 0.901961f};
    static constexpr engine::Color JumpPressedColor{0.85f, 0.85f, 0.85f, 0.5f};
    // Seconds of unscaled time between two visibility scans.
    static constexpr float kScanInterval = 0.15f;

    static void DescribeFields(engine::ComponentTypeBuilder<MobileControls>&) {}

    // Creates "MobileControls" (kept across scene loads) unless a live one exists.
    static MobileControls* Bootstrap();
    static MobileControls* Instance() { return instance_.get(); }

    // The drag distance, in pixels, beyond which a drag holds a direction.
    static float DragThreshold(int screenWidth);

    void OnDpadDirection(int direction);
    void ReleaseAllButtons();
    void ApplySafeArea();
    void FitCanvasesToScreen();

    // Read-outs for tests.
    engine::GameObject* gameplayGroup() const { return gameplayGroup_.get(); }
    engine::GameObject* pauseButton() const { return pauseButton_.get(); }
    engine::GameObject* safeRoot() const { return safeRoot_.get(); }
    DirectionPad* pad() const { return pad_.get(); }
    HoldButton* jump() const { return jump_.get(); }
    int emulationFinger() const { return emulationFinger_; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void BuildOverlay();
    void VisibilityScan();
    void UpdateEmulatedInput();
    void UpdateKeyboard();
    bool InControlRect(engine::Vector2 screenPoint) const;
    void ReleaseEmulation();
    void ClearMovementKeys();
    void ApplyDrag(engine::Vector2 p);

    static inline engine::Ref<MobileControls> instance_;
    static inline std::map<Probe, std::function<bool()>> probes_;

    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::GameObject> safeRoot_;
    engine::Ref<engine::GameObject> gameplayGroup_;
    engine::Ref<engine::GameObject> pauseButton_;
    engine::Ref<DirectionPad> pad_;
    engine::Ref<HoldButton> jump_;
    engine::Ref<HoldButton> pause_;
    bool nameEntryVisible_ = false;
    double nextScanTime_ = 0;
    std::set<int> controlFingers_;
    std::map<int, bool> fingerOverUI_;
    int emulationFinger_ = -1;
    bool hadTouch_ = false;
    engine::Vector2 lastTouchPosition_;
    bool desktopOverUI_ = false;
    bool desktopWasDown_ = false;
    int lastDpadDir_ = -1;
    int lastScreenWidth_ = 0, lastScreenHeight_ = 0;
    engine::PixelRect lastSafeArea_;
    int sceneLoadedListener_ = -1;
};

}  // namespace game
