// Game time: scaled and unscaled time and delta, time scale and frame count.
// The main loop (or a test) owns the clock and advances it once per frame.
#pragma once

namespace engine {

class Time {
  public:
    static float time() { return float(time_); }
    static float deltaTime() { return deltaTime_; }
    static float unscaledTime() { return float(unscaledTime_); }
    // Full precision, for comparing deadlines in long sessions.
    static double timeAsDouble() { return time_; }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static int frameCount() { return frameCount_; }

    // Starts a new frame that lasted unscaledDt seconds of real time.
    static void Advance(float unscaledDt);
    // Back to time zero, scale 1, frame 0 (new engine, new test).
    static void Reset();

  private:
    // Accumulated in double so long sessions keep sub-millisecond precision.
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int frameCount_ = 0;
};

}  // namespace engine
