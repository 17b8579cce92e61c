// Game-facing ink values: InkList (list values with their items and origins) and Value (what
// variables, observers, function arguments and results carry across the API).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ink {

// One item of an ink LIST: the list definition it comes from and its own name.
struct InkListItem {
    std::string originName;  // empty when the item's origin is unknown
    std::string itemName;

    std::string fullName() const {
        return (originName.empty() ? "?" : originName) + "." + itemName;
    }
    bool operator==(const InkListItem& o) const {
        return originName == o.originName && itemName == o.itemName;
    }
};

// A list value: items with their integer values in insertion order, plus the names of the list
// definitions it is associated with (kept explicitly only while the list is empty).
class InkList {
  public:
    using Entry = std::pair<InkListItem, int>;

    InkList() = default;

    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    const std::vector<Entry>& items() const { return items_; }

    // Adds an item (no effect if already present).
    void Add(const InkListItem& item, int value);
    bool Remove(const InkListItem& item);
    bool ContainsItem(const InkListItem& item) const;
    // True when an item of that name (with any origin, or "Origin.item") is present.
    bool ContainsItemNamed(std::string_view name) const;
    // ink's `has`: every item of `other` is present; false if either list is empty.
    bool Contains(const InkList& other) const;

    // The item with the smallest / largest value (first met among equals); null when empty.
    const Entry* minItem() const;
    const Entry* maxItem() const;
    // Items ordered as ink prints them: by value, ties by origin name.
    std::vector<Entry> orderedItems() const;

    InkList Union(const InkList& other) const;
    InkList Intersect(const InkList& other) const;
    InkList Without(const InkList& other) const;

    // Origin names: those of the items when non-empty, else the remembered ones.
    std::vector<std::string> originNames() const;
    void SetOriginNames(std::vector<std::string> names) { origins_ = std::move(names); }
    const std::vector<std::string>& storedOriginNames() const { return origins_; }

    // Item names joined by ", " in print order, as ink prints a list.
    std::string ToString() const;

    // Same set of items (origins are not compared).
    bool operator==(const InkList& o) const;

  private:
    std::vector<Entry> items_;
    std::vector<std::string> origins_;
};

// A value handed between the game and the story.
class Value {
  public:
    enum class Type { Null, Bool, Int, Float, String, List, DivertTarget };

    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int i) : v_(i) {}
    Value(double f) : v_(f) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(InkList l) : v_(std::move(l)) {}
    static Value DivertTarget(std::string path) {
        Value v;
        v.v_ = Target{std::move(path)};
        return v;
    }

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool asBool() const { return std::get<bool>(v_); }
    int asInt() const { return std::get<int>(v_); }
    double asFloat() const { return std::get<double>(v_); }
    const std::string& asString() const { return std::get<std::string>(v_); }
    const InkList& asList() const { return std::get<InkList>(v_); }
    const std::string& divertPath() const { return std::get<Target>(v_).path; }

    // The text ink prints for the value (empty for null).
    std::string ToString() const;

    bool operator==(const Value& o) const { return v_ == o.v_; }

  private:
    struct Target {
        std::string path;
        bool operator==(const Target& o) const { return path == o.path; }
    };
    std::variant<std::monostate, bool, int, double, std::string, InkList, Target> v_;
};

// Number formatting shared with tools: shortest round-trip decimal, JavaScript style
// (`2`, `2.5`, `0.30000000000000004`, `1e+21`).
std::string FormatFloat(double f);
// Appends `s` as a JSON string literal escaped the way JavaScript's JSON.stringify does.
void AppendJsonString(std::string& out, std::string_view s);

}  // namespace ink
