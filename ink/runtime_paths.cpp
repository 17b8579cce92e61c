// Paths and pointers: resolving path text (absolute, relative, indices, '^') to containers
// and nodes, the cached path of each container, and the cached targets of diverts, choices
// and read counts.
#include "ink/runtime.h"

#include <algorithm>

namespace ink::detail {

namespace {

// Accepts an optional sign followed by at least one digit: "12" gives 12 and "-3" gives -3, while
// "", "+" and "3a" are refused with out left as it was.
bool IsIndexComponent(std::string_view c, int64_t& out) {
    if (c.empty()) return false;
    size_t i = 0;
    bool neg = false;
    if (c[0] == '+' || c[0] == '-') {
        neg = c[0] == '-';
        i = 1;
    }
    if (i >= c.size()) return false;
    int64_t v = 0;
    for (; i < c.size(); ++i) {
        if (c[i] < '0' || c[i] > '9') return false;
        // Once v reaches 2^40, further digits are still checked but no longer added. A long run of
        // digits therefore cannot overflow int64_t, and the value kept is still far above the
        // 32-bit range.
        if (v < (int64_t(1) << 40)) v = v * 10 + (c[i] - '0');
    }
    out = neg ? -v : v;
    return true;
}

// Splits a path string into components (a leading '.' marks it relative).
struct PathParts {
    bool relative = false;
    // The components are views into the text passed to the constructor, so a PathParts must not
    // outlive that text.
    std::vector<std::string_view> comps;
    explicit PathParts(std::string_view p) {
        if (!p.empty() && p[0] == '.') {
            relative = true;
            p.remove_prefix(1);
        }
        // Both "" and "." end here with no components. Later on, ".^.a" gives "^" and "a", and two
        // dots in a row give an empty component between them.
        if (p.empty()) return;
        size_t start = 0;
        for (;;) {
            size_t dot = p.find('.', start);
            if (dot == std::string_view::npos) {
                comps.push_back(p.substr(start));
                break;
            }
            comps.push_back(p.substr(start, dot - start));
            start = dot + 1;
        }
    }
};

// Looks just at the text after the last dot: "knot.2" sets idx to 2, "knot.stitch" returns false
// and leaves idx alone.
bool LastIsIndex(std::string_view path, int32_t& idx) {
    size_t dot = path.rfind('.');
    std::string_view last = dot == std::string_view::npos ? path : path.substr(dot + 1);
    int64_t v;
    if (!IsIndexComponent(last, v)) return false;
    idx = static_cast<int32_t>(v);
    return true;
}
}  // namespace

uint32_t Runtime::NamedChild(uint32_t c, std::string_view name) const {
    const Container& C = containers[c];
    if (C.namedCount > 16) {
        // Containers with many named children (the root's knots) get a hash index on first use.
        auto& index = namedIndex[c];
        if (index.empty()) {
            index.reserve(C.namedCount);
            for (uint32_t k = 0; k < C.namedCount; ++k) {
                uint32_t child = named[C.namedFirst + k];
                // emplace keeps the first entry for a repeated name, which matches the scan below,
                // where the first match wins too.
                index.emplace(containers[child].name, child);
            }
        }
        auto it = index.find(name);
        return it == index.end() ? kNone : it->second;
    }
    // A few names: a scan beats sorting them at load.
    for (uint32_t k = 0; k < C.namedCount; ++k) {
        uint32_t child = named[C.namedFirst + k];
        if (containers[child].name == name) return child;
    }
    return kNone;
}

// Builds the path from the parent's path plus the container's own name or, if it has none, its
// position. An unnamed container at position 2 of "knot" becomes "knot.2".
const std::string& Runtime::ContainerPath(uint32_t c) const {
    // Paths are built once per container, on first use, and kept by container id (sized once,
    // so the strings never move and containerByPath's keys stay valid).
    if (containerPathCache.empty()) {
        containerPathCache.resize(containers.size());
        containerPathKnown.assign(containers.size(), 0);
    }
    // A separate flag is needed because an empty string can be a finished result: a container
    // without a parent has the path "".
    if (containerPathKnown[c]) return containerPathCache[c];
    const Container& C = containers[c];
    std::string p;
    if (C.parent != kNone) {
        // The recursion also fills the cache entry of each ancestor. The result is copied, since
        // the text is extended here.
        p = ContainerPath(C.parent);
        if (!p.empty()) p += '.';
        if (!C.name.empty())
            p.append(C.name);
        else
            p += std::to_string(C.indexInParent);
    }
    std::string& stored = containerPathCache[c];
    stored = std::move(p);
    containerPathKnown[c] = 1;
    // The key is a view of the cached string, so this has to come after the path was moved into
    // its final place.
    containerByPath.emplace(std::string_view(stored), c);
    return stored;
}

// Turns a path back into a container id, or kNone when the path does not lead exactly to a
// container. Because the map holds just the spelling made by ContainerPath, another spelling, such
// as a position used for a named container, is walked again each time.
uint32_t Runtime::ContainerAtExactPath(std::string_view path) const {
    auto it = containerByPath.find(path);
    if (it != containerByPath.end()) return it->second;
    Found f = ContentAtPath(path, root, false);
    if (f.approximate || !f.isContainer()) return kNone;
    ContainerPath(f.container);  // remember it for the next lookup
    return f.container;
}

// A negative index stands for the container itself. If the node at index is a container, its own
// path is returned, which may end in a name instead of the number.
std::string Runtime::PathOfObject(uint32_t c, int32_t index) const {
    if (index < 0) return ContainerPath(c);
    const Container& C = containers[c];
    if (static_cast<uint32_t>(index) < C.count && nodes[C.first + index].kind == NK::Container)
        return ContainerPath(nodes[C.first + index].arg);
    std::string p = ContainerPath(c);
    if (!p.empty()) p += '.';
    p += std::to_string(index);
    return p;
}

// Writes the index as a number even where the node is a container, unlike PathOfObject. A null
// pointer gives "".
std::string Runtime::PointerPath(const Pointer& p) const {
    if (p.null()) return "";
    std::string s = ContainerPath(p.c);
    if (p.i >= 0) {
        if (!s.empty()) s += '.';
        s += std::to_string(p.i);
    }
    return s;
}

// Walks the path from start one component at a time. If a step fails, the walk stops with
// approximate set and the result stays at the last place reached: "a.b.7", with 3 nodes in b,
// yields b. partialLength, when not negative, limits how many components are walked.
Runtime::Found Runtime::ContentAtPath(std::string_view path, uint32_t start, bool dropFirst,
                                      int partialLength) const {
    Found f;
    f.container = start;
    f.index = -1;
    if (!path.empty() && path[0] == '.') path.remove_prefix(1);
    if (path.empty()) return f;
    size_t n = 1;
    for (char ch : path) n += ch == '.';
    if (partialLength >= 0 && static_cast<size_t>(partialLength) < n) n = partialLength;
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t dot = path.find('.', pos);
        std::string_view comp =
            path.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
        pos = dot == std::string_view::npos ? path.size() : dot + 1;
        // The dropped component still counts towards n, so partialLength includes it.
        if (i == 0 && dropFirst) continue;
        // The previous component ended on a plain node, which has nothing inside it to step into.
        if (!f.isContainer()) {
            f.approximate = true;
            break;
        }
        uint32_t cur = f.container;
        int64_t idx;
        if (comp.size() == 1 && comp[0] == '^') {
            uint32_t parent = containers[cur].parent;
            if (parent == kNone) {
                f.approximate = true;
                break;
            }
            f.container = parent;
        } else if (IsIndexComponent(comp, idx)) {
            const Container& C = containers[cur];
            if (idx < 0 || idx >= static_cast<int64_t>(C.count)) {
                f.approximate = true;
                break;
            }
            const Node& node = nodes[C.first + idx];
            if (node.kind == NK::Container) {
                f.container = node.arg;
            } else {
                f.index = static_cast<int32_t>(idx);
            }
        } else {
            uint32_t child = NamedChild(cur, comp);
            if (child == kNone) {
                f.approximate = true;
                break;
            }
            f.container = child;
        }
    }
    return f;
}

Runtime::Found Runtime::ResolveRef(const PathRef& ref) const {
    std::string_view p = ref.path->view();
    // A relative path starts at ref.owner with its first component dropped, so ".^.^.b" goes up
    // once from the owner and then looks for b.
    if (!p.empty() && p[0] == '.') return ContentAtPath(p, ref.owner, true);
    return ContentAtPath(p, root, false);
}

// Resolves the divert on first use and keeps the result in d.ref. A path that ends on a plain node
// without a numeric last component gives a null pointer, which PerformLogic reports as a failed
// divert.
Pointer Runtime::DivertTargetPointer(DivertInfo& d) {
    if (d.ref.resolved) return d.ref.target;
    Found f = ResolveRef(d.ref);
    Pointer p;
    int32_t last;
    if (LastIsIndex(d.ref.path->view(), last)) {
        // With a final index the pointer must name the enclosing container. The walk has already
        // gone into the target if that is a container, so its parent is taken; a plain node leaves
        // the walk in the right container.
        p.c = f.isContainer() ? containers[f.container].parent : f.container;
        p.i = last;
        if (p.c == kNone) p = Pointer();
    } else if (f.isContainer()) {
        p.c = f.container;
        p.i = 0;
    }
    d.ref.resolved = true;
    d.ref.target = p;
    return p;
}

// Keeps the container in ref.target.c after the first call. An approximate walk still yields the
// last container reached; kNone means that the path ended on a plain node.
uint32_t Runtime::RefContainer(PathRef& ref) {
    if (!ref.resolved) {
        Found f = ResolveRef(ref);
        ref.target.c = f.isContainer() ? f.container : kNone;
        ref.resolved = true;
    }
    return ref.target.c;
}

// Caches the pointer together with its approximate flag, so the warning below is given on each use
// of such a path and not just the first. A path that raises the error is not cached and raises it
// again next time.
Pointer Runtime::PointerAtPath(std::string_view path) {
    auto it = pathCache.find(std::string(path));
    if (it == pathCache.end()) {
        PathParts parts(path);
        Pointer p;
        Found f;
        int used = static_cast<int>(parts.comps.size());
        if (parts.comps.empty()) {
            it = pathCache.emplace(std::string(path), std::make_pair(Pointer(), false)).first;
            return Pointer();
        }
        int32_t last;
        std::string_view abs = path;
        if (!abs.empty() && abs[0] == '.') abs.remove_prefix(1);
        if (LastIsIndex(abs, last)) {
            // The final index is left out of the walk and put into the pointer unchecked: "knot.3"
            // walks one component and gives {knot, 3}.
            used -= 1;
            f = ContentAtPath(abs, root, false, used);
            p.c = f.isContainer() ? f.container : kNone;
            p.i = last;
        } else {
            f = ContentAtPath(abs, root, false);
            p.c = f.isContainer() ? f.container : kNone;
            p.i = -1;
        }
        // Ending at the root after walking at least one component means nothing was found. For a
        // bare index such as "3", used is 0 and the root is the right container.
        if (f.isContainer() && f.container == root && used > 0)
            Error("Failed to find content at path '" + std::string(path) +
                  "', and no approximation of it was possible.");
        it = pathCache.emplace(std::string(path), std::make_pair(p, f.approximate)).first;
    }
    if (it->second.second) {
        Pointer p = it->second.first;
        Warning("Failed to find content at path '" + std::string(path) +
                "', so it was approximated to: '" + PointerPath(Pointer{p.c, -1}) + "'.");
    }
    return it->second.first;
}

uint32_t Runtime::KnotContainer(std::string_view name) const {
    return NamedChild(root, name);
}
}  // namespace ink::detail
