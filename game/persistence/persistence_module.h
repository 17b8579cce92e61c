// Registers the persistence module's component types (the save slots and their rows).
#pragma once

namespace game {
void RegisterPersistenceModule();
}
