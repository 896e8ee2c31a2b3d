#pragma once
#include "pc/dos/native_program.h"

namespace programs {

// Every deliverable program, by the identity its program file names.
void add_all_programs(pc::ProgramCatalog& catalog);

}  // namespace programs
