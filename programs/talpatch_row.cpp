// talpatch: writes monitor timings into the patch area of a copy of gddztalix's program file.
#include "programs/tools.h"
#include "tools/talpatch.h"

namespace programs {

const tools::ToolRow kTalpatch{"TALPATCH", "TALPATCH.EXE", tools::talpatch_main};

}  // namespace programs
