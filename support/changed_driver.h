#pragma once
#include <functional>
#include <string>

#include "driver/core/backend_ops.h"
#include "driver/core/variant.h"

namespace support {

// A driver row for a test or a benchmark that watches or changes what the board does: gddart10 under a
// name of its own (identity NAME, program file NAME.EXE) on the HD63484 back-end, with the operations that
// `change` replaces in a copy of the back-end's table. The row points into the object: it is not copied.
class ChangedAcrtcDriver {
public:
    ChangedAcrtcDriver(std::string identity, const std::function<void(gd::BackEndOps&)>& change);
    ChangedAcrtcDriver(const ChangedAcrtcDriver&) = delete;
    ChangedAcrtcDriver& operator=(const ChangedAcrtcDriver&) = delete;

    const gd::DriverVariant& row() const { return row_; }

private:
    std::string identity_, file_name_;
    gd::BackEndOps ops_;
    gd::BackEnd backend_;
    gd::DriverVariant row_;
};

}  // namespace support
