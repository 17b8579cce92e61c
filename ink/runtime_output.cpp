// The output stream: splitting text at newlines, glue, trimming at function ends, whitespace
// rules, tags (inline, legacy and at a container's start), and the current line's text.
#include "ink/runtime.h"

#include <algorithm>

#include "ink/text_util.h"

namespace ink::detail {

// Splits newlines found in the leading or trailing whitespace of a string into entries of their
// own, so that PushOutputIndividual can accept or drop each one. A run of them collapses to one:
// "\n\n  Hello \n" is pushed as "\n", "  Hello ", "\n". A newline between visible characters, as
// in "a\nb", stays inside its string, and values other than strings pass straight through.
void Runtime::PushOutput(const RValue& v) {
    if (v.k == VK::String) {
        std::string_view str = v.str();
        int headFirst = -1, headLast = -1;
        for (size_t i = 0; i < str.size(); ++i) {
            char ch = str[i];
            if (ch == '\n') {
                if (headFirst == -1) headFirst = static_cast<int>(i);
                headLast = static_cast<int>(i);
            } else if (ch == ' ' || ch == '\t') {
                continue;
            } else {
                break;
            }
        }
        int tailLast = -1, tailFirst = -1;
        for (size_t i = str.size(); i-- > 0;) {
            char ch = str[i];
            if (ch == '\n') {
                if (tailLast == -1) tailLast = static_cast<int>(i);
                tailFirst = static_cast<int>(i);
            } else if (ch == ' ' || ch == '\t') {
                continue;
            } else {
                break;
            }
        }
        if (headFirst != -1 || tailLast != -1) {
            // Split off newlines in the leading and trailing whitespace.
            if (str.size() == 1) {  // exactly "\n"
                PushOutputIndividual(v);
                OutputDirty();
                return;
            }
            std::string copy(str);
            int innerStart = 0, innerEnd = static_cast<int>(copy.size());
            if (headFirst != -1) {
                if (headFirst > 0) PushOutputIndividual(RValue::Str(copy.substr(0, headFirst)));
                PushOutputIndividual(RValue::Str("\n"));
                innerStart = headLast + 1;
            }
            if (tailLast != -1) innerEnd = tailFirst;
            if (innerEnd > innerStart)
                PushOutputIndividual(RValue::Str(copy.substr(innerStart, innerEnd - innerStart)));
            // In a string of whitespace alone both scans meet the same newlines. For "\n \n",
            // headLast is 2 and tailFirst is 0, so this test fails and only the one newline pushed
            // above remains.
            if (tailLast != -1 && tailFirst > headLast) {
                PushOutputIndividual(RValue::Str("\n"));
                if (tailLast < static_cast<int>(copy.size()) - 1)
                    PushOutputIndividual(RValue::Str(copy.substr(tailLast + 1)));
            }
            OutputDirty();
            return;
        }
    }
    PushOutputIndividual(v);
    OutputDirty();
}

// Decides whether one value enters the output. Glue first removes the newlines before it, then is
// stored itself so that it can also suppress newlines after it. Strings are checked against
// pending glue and the start of the current function, while other kinds are appended
// unconditionally, subject to the limit.
void Runtime::PushOutputIndividual(const RValue& v) {
    bool include = true;
    auto& out = flow.output;
    if (v.k == VK::Glue) {
        TrimNewlinesFromOutput();
    } else if (v.k == VK::String) {
        int functionTrimIndex = -1;
        Element& cur = CurElement();
        // A funcStart of -1 means the function has already produced visible text, so its leading
        // newlines are no longer trimmed.
        if (cur.type == kFunction) functionTrimIndex = cur.funcStart;
        int glueTrimIndex = -1;
        // Only glue or a string being built stops this scan, so skip it when there is none.
        const int scanFrom =
            (glueCount == 0 && beginStrCount == 0) ? -1 : static_cast<int>(out.size()) - 1;
        for (int i = scanFrom; i >= 0; --i) {
            const RValue& o = out[i];
            if (o.k == VK::Glue) {
                glueTrimIndex = i;
                break;
            }
            // A string begun at or after the function's start is being built inside that function,
            // so function trimming does not apply to it. Glue before the marker is out of reach
            // too, because the scan ends here.
            if (o.k == VK::BeginStr) {
                if (i >= functionTrimIndex) functionTrimIndex = -1;
                break;
            }
        }
        int trimIndex;
        if (glueTrimIndex != -1 && functionTrimIndex != -1)
            trimIndex = std::min(functionTrimIndex, glueTrimIndex);
        else if (glueTrimIndex != -1)
            trimIndex = glueTrimIndex;
        else
            trimIndex = functionTrimIndex;
        // While trimming is in force, newlines are dropped and visible text ends the trimming.
        // Text of spaces alone is kept but leaves the trimming in force for what follows.
        if (trimIndex != -1) {
            if (v.IsNewline()) {
                include = false;
            } else if (HasNonWhitespace(v.str())) {
                if (glueTrimIndex > -1) RemoveExistingGlue();
                if (functionTrimIndex > -1) {
                    // Visible text counts as output of every function directly nested at the top
                    // of the stack, so all of them stop trimming. The walk ends at the first
                    // element that is not a plain function.
                    auto& stack = CurThread().stack;
                    for (size_t i = stack.size(); i-- > 0;) {
                        if (stack[i].type == kFunction)
                            stack[i].funcStart = -1;
                        else
                            break;
                    }
                }
            }
        } else if (v.IsNewline()) {
            // With no trimming in force, a newline is kept only if it ends a line: it is dropped
            // when the output holds no string yet or already ends in a newline.
            if (OutputEndsInNewline() || !OutputContainsContent()) include = false;
        }
    }
    if (include) {
        // The limit counts output entries, not characters, and zero turns it off.
        if (limits.outputLength && out.size() >= limits.outputLength)
            LimitExceeded("output stream", limits.outputLength,
                          "glue or a loop may keep the line from ending");
        out.push_back(v);
        // Both counters must follow the output exactly, since the scan above is skipped when they
        // are zero.
        if (v.k == VK::BeginStr) ++beginStrCount;
        if (v.k == VK::Glue) ++glueCount;
        OutputDirty();
    }
}

// Walks back over whitespace to the earliest newline after the last visible text or marker, then
// removes every string from there on. For "Hi", " ", "\n", " " removeFrom is 2, which leaves "Hi"
// and " ".
void Runtime::TrimNewlinesFromOutput() {
    auto& out = flow.output;
    int removeFrom = -1;
    for (int i = static_cast<int>(out.size()) - 1; i >= 0; --i) {
        const RValue& o = out[i];
        bool isCmd =
            o.k == VK::BeginStr || o.k == VK::BeginTag || o.k == VK::EndTag || o.k == VK::Cmd;
        if (isCmd || (o.k == VK::String && HasNonWhitespace(o.str()))) break;
        if (o.IsNewline()) removeFrom = i;
    }
    if (removeFrom >= 0) {
        // Records the lowest index altered since the snapshot, so that look-ahead knows its
        // earlier output did not merely grow.
        OutputCut(removeFrom);
        size_t w = removeFrom;
        for (size_t r = removeFrom; r < out.size(); ++r) {
            // The scan stopped at visible text, so the strings here are whitespace. Other entries,
            // such as glue, slide down in their original order, and the marker counters stay
            // correct.
            if (out[r].k == VK::String) continue;
            if (w != r) out[w] = std::move(out[r]);
            ++w;
        }
        out.resize(w);
    }
    OutputDirty();
}

// Removes glue from the end backwards. Strings do not stop the walk, but string, tag and command
// markers do, so glue before them survives. The loop also ends once no glue is left.
void Runtime::RemoveExistingGlue() {
    auto& out = flow.output;
    for (int i = static_cast<int>(out.size()) - 1; i >= 0 && glueCount > 0; --i) {
        if (out[i].k == VK::Glue) {
            OutputCut(i);
            out.erase(out.begin() + i);
            --glueCount;
        } else if (out[i].k == VK::BeginStr || out[i].k == VK::BeginTag || out[i].k == VK::EndTag ||
                   out[i].k == VK::Cmd)
            break;
    }
    OutputDirty();
}

// Removes the whitespace a function left at its end: after "Yes", "\n", " " only "Yes" remains. It
// reads funcStart from the current element, so it must run before the function is popped.
void Runtime::TrimWhitespaceFromFunctionEnd() {
    auto& out = flow.output;
    int start = CurElement().funcStart;
    // After visible text the start is no longer known, so the scan may go back to index 0. The
    // function's own text normally stops it well before that.
    if (start == -1) start = 0;
    for (int i = static_cast<int>(out.size()) - 1; i >= start; --i) {
        if (out[i].k != VK::String) continue;
        if (out[i].IsNewline() || IsInlineWhitespace(out[i].str())) {
            OutputCut(i);
            out.erase(out.begin() + i);
            OutputDirty();
        } else {
            break;
        }
    }
}

// Spaces after the newline do not matter: "Hi", "\n", " " still ends in a newline. A string, tag
// or command marker ends the search with false.
bool Runtime::OutputEndsInNewline() const {
    const auto& out = flow.output;
    for (size_t i = out.size(); i-- > 0;) {
        const RValue& o = out[i];
        if (o.k == VK::BeginStr || o.k == VK::BeginTag || o.k == VK::EndTag || o.k == VK::Cmd)
            break;
        if (o.k == VK::String) {
            if (o.IsNewline()) return true;
            if (HasNonWhitespace(o.str())) break;
        }
    }
    return false;
}

bool Runtime::OutputContainsContent() const {
    // Any string counts here, even one made of spaces.
    for (const auto& o : flow.output)
        if (o.k == VK::String) return true;
    return false;
}

bool Runtime::InStringEvaluation() const {
    // Answers from the counter, so code that removes begin-string markers must update it or call
    // RecountOutputMarkers.
    return beginStrCount > 0;
}

void Runtime::RecountOutputMarkers() {
    beginStrCount = 0;
    glueCount = 0;
    for (const auto& o : flow.output) {
        if (o.k == VK::BeginStr) ++beginStrCount;
        if (o.k == VK::Glue) ++glueCount;
    }
}

void WhitespaceCleaner::Append(std::string& out, std::string_view piece) {
    // Runs of spaces/tabs become one space, except at the start of the text or of a line,
    // before a newline, or at the end, where they are dropped. A run may span pieces, so
    // whether one is pending is kept between calls.
    const char* s = piece.data();
    const size_t n = piece.size();
    size_t i = 0;
    while (i < n) {
        char c = s[i];
        if (c == ' ' || c == '	') {
            pendingSpace = true;
            ++i;
            continue;
        }
        // The held space is settled only when the next other character arrives, which is why one
        // at the very end is never written. The pieces "Hello  " and " \tworld \n" together give
        // "Hello world\n".
        if (pendingSpace) {
            pendingSpace = false;
            if (c != '\n' && !out.empty() && out.back() != '\n') out += ' ';
        }
        size_t j = i;
        while (j < n && s[j] != ' ' && s[j] != '\t') ++j;
        out.append(s + i, j - i);
        i = j;
    }
}

const std::string& Runtime::CurrentText() const {
    if (textDirty) {
        // Built straight into the cached string (its capacity is reused line after line).
        cachedText.clear();
        WhitespaceCleaner clean;
        bool inTag = false;
        for (const auto& o : flow.output) {
            // Strings between tag markers belong to CurrentTags, and the cleaner carries spaces
            // across the skipped part.
            if (!inTag && o.k == VK::String)
                clean.Append(cachedText, o.str());
            else if (o.k == VK::BeginTag)
                inTag = true;
            else if (o.k == VK::EndTag)
                inTag = false;
        }
        textDirty = false;
    }
    return cachedText;
}

// Collects tags from two sources in output order: strings between tag markers, joined into one
// tag, and ready-made Tag values, copied as they are. BeginTag, "a", " b", EndTag gives "a b".
const std::vector<std::string>& Runtime::CurrentTags() const {
    if (tagsDirty) {
        cachedTags.clear();
        bool inTag = false;
        bool open = false;  // a tag's text has started (it may clean down to nothing)
        WhitespaceCleaner clean;
        auto close = [&] {
            open = false;
            // A fresh cleaner keeps a trailing space of one tag from leaking into the next.
            clean = WhitespaceCleaner();
        };
        for (const auto& o : flow.output) {
            if (o.k == VK::BeginTag) {
                // A new begin marker also ends a tag whose text has started, so tags need not be
                // closed one by one.
                if (inTag && open) close();
                inTag = true;
            } else if (o.k == VK::EndTag) {
                if (open) close();
                inTag = false;
            } else if (inTag) {
                if (o.k == VK::String && o.s->len > 0) {
                    // The entry is added with the first non-empty string, so a pair of markers
                    // with nothing between them yields no tag.
                    if (!open) cachedTags.emplace_back();
                    open = true;
                    clean.Append(cachedTags.back(), o.str());
                }
            } else if (o.k == VK::Tag && o.s->len > 0) {
                cachedTags.emplace_back(o.str());
            }
        }
        tagsDirty = false;
    }
    return cachedTags;
}

// Reads tags from the compiled content without running the story. It first descends through
// containers that come first in their parent, to reach the innermost opening content.
std::vector<std::string> Runtime::TagsAtStartOf(uint32_t c) {
    std::vector<std::string> tags;
    for (;;) {
        const Container& C = containers[c];
        if (C.count > 0 && nodes[C.first].kind == NK::Container)
            c = nodes[C.first].arg;
        else
            break;
    }
    const Container& C = containers[c];
    bool inTag = false;
    for (uint32_t i = 0; i < C.count; ++i) {
        const Node& n = nodes[C.first + i];
        // Commands other than the tag markers are passed over, in or out of a tag.
        if (n.kind == NK::Cmd) {
            if (n.sub == kBeginTag)
                inTag = true;
            else if (n.sub == kEndTag)
                inTag = false;
        } else if (inTag) {
            if (n.kind == NK::Value && static_cast<VK>(n.sub) == VK::String)
                tags.emplace_back(constants[n.arg].str());
            else
                Error(
                    "Tag contained non-text content. Only plain text is allowed when using "
                    "globalTags or TagsAtContentPath. If you want to evaluate dynamic content, you "
                    "need to use story.Continue().");
        } else {
            // The first content outside a tag ends the search, so tags further on are not
            // reported.
            break;
        }
    }
    return tags;
}

}  // namespace ink::detail
