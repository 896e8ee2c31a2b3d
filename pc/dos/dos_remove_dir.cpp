// Remove directory (int 21h function 3Ah): an empty directory that is not the root and not the current
// directory of its drive.
#include <fcntl.h>
#include <unistd.h>

#include "pc/dos/dos_files.h"

namespace pc {

void DosFiles::remove_directory(Regs& r) {
    auto refuse = [&r](uint16_t error) {
        r.ax = error;
        r.set_carry(true);
    };
    auto text = path_at(FarPtr{r.ds, r.dx});
    if (!text.ok()) return refuse(text.error);
    auto at = locate(text.value);
    if (!at.ok()) return refuse(at.error);
    const Located& l = at.value;
    if (l.device != DeviceKind::none || l.dos.is_root()) return refuse(dos_error::kAccessDenied);
    if (!l.host.exists || !l.host.is_dir) return refuse(dos_error::kPathNotFound);
    if (l.dos.parts == cwd_.of(l.dos.drive)) return refuse(dos_error::kCurrentDirectory);
    if (l.drive->read_only) return refuse(dos_error::kAccessDenied);
    // A directory that still holds names is refused by the host as by DOS.
    if (::unlinkat(l.host.entry.dir(), l.host.entry.name.c_str(), AT_REMOVEDIR) != 0) return refuse(dos_error::kAccessDenied);
    r.set_carry(false);
}

}  // namespace pc
