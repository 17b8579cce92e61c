// Registers what the platform layer contributes to scenes and the resource store: the
// AudioSource component, and loaders for textures and sprites (.png) and audio clips (.ogg,
// .wav).
#pragma once

namespace engine {

// Safe to call more than once.
void RegisterPlatformTypes();

}  // namespace engine
