/*
 * Gives each object its instance id and the shared Life record that Refs read, and hands
 * destruction to the current World, doing nothing when there is none.
 */
#include "engine/core/object.h"

#include "engine/core/world.h"
#include "engine/services/log.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<detail::Life>()), instanceId_(nextInstanceId++) {
    life_->object = this;
}

Object::~Object() {
    life_->object = nullptr;
}

void Destroy(Object* object) {
    if (!object) return;
    if (World* world = World::Current()) world->Destroy(object);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    if (World* world = World::Current()) world->DestroyImmediate(object);
}

}  // namespace engine
