/*
 * Plays clips of sprites by writing the current frame into a SpriteRenderer. Play resolves a clip
 * into frames_, resets the counters and enters frame 0; Update then adds up time and moves on, and
 * every frame reached goes through Enter, which shows it and fires its events. Callbacks may call
 * Play or Stop at any point, so those calls, and the end of a clip, raise generation_. Code that
 * has just run an event handler compares it to learn whether its playback is still current.
 */
#include "engine/world/sprite_animator.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/services/log.h"

namespace engine {
namespace {

// Frame boundaries are compared with this slack so that sums of float frame times that land
// a hair short of a boundary (six steps of 1/60 against 0.1) still cross it.
constexpr double kSlack = 1e-6;

}  // namespace

void SpriteClipEvent::DescribeFields(StructBuilder<SpriteClipEvent>& f) {
    f.Field("frame", &SpriteClipEvent::frame).Field("name", &SpriteClipEvent::name);
}

void SpriteClip::DescribeFields(StructBuilder<SpriteClip>& f) {
    f.Field("name", &SpriteClip::name)
        .Field("sheet", &SpriteClip::sheet)
        .Field("frames", &SpriteClip::frames)
        .Field("sprites", &SpriteClip::sprites)
        .Field("fps", &SpriteClip::fps)
        .Field("loop", &SpriteClip::loop)
        .Field("events", &SpriteClip::events);
}

// An explicit sprite list wins over the sheet. Null entries are dropped and later ones move up: A,
// null, B gives two frames with B at index 1, and event frame numbers count in this shortened
// list.
std::vector<std::shared_ptr<Sprite>> SpriteClip::Frames() const {
    std::vector<std::shared_ptr<Sprite>> out;
    if (!sprites.empty()) {
        for (auto& s : sprites)
            if (s) out.push_back(s);
        return out;
    }
    if (!sheet) return out;
    // No frame indices means the whole sheet in its own order.
    if (frames.empty()) return sheet->frames();
    for (int i : frames)
        if (auto s = sheet->frame(i)) out.push_back(std::move(s));
    return out;
}

void SpriteAnimator::DescribeFields(ComponentTypeBuilder<SpriteAnimator>& f) {
    f.Field("target", &SpriteAnimator::target)
        .Field("clips", &SpriteAnimator::clips)
        .Field("defaultClip", &SpriteAnimator::defaultClip)
        .Field("playOnStart", &SpriteAnimator::playOnStart)
        .Field("useUnscaledTime", &SpriteAnimator::useUnscaledTime)
        .Field("speed", &SpriteAnimator::speed);
}

// When names repeat, the first clip in the list is found.
int SpriteAnimator::FindClip(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return int(i);
    return -1;
}

std::string SpriteAnimator::currentClipName() const {
    return clip_ >= 0 && clip_ < int(clips.size()) ? clips[size_t(clip_)].name : "";
}

bool SpriteAnimator::Play(std::string_view clipName, std::function<void()> onFinished) {
    int index = FindClip(clipName);
    if (index < 0) {
        Log::Warning("SpriteAnimator on \"" + (gameObject() ? gameObject()->path() : "") +
                     "\": no clip named \"" + std::string(clipName) + "\"");
        // A failed lookup leaves the clip that is already playing untouched.
        return false;
    }
    return Play(index, std::move(onFinished));
}

bool SpriteAnimator::Play(int clipIndex, std::function<void()> onFinished) {
    if (clipIndex < 0 || clipIndex >= int(clips.size())) {
        Log::Warning("SpriteAnimator on \"" + (gameObject() ? gameObject()->path() : "") +
                     "\": no clip at index " + std::to_string(clipIndex));
        return false;
    }
    clip_ = clipIndex;
    const SpriteClip& clip = clips[size_t(clipIndex)];
    frames_ = clip.Frames();
    // Counts what the clip asks for, to compare with what was found. Frames 0, 1 and 99 on a sheet
    // of four want 3 and find 2, which logs a warning but still plays those two. A whole-sheet
    // clip warns only when it is empty.
    size_t wanted = !clip.sprites.empty() ? clip.sprites.size()
                    : clip.frames.empty() ? frames_.size()
                                          : clip.frames.size();
    if (frames_.size() < wanted || frames_.empty())
        Log::Warning("SpriteAnimator on \"" + (gameObject() ? gameObject()->path() : "") +
                     "\": clip \"" + clip.name + "\" shows " + std::to_string(frames_.size()) +
                     " of its " + std::to_string(wanted) + " frames (missing sprites or frame " +
                     "indices outside its sheet)");
    frame_ = 0;
    loops_ = 0;
    elapsed_ = 0;
    // Remembered so that Update adds no time during the frame in which the clip starts.
    playFrame_ = Time::frameCount();
    playing_ = !frames_.empty();
    // A callback left from an interrupted clip is replaced here without being called.
    finished_ = std::move(onFinished);
    // Raised before Enter, so that Enter records the new value, while an outer call whose handler
    // led here sees the change.
    ++generation_;
    // Comes last because an event handler may call Play or Stop, which needs the state above to be
    // complete.
    Enter();
    return true;
}

// Drops the finish callback without calling it. The shown sprite and clip_ remain, so
// currentClipName still names the stopped clip.
void SpriteAnimator::Stop() {
    playing_ = false;
    finished_ = nullptr;
    ++generation_;
}

// Returns false when a handler started or stopped playback, telling the caller to leave the state
// alone.
bool SpriteAnimator::Enter() {
    Show();
    if (!onEvent || clip_ < 0) return true;
    // Names are copied first: a handler may change the clip list.
    std::vector<std::string> names;
    for (const SpriteClipEvent& e : clips[size_t(clip_)].events)
        if (e.frame == frame_) names.push_back(e.name);
    int generation = generation_;
    for (const std::string& name : names) {
        // Calls a copy, because a handler may assign onEvent and would otherwise destroy the
        // function while it runs.
        auto handler = onEvent;
        handler(name);
        if (generation != generation_) return false;
    }
    return true;
}

SpriteRenderer* SpriteAnimator::Renderer() const {
    // An explicit target takes priority over a renderer on the same object.
    if (SpriteRenderer* r = target.get()) return r;
    return GetComponent<SpriteRenderer>();
}

void SpriteAnimator::Show() {
    if (frames_.empty()) return;
    if (SpriteRenderer* r = Renderer()) r->sprite = frames_[size_t(frame_)];
}

void SpriteAnimator::Start() {
    // A clip_ of 0 or more means Play was already called before Start, and the default clip must
    // not replace that choice.
    if (!playOnStart || clips.empty() || clip_ >= 0) return;
    if (defaultClip.empty())
        Play(0);
    else
        Play(defaultClip);
}

void SpriteAnimator::Update() {
    if (!playing_ || frames_.empty()) return;
    if (clip_ >= int(clips.size())) {  // the clip list changed under a playing clip
        playing_ = false;
        return;
    }
    // A clip at 12 fps with speed 0.5 advances 6 frames per second.
    double rate = double(clips[size_t(clip_)].fps) * double(speed);
    // A zero or negative rate freezes the clip on its frame, with no backward play, and avoids
    // dividing by zero below.
    if (rate <= 0) return;
    // The frame time of the frame a clip starts in passed before it started.
    if (playFrame_ == Time::frameCount()) return;
    double frameTime = 1.0 / rate;
    elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    int count = int(frames_.size());
    // A long frame can pass several clip frames, and each is entered so its events are not lost.
    // At 10 fps, 0.25 s advances two frames and leaves 0.05 s.
    while (elapsed_ + kSlack >= frameTime) {
        // The slack can let a step through slightly early; the clamp keeps the remainder from
        // going negative.
        elapsed_ = std::max(0.0, elapsed_ - frameTime);
        if (frame_ + 1 < count) {
            ++frame_;
        } else if (clips[size_t(clip_)].loop) {
            frame_ = 0;
            ++loops_;
        } else {
            // Played once: hold the last frame and report.
            playing_ = false;
            ++generation_;
            // Moved out before the call, since the callback may call Play and store a new
            // finished_ that must survive.
            auto done = std::move(finished_);
            finished_ = nullptr;
            // Copied because done may change the clip list. onClipFinished then still gets the
            // name of the clip that ended, even if done has started another.
            std::string name = clips[size_t(clip_)].name;
            if (done) done();
            if (onClipFinished) onClipFinished(name);
            return;
        }
        // After a Play or Stop in a handler, count and frameTime here belong to the old playback,
        // so the loop must not go on.
        if (!Enter()) return;
    }
}

}  // namespace engine
