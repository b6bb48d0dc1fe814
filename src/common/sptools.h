// The toolkit: the protected call, file and JSON loading, and small table, text, file and
// platform functions. It has no state.
#pragma once

#include "common/safe_call.h"
#include "common/sptools_files.h"
#include "common/sptools_json.h"
#include "common/sptools_platform.h"
#include "common/sptools_tables.h"
#include "common/sptools_text.h"
