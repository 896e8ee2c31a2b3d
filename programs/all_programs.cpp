#include "programs/all_programs.h"

#include <iterator>

#include "driver/resident/driver_image.h"
#include "programs/drivers.h"
#include "programs/scanrows.h"
#include "programs/tools.h"

namespace programs {

namespace {
const gd::DriverVariant* const kDrivers[] = {
    &kGddart10,
};
const tools::ToolRow* const kTools[] = {
    &kTalpatch,
    &kTalptest,
};
}  // namespace

std::span<const gd::DriverVariant* const> driver_variants() { return kDrivers; }
std::span<const tools::ToolRow* const> tool_rows() { return kTools; }

void add_all_programs(pc::ProgramCatalog& catalog) {
    for (const gd::DriverVariant* v : kDrivers) catalog.add(v->identity, gd::driver_program_definition(*v));
    for (const tools::ToolRow* t : kTools) catalog.add(t->identity, tools::tool_program_definition(*t));
    catalog.add(kScanRowsIdentity, scanrows_program());
}

}  // namespace programs
