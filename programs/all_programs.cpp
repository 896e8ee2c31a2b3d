#include "programs/all_programs.h"

namespace programs {

void add_all_programs(pc::ProgramCatalog& catalog) {
    add_gddart10(catalog);
}

}  // namespace programs
