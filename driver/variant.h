#pragma once
#include <cstdint>

#include "driver/gd.h"

namespace gd {

// The board operations a back-end gives the shared code (filled in as the back-end grows).
struct BackEnd {
    void (*board_install_hook)(Gd&);    // once at the first start; may end the program with its exit code
    void (*board_deinstall_hook)(Gd&);  // inside the resident copy, on the de-install request
};

// What one driver program binds: its file, its banner, its back-end and its board data.
struct DriverVariant {
    const char* identity;       // names the native code in the program file
    const char* file_name;      // 8.3 name on drive Z:
    const char* board_line;     // the banner's board line, 40 characters
    const char* board_name;     // the description's board name, at most 29 characters
    const char* extra_line;     // a further banner line behind the board line, or nullptr
    uint16_t signature_word;    // the word in front of the handler's jump (9 on the HD63484 drivers)
    const BackEnd* backend;
    void (*board_defaults)(DriverData&);  // board-specific load-time values
};

}  // namespace gd
