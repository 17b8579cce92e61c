// The MS-NRBF codec in one include: graph, reader, writer and the JSON view.
#pragma once

#include "nrbf/graph.h"
#include "nrbf/json.h"
#include "nrbf/reader.h"
#include "nrbf/result.h"
#include "nrbf/writer.h"
