#include "programs/all_programs.h"

#include <iterator>

#include "driver/resident/driver_image.h"
#include "pc/hw/tiga/tiga_comm_driver.h"
#include "pc/hw/tiga/tiga_module_files.h"
#include "programs/drivers.h"

namespace programs {

namespace {
const gd::DriverVariant* const kDrivers[] = {
    &kGddart10,
    &kGddtiga,
};
}  // namespace

std::span<const gd::DriverVariant* const> driver_variants() { return kDrivers; }

void add_all_programs(pc::ProgramCatalog& catalog) {
    for (const gd::DriverVariant* v : kDrivers) catalog.add(v->identity, gd::driver_program_definition(*v));
    // The TIGA installation that gddtiga runs on: its communication driver and the files it loads.
    catalog.add(pc::kTigaCdIdentity, pc::tiga_cd_program_definition());
    for (const pc::NamedFile& f : pc::tiga_installation_files()) catalog.add_file(f.name, f.bytes);
}

}  // namespace programs
