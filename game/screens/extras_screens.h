// The extras, opened from the title screen's "Extras" button as the full screen "ExtrasScreen":
// - ExtrasScreen: the menu (Gallery, Music Room, Night Run, Back).
// - GalleryScreen: every close-up, comic panel and room of the gallery file, twelve to a page;
//   those met in any playthrough show their picture, the others a dark silhouette. An unlocked
//   one opens large with its caption; a picture whose file is missing shows the fallback card.
// - MusicRoomScreen: every music piece of the music room file, eight to a page; those heard play
//   through the AudioManager with a progress bar, a time read-out and a loop toggle. Leaving the
//   room gives back the music that played before.
// - RunnerGameScreen: the runner's attract screen ("Night Run"), playing the runner's music.
// Each works with the mouse, touch (their buttons) and the keyboard (arrows, Return or Space,
// L for the loop); Escape closes the newest page through the back stack.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/audio.h"
#include "engine/platform/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

// The gallery's and the music room's data files.
struct GalleryEntry {
    std::string key;      // registry key: "stageimages/...", "backgrounds/...", "environments/..."
    std::string caption;
};
struct MusicEntry {
    std::string key;  // "music/..."
    std::string title;
};
namespace extras {
// Content/<path>.json; empty with `error` naming the file and the entry on a bad file.
std::vector<GalleryEntry> ReadGallery(const std::string& path, std::string& error);
std::vector<MusicEntry> ReadMusicRoom(const std::string& path, std::string& error);
// The picture an entry shows: a stage image's or background's own file, a room's backdrop (the
// image of its template's "Background"); null when there is no such file.
std::shared_ptr<engine::Sprite> PictureFor(const std::string& key);
// "1:05".
std::string FormatTime(double seconds);
}  // namespace extras

class GalleryScreen;
class MusicRoomScreen;

// Keyboard selection over a row of buttons, shared by the pages: the chosen one is tinted.
struct ButtonCursor {
    static void Mark(const std::vector<engine::Ref<engine::Button>>& buttons, int selected);
};

class ExtrasScreen : public engine::Component {
  public:
    engine::Ref<engine::GameObject> menu;
    engine::Ref<engine::Button> galleryButton;
    engine::Ref<engine::Button> musicRoomButton;
    engine::Ref<engine::Button> runnerButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<GalleryScreen> gallery;
    engine::Ref<MusicRoomScreen> musicRoom;

    static void DescribeFields(engine::ComponentTypeBuilder<ExtrasScreen>& f);

    void OpenGallery();
    void OpenMusicRoom();
    void OpenRunner();
    void BackToTitle();
    // A page closed: the menu shows again.
    void ShowMenu();
    int selected() const { return selected_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    std::vector<engine::Ref<engine::Button>> Buttons() const;
    int backHandler_ = 0;
    int selected_ = 0;
};

class GalleryScreen : public engine::Component {
  public:
    static constexpr int kColumns = 4;
    static constexpr int kPerPage = 12;
    // Locked pictures are drawn in this colour: a silhouette.
    static constexpr engine::Color kSilhouette{0.03f, 0.03f, 0.06f, 1};

    std::string catalogPath = "Data/Gallery";
    // Each cell: a Button whose children are "Picture" (Image) and "Label" (Text).
    std::vector<engine::Ref<engine::Button>> cells;
    engine::Ref<engine::Text> pageLabel;
    engine::Ref<engine::Text> countLabel;
    engine::Ref<engine::Button> previousPage;
    engine::Ref<engine::Button> nextPage;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::GameObject> viewer;
    engine::Ref<engine::Image> viewerPicture;
    engine::Ref<engine::Text> viewerCaption;
    engine::Ref<engine::Button> viewerPrevious;
    engine::Ref<engine::Button> viewerNext;
    engine::Ref<engine::Button> viewerClose;
    // Shown for a picture whose file is missing.
    std::shared_ptr<engine::Sprite> fallbackPicture;

    static void DescribeFields(engine::ComponentTypeBuilder<GalleryScreen>& f);

    void Open();
    void Close();
    // Moves the keyboard selection (an entry index; the page follows).
    void Select(int index);
    void ShowPage(int page);
    // Opens an unlocked entry large; false (nothing opens) for a locked one.
    bool OpenViewer(int index);
    void CloseViewer();
    // The next (+1) or previous (-1) unlocked entry in the viewer.
    void StepViewer(int direction);

    const std::vector<GalleryEntry>& entries() const { return entries_; }
    bool IsUnlocked(int index) const;
    int page() const { return page_; }
    int pageCount() const;
    int selected() const { return selected_; }
    int viewing() const { return viewing_; }
    bool isOpen() const { return gameObject()->activeSelf(); }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Bind();
    void FillCell(int cell);
    void ShowInViewer(int index);
    std::vector<GalleryEntry> entries_;
    // Loaded pictures by entry index (a missing file is held as null).
    std::map<int, std::shared_ptr<engine::Sprite>> pictures_;
    const std::shared_ptr<engine::Sprite>& Picture(int index);
    int page_ = 0;
    int selected_ = 0;
    int viewing_ = -1;
    int backHandler_ = 0;
    int viewerBackHandler_ = 0;
    int openedFrame_ = -1;
    bool bound_ = false;
};

class MusicRoomScreen : public engine::Component {
  public:
    static constexpr int kPerPage = 8;

    std::string catalogPath = "Data/MusicRoom";
    // Each row: a Button with a "Label" Text child.
    std::vector<engine::Ref<engine::Button>> rows;
    engine::Ref<engine::Text> pageLabel;
    engine::Ref<engine::Text> countLabel;
    engine::Ref<engine::Button> previousPage;
    engine::Ref<engine::Button> nextPage;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Text> nowPlaying;
    engine::Ref<engine::Text> timeLabel;
    // Stretched from the left to the progress (its anchorMax.x).
    engine::Ref<engine::GameObject> progressFill;
    engine::Ref<engine::Button> loopButton;
    engine::Ref<engine::Button> stopButton;

    static void DescribeFields(engine::ComponentTypeBuilder<MusicRoomScreen>& f);

    void Open();
    void Close();
    void Select(int index);
    void ShowPage(int page);
    // Plays a heard piece from its start; false for one not heard yet or that cannot load.
    bool Play(int index);
    void Stop();
    void SetLoop(bool loop);

    const std::vector<MusicEntry>& entries() const { return entries_; }
    bool IsUnlocked(int index) const;
    int page() const { return page_; }
    int pageCount() const;
    int selected() const { return selected_; }
    int playing() const { return playing_; }
    bool loop() const { return loop_; }
    // Seconds into the piece, and 0 to 1 of its length.
    double elapsed() const { return elapsed_; }
    double progress() const;
    bool isOpen() const { return gameObject()->activeSelf(); }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Bind();
    void FillRow(int row);
    void ShowProgress();
    void RestoreMusic();
    std::vector<MusicEntry> entries_;
    std::shared_ptr<engine::AudioClip> clip_;
    int page_ = 0;
    int selected_ = 0;
    int playing_ = -1;
    bool loop_ = true;
    bool playedLooping_ = false;
    double elapsed_ = 0;
    int backHandler_ = 0;
    int openedFrame_ = -1;
    bool bound_ = false;
    // The music before the room played anything, given back on leaving.
    bool tookOverMusic_ = false;
    std::shared_ptr<engine::AudioClip> previousClip_;
    std::optional<std::string> previousKey_;
    bool previousLoop_ = true;
};

class RunnerGameScreen : public engine::Component {
  public:
    std::string musicKey = "Minigame";
    engine::Ref<engine::Button> backButton;
    std::string backScreen = "ExtrasScreen";

    static void DescribeFields(engine::ComponentTypeBuilder<RunnerGameScreen>& f);
    void Back();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    int backHandler_ = 0;
};

}  // namespace game
