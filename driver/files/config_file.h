#pragma once
#include <string_view>

#include "driver/core/gd.h"

namespace gd {

// The configuration file (C:\QUARN.CNF, or the path in the environment variable CNF): lines of "KEY VALUE".

// Looks the key up in the configuration file; true when it was found, with its value in the driver's
// configuration value buffer (NUL-terminated, cut at the buffer's size). False when the file cannot be
// opened or read, or ends (or a Ctrl-Z ends it) before the key.
bool config_find_key(Gd& g, std::string_view key);

// Takes the configuration path from the first environment string CNF=..., the configuration directory
// from it, and puts that directory in front of the two data-file names. False when DOS is older than 3.0
// or there is no CNF= (then nothing changes).
bool find_config_path(Gd& g);

}  // namespace gd
