// Text: the UI's text label. It is the rich-text component of engine/text (inline tags,
// wrapping, alignment, auto-size, outline, per-character mesh access); this header keeps the
// UI's include path. Its caret helpers (CaretPosition, IndexAtX, lineHeight) and UTF-8
// Decode / Encode serve input fields.
#pragma once

#include "engine/text/rich_text.h"
