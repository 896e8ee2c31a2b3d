#include "programs/all_programs.h"

#include <iterator>

#include "driver/resident/driver_image.h"
#include "programs/drivers.h"
#include "programs/scanrows.h"

namespace programs {

namespace {
const gd::DriverVariant* const kDrivers[] = {
    &kGddart10,
};
}  // namespace

std::span<const gd::DriverVariant* const> driver_variants() { return kDrivers; }

void add_all_programs(pc::ProgramCatalog& catalog) {
    for (const gd::DriverVariant* v : kDrivers) catalog.add(v->identity, gd::driver_program_definition(*v));
    catalog.add(kScanRowsIdentity, scanrows_program());
}

}  // namespace programs
