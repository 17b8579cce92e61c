/*
 * Builds the touch overlay once in Awake and from then on turns raw input into emulated keys frame
 * by frame. Update refits the layout, rescans what may be shown, commits the last batch of input
 * and then writes the next. Input takes three routes: the pad and buttons react to pointer events
 * and write through callbacks, the keyboard is polled, and touches outside the controls, or the
 * mouse, become Space, a pointer and drag keys. Fingers that land on a control are remembered by
 * id so they do not also act as taps.
 */
#include "game/input/mobile_controls.h"

#include "game/input/back_stack.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/platform/sprite.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "game/input/back_stack.h"
#include "game/input/screen_fit.h"

namespace game {

namespace {

using engine::Vector2;

constexpr std::pair<KeyCode, engine::Key> kKeyboardKeys[] = {
    {KeyCode::Space, engine::Key::Space},    {KeyCode::UpArrow, engine::Key::Up},
    {KeyCode::DownArrow, engine::Key::Down}, {KeyCode::RightArrow, engine::Key::Right},
    {KeyCode::LeftArrow, engine::Key::Left}, {KeyCode::W, engine::Key::W},
    {KeyCode::A, engine::Key::A},            {KeyCode::S, engine::Key::S},
    {KeyCode::D, engine::Key::D},
};

// The pad's key pairs by direction: Up, Right, Down, Left.
constexpr std::pair<KeyCode, KeyCode> kPadPairs[4] = {
    {KeyCode::UpArrow, KeyCode::W},
    {KeyCode::RightArrow, KeyCode::D},
    {KeyCode::DownArrow, KeyCode::S},
    {KeyCode::LeftArrow, KeyCode::A},
};

engine::RectTransform& Place(engine::GameObject* o, Vector2 anchor, Vector2 pivot, Vector2 pos,
                             Vector2 size) {
    engine::RectTransform& rt = o->AddRectTransform();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}

engine::RectTransform& Fill(engine::GameObject* o) {
    engine::RectTransform& rt = o->AddRectTransform();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    return rt;
}

std::shared_ptr<engine::Sprite> LoadSprite(const char* path) {
    auto sprite = engine::Resources::Load<engine::Sprite>(path);
    if (!sprite) engine::Log::Warning(std::string("MobileControls: no sprite \"") + path + "\"");
    return sprite;
}

// The screen rectangle of a laid-out node (false before its first layout).
bool ScreenRect(const engine::GameObject& o, engine::Rect& out) {
    Vector2 c[4];
    if (!engine::GetScreenCorners(o, c)) return false;
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool Ask(const std::map<MobileControls::Probe, std::function<bool()>>& probes,
         MobileControls::Probe probe) {
    auto it = probes.find(probe);
    // Both tests are needed: a probe may have no entry, or an entry holding an empty function, and
    // calling an empty std::function throws.
    return it != probes.end() && it->second && it->second();
}

}  // namespace

void MobileControls::SetProbe(Probe probe, std::function<bool()> answer) {
    probes_[probe] = std::move(answer);
}

float MobileControls::DragThreshold(int screenWidth) {
    // 1.2 percent of the width with a floor of 18 pixels, which applies up to a width of 1500. A
    // width of 1920 gives 23.04, a width of 1000 gives 18 instead of 12.
    return std::max(float(screenWidth) * 0.012f, 18.0f);
}

MobileControls* MobileControls::Bootstrap() {
    if (MobileControls* live = instance_.get()) return live;
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<MobileControls>();
}

void MobileControls::Awake() {
    instance_ = this;
    // The overlay must exist before the safe area is applied, because ApplySafeArea returns early
    // while safeRoot_ is null. Recording the size here keeps the first Update from taking the
    // starting size for a change and fitting everything again.
    BuildOverlay();
    lastScreenWidth_ = engine::Screen::width();
    lastScreenHeight_ = engine::Screen::height();
    ApplySafeArea();
    FitCanvasesToScreen();
    engine::Ref<MobileControls> self(this);
    sceneLoadedListener_ =
        engine::SceneManager::AddSceneLoadedListener([self](engine::Scene&, engine::LoadSceneMode) {
            if (MobileControls* controls = self.get()) {
                controls->ApplySafeArea();
                controls->FitCanvasesToScreen();
            }
        });
}

void MobileControls::OnDestroy() {
    if (sceneLoadedListener_ >= 0) engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = -1;
    if (instance_.get() == this) instance_ = nullptr;
}

void MobileControls::BuildOverlay() {
    auto circle = LoadSprite("PortableAssets/UI/circle_button");
    auto chevron = LoadSprite("PortableAssets/UI/chevron");
    auto pauseSprite = LoadSprite("PortableAssets/UI/pause");

    engine::GameObject* overlay = engine::GameObject::Create(screen_fit::kOverlayName, gameObject());
    Fill(overlay);
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 900;
    auto* scaler = overlay->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {screen_fit::kDesignWidth, screen_fit::kDesignHeight};
    scaler->screenMatchMode = engine::ScreenMatchMode::MatchWidthOrHeight;
    scaler->matchWidthOrHeight = 1;
    overlay_ = overlay;

    engine::GameObject* safe = engine::GameObject::Create("SafeArea", overlay);
    Fill(safe);
    safeRoot_ = safe;

    engine::GameObject* gameplay = engine::GameObject::Create("GameplayButtons", safe);
    Fill(gameplay);
    gameplayGroup_ = gameplay;

    engine::GameObject* padObject = engine::GameObject::Create("DPad", gameplay);
    Place(padObject, {0, 0}, {0.5f, 0.5f}, {200, 190}, {300, 300});
    auto* plate = padObject->AddComponent<engine::Image>();
    plate->sprite = circle;
    plate->color = PlateColor;
    plate->preserveAspect = true;
    auto* pad = padObject->AddComponent<DirectionPad>();
    const char* names[4] = {"Up", "Right", "Down", "Left"};
    const Vector2 positions[4] = {{0, 90}, {90, 0}, {0, -90}, {-90, 0}};
    // Index i means the same direction here as in kPadPairs and DirectionFor. Left has rotation 0,
    // so the chevron image is expected to point left, and the other three turn it from there.
    const float rotations[4] = {-90, 180, 90, 0};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* c = engine::GameObject::Create(names[i], padObject);
        Place(c, {0.5f, 0.5f}, {0.5f, 0.5f}, positions[i], {64, 96});
        c->transform().localRotation = rotations[i];
        auto* image = c->AddComponent<engine::Image>();
        image->sprite = chevron;
        image->color = ChevronColor;
        image->preserveAspect = true;
        // The chevrons lie on top of the plate; taking them out of raycasts leaves the plate as
        // the target, so a press on an arrow reaches the pad.
        image->raycastTarget = false;
        pad->chevrons[i] = image;
    }
    engine::Ref<MobileControls> self(this);
    pad->onDirectionChanged = [self](int d) {
        if (MobileControls* controls = self.get()) controls->OnDpadDirection(d);
    };
    pad_ = pad;

    engine::GameObject* jumpObject = engine::GameObject::Create("Jump", gameplay);
    Place(jumpObject, {1, 0}, {0.5f, 0.5f}, {-175, 190}, {210, 210});
    auto* jumpPlate = jumpObject->AddComponent<engine::Image>();
    jumpPlate->sprite = circle;
    jumpPlate->color = JumpPlateColor;
    jumpPlate->preserveAspect = true;
    auto* jump = jumpObject->AddComponent<HoldButton>();
    jump->graphic = jumpPlate;
    // Release writes baseColor back to the image. The default is opaque white, so without this the
    // plate would lose its 0.5 alpha after the first press.
    jump->baseColor = JumpPlateColor;
    jump->pressedColor = JumpPressedColor;
    jump->onHold = [](bool down) { MobileInput::SetKey(KeyCode::Space, down); };
    jump_ = jump;
    engine::GameObject* label = engine::GameObject::Create("Label", jumpObject);
    Fill(label);
    auto* text = label->AddComponent<engine::Text>();
    text->text = "JUMP";
    text->font = "Display";
    text->fontSize = 46;
    text->characterSpacing = 4;
    text->color = JumpLabelColor;
    text->outlineColor = {0.12f, 0.09f, 0.01f, 1};
    text->outlineWidth = 0.2f;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->enableWordWrapping = false;
    text->raycastTarget = false;
    gameplay->SetActive(false);

    // The pause button stands in for the Escape key the pause menu reads.
    engine::GameObject* pauseObject = engine::GameObject::Create("Pause", safe);
    Place(pauseObject, {1, 1}, {0.5f, 0.5f}, {-90, -90}, {110, 110});
    auto* pauseImage = pauseObject->AddComponent<engine::Image>();
    pauseImage->sprite = pauseSprite;
    pauseImage->preserveAspect = true;
    auto* pause = pauseObject->AddComponent<HoldButton>();
    pause->graphic = pauseImage;
    // The press goes into the engine's own input and not into MobileInput, because BackKeyReader
    // polls engine::Input for Escape. A tap here therefore passes through BackStack like a real
    // key.
    pause->onHold = [](bool down) { engine::Input::InjectKey(engine::Key::Escape, down); };
    pause_ = pause;
    pauseButton_ = pauseObject;
}

void MobileControls::ApplySafeArea() {
    engine::GameObject* safe = safeRoot_.get();
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (!safe || w <= 0 || h <= 0) return;
    const engine::PixelRect area = engine::Screen::safeArea();
    // Update calls this every frame, so an unchanged area ends here without touching the layout.
    if (area == lastSafeArea_) return;
    lastSafeArea_ = area;
    auto [min, max] = screen_fit::SafeAnchors(w, h, area);
    engine::RectTransform& rt = *safe->rectTransform();
    rt.anchorMin = min;
    rt.anchorMax = max;
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, 0};
}

void MobileControls::FitCanvasesToScreen() {
    screen_fit::FitCanvasesToScreen(engine::Screen::width(), engine::Screen::height());
}

void MobileControls::OnDpadDirection(int direction) {
    // Both keys of all four pairs go up before the new pair goes down, so a slide from Up to Right
    // cannot leave UpArrow and W held. Direction 1 ends with RightArrow and D down; -1 ends with
    // all eight up.
    for (const auto& [arrow, letter] : kPadPairs) {
        MobileInput::SetKey(arrow, false);
        MobileInput::SetKey(letter, false);
    }
    lastDpadDir_ = direction;
    if (direction >= 0 && direction < 4) {
        MobileInput::SetKey(kPadPairs[direction].first, true);
        MobileInput::SetKey(kPadPairs[direction].second, true);
    }
}

// Release and SetDirection(-1) report nothing when a control is already at rest, so the direct
// writes at the end clear Space and the eight movement keys whatever state the controls are in.
void MobileControls::ReleaseAllButtons() {
    if (HoldButton* j = jump_.get()) j->Release();
    if (DirectionPad* p = pad_.get()) {
        p->activePointer = -1;
        p->SetDirection(-1);
    }
    MobileInput::SetKey(KeyCode::Space, false);
    OnDpadDirection(-1);
}

void MobileControls::Update() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (w != lastScreenWidth_ || h != lastScreenHeight_) {
        lastScreenWidth_ = w;
        lastScreenHeight_ = h;
        // The anchors depend on the screen size as well as on the area, so the stored area is
        // forgotten; otherwise an area that stayed the same would be skipped and keep anchors
        // worked out for the old size.
        lastSafeArea_ = {};
        ApplySafeArea();
        FitCanvasesToScreen();
    } else {
        ApplySafeArea();  // a safe area can change without a size change (rotation, override)
    }
    // Probes are asked about every 0.15 seconds instead of each frame, so a change of screen can
    // take that long to show. Unscaled time keeps the scan running while game time is paused.
    if (engine::Time::unscaledTimeAsDouble() >= nextScanTime_) {
        nextScanTime_ = engine::Time::unscaledTimeAsDouble() + kScanInterval;
        VisibilityScan();
    }
    // Commit publishes what was written since the last one, so it has to come before this frame's
    // keyboard and pointer writes, which become readable next frame. Releases made by the scan
    // just above go out with this Commit.
    MobileInput::Commit();
    UpdateKeyboard();
    UpdateEmulatedInput();
}

void MobileControls::VisibilityScan() {
    const bool title = Ask(probes_, Probe::TitleActive);
    nameEntryVisible_ = Ask(probes_, Probe::NameEntryActive);
    const bool gameplay = Ask(probes_, Probe::GameplayActive) && !title && !nameEntryVisible_;
    if (engine::GameObject* group = gameplayGroup_.get(); group && group->activeSelf() != gameplay) {
        // Keys are released while the pad and button are still active, so none stays held after
        // they vanish. The activeSelf test makes this run on a change and not on each scan.
        if (!gameplay) ReleaseAllButtons();
        group->SetActive(gameplay);
    }
    // A screen that takes the back action (inventory, map, credits...) has its own close
    // control where the pause button stands; the pause button would only close it anyway.
    const bool pause = !title && !nameEntryVisible_ && BackStack::Empty();
    if (engine::GameObject* p = pauseButton_.get(); p && p->activeSelf() != pause) {
        if (!pause && pause_) pause_->Release();
        p->SetActive(pause);
    }
}

void MobileControls::UpdateKeyboard() {
    for (const auto& [emulated, real] : kKeyboardKeys)
        MobileInput::SetKeyboardKey(emulated, engine::Input::GetKey(real));
}

bool MobileControls::InControlRect(Vector2 p) const {
    for (engine::GameObject* control :
         {pad_ ? pad_->gameObject() : nullptr, jump_ ? jump_->gameObject() : nullptr,
          pauseButton_.get()}) {
        // Hidden controls do not claim touches: while the pad is inactive, a finger in its corner
        // counts as an ordinary tap or drag.
        if (!control || !control->activeInHierarchy()) continue;
        engine::Rect r;
        if (ScreenRect(*control, r) && r.Contains(p)) return true;
    }
    return false;
}

void MobileControls::UpdateEmulatedInput() {
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    if (!touches.empty()) {
        for (const engine::Touch& t : touches) {
            // Whose finger it is gets decided once, when it lands, and holds until it lifts. A
            // finger that starts on JUMP and slides off does not turn into a drag, and one that
            // starts on UI stays a UI touch wherever it moves.
            if (t.phase == engine::TouchPhase::Began) {
                const Vector2 p{t.position.x, t.position.y};
                if (InControlRect(p))
                    controlFingers_.insert(t.fingerId);
                else
                    fingerOverUI_[t.fingerId] = engine::EventSystem::IsPointerOverUI(p);
            } else if (t.phase == engine::TouchPhase::Ended ||
                       t.phase == engine::TouchPhase::Canceled) {
                controlFingers_.erase(t.fingerId);
                fingerOverUI_.erase(t.fingerId);
            }
        }
        // Ended fingers were dropped from the bookkeeping above; look the driver up first.
        const engine::Touch* driver = nullptr;
        for (const engine::Touch& t : touches) {
            if (controlFingers_.contains(t.fingerId)) continue;
            if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)
                continue;
            driver = &t;
            break;
        }
        if (!driver) {
            ReleaseEmulation();
            return;
        }
        const Vector2 p{driver->position.x, driver->position.y};
        MobileInput::SetMouse({p.x, p.y, 0}, true);
        // A new driving finger starts its drag from its own position. If a finger at x 200 lifts
        // while another rests at x 900, the 700 pixel gap would otherwise count as a drag to the
        // right.
        if (!hadTouch_ || driver->fingerId != emulationFinger_) lastTouchPosition_ = p;
        hadTouch_ = true;
        emulationFinger_ = driver->fingerId;
        auto over = fingerOverUI_.find(driver->fingerId);
        const bool overUI = over != fingerOverUI_.end() && over->second;
        // Over UI or during name entry the pointer stays down, so the click still arrives, but
        // Space and movement are withheld. Moving the drag origin along keeps the distance covered
        // here from counting as a drag later.
        if (nameEntryVisible_ || overUI) {
            MobileInput::SetEmulatedKey(KeyCode::Space, false);
            ClearMovementKeys();
            lastTouchPosition_ = p;
        } else {
            MobileInput::SetEmulatedKey(KeyCode::Space, true);
            ApplyDrag(p);
        }
        return;
    }

    ReleaseEmulation();
    const engine::ScreenPoint pointer = engine::Input::mousePosition();
    const Vector2 p{pointer.x, pointer.y};
    if (engine::Input::touchSupported()) {
        MobileInput::SetMouse({p.x, p.y, 0}, false);
        return;
    }
    const bool down = engine::Input::GetMouseButton(0);
    MobileInput::SetMouse({p.x, p.y, 0}, down);
    if (down && !desktopWasDown_) {
        desktopOverUI_ = engine::EventSystem::IsPointerOverUI(p);
        // A drag is measured from where the button went down, even when the pointer jumped
        // there (a pen, a touch screen seen as a mouse) without moving first.
        lastTouchPosition_ = p;
    }
    if (down && !nameEntryVisible_ && !desktopOverUI_) {
        MobileInput::SetEmulatedKey(KeyCode::Space, true);
        ApplyDrag(p);
    } else {
        MobileInput::SetEmulatedKey(KeyCode::Space, false);
        ClearMovementKeys();
        lastTouchPosition_ = p;
    }
    desktopWasDown_ = down;
}

void MobileControls::ReleaseEmulation() {
    // This is called in each frame without touches, so the guard matters: the desktop path shares
    // these keys, and ApplyDrag does not set them again while the mouse rests, so clearing them
    // here each time would break a held drag.
    if (!hadTouch_) return;
    hadTouch_ = false;
    emulationFinger_ = -1;
    const engine::ScreenPoint pointer = engine::Input::mousePosition();
    MobileInput::SetMouse({pointer.x, pointer.y, 0}, false);
    ClearMovementKeys();
    MobileInput::SetEmulatedKey(KeyCode::Space, false);
}

void MobileControls::ClearMovementKeys() {
    for (KeyCode k : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                      KeyCode::DownArrow, KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S})
        MobileInput::SetEmulatedKey(k, false);
}

// The origin stays put until the threshold is passed, so small moves add up, and until then the
// keys already held stay held. At width 1920 the threshold is 23.04: a move of (30, -40) has
// length 50 and holds RightArrow, D, DownArrow and S, while (30, 10) holds just the right pair.
void MobileControls::ApplyDrag(Vector2 p) {
    const Vector2 d{p.x - lastTouchPosition_.x, p.y - lastTouchPosition_.y};
    const float t = DragThreshold(engine::Screen::width());
    if (std::sqrt(d.x * d.x + d.y * d.y) <= t) return;
    ClearMovementKeys();
    if (d.x < -t) {
        MobileInput::SetEmulatedKey(KeyCode::LeftArrow, true);
        MobileInput::SetEmulatedKey(KeyCode::A, true);
    } else if (d.x > t) {
        MobileInput::SetEmulatedKey(KeyCode::RightArrow, true);
        MobileInput::SetEmulatedKey(KeyCode::D, true);
    }
    if (d.y < -t) {
        MobileInput::SetEmulatedKey(KeyCode::DownArrow, true);
        MobileInput::SetEmulatedKey(KeyCode::S, true);
    } else if (d.y > t) {
        MobileInput::SetEmulatedKey(KeyCode::UpArrow, true);
        MobileInput::SetEmulatedKey(KeyCode::W, true);
    }
    lastTouchPosition_ = p;
}

// ---- direction pad

int MobileControls::DirectionPad::DirectionFor(float a, float b) {
    // Closer than 0.24 to the centre there is no direction: (0.1, 0.2) has length 0.22 and gives
    // -1. Beyond that the larger axis wins and a tie goes to horizontal, so (0.3, -0.6) is 2,
    // Down, and (0.5, -0.5) is 1, Right.
    if (std::sqrt(a * a + b * b) < 0.24f) return -1;
    if (std::fabs(a) >= std::fabs(b)) return a < 0 ? 3 : 1;
    return b < 0 ? 2 : 0;
}

void MobileControls::DirectionPad::Evaluate(Vector2 screenPoint) {
    engine::Rect r;
    if (!ScreenRect(*gameObject(), r)) return;
    // Dividing by the half-size makes the result independent of screen scale, and the zero check
    // guards the divisions. For a 300 pixel pad centred at (200, 190), a touch at (290, 190)
    // becomes (0.6, 0), which is Right.
    const float hx = r.width / 2, hy = r.height / 2;
    if (hx <= 0 || hy <= 0) return;
    const Vector2 c = r.center();
    SetDirection(DirectionFor((screenPoint.x - c.x) / hx, (screenPoint.y - c.y) / hy));
}

void MobileControls::DirectionPad::OnPointerDown(engine::PointerEventData& e) {
    // The first pointer to land owns the pad until it lifts or leaves; a second finger cannot
    // steer it.
    if (activePointer != -1) return;
    // The mouse is pointer -1 in the event system; keep it apart from "none".
    activePointer = e.pointerId == engine::PointerEventData::kMousePointer ? -2 : e.pointerId;
    Evaluate(e.position);
}

void MobileControls::DirectionPad::OnDrag(engine::PointerEventData& e) {
    const int id = e.pointerId == engine::PointerEventData::kMousePointer ? -2 : e.pointerId;
    if (id == activePointer) Evaluate(e.position);
}

void MobileControls::DirectionPad::OnPointerUp(engine::PointerEventData& e) {
    const int id = e.pointerId == engine::PointerEventData::kMousePointer ? -2 : e.pointerId;
    if (id != activePointer) return;
    activePointer = -1;
    SetDirection(-1);
}

// Leaving the pad counts as lifting: the pointer loses ownership, so its later drags are ignored
// until a new press.
void MobileControls::DirectionPad::OnPointerExit(engine::PointerEventData& e) {
    OnPointerUp(e);
}

void MobileControls::DirectionPad::OnDisable() {
    activePointer = -1;
    SetDirection(-1);
}

void MobileControls::DirectionPad::SetDirection(int d) {
    // Drags can call this repeatedly, so an unchanged direction ends here and the callback fires
    // on changes alone. -1 matches no index, which returns all chevrons to rest.
    if (d == current) return;
    current = d;
    for (int i = 0; i < 4; ++i) {
        engine::Image* chevron = chevrons[i].get();
        if (!chevron) continue;
        const float s = i == d ? 1.12f : 1.0f;
        chevron->gameObject()->transform().localScale = {s, s, 1};
        chevron->color = i == d ? ChevronActiveColor : ChevronColor;
    }
    if (onDirectionChanged) onDirectionChanged(d);
}

// ---- hold button

void MobileControls::HoldButton::OnPointerDown(engine::PointerEventData&) {
    if (pressed) return;
    pressed = true;
    if (engine::Image* g = graphic.get()) g->color = pressedColor;
    gameObject()->transform().localScale = {0.94f, 0.94f, 1};
    if (onHold) onHold(true);
}

// Pointer up, exit and disable all end here, and more than one can follow a single press; those
// after the first find pressed false and return, so onHold(false) is sent once.
void MobileControls::HoldButton::Release() {
    if (!pressed) return;
    pressed = false;
    if (engine::Image* g = graphic.get()) g->color = baseColor;
    gameObject()->transform().localScale = {1, 1, 1};
    if (onHold) onHold(false);
}

void MobileControls::HoldButton::OnPointerUp(engine::PointerEventData&) { Release(); }
void MobileControls::HoldButton::OnPointerExit(engine::PointerEventData&) { Release(); }
void MobileControls::HoldButton::OnDisable() { Release(); }

}  // namespace game
