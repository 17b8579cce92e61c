/*
 * Lets a user pick, paint, resize, play and save runner levels on a UI built in code. The level
 * being edited is levelData_, a copy of a database record, and it reaches db_ when SaveLevel
 * succeeds. Painting and resizing change levelData_, then call BuildGrid to redraw the cells and
 * UpdateUI to refresh the texts and save buttons. The track arrives asynchronously after Start;
 * until then the isometric preview and play mode are refused with a status message. ApplyViews
 * decides from editMode_ and isoView_ which of the grid, the preview and the game is visible, and
 * PlaceCamera aims the one camera that the last two share.
 */
#include "game/runner/runner_level_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "game/assets/asset_catalog.h"
#include "game/input/mobile_input.h"
#include "game/runner/runner_game_manager.h"
#include "game/story/ink_parser.h"
#include "game/track/isometric_object.h"
#include "game/track/player.h"
#include "game/track/projectile.h"
#include "game/track/tile.h"
#include "game/track/track_manager.h"

namespace game {

namespace {

using engine::Vector2;

// The position in this list is the tile value stored in a level, so the order must not change:
// value 2 is painted and labelled as "Ring". kKindColors is read with the same index, so a new
// name needs a colour at the same place.
constexpr const char* kKindNames[] = {"Standard",       "Spring",       "Ring",        "SpikeFloor",
                                      "Opponent",       "EmptyGap",     "FallingStar", "Vorlance",
                                      "StarBreakingUp", "HandBreakOut", "RingCapsule", "BreakDown"};
constexpr int kKinds = int(std::size(kKindNames));

// A colour per kind, so the painted grid reads at a glance.
constexpr engine::Color kKindColors[kKinds] = {
    {0.67f, 0.53f, 0.24f, 1}, {0.35f, 0.75f, 0.45f, 1}, {1.0f, 0.82f, 0.3f, 1},
    {0.8f, 0.25f, 0.25f, 1},  {0.6f, 0.15f, 0.35f, 1},  {0.05f, 0.05f, 0.08f, 1},
    {0.95f, 0.6f, 0.2f, 1},   {0.55f, 0.3f, 0.75f, 1},  {0.5f, 0.45f, 0.4f, 1},
    {0.3f, 0.5f, 0.8f, 1},    {0.3f, 0.85f, 0.85f, 1},  {0.4f, 0.3f, 0.2f, 1},
};

// The preview's checkerboard: the tiles' own art tinted light and dark by turns.
constexpr engine::Color kPreviewColor1{1, 1, 1, 1};
constexpr engine::Color kPreviewColor2{0.78f, 0.76f, 0.86f, 1};

// Both anchors are the same point, so size is the real size and pos is the offset of the pivot
// from that point. Anchor {0, 1} with pivot {0, 1} and pos {40, -40} puts the top-left corner 40
// units in and 40 down from the parent's top-left corner.
engine::GameObject* Node(const char* name, engine::GameObject* parent, Vector2 anchor, Vector2 pos,
                         Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    engine::RectTransform& rt = o->AddRectTransform();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

engine::Text* Label(engine::GameObject* o, const std::string& text, float size,
                    engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->enableWordWrapping = false;
    t->color = {1, 0.96f, 0.86f, 1};
    return t;
}

// The label must stay the button's first child: BuildUI finds the text of the view and play
// buttons through children().front().
engine::Button* MakeButton(engine::GameObject* parent, const char* name, const std::string& text,
                           Vector2 anchor, Vector2 pos, Vector2 size,
                           std::function<void()> onClick) {
    engine::GameObject* o = Node(name, parent, anchor, pos, size);
    auto* image = o->AddComponent<engine::Image>();
    image->color = {0.25f, 0.2f, 0.35f, 1};
    auto* button = o->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    engine::GameObject* label = Node("Label", o, {0.5f, 0.5f}, {0, 0}, size);
    Label(label, text, 26, engine::TextAnchor::MiddleCenter);
    return button;
}

// onChange receives the field's text on each change the user makes. UpdateUI fills the field with
// SetTextWithoutNotify, so showing a value does not come back here as an edit.
engine::InputField* MakeField(engine::GameObject* parent, const char* name, Vector2 pos,
                              std::function<void(const std::string&)> onChange) {
    engine::GameObject* o = Node(name, parent, {0, 1}, pos, {300, 48}, {0, 1});
    auto* image = o->AddComponent<engine::Image>();
    image->color = {0.95f, 0.93f, 0.88f, 1};
    engine::GameObject* textObject = Node("Text", o, {0.5f, 0.5f}, {0, 0}, {280, 44});
    auto* text = Label(textObject, "", 26);
    text->color = {0.1f, 0.08f, 0.12f, 1};
    auto* field = o->AddComponent<engine::InputField>();
    field->textComponent = text;
    field->onValueChanged.AddListener(std::move(onChange));
    return field;
}

}  // namespace

void RunnerLevelEditor::DescribeFields(engine::ComponentTypeBuilder<RunnerLevelEditor>& f) {
    f.Field("databaseFile", &RunnerLevelEditor::databaseFile);
}

// The order matters: the database is read first, BuildUI then creates the widgets, and
// LevelSelectDropdownChanged(0) fills them from the first level. With no levels it shows a default
// one.
void RunnerLevelEditor::Awake() {
    std::vector<std::string> errors;
    const std::filesystem::path file =
        databaseFile.empty() ? engine::Resources::Root() / RunnerLevelsDB::kContentPath
                             : std::filesystem::path(databaseFile);
    if (auto db = RunnerLevelsDB::Load(file, &errors)) {
        db_ = std::move(*db);
    } else {
        // Nothing is written over a file that did not load: the editor starts empty, unbacked.
        for (const std::string& e : errors) engine::Log::Error(e);
        status_ = "The level database did not load; saving is off";
    }
    levelData_ = RunnerLevelData();
    BuildUI();
    LevelSelectDropdownChanged(0);
    // A load failure set status_ before statusText_ existed, so the message is put on screen now
    // that BuildUI has run.
    if (!status_.empty()) SetStatus(status_);
}

void RunnerLevelEditor::Start() {
    // The play track, whose tile templates also build the isometric preview.
    trackLoading_ = true;
    auto handle =
        AssetCatalog::LoadAssetAsync<engine::ObjectTemplate>(RunnerGameManager::kTrackKey);
    // The callback holds a Ref and tests it, because the load can complete after this editor has
    // been destroyed.
    engine::Ref<RunnerLevelEditor> self(this);
    handle->Completed([self](AssetLoadHandleOf<engine::ObjectTemplate>& done) {
        if (RunnerLevelEditor* e = self.get())
            e->TrackLoaded(done.Result(), done.Status() != AssetLoadStatus::Succeeded);
    });
}

void RunnerLevelEditor::OnDestroy() {
    if (engine::GameObject* root = runnerGameRoot_.get()) AssetCatalog::ReleaseInstance(root);
}

// A failed load, an empty result and an object without a TrackManager all end the same way:
// runnerGameTrack_ stays null, which is what SetEditMode and SetIsoView test. trackLoading_ is
// cleared first, so their messages change from "still loading" to "did not load".
void RunnerLevelEditor::TrackLoaded(const std::shared_ptr<engine::ObjectTemplate>& result,
                                    bool failed) {
    trackLoading_ = false;
    engine::GameObject* root = failed || !result ? nullptr : engine::Instantiate(result);
    TrackManager* track = root ? root->GetComponent<TrackManager>() : nullptr;
    if (!track) {
        if (root) engine::Destroy(root);
        engine::Log::Error("RunnerLevelEditor: the runner game did not load; no preview or play");
        SetStatus("The track did not load: the isometric preview and play mode are off");
        return;
    }
    runnerGameRoot_ = root;
    runnerGameTrack_ = track;
    // Idles on the built-in test level until a level is played; out of view while editing.
    track->Init(nullptr);
    root->SetActive(false);
    ApplyViews();
}

TrackManager* RunnerLevelEditor::track() const {
    return runnerGameTrack_.get();
}

// Runs once, from Awake. It creates the canvas, the camera with its view, the preview root, the
// editing controls and the play HUD, and keeps references to the parts that are updated later.
void RunnerLevelEditor::BuildUI() {
    engine::GameObject* root = engine::GameObject::Create("EditorCanvas", gameObject());
    engine::RectTransform& rt = root->AddRectTransform();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    // The positions and sizes below are laid out for a canvas of 1920 by 1080 units.
    scaler->referenceResolution = {1920, 1080};
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
    engine::GameObject* back = Node("Backdrop", root, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    back->AddComponent<engine::Image>()->color = {0.08f, 0.07f, 0.12f, 1};

    // The world view of the preview and of play mode, seen through the editor's own camera.
    engine::GameObject* cameraObject = engine::GameObject::Create("EditorCamera", gameObject());
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->drawnByUI = true;
    camera->backgroundColor = {0.06f, 0.07f, 0.12f, 1};
    camera_ = camera;
    engine::GameObject* viewObject = Node("View", root, {0.5f, 0.5f}, {230, 20}, {900, 900});
    auto* view = viewObject->AddComponent<engine::WorldView>();
    view->camera = camera;
    view_ = view;
    viewObject->SetActive(false);
    engine::GameObject* preview = engine::GameObject::Create("LevelPreview", gameObject());
    // PlaceCamera and CellAtScreenPoint calculate from kPreviewOrigin itself and do not ask the
    // root where it is, so the root has to stay at this position.
    preview->transform().localPosition = kPreviewOrigin;
    previewRoot_ = preview;

    engine::GameObject* editorUI = Node("EditorUI", root, {0, 0}, {0, 0}, {0, 0});
    // With anchors at opposite corners and no size of its own, this node covers the whole canvas,
    // so the corner anchors of its children refer to the canvas corners. GameUI is set up the same
    // way.
    editorUI->rectTransform()->anchorMax = {1, 1};
    editorUI_ = editorUI;
    engine::GameObject* gameUI = Node("GameUI", root, {0, 0}, {0, 0}, {0, 0});
    gameUI->rectTransform()->anchorMax = {1, 1};
    gameUI_ = gameUI;
    gameUI->SetActive(false);
    // From here on root means the EditorUI node, so the controls created below are hidden together
    // when ApplyViews turns that node off for play mode.
    root = editorUI;

    engine::Ref<RunnerLevelEditor> self(this);
    // Turns a function taking the editor into a button callback without arguments. It holds a Ref
    // in place of a bare this, so a click that comes after the editor is gone does nothing.
    auto call = [self](auto fn) {
        return [self, fn] {
            if (RunnerLevelEditor* e = self.get()) fn(*e);
        };
    };
    // Left column: level picker, fields, read-outs, save buttons.
    levelLabel_ = Label(Node("Level", root, {0, 1}, {40, -40}, {700, 50}, {0, 1}), "", 32);
    // The level and kind buttons pass the neighbouring index without a range check;
    // LevelSelectDropdownChanged and TileDropdownChanged clamp it.
    MakeButton(
        root, "PrevLevel", "< Level", {0, 1}, {110, -120}, {180, 56},
        call([](RunnerLevelEditor& e) { e.LevelSelectDropdownChanged(e.dropdownIndex_ - 1); }));
    MakeButton(
        root, "NextLevel", "Level >", {0, 1}, {310, -120}, {180, 56},
        call([](RunnerLevelEditor& e) { e.LevelSelectDropdownChanged(e.dropdownIndex_ + 1); }));
    Label(Node("NameLabel", root, {0, 1}, {40, -180}, {200, 48}, {0, 1}), "Name", 26);
    nameField_ = MakeField(root, "Name", {220, -180}, [self](const std::string& t) {
        if (RunnerLevelEditor* e = self.get()) e->SetName(t);
    });
    Label(Node("SpeedLabel", root, {0, 1}, {40, -240}, {200, 48}, {0, 1}), "Speed", 26);
    speedField_ = MakeField(root, "Speed", {220, -240}, [self](const std::string& t) {
        if (RunnerLevelEditor* e = self.get()) e->SetSpeed(t);
    });
    Label(Node("RingsLabel", root, {0, 1}, {40, -300}, {200, 48}, {0, 1}), "Rings", 26);
    ringsField_ = MakeField(root, "Rings", {220, -300}, [self](const std::string& t) {
        if (RunnerLevelEditor* e = self.get()) e->SetRingsToWin(t);
    });
    dbIdText_ = Label(Node("DBID", root, {0, 1}, {40, -370}, {500, 40}, {0, 1}), "", 26);
    rowsText_ = Label(Node("Rows", root, {0, 1}, {40, -410}, {500, 40}, {0, 1}), "", 26);
    timeEstText_ = Label(Node("TimeEst", root, {0, 1}, {40, -450}, {500, 40}, {0, 1}), "", 26);
    kindLabel_ = Label(Node("Kind", root, {0, 1}, {40, -510}, {600, 40}, {0, 1}), "", 28);
    MakeButton(root, "PrevKind", "< Kind (Q)", {0, 1}, {130, -590}, {220, 56},
               call([](RunnerLevelEditor& e) { e.TileDropdownChanged(e.selectedTileType_ - 1); }));
    MakeButton(root, "NextKind", "Kind (E) >", {0, 1}, {370, -590}, {220, 56},
               call([](RunnerLevelEditor& e) { e.TileDropdownChanged(e.selectedTileType_ + 1); }));
    saveBtn_ = MakeButton(root, "Save", "Save", {0, 1}, {130, -680}, {220, 64},
                          call([](RunnerLevelEditor& e) { e.SaveLevel(); }));
    saveAsNewBtn_ = MakeButton(root, "SaveAsNew", "Save as new", {0, 1}, {370, -680}, {220, 64},
                               call([](RunnerLevelEditor& e) { e.SaveLevelAsNew(); }));
    statusText_ = Label(Node("Status", root, {0, 0}, {40, 40}, {1840, 80}, {0, 0}), "", 26);
    statusText_->enableWordWrapping = true;
    // The buttons move four rows at a time, while the Up and Down keys in Update move one.
    // Positive means towards higher rows.
    MakeButton(root, "ScrollUp", "Scroll up", {1, 1}, {-120, -170}, {180, 56},
               call([](RunnerLevelEditor& e) { e.Scroll(4); }));
    MakeButton(root, "ScrollDown", "Scroll down", {1, 0}, {-120, 150}, {180, 56},
               call([](RunnerLevelEditor& e) { e.Scroll(-4); }));
    // The keyboard's resizing, for touch screens too.
    MakeButton(root, "AddRow", "+ Row (W)", {0, 1}, {130, -770}, {220, 56},
               call([](RunnerLevelEditor& e) {
                   e.ResizeLevel(e.levelData_.numRows + 1, e.levelData_.numLanes);
               }));
    MakeButton(root, "RemoveRow", "- Row (S)", {0, 1}, {370, -770}, {220, 56},
               call([](RunnerLevelEditor& e) {
                   e.ResizeLevel(e.levelData_.numRows - 1, e.levelData_.numLanes);
               }));
    MakeButton(root, "AddLane", "+ Lane (D)", {0, 1}, {130, -840}, {220, 56},
               call([](RunnerLevelEditor& e) {
                   e.ResizeLevel(e.levelData_.numRows, e.levelData_.numLanes + 1);
               }));
    MakeButton(root, "RemoveLane", "- Lane (A)", {0, 1}, {370, -840}, {220, 56},
               call([](RunnerLevelEditor& e) {
                   e.ResizeLevel(e.levelData_.numRows, e.levelData_.numLanes - 1);
               }));
    // Has the same place and size as the View node, because ApplyViews swaps one for the other.
    // BuildGrid sizes its cells for these 900 units, so the two must change together.
    gridRoot_ = Node("Grid", root, {0.5f, 0.5f}, {230, 20}, {900, 900});
    engine::Button* viewButton =
        MakeButton(root, "IsoView", "Iso view", {1, 1}, {-120, -270}, {180, 56},
                   call([](RunnerLevelEditor& e) { e.SetIsoView(!e.isoView_); }));
    viewButtonLabel_ = viewButton->gameObject()->children().front()->GetComponent<engine::Text>();
    engine::Button* playButton =
        MakeButton(root, "Play", "Play (Tab)", {1, 1}, {-120, -370}, {180, 64},
                   call([](RunnerLevelEditor& e) { e.SetEditMode(false); }));
    editButtonLabel_ = playButton->gameObject()->children().front()->GetComponent<engine::Text>();

    // Play mode's HUD: back to editing, and how to steer.
    MakeButton(gameUI_.get(), "Edit", "Edit", {0, 1}, {130, -60}, {220, 64},
               call([](RunnerLevelEditor& e) { e.SetEditMode(true); }));
    Label(Node("Hint", gameUI_.get(), {0, 1}, {280, -40}, {1400, 48}, {0, 1}),
          "Arrows or WASD steer, Space jumps (on a touch screen: the pad and JUMP). Tab: edit", 26);
}

// Play mode needs a loaded track, so the request is refused without one and editMode_ keeps its
// value. A call for the mode already active does nothing, so a running level is not restarted.
void RunnerLevelEditor::SetEditMode(bool on) {
    if (on == editMode_) return;
    TrackManager* track = runnerGameTrack_.get();
    if (!on && !track) {
        SetStatus(trackLoading_ ? "The track is still loading; try Play again in a moment"
                                : "No track to play on: the runner game did not load");
        return;
    }
    editMode_ = on;
    if (on) {
        track->StopLevel();
        runnerGameRoot_->SetActive(false);
    } else {
        runnerGameRoot_->SetActive(true);
        track->ResetGameToEmpty();
        // The track gets the working copy, so unsaved edits are what is played. During play the
        // editing controls are hidden and Update handles nothing but Tab, which keeps levelData_
        // from being edited under the running level.
        track->StartLevel(&levelData_, false, true);
        SetStatus("Playing \"" + levelData_.name + "\"");
    }
    ApplyViews();
}

// Turning the view on needs the track, since its templates supply the tiles; turning it off is not
// refused. The choice outlasts play mode, so returning from a game started in the isometric view
// shows that view again.
void RunnerLevelEditor::SetIsoView(bool on) {
    if (on && !runnerGameTrack_) {
        SetStatus(trackLoading_ ? "The track is still loading; the preview needs its tiles"
                                : "No isometric preview: the runner game did not load");
        return;
    }
    isoView_ = on;
    ApplyViews();
}

// Applies the current state to the screen and must run after editMode_, isoView_ or the track
// changes. Editing shows either the grid or the preview; play shows the game and its HUD, whatever
// isoView_ says.
void RunnerLevelEditor::ApplyViews() {
    if (engine::GameObject* ui = editorUI_.get()) ui->SetActive(editMode_);
    if (engine::GameObject* ui = gameUI_.get()) ui->SetActive(!editMode_);
    if (engine::GameObject* grid = gridRoot_.get()) grid->SetActive(editMode_ && !isoView_);
    const bool preview = editMode_ && isoView_ && runnerGameTrack_;
    if (engine::GameObject* root = previewRoot_.get()) root->SetActive(preview);
    if (engine::Text* t = viewButtonLabel_.get()) t->text = isoView_ ? "Grid view" : "Iso view";
    if (engine::WorldView* view = view_.get()) {
        // One WorldView serves both the preview and play mode, so it has to be repositioned below
        // on each switch.
        view->gameObject()->SetActive(preview || !editMode_);
        engine::RectTransform* rt = view->gameObject()->rectTransform();
        if (editMode_) {  // beside the controls, where the grid is
            rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
            rt->anchoredPosition = {230, 20};
            rt->sizeDelta = {900, 900};
        } else {  // the whole canvas under the play HUD's top bar
            // With stretched anchors the size is a difference from the canvas. On 1920 by 1080 the
            // view becomes 1880 by 920, and the shift of -60 leaves 140 units free above it and 20
            // below.
            rt->anchorMin = {0, 0};
            rt->anchorMax = {1, 1};
            rt->anchoredPosition = {0, -60};
            rt->sizeDelta = {-40, -160};
        }
    }
    // The preview is built when it is first needed. An empty previewTiles_ means that it is
    // missing or out of date, because BuildGrid clears it after a change to the level.
    if (preview && previewTiles_.empty()) BuildPreview();
    if (preview && !kindPreview_) BuildKindPreview();
    if (engine::GameObject* kind = kindPreview_.get()) kind->SetActive(preview);
    PlaceCamera();
}

// In play mode the camera is set from the game root and the game's own offset and size. In edit
// mode it follows previewScroll_, so this must be called again after scrolling or changing the
// number of lanes.
void RunnerLevelEditor::PlaceCamera() {
    engine::Camera* camera = camera_.get();
    if (!camera) return;
    if (!editMode_) {
        if (engine::GameObject* root = runnerGameRoot_.get()) {
            const engine::Vector3 p = root->transform().position();
            const engine::Vector3 o = RunnerGameManager::kCameraOffset;
            camera->transform().localPosition = {p.x + o.x, p.y + o.y, p.z + o.z};
            camera->orthographicSize = RunnerGameManager::kCameraSize;
        }
        return;
    }
    // The middle lane of the rows in view, the scrolled rows at the bottom of the view.
    const float row = previewScroll_ + float(kVisibleRows) / 2;
    // Track x is the negated lane. With 5 lanes the middle is lane 2, so x is -2; at row 4 the
    // projection gives (row + lane, (row - lane) / 2) = (6, 1) from the preview's origin.
    const float lane = float(levelData_.numLanes - 1) / 2;
    const engine::Vector2 iso = TrackManager::CartesianToIso({-lane, row});
    camera->transform().localPosition = {kPreviewOrigin.x + iso.x, kPreviewOrigin.y + iso.y,
                                         kPreviewOrigin.z - 10};
    camera->orthographicSize = kPreviewSize;
}

// Projectile markers are children of their tiles and go with them. The list must end up empty,
// since ApplyViews takes that as the sign to build the preview again.
void RunnerLevelEditor::ClearPreview() {
    for (auto& tile : previewTiles_)
        if (engine::GameObject* o = tile.get()) engine::DestroyImmediate(o);
    previewTiles_.clear();
}

// Instantiates the track's own tile templates, one for each cell of the level and not just for the
// rows in view, so scrolling the preview only has to move the camera.
void RunnerLevelEditor::BuildPreview() {
    ClearPreview();
    TrackManager* track = runnerGameTrack_.get();
    engine::GameObject* root = previewRoot_.get();
    if (!track || !root) return;
    const int rows = levelData_.numRows, lanes = levelData_.numLanes;
    engine::Log::Info("Building level with " + std::to_string(rows) + " rows and " +
                      std::to_string(lanes) + " lanes");
    // Sized in advance so that a cell skipped below keeps an empty reference and the others stay
    // at row * lanes + lane, the index PreviewTile uses.
    previewTiles_.resize(size_t(rows) * size_t(lanes));
    const float rootY = root->transform().position().y;
    // Nearer tiles (lower on screen) in front: depth 0 fourteen units below the root, 1 at it.
    auto depthOf = [rootY](float y) { return (y - (rootY - 14)) / 14; };
    for (int row = 0; row < rows; ++row)
        for (int lane = 0; lane < lanes; ++lane) {
            const int kind = levelData_.TileValueAt(row, lane);
            // A kind the track has no template for is drawn as a standard tile; the value in the
            // level is left alone.
            Tile* tmpl = track->GetTileTemplate(kind);
            if (!tmpl) tmpl = track->GetTileTemplate(TileType::Standard);
            if (!tmpl) continue;
            Tile* tile = engine::Instantiate(*tmpl, root);
            if (!tile) continue;
            tile->LevelEditorPreviewInit((row + lane) % 2 ? kPreviewColor2 : kPreviewColor1, row);
            engine::GameObject* o = tile->gameObject();
            o->SetActive(true);
            const engine::Vector2 iso = TrackManager::CartesianToIso({-float(lane), float(row)});
            o->transform().localPosition = {iso.x, iso.y, 0};
            engine::Vector3 p = o->transform().position();
            // A tile whose top point is 7 units below the root gets depth (-7 + 14) / 14 = 0.5.
            // The x and y set above stay as they are; z decides which of two overlapping tiles is
            // in front.
            p.z = depthOf(tile->GetTopPoint().y);
            o->transform().SetPosition(p);
            previewTiles_[size_t(row) * size_t(lanes) + size_t(lane)] = o;
            const int shot = levelData_.ProjectileValueAt(row, lane);
            // A value of 0 or less means no projectile. A value without a template gets no marker
            // here, though the flat grid still prints its number.
            Projectile* ptmpl =
                shot > 0 ? track->GetProjectileTemplate(ProjectileType(shot)) : nullptr;
            if (!ptmpl) continue;
            // A still marker on its tile: the projectile's own art, its behaviour switched off.
            Projectile* projectile = engine::Instantiate(*ptmpl, o);
            if (!projectile) continue;
            projectile->SetEnabled(false);
            engine::GameObject* po = projectile->gameObject();
            po->SetActive(true);
            po->transform().localPosition = {0, 0.5f, 0};
            engine::Vector3 pp = po->transform().position();
            // Slightly nearer than the tile, so the marker is drawn in front of the tile it stands
            // on.
            pp.z = p.z - 0.001f;
            po->transform().SetPosition(pp);
        }
}

// Gives null outside the level, for a cell that got no tile, and while the preview is not built,
// when previewTiles_ is empty and the index falls past its end.
engine::GameObject* RunnerLevelEditor::PreviewTile(int row, int lane) const {
    if (row < 0 || row >= levelData_.numRows || lane < 0 || lane >= levelData_.numLanes)
        return nullptr;
    const size_t index = size_t(row) * size_t(levelData_.numLanes) + size_t(lane);
    return index < previewTiles_.size() ? previewTiles_[index].get() : nullptr;
}

// Finds the level cell under a screen point by undoing the camera and then the isometric
// projection. It gives nothing unless the preview is showing, the point is inside the view and the
// resulting cell belongs to the level.
std::optional<std::pair<int, int>> RunnerLevelEditor::CellAtScreenPoint(
    engine::Vector2 screenPoint) const {
    const engine::WorldView* view = view_.get();
    const engine::Camera* camera = camera_.get();
    if (!view || !camera || !isoView_ || !editMode_ || !view->gameObject()->activeInHierarchy())
        return std::nullopt;
    engine::Vector2 c[4];
    if (!engine::GetScreenCorners(*view->gameObject(), c)) return std::nullopt;
    // Takes the extremes of all four corners, so the result does not depend on the order in which
    // GetScreenCorners returns them.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const engine::Vector2& q : c) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    // A view without height is rejected here, before the height is used as a divisor.
    if (y1 - y0 <= 0 || screenPoint.x < x0 || screenPoint.x > x1 || screenPoint.y < y0 ||
        screenPoint.y > y1)
        return std::nullopt;
    // Screen to world through the view's rectangle (the camera shows its height in 2 x size).
    const float unitsPerPixel = 2 * camera->orthographicSize / (y1 - y0);
    const engine::Vector3 cam = camera->transform().position();
    const float wx = cam.x + (screenPoint.x - (x0 + x1) / 2) * unitsPerPixel;
    const float wy = cam.y + (screenPoint.y - (y0 + y1) / 2) * unitsPerPixel;
    // Inverse of the projection (row + lane, (row - lane) / 2) from the preview's origin.
    const float u = wx - kPreviewOrigin.x, v = wy - kPreviewOrigin.y;
    // For row 4, lane 2 the projection gives u = 6 and v = 1, and back again (6 + 2) / 2 = 4 and
    // (6 - 2) / 2 = 2. Rounding assigns a point between cell centres to the nearest row and lane.
    const int row = int(std::lround((u + 2 * v) / 2));
    const int lane = int(std::lround((u - 2 * v) / 2));
    if (row < 0 || row >= levelData_.numRows || lane < 0 || lane >= levelData_.numLanes)
        return std::nullopt;
    return std::make_pair(row, lane);
}

// Call this after any change to the cells, the size of the level or firstRow_ that the flat grid
// has to show. It discards the old cells and creates a button for each cell of the visible rows.
void RunnerLevelEditor::BuildGrid() {
    // The preview follows the level: rebuilt when next shown, or now when it is showing.
    ClearPreview();
    if (editMode_ && isoView_ && runnerGameTrack_) BuildPreview();
    PlaceCamera();
    engine::GameObject* grid = gridRoot_.get();
    if (!grid) return;
    for (engine::GameObject* child : grid->children()) engine::DestroyImmediate(child);
    cells_.clear();
    const int lanes = levelData_.numLanes;
    // A level shorter than the window, or a window reaching past the last row, gives fewer rows.
    // Callers clamp firstRow_ beforehand so that it lies within the level.
    const int shown = std::min(kVisibleRows, levelData_.numRows - firstRow_);
    // The smaller of the two limits keeps the cells square and inside 900 by 900 units: with 5
    // lanes a cell can be at most 180 wide. The max avoids dividing by zero lanes.
    const float cell = std::min(900.0f / float(std::max(lanes, 1)), 900.0f / kVisibleRows);
    engine::Ref<RunnerLevelEditor> self(this);
    for (int r = 0; r < shown; ++r) {
        const int row = firstRow_ + r;
        // With 5 lanes, lane 0 is centred 2 cells right of the middle, lane 2 on it and lane 4 2
        // cells left of it.
        for (int lane = 0; lane < lanes; ++lane) {
            // Row 0 (the first to reach the runner) at the bottom, lane 0 on the right as on
            // the track (track x grows to the left).
            const Vector2 pos{(float(lanes - 1 - lane) - float(lanes - 1) / 2) * cell,
                              (float(r) - float(kVisibleRows - 1) / 2) * cell};
            char name[32];
            std::snprintf(name, sizeof name, "Cell %d,%d", row, lane);
            engine::GameObject* o = Node(name, grid, {0.5f, 0.5f}, pos, {cell - 4, cell - 4});
            // A value beyond the known kinds takes the colour of the nearest one, which keeps the
            // index inside kKindColors. The level's own value is not changed.
            const int kind = std::clamp(levelData_.TileValueAt(row, lane), 0, kKinds - 1);
            engine::Color c = kKindColors[kind];
            if ((row + lane) % 2) c = {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1};
            o->AddComponent<engine::Image>()->color = c;
            auto* button = o->AddComponent<engine::Button>();
            button->onClick.AddListener([self, row, lane] {
                if (RunnerLevelEditor* e = self.get())
                    e->ClickCell(row, lane, engine::Input::GetKey(engine::Key::LeftShift));
            });
            const int shot = levelData_.ProjectileValueAt(row, lane);
            if (shot > 0) {
                engine::GameObject* mark =
                    Node("Projectile", o, {0.5f, 0.5f}, {0, 0}, {cell, cell});
                Label(mark, std::to_string(shot), cell * 0.5f, engine::TextAnchor::MiddleCenter);
            }
            // Buttons are appended row by row starting at firstRow_, lane 0 first; CellButton
            // depends on this order.
            cells_.push_back(button);
        }
    }
}

// Rows count from the first visible one: with firstRow_ at 4 and 5 lanes, row 6 lane 1 is button
// (6 - 4) * 5 + 1 = 11. A cell outside the window or past the end of the level gives null.
engine::Button* RunnerLevelEditor::CellButton(int row, int lane) const {
    const int r = row - firstRow_;
    const int lanes = levelData_.numLanes;
    if (r < 0 || r >= kVisibleRows || lane < 0 || lane >= lanes) return nullptr;
    const size_t index = size_t(r) * size_t(lanes) + size_t(lane);
    return index < cells_.size() ? cells_[index].get() : nullptr;
}

void RunnerLevelEditor::Scroll(int rows) {
    // The upper limit puts the last row at the top of the window. A level shorter than the window
    // has a limit of 0 and cannot scroll.
    firstRow_ = std::clamp(firstRow_ + rows, 0, std::max(0, levelData_.numRows - kVisibleRows));
    previewScroll_ = float(firstRow_);
    // The preview already contains all rows, so moving the camera is enough; the flat grid holds
    // just the visible ones and has to be rebuilt.
    if (isoView_) {
        PlaceCamera();
        return;
    }
    BuildGrid();
}

// Both the grid's buttons and a press on the preview end up here. Tiles and projectiles are
// separate layers: shift writes the projectile and leaves the tile under it, and a plain click
// does the reverse.
void RunnerLevelEditor::ClickCell(int row, int lane, bool shift) {
    if (row < 0 || row >= levelData_.numRows || lane < 0 || lane >= levelData_.numLanes) return;
    engine::Log::Info("you clicked tile " + std::to_string(row) + ", " + std::to_string(lane) +
                      "!");
    if (shift) {
        levelData_.SetProjectileValueAtIndex(row, lane, int(selectedProjectileType_));
    } else {
        engine::Log::Info(std::string("We'll now destroy it and replace it with a ") +
                          kKindNames[selectedTileType_]);
        levelData_.SetTileValueAtIndex(row, lane, selectedTileType_);
    }
    BuildGrid();
    UpdateUI();
}

// Copies the part that the old and new sizes have in common into fresh grids. Rows are added or
// removed at the high end and lanes at the left of the screen: growing 20 rows to 21 keeps rows 0
// to 19. What a smaller size cuts off is not kept, so growing again does not bring it back.
void RunnerLevelEditor::ResizeLevel(int newRows, int newLanes) {
    newRows = std::max(newRows, kMinRows);
    newLanes = std::clamp(newLanes, kMinLanes, RunnerLevelsDB::kMaxLanes);
    newRows = std::min(newRows, RunnerLevelsDB::kMaxRows);
    LevelGrid tiles(newRows, newLanes), shots(newRows, newLanes);
    for (int r = 0; r < std::min(newRows, levelData_.numRows); ++r)
        for (int l = 0; l < std::min(newLanes, levelData_.numLanes); ++l) {
            tiles.at(r, l) = levelData_.TileValueAt(r, l);
            shots.at(r, l) = levelData_.ProjectileValueAt(r, l);
        }
    levelData_.SetLevelData(tiles, shots);
    // Removing rows can leave the window past the end, so firstRow_ is brought back into range
    // before BuildGrid reads it.
    firstRow_ = std::clamp(firstRow_, 0, std::max(0, newRows - kVisibleRows));
    BuildGrid();
    UpdateUI();
}

void RunnerLevelEditor::TileDropdownChanged(int type) {
    // The choice stops at both ends and does not wrap. The clamp also keeps selectedTileType_ a
    // valid index for kKindNames, which ClickCell and UpdateUI read without a check.
    selectedTileType_ = std::clamp(type, 0, kKinds - 1);
    BuildKindPreview();
    UpdateUI();
}

// The old sample is removed and the reference cleared first, so when the track, the template or
// the camera is missing no sample remains. ApplyViews tries again when the preview is shown and
// kindPreview_ is null.
void RunnerLevelEditor::BuildKindPreview() {
    if (engine::GameObject* old = kindPreview_.get()) engine::DestroyImmediate(old);
    kindPreview_ = nullptr;
    TrackManager* track = runnerGameTrack_.get();
    engine::Camera* camera = camera_.get();
    Tile* tmpl = track ? track->GetTileTemplate(selectedTileType_) : nullptr;
    if (!tmpl || !camera) return;
    // The picked kind as the track builds it, in the preview's top-left corner (it rides on the
    // camera, so scrolling keeps it in view).
    Tile* tile = engine::Instantiate(*tmpl, camera->gameObject());
    if (!tile) return;
    tile->LevelEditorPreviewInit({1, 1, 1, 1}, -1);
    engine::GameObject* o = tile->gameObject();
    o->SetActive(editMode_ && isoView_);
    // The view is square, so it reaches kPreviewSize from the centre each way: this is 2 units
    // from the left edge and 1.5 from the top. The 10 in z cancels the camera's distance from the
    // preview's origin.
    o->transform().localPosition = {-kPreviewSize + 2, kPreviewSize - 1.5f, 10};
    o->transform().localScale = {1.5f, 1.5f, 1};
    kindPreview_ = o;
}

// Copies the chosen record into levelData_, which drops unsaved edits to the level shown before.
// The index is clamped, so stepping back from the first level loads the first level again.
void RunnerLevelEditor::LevelSelectDropdownChanged(int index) {
    if (db_.levels.empty()) {
        levelData_ = RunnerLevelData();
    } else {
        dropdownIndex_ = std::clamp(index, 0, int(db_.levels.size()) - 1);
        levelData_ = RunnerLevelData(db_.levels[size_t(dropdownIndex_)]);
    }
    firstRow_ = 0;
    BuildGrid();
    UpdateUI();
}

void RunnerLevelEditor::SetName(const std::string& name) {
    levelData_.name = name;
    UpdateUI();
}

// Text that is not a number, such as a half-typed one, leaves the last speed in place. A parsed
// zero or negative speed is stored, and canSave then turns the save buttons off.
void RunnerLevelEditor::SetSpeed(const std::string& text) {
    if (auto v = InkParser::ParseNumber(text)) levelData_.speed = *v;
    UpdateUI();
}

void RunnerLevelEditor::SetRingsToWin(const std::string& text) {
    if (auto v = InkParser::ParseInteger(text)) levelData_.ringsToWin = *v;
    UpdateUI();
}

// Trimming the front is enough to spot a blank name: for "   " no other character is found, so the
// erase runs to the end and leaves an empty string. An empty backingFile means there is no
// database file to write to.
bool RunnerLevelEditor::canSave() const {
    std::string trimmed = levelData_.name;
    trimmed.erase(0, trimmed.find_first_not_of(" \t\r\n"));
    return !trimmed.empty() && levelData_.speed > 0 && !db_.backingFile.empty();
}

// Returns true once the database has accepted the level. A refusal leaves levelData_ available for
// correction and shows the reason in the status line.
bool RunnerLevelEditor::SaveLevel() {
    if (db_.backingFile.empty()) {
        SetStatus("Not saved: the level database did not load");
        return false;
    }
    std::string reason;
    if (!db_.Savelevel(levelData_, &reason)) {
        SetStatus("Not saved: " + reason);
        return false;
    }
    // Looks the level up by its id so that the previous and next buttons step from the saved
    // record. A negative result, for an id that is not found, becomes index 0.
    dropdownIndex_ = std::max(0, db_.GetlevelIndexByID(levelData_.databaseID));
    SetStatus("Saved \"" + levelData_.name + "\" as id " + std::to_string(levelData_.databaseID) +
              " to " + db_.backingFile.string());
    UpdateUI();
    return true;
}

// Goes through the ordinary save with databaseID at -1, so the database does not receive the id of
// the record this level was loaded from.
bool RunnerLevelEditor::SaveLevelAsNew() {
    const int id = levelData_.databaseID;
    levelData_.databaseID = -1;
    if (SaveLevel()) return true;
    levelData_.databaseID = id;  // a refused save leaves the record as it was
    return false;
}

// Rows divided by speed: 50 rows at speed 4 give "Est time: 12.5". A speed of 0 or less is shown
// as infinity, which avoids the division.
std::string RunnerLevelEditor::TimeEstimateText() const {
    const float seconds =
        levelData_.speed > 0 ? float(levelData_.numRows) / levelData_.speed : INFINITY;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "Est time: %g", double(seconds));
    return buffer;
}

// The text is kept in status_ even when the widget does not exist yet, which Awake relies on for
// its load message.
void RunnerLevelEditor::SetStatus(const std::string& text) {
    status_ = text;
    if (engine::Text* t = statusText_.get()) t->text = text;
}

// Copies levelData_ and the selected kind into the widgets. The setters call it on each keystroke,
// so a focused field is skipped; rewriting it would replace what the user is typing, turning a
// speed typed as "3" into "3.00000".
void RunnerLevelEditor::UpdateUI() {
    if (engine::Text* t = levelLabel_.get())
        t->text = db_.levels.empty()
                      ? std::string("(no levels)")
                      : "[" + std::to_string(levelData_.databaseID) + "] " + levelData_.name;
    if (engine::InputField* f = nameField_.get(); f && !f->isFocused())
        f->SetTextWithoutNotify(levelData_.name);
    if (engine::InputField* f = speedField_.get(); f && !f->isFocused()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.5f", double(levelData_.speed));
        f->SetTextWithoutNotify(buffer);
    }
    if (engine::InputField* f = ringsField_.get(); f && !f->isFocused())
        f->SetTextWithoutNotify(std::to_string(levelData_.ringsToWin));
    if (engine::Text* t = dbIdText_.get())
        t->text = "DBID: " + std::to_string(levelData_.databaseID);
    if (engine::Text* t = rowsText_.get()) t->text = "Rows: " + std::to_string(levelData_.numRows);
    if (engine::Text* t = timeEstText_.get()) t->text = TimeEstimateText();
    if (engine::Text* t = kindLabel_.get())
        t->text = std::string("Paint: ") + kKindNames[selectedTileType_] + " (shift: ball)";
    // Recomputed on each refresh, so the save buttons follow the name and speed as they are typed.
    const bool can = canSave();
    if (engine::Button* b = saveBtn_.get()) b->interactable = can;
    if (engine::Button* b = saveAsNewBtn_.get()) b->interactable = can;
}

void RunnerLevelEditor::Update() {
    using engine::Input;
    using engine::Key;
    // Nothing else is read during play, because the W, A, S and D that steer the runner would
    // otherwise resize the level.
    if (!editMode_) {
        if (Input::GetKeyUp(Key::Tab)) SetEditMode(true);
        return;
    }
    // A press on the preview paints the cell under it; touches arrive as the emulated mouse.
    if (isoView_ && MobileInput::GetMouseButtonDown(0)) {
        const auto p = MobileInput::mousePosition();
        if (auto cell = CellAtScreenPoint({p[0], p[1]}))
            ClickCell(cell->first, cell->second, Input::GetKey(Key::LeftShift));
    }
    // Read from the platform keyboard directly; ignored while a text field is being edited.
    for (const auto& field : {nameField_, speedField_, ringsField_})
        if (field && field->isFocused()) return;
    if (Input::GetKeyUp(Key::Tab)) {
        SetEditMode(false);
        return;
    }
    if (isoView_) {
        // Left and Right pan the preview along the rows (Shift: fast).
        const float speed = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift)
                                ? kScrollSpeedFast
                                : kScrollSpeed;
        // Left and Right held together cancel out. The step is subtracted below, so Right raises
        // previewScroll_ and moves towards higher rows, and unscaled time keeps the pan speed
        // independent of the game's time scale.
        const float step =
            (Input::GetKey(Key::Left) ? 1.0f : 0.0f) - (Input::GetKey(Key::Right) ? 1.0f : 0.0f);
        if (step != 0) {
            const float limit = float(std::max(0, levelData_.numRows - kVisibleRows));
            const float moved = std::clamp(
                previewScroll_ - step * speed * engine::Time::unscaledDeltaTime(), 0.0f, limit);
            // At either end the clamp returns the old position, so the camera is not placed again
            // for nothing.
            if (std::fabs(moved - previewScroll_) > 0.00001f) {
                previewScroll_ = moved;
                // The preview scrolls by fractions while firstRow_ takes the whole row: 12.7 gives
                // 12.
                firstRow_ = int(moved);
                PlaceCamera();
            }
        }
    }
    // These act when a key is released, so one press makes one step however long it is held. The
    // called methods enforce the limits.
    if (Input::GetKeyUp(Key::Q)) TileDropdownChanged(selectedTileType_ - 1);
    if (Input::GetKeyUp(Key::E)) TileDropdownChanged(selectedTileType_ + 1);
    if (Input::GetKeyUp(Key::W)) ResizeLevel(levelData_.numRows + 1, levelData_.numLanes);
    if (Input::GetKeyUp(Key::S)) ResizeLevel(levelData_.numRows - 1, levelData_.numLanes);
    if (Input::GetKeyUp(Key::D)) ResizeLevel(levelData_.numRows, levelData_.numLanes + 1);
    if (Input::GetKeyUp(Key::A)) ResizeLevel(levelData_.numRows, levelData_.numLanes - 1);
    if (Input::GetKeyUp(Key::Up)) Scroll(1);
    if (Input::GetKeyUp(Key::Down)) Scroll(-1);
}

}  // namespace game
