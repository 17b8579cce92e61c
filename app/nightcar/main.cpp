// The game's executable. Until the scenes land it only proves the build and the log.
#include "engine/core/log.h"

int main() {
    engine::Log::Info("Nightcar starting");
    return 0;
}
