/*
 * Turns JSON into world data and makes the world types known by name. Registration runs once per
 * process and hands the resource system one small callback per asset type. Those callbacks share
 * one template that parses the file, names the result and turns exceptions into a logged warning
 * and null.
 */
#include "engine/world/world_types.h"

#include "engine/platform/platform_types.h"
#include "engine/platform/sprite.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"
#include "engine/world/camera.h"
#include "engine/world/collider2d.h"
#include "engine/world/material.h"
#include "engine/world/particle_burst.h"
#include "engine/world/sprite_animator.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/sprite_sheet.h"

namespace engine {

Rect FieldCodec<Rect>::Parse(const JsonValue& v, FieldParseContext&) {
    // Exactly four elements are required, so the At calls below stay in range; [0, 0, 4] and a
    // five-element array both throw.
    if (!v.IsArray() || v.size() != 4) throw v.Error("expected [x, y, width, height]");
    return {v.At(0).AsFloat(), v.At(1).AsFloat(), v.At(2).AsFloat(), v.At(3).AsFloat()};
}

namespace {

// Loads a JSON resource with `parse`; a file that does not parse logs the reason and gives null.
template <class T>
std::shared_ptr<T> LoadJson(const ResourceFile& file,
                            std::shared_ptr<T> (*parse)(const JsonValue&)) {
    try {
        auto doc = JsonDocument::ParseFile(file.file);
        auto result = parse(doc.root());
        // The parser sees only the JSON, so the name comes from the resource here. The result is
        // used unchecked: a parser must throw on bad input, not return null.
        result->SetName(file.name);
        return result;
    } catch (const JsonError& e) {
        Log::Warning(std::string(e.what()));
        return nullptr;
    } catch (const std::exception& e) {
        // Other exceptions need not say which file failed, so the path goes in front.
        Log::Warning(file.pathWithExtension() + ": " + e.what());
        return nullptr;
    }
}

}  // namespace

void RegisterWorldTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work, so a registration that throws partway is not retried by a later call.
    registered = true;
    RegisterPlatformTypes();
    RegisterEnum<CameraClearFlags>(
        {{"SolidColor", CameraClearFlags::SolidColor}, {"Nothing", CameraClearFlags::Nothing}});
    RegisterComponent<Camera>("Camera");
    RegisterComponent<SpriteRenderer>("SpriteRenderer");
    RegisterComponent<QuadRenderer>("QuadRenderer");
    RegisterComponent<SpriteAnimator>("SpriteAnimator");
    RegisterComponent<ParticleBurst>("ParticleBurst");
    RegisterComponent<BoxCollider2D>("BoxCollider2D");
    RegisterComponent<PolygonCollider2D>("PolygonCollider2D");
    Resources::RegisterLoader<Material>({".json"}, [](const ResourceFile& file) {
        return LoadJson<Material>(file, &Material::FromJson);
    });
    // Shares .json with Material; the type argument, not the extension, selects the parser.
    Resources::RegisterLoader<SpriteSheet>({".json"}, [](const ResourceFile& file) {
        return LoadJson<SpriteSheet>(file, &SpriteSheet::FromJson);
    });
}

}  // namespace engine
