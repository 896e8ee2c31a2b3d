#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd::dos {

// The driver's calls of DOS: int 21h with the registers a DOS program sets, on the stack the driver was
// entered on. A failed call (carry set) gives ok = false and the DOS error code in value.
struct Result {
    bool ok;
    uint16_t value;  // AX: a handle, a byte count, a segment, or the error code
};

void print(Gd& g, uint16_t data_offset);  // 09h: the '$'-ended text at DS:offset of the driver's data
void put_char(Gd& g, uint8_t c);          // 02h: one character to standard output
pc::FarPtr get_vector(Gd& g, uint8_t n);  // 35h
void set_vector(Gd& g, uint8_t n, pc::FarPtr handler);  // 25h
Result alloc_memory(Gd& g, uint16_t paragraphs);  // 48h
Result free_memory(Gd& g, uint16_t segment);      // 49h
uint16_t current_psp(Gd& g);                      // 62h
uint16_t environment_segment(Gd& g, uint16_t psp);  // the word at PSP:2Ch
uint16_t version(Gd& g);                          // 30h: major in the low byte, minor in the high byte

Result open(Gd& g, pc::FarPtr path, uint8_t mode);           // 3Dh
Result create(Gd& g, pc::FarPtr path, uint16_t attributes);  // 3Ch
// 5Ah: `folder` ends in a backslash and has room for the 13 bytes of the name DOS makes.
Result create_unique(Gd& g, pc::FarPtr folder, uint16_t attributes);
Result read(Gd& g, uint16_t handle, pc::FarPtr buffer, uint16_t count);   // 3Fh
Result write(Gd& g, uint16_t handle, pc::FarPtr buffer, uint16_t count);  // 40h
struct SeekResult {
    bool ok;
    uint16_t error;
    uint32_t position;
};
SeekResult seek(Gd& g, uint16_t handle, uint8_t origin, uint32_t offset);  // 42h: origin 0 start, 1 here, 2 end
Result close(Gd& g, uint16_t handle);             // 3Eh
Result remove(Gd& g, pc::FarPtr path);            // 41h
Result make_directory(Gd& g, pc::FarPtr path);    // 39h
// 56h: to a name that no file has yet, on the same drive.
Result rename(Gd& g, pc::FarPtr from, pc::FarPtr to);

[[noreturn]] void exit(Gd& g, uint8_t code);                                 // 4Ch
[[noreturn]] void stay_resident(Gd& g, uint8_t code, uint16_t paragraphs);  // 31h

}  // namespace gd::dos
