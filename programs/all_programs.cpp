#include "programs/all_programs.h"

#include <iterator>

#include "driver/resident/driver_image.h"
#include "pc/hw/tiga/tiga_comm_driver.h"
#include "pc/hw/tiga/tiga_module_files.h"
#include "programs/drivers.h"
#include "programs/ext7e.h"
#include "programs/scanrows.h"
#include "programs/tools.h"

namespace programs {

namespace {
const gd::DriverVariant* const kDrivers[] = {
    &kGddart10,
    &kGddart12,
    &kGddart12mc,
    &kGddart10dl,
    &kGddatl003,
    &kGddatl007i,
    &kGddzl530,
    &kGddzl511,
    &kGddzl510,
    &kGddzl510b,
    &kGddgalse,
    &kGddpnt3,
    &kGddgal2e,
    &kGddgals,
    &kGddgal2,
    &kGddpnt1p,
    &kGddtiga,
    &kGddztalix,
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
    // The TIGA installation that gddtiga runs on: its communication driver and the files it loads.
    catalog.add(pc::kTigaCdIdentity, pc::tiga_cd_program_definition());
    for (const pc::NamedFile& f : pc::tiga_installation_files()) catalog.add_file(f.name, f.bytes);
    catalog.add(kScanRowsIdentity, scanrows_program());
    catalog.add(kExt7eIdentity, ext7e_program());
}

}  // namespace programs
