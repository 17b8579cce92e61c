/*
 * Puts the platform layer's component and its resource loaders into the engine's registries, once
 * per process. The two loaders written out here pass the file's path to the type's own Load; on
 * failure they log the error text as a warning and hand back null.
 */
#include "engine/platform/platform_types.h"

#include "engine/core/type_registry.h"
#include "engine/platform/audio_source.h"
#include "engine/platform/sprite.h"
#include "engine/platform/texture.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"

namespace engine {

void RegisterPlatformTypes() {
    // Static and never reset, so later calls return before registering anything twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterComponent<AudioSource>("AudioSource");
    Resources::RegisterLoader<Texture>({".png"},
                                       [](const ResourceFile& file) -> std::shared_ptr<Texture> {
                                           std::string error;
                                           auto texture = Texture::Load(file.file.string(), error);
                                           if (!texture) {
                                               Log::Warning(error);
                                               return nullptr;
                                           }
                                           // Load receives only the path, so the resource name has
                                           // to be set afterwards.
                                           texture->SetName(file.name);
                                           return texture;
                                       });
    Resources::RegisterLoader<AudioClip>(
        {".ogg", ".wav"}, [](const ResourceFile& file) -> std::shared_ptr<AudioClip> {
            std::string error;
            auto clip = AudioClip::Load(file.file.string(), error);
            if (!clip) Log::Warning(error);
            return clip;
        });
    RegisterSpriteLoader();
}

}  // namespace engine
