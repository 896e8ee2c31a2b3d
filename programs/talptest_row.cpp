// talptest: shows the patch area of a driver file.
#include "programs/tools.h"
#include "tools/talptest.h"

namespace programs {

const tools::ToolRow kTalptest{"TALPTEST", "TALPTEST.EXE", tools::talptest_main};

}  // namespace programs
