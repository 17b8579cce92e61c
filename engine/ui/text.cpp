// The label's implementation lives in engine/text/rich_text.cpp.
#include "engine/ui/text.h"
