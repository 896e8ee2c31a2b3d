#include "driver/acrtc/acrtc_backend.h"

namespace gd {

namespace {
// The HD63484 boards need nothing at install and de-install.
void acrtc_install_hook(Gd&) {}
void acrtc_deinstall_hook(Gd&) {}
}  // namespace

const BackEnd kAcrtcBackEnd{acrtc_install_hook, acrtc_deinstall_hook};

}  // namespace gd
