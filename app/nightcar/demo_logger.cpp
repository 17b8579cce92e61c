/*
 * Logs a message when the component starts, then hands over to a coroutine that reports the
 * watched object at intervals.
 */
#include "app/nightcar/demo_logger.h"

#include "engine/core/time.h"
#include "engine/services/log.h"

namespace nightcar {

void DemoLogger::DescribeFields(engine::ComponentTypeBuilder<DemoLogger>& f) {
    f.Field("message", &DemoLogger::message)
        .Field("interval", &DemoLogger::interval)
        .Field("repeats", &DemoLogger::repeats)
        .Field("watches", &DemoLogger::watches);
}

void DemoLogger::Register() {
    engine::RegisterComponent<DemoLogger>("DemoLogger");
}

void DemoLogger::Start() {
    engine::Log::Info(gameObject()->path() + " says: " + message);
    StartSequence(Repeat());
}

// The wait comes before each line, so the defaults (0.05 s, 2 repeats) log about 0.05 and 0.1 s
// after the start. Zero or negative repeats log nothing.
engine::Sequence DemoLogger::Repeat() {
    for (int i = 1; i <= repeats; ++i) {
        co_await engine::WaitForSeconds(interval);
        std::string watched = watches ? watches->path() : "nothing";
        engine::Log::Info(gameObject()->path() + " (frame " +
                          std::to_string(engine::Time::frameCount()) + ") watches " + watched);
    }
}

}  // namespace nightcar
