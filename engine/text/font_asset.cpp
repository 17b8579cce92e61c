/*
 * Reads named fonts and named styles from two JSON tables on the first lookup and keeps them in
 * one process-wide Library. Each FontLibrary lookup starts with LoadTables, which opens font files
 * through OpenFace and FontFace::Load and builds FontAssets from the results. A FontAsset holds
 * plain pointers to faces owned by the Library's face map, so faces must outlive fonts. Reload
 * drops the tables but leaves that map alone, and the next lookup reads the tables again.
 */
#include "engine/text/font_asset.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <filesystem>
#include <iterator>
#include <set>

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/outside_file.h"
#include "engine/services/resources.h"

namespace engine {
namespace {

// A failed start is logged once and not retried: the static keeps the null, and FontFace::Load
// then reports each file as unreadable.
FT_Library FreeType() {
    // Kept for the whole run: glyph atlases rasterise from faces until exit.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) Log::Error("Text: FreeType failed to start");
        return lib;
    }();
    return library;
}

// The maps use std::less<> where lookups come in as string_view, so a search builds no temporary
// string.
struct Library {
    bool loaded = false;
    std::string defaultName;
    std::map<std::string, std::unique_ptr<FontAsset>, std::less<>> fonts;
    std::map<std::string, TextStyle, std::less<>> styles;
    // Fonts naming the same file share one face. FontAssets keep raw pointers to these faces,
    // which stay put while the map grows because each sits behind a unique_ptr.
    std::map<std::string, std::unique_ptr<FontFace>> faces;  // by file path
    std::set<std::string> reported;                          // names already logged as missing
};

Library& Lib() {
    static Library* lib = new Library;  // outlives every text (never destroyed)
    return *lib;
}

// The fonts folder: under the resource root, else under the content next to the executable
// (tests that point the store at a scratch folder keep their fonts).
std::filesystem::path FontsFolder() {
    // A folder counts only if it holds fonts.json; an empty Fonts folder does not hide the second
    // candidate. When neither has the table, the first is returned, so the later read error
    // concerns the resource root.
    std::filesystem::path a = Resources::Root() / "Fonts";
    if (std::filesystem::exists(a / "fonts.json")) return a;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path b = std::filesystem::path(base) / "content" / "Fonts";
        // SDL hands over ownership of this string, so it is freed once the path has copied it.
        SDL_free(base);
        if (std::filesystem::exists(b / "fonts.json")) return b;
    }
    return a;
}

FontFace* OpenFace(const std::filesystem::path& folder, const std::string& file,
                   const std::string& where) {
    // An optional face left out of the table arrives as an empty name; it is no error and logs
    // nothing.
    if (file.empty()) return nullptr;
    std::filesystem::path path;
    // Table entries carry no extension. If no candidate exists, path keeps the last one tried, and
    // Load then fails with an error that names it.
    for (const char* ext : {".ttf", ".otf", ".TTF", ".OTF"}) {
        path = folder / (file + ext);
        if (std::filesystem::exists(path)) break;
    }
    auto& faces = Lib().faces;
    // Only successful loads are cached, so a file that failed is tried again the next time an
    // entry names it.
    auto it = faces.find(path.string());
    if (it != faces.end()) return it->second.get();
    std::string error;
    auto face = FontFace::Load(path.string(), error);
    if (!face) {
        Log::Error(where + ": " + error);
        return nullptr;
    }
    FontFace* raw = face.get();
    faces.emplace(path.string(), std::move(face));
    return raw;
}

void LoadTables() {
    Library& lib = Lib();
    if (lib.loaded) return;
    // Set before reading, so a missing or broken table is reported once instead of being parsed
    // again on each lookup. Reload is what clears it.
    lib.loaded = true;
    std::filesystem::path folder = FontsFolder();
    std::string error;
    if (auto doc = JsonDocument::TryParseFile(folder / "fonts.json", error)) {
        // A JsonError ends the loop at the entry that raised it. Fonts stored before that stay
        // usable, and the styles table is still read.
        try {
            JsonValue root = doc->root();
            lib.defaultName = root.GetString("default", "");
            for (auto& [name, entry] : root["fonts"].Members()) {
                std::string where = entry.source() + ": " + entry.path();
                FontFace* regular = OpenFace(folder, entry.GetString("regular", ""), where);
                // The regular face is required because FontAsset takes its metrics from it and
                // falls back to it without a null check. Only this entry is skipped; the others
                // still load.
                if (!regular) {
                    Log::Error(where + ": font \"" + std::string(name) +
                               "\" has no loadable regular face");
                    continue;
                }
                FontFace* bold = OpenFace(folder, entry.GetString("bold", ""), where);
                FontFace* italic = OpenFace(folder, entry.GetString("italic", ""), where);
                FontFace* boldItalic = OpenFace(folder, entry.GetString("boldItalic", ""), where);
                lib.fonts[std::string(name)] = std::make_unique<FontAsset>(
                    std::string(name), regular, bold, italic, boldItalic);
            }
        } catch (const JsonError& e) {
            Log::Error(std::string("Text: ") + e.what());
        }
    } else {
        Log::Error("Text: cannot read the fonts table: " + error);
    }
    // Styles come from the folder chosen for fonts.json, so the two tables are not mixed between
    // roots. An unreadable styles table leaves the map empty, and FindStyle then returns null.
    if (auto doc = JsonDocument::TryParseFile(folder / "styles.json", error)) {
        try {
            for (auto& [name, entry] : doc->root()["styles"].Members())
                lib.styles[std::string(name)] = {entry.GetString("open", ""),
                                                 entry.GetString("close", "")};
        } catch (const JsonError& e) {
            Log::Error(std::string("Text: ") + e.what());
        }
    }
}

}  // namespace

// --- FontFace ---

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, std::string& error) {
    std::string bytes;
    FileReadError failure;
    if (!ReadOutsideFile(path, 64 * kMiB, &bytes, &failure)) {
        error = path + ": cannot open font file: " + failure.reason;
        return nullptr;
    }
    // From here each early return destroys f, and the destructor releases whatever handles were
    // already created.
    std::unique_ptr<FontFace> f(new FontFace);
    f->path_ = path;
    // Neither library copies the font data: both keep reading from bytes_. It must be filled
    // before the faces are created and must not be resized afterwards.
    f->bytes_.assign(bytes.begin(), bytes.end());
    FT_Library lib = FreeType();
    if (!lib ||
        FT_New_Memory_Face(lib, f->bytes_.data(), FT_Long(f->bytes_.size()), 0, &f->ftFace_) != 0) {
        // Keeps the destructor from passing a face that was not opened to FT_Done_Face.
        f->ftFace_ = nullptr;
        error = path + ": not a font FreeType can read";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(f->ftFace_)) {
        error = path + ": not a scalable font";
        return nullptr;
    }
    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(f->bytes_.data()), unsigned(f->bytes_.size()),
                       HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    // Each HarfBuzz object holds its own reference to the one below it, so dropping the local
    // references leaves hbFont_ keeping the face and blob alive.
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    f->hbFont_ = hb_font_create(face);
    hb_face_destroy(face);
    FT_Face ft = f->ftFace_;
    FontMetrics& m = f->metrics_;
    m.unitsPerEm = ft->units_per_EM > 0 ? ft->units_per_EM : 1000;
    // With the scale equal to the em size, one HarfBuzz unit is one font unit, which Advance
    // relies on.
    hb_font_set_scale(f->hbFont_, m.unitsPerEm, m.unitsPerEm);
    m.ascender = ft->ascender;
    m.descender = ft->descender;
    // FreeType's height is the full line distance. With height 1200, ascender 900 and descender
    // -200 the gap is 1200 - 1100 = 100; a smaller height gives 0, not a negative gap.
    m.lineGap = std::max(0, int(ft->height) - (m.ascender - m.descender));
    // Settled first because the position adds half of it. A centre at -100 with thickness 50 puts
    // the top at -75; a font that gives no thickness gets a twentieth of the em.
    m.underlineThickness =
        ft->underline_thickness > 0 ? ft->underline_thickness : m.unitsPerEm / 20;
    // FreeType gives the centre of the stroke.
    m.underlinePosition = ft->underline_position + m.underlineThickness / 2;
    return f;
}

// Both handles go before bytes_, which is destroyed after this body, so neither library outlives
// the memory it reads.
FontFace::~FontFace() {
    if (hbFont_) hb_font_destroy(hbFont_);
    if (ftFace_) FT_Done_Face(ftFace_);
}

std::uint32_t FontFace::GlyphIndex(char32_t cp) const {
    return FT_Get_Char_Index(ftFace_, FT_ULong(cp));
}

int FontFace::Advance(std::uint32_t glyph) const {
    return int(hb_font_get_glyph_h_advance(hbFont_, glyph));
}

// --- FontAsset ---

FontAsset::FontAsset(std::string name, FontFace* regular, FontFace* bold, FontFace* italic,
                     FontFace* boldItalic)
    : name_(std::move(name)),
      regular_(regular),
      bold_(bold),
      italic_(italic),
      boldItalic_(boldItalic) {}

// A real face is preferred to a synthesised one. For bold italic, a real bold wins over a real
// italic and is slanted: a font with regular and bold faces returns {bold_, false, true}.
FaceChoice FontAsset::Face(int style) const {
    bool b = (style & kStyleBold) != 0, i = (style & kStyleItalic) != 0;
    if (b && i) {
        if (boldItalic_) return {boldItalic_, false, false};
        if (bold_) return {bold_, false, true};
        if (italic_) return {italic_, true, false};
        return {regular_, true, true};
    }
    if (b) return bold_ ? FaceChoice{bold_, false, false} : FaceChoice{regular_, true, false};
    if (i) return italic_ ? FaceChoice{italic_, false, false} : FaceChoice{regular_, false, true};
    return {regular_, false, false};
}

// --- FontLibrary ---

const FontAsset* FontLibrary::Find(std::string_view name) {
    LoadTables();
    Library& lib = Lib();
    auto it = lib.fonts.find(name);
    if (it != lib.fonts.end()) return it->second.get();
    // insert reports true only for a new name, which limits the warning to one per name until
    // Reload clears the set.
    if (lib.reported.insert(std::string(name)).second)
        Log::Warning("Text: no font named \"" + std::string(name) + "\" in Fonts/fonts.json");
    return nullptr;
}

const FontAsset* FontLibrary::Default() {
    LoadTables();
    Library& lib = Lib();
    auto it = lib.fonts.find(lib.defaultName);
    // If the default name matches no loaded font, the first font in name order stands in; null
    // means that no font loaded at all.
    if (it != lib.fonts.end()) return it->second.get();
    return lib.fonts.empty() ? nullptr : lib.fonts.begin()->second.get();
}

const TextStyle* FontLibrary::FindStyle(std::string_view name) {
    LoadTables();
    auto& styles = Lib().styles;
    auto it = styles.find(name);
    // The pointer leads into the styles map, which Reload empties, so it must not be kept across a
    // Reload.
    return it == styles.end() ? nullptr : &it->second;
}

// The faces map is left as it is because retired fonts still point into it. A file at the same
// path is therefore served from memory after a reload, not read again.
void FontLibrary::Reload() {
    Library& lib = Lib();
    lib.loaded = false;
    // Fonts move to a graveyard rather than being freed: texts may still point at them.
    static std::vector<std::unique_ptr<FontAsset>>* retired =
        new std::vector<std::unique_ptr<FontAsset>>;
    for (auto& [name, font] : lib.fonts) retired->push_back(std::move(font));
    lib.fonts.clear();
    lib.styles.clear();
    lib.reported.clear();
}

}  // namespace engine
