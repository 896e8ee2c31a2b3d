#include "tools/talix_cfg.h"

namespace tools {

// Filled by the installation search of the board maker's software; until then no directory is known.
int find_install_dir(Tool&, char (&)[kPathBytes]) { return 0; }

}  // namespace tools
