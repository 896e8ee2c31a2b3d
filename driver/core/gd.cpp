#include "driver/core/gd.h"

#include "driver/core/code_layout.h"

namespace gd {

DriverData& driver_data_at(pc::Machine& m, uint16_t ds) {
    return *reinterpret_cast<DriverData*>(m.mem().host_view(pc::linear(ds, 0), sizeof(DriverData)));
}

Gd enter_driver(pc::Machine& m, const pc::Regs& r, const DriverVariant& v) {
    uint16_t ds = m.mem().read16(pc::FarPtr{r.cs, code::kSigDataSeg});
    return Gd{m, r.cs, ds, r.ss, r.sp, driver_data_at(m, ds), v};
}

}  // namespace gd
