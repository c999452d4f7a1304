// The tests read tables through the reader's own document: "D" elements (any case) become
// CItemD, every other element the table's item class.
#pragma once

#include "table/TabCabinet.h"

using CTestTableDocument = CXML3DTabCabinet;
