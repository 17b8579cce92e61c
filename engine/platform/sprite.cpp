/*
 * Cuts a rectangular region out of a shared texture and turns fractions of that region into
 * texture coordinates and alpha values. The routes to a sprite here end in the five-argument
 * Create, which refuses a null texture and trims the region to the image. The registered loader
 * gets a texture, builds a whole-image sprite from it, then lays settings from a neighbouring JSON
 * file over the defaults.
 */
#include "engine/platform/sprite.h"

#include <algorithm>

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    if (!texture) return nullptr;
    std::shared_ptr<Sprite> s(new Sprite());
    float tw = float(texture->width()), th = float(texture->height());
    float x0 = std::clamp(rect.x, 0.0f, tw), y0 = std::clamp(rect.y, 0.0f, th);
    // The far edges are clamped from x0 and y0 upwards, so width and height can't go negative. In
    // a texture 64 pixels wide, x 50 and width 30 reach 80, are cut to 64 and leave 14.
    float x1 = std::clamp(rect.xMax(), x0, tw), y1 = std::clamp(rect.yMax(), y0, th);
    s->rect_ = {x0, y0, x1 - x0, y1 - y0};
    s->pivot_ = pivot;
    s->SetPixelsPerUnit(pixelsPerUnit);
    s->border_ = border;
    // Has to come before the move below, which empties the pointer.
    s->name_ = texture->name();
    s->texture_ = std::move(texture);
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    Rect whole{0, 0, float(texture->width()), float(texture->height())};
    return Create(std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& path, std::string& error) {
    auto texture = Texture::Load(path, error);
    return texture ? Create(std::move(texture)) : nullptr;
}

// Fraction (0, 0) is the region's bottom-left corner. With y 16 and height 32 in a texture 64
// pixels high, fy 0 gives 48 / 64 = 0.75 and fy 1 gives 0.25. Fractions outside 0 to 1 land beyond
// the region.
Vector2 Sprite::UV(float fx, float fy) const {
    float tw = float(texture_->width()), th = float(texture_->height());
    float px = rect_.x + fx * rect_.width;
    float py = rect_.yMax() - fy * rect_.height;  // fractions go up, texture rows go down
    return {px / tw, py / th};
}

float Sprite::AlphaAt(float fx, float fy) const {
    if (!texture_ || rect_.width <= 0 || rect_.height <= 0) return 0;
    fx = std::clamp(fx, 0.0f, 1.0f);
    fy = std::clamp(fy, 0.0f, 1.0f);
    int px = int(rect_.x + fx * rect_.width);
    int py = int(rect_.yMax() - fy * rect_.height);
    // fx 1 and fy 0 compute the pixel just past the region, so they are pulled back: with rows 16
    // to 47, 48 becomes 47. The inner max keeps the upper bound from falling below the lower one,
    // which std::clamp forbids: x 10.2 and width 0.5 would otherwise give bounds 10 and 9.
    px = std::clamp(px, int(rect_.x), std::max(int(rect_.x), int(rect_.xMax()) - 1));
    py = std::clamp(py, int(rect_.y), std::max(int(rect_.y), int(rect_.yMax()) - 1));
    return texture_->GetPixel(px, py).a / 255.0f;
}

namespace {

Vector2 ReadVec2(const JsonValue& v) {
    if (!v.IsArray() || v.size() != 2) throw v.Error("expected [x, y]");
    return {v.At(0).AsFloat(), v.At(1).AsFloat()};
}

// Sprite settings beside the image ("panel.png" + "panel.sprite.json"):
// {"border": [left, bottom, right, top], "pivot": [x, y], "pixelsPerUnit": 100}.
void ApplySettings(Sprite& sprite, const std::filesystem::path& image) {
    std::filesystem::path settings = image;
    settings.replace_extension(".sprite.json");
    std::error_code ec;
    // The error_code form reports a failed lookup without throwing, so it counts as having no
    // settings file.
    if (!std::filesystem::exists(settings, ec)) return;
    try {
        JsonDocument doc = JsonDocument::ParseFile(settings);
        JsonValue root = doc.root();
        if (!root.IsObject()) throw root.Error("expected an object");
        for (auto& [key, value] : root.Members()) {
            if (key == "border") {
                if (!value.IsArray() || value.size() != 4)
                    throw value.Error("expected [left, bottom, right, top]");
                sprite.SetBorder({value.At(0).AsFloat(), value.At(1).AsFloat(),
                                  value.At(2).AsFloat(), value.At(3).AsFloat()});
            } else if (key == "pivot") {
                sprite.SetPivot(ReadVec2(value));
            } else if (key == "pixelsPerUnit") {
                if (value.AsFloat() <= 0) throw value.Error("expected a positive number");
                sprite.SetPixelsPerUnit(value.AsFloat());
            } else {
                throw value.Error("unknown field '" + std::string(key) +
                                  "' (expected border, pivot, pixelsPerUnit)");
            }
        }
    } catch (const JsonError& e) {
        Log::Warning(std::string("Sprite settings ignored: ") + e.what());
    }
}

}  // namespace

// Registering again puts this loader back (a test may have swapped in a stand-in).
void RegisterSpriteLoader() {
    Resources::RegisterLoader<Sprite>({".png"},
                                      [](const ResourceFile& file) -> std::shared_ptr<Sprite> {
                                          // Shares the cached texture, so a sprite and a texture of
                                          // one file are one image.
                                          auto texture = Resources::Load<Texture>(file.path);
                                          // With no texture from Resources, the image is read
                                          // straight from disk; the sprite is given up if that
                                          // fails too.
                                          if (!texture) {
                                              std::string error;
                                              texture = Texture::Load(file.file.string(), error);
                                              if (!texture) {
                                                  Log::Warning(error);
                                                  return nullptr;
                                              }
                                              texture->SetName(file.name);
                                          }
                                          auto sprite = Sprite::Create(std::move(texture));
                                          sprite->SetName(file.name);
                                          // Comes after Create, whose own pivot, border and scale
                                          // would otherwise overwrite the file's values.
                                          ApplySettings(*sprite, file.file);
                                          return sprite;
                                      });
}

}  // namespace engine
