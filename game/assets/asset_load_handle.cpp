/*
 * Turns a load status into the fixed word used in log text; an unlisted value reads as "None".
 */
#include "game/assets/asset_load_handle.h"

namespace game {

std::string_view AssetLoadStatusName(AssetLoadStatus status) {
    switch (status) {
        case AssetLoadStatus::None: return "None";
        case AssetLoadStatus::Succeeded: return "Succeeded";
        case AssetLoadStatus::Failed: return "Failed";
    }
    return "None";
}

}  // namespace game
