#include "support/changed_driver.h"

#include "driver/acrtc/acrtc_backend.h"
#include "programs/drivers.h"

namespace support {

ChangedAcrtcDriver::ChangedAcrtcDriver(std::string identity, const std::function<void(gd::BackEndOps&)>& change)
    : identity_(std::move(identity)),
      file_name_(identity_ + ".EXE"),
      ops_(*gd::kAcrtcBackEnd.ops),
      backend_(gd::kAcrtcBackEnd),
      row_(programs::kGddart10) {
    change(ops_);
    backend_.ops = &ops_;
    row_.identity = identity_.c_str();
    row_.file_name = file_name_.c_str();
    row_.backend = &backend_;
}

}  // namespace support
