#include "driver/data_files.h"

namespace gd {

// The configuration file's reader and writer come next; until then the built-in configuration stays.
void drvcfg_read(Gd&) {}
void drvcfg_write(Gd&) {}

}  // namespace gd
