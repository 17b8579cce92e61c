// The inventory module's registration: its component types, the item asset loader and the
// story commands it owns ("InventoryChoice", "InventoryTutorial").
#pragma once

namespace game {
void RegisterInventoryModule();
}
