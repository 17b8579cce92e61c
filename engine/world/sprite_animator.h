// SpriteAnimator: plays sprite-frame clips on a SpriteRenderer at each clip's frame rate, looping
// or once. Frame changes follow the game clock (scaled time, or unscaled when asked) by
// accumulating frame time, so a 10 fps clip changes frame every 0.1 s of game time whatever the
// frame rate (a long frame steps through every frame it covers). A clip played once holds its
// last frame when it ends and reports completion: the callback given to Play, then
// `onClipFinished`. Clip events run `onEvent` with their name as their frame is shown (frame 0
// when the clip starts); a handler that plays another clip or stops ends the current step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/sprite_sheet.h"

namespace engine {

// A named event a clip raises when it shows one of its frames.
struct SpriteClipEvent {
    int frame = 0;
    std::string name;

    static void DescribeFields(StructBuilder<SpriteClipEvent>& f);
};

// One clip. Its frames are `sprites` when listed, else the `sheet`'s frames at `frames`
// (indices; every frame of the sheet when empty).
struct SpriteClip {
    std::string name;
    std::shared_ptr<SpriteSheet> sheet;
    std::vector<int> frames;
    std::vector<std::shared_ptr<Sprite>> sprites;
    float fps = 12;
    bool loop = true;
    std::vector<SpriteClipEvent> events;

    static void DescribeFields(StructBuilder<SpriteClip>& f);
    // The resolved frames (indices outside the sheet are skipped).
    std::vector<std::shared_ptr<Sprite>> Frames() const;
};

class SpriteAnimator : public Component {
  public:
    // The renderer that shows the frames; the one on this object when not set.
    Ref<SpriteRenderer> target;
    std::vector<SpriteClip> clips;
    // Played when the animator starts: the clip of this name, or the first clip when empty.
    // Nothing plays at start when `playOnStart` is false.
    std::string defaultClip;
    bool playOnStart = true;
    bool useUnscaledTime = false;
    // Multiplies every clip's rate.
    float speed = 1;

    // Runs when a clip played once ends, with its name.
    std::function<void(const std::string&)> onClipFinished;
    // Runs for each clip event, with the event's name.
    std::function<void(const std::string&)> onEvent;

    static void DescribeFields(ComponentTypeBuilder<SpriteAnimator>& f);

    // Starts the clip from its first frame (shown at once). False, with a logged warning naming
    // the object and clip, when there is no such clip. `onFinished` runs once when a clip that
    // does not loop ends (never for looping clips, nor when another Play replaces it).
    bool Play(std::string_view clipName, std::function<void()> onFinished = nullptr);
    bool Play(int clipIndex, std::function<void()> onFinished = nullptr);
    // Stops on the frame shown.
    void Stop();

    bool isPlaying() const { return playing_; }
    // Index of the clip last played (-1 for none) and its name ("" for none).
    int currentClipIndex() const { return clip_; }
    std::string currentClipName() const;
    // Frame of the current clip being shown.
    int currentFrame() const { return frame_; }
    // Times the current looping clip has wrapped to its first frame.
    int loopsCompleted() const { return loops_; }
    int FindClip(std::string_view name) const;

  protected:
    void Start() override;
    void Update() override;

  private:
    SpriteRenderer* Renderer() const;
    void Show();
    // Shows the current frame and raises its events; false when a handler played or stopped.
    bool Enter();

    std::vector<std::shared_ptr<Sprite>> frames_;
    int clip_ = -1;
    int frame_ = 0;
    int loops_ = 0;
    bool playing_ = false;
    double elapsed_ = 0;  // time into the current frame
    int playFrame_ = -1;  // Time::frameCount() when the clip started
    std::function<void()> finished_;
    int generation_ = 0;  // counts Play and Stop calls
};

}  // namespace engine
