#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc/core/far_ptr.h"
#include "tools/tool.h"

// The tools' calls of DOS on int 21h, with the registers a DOS C library sets. Paths go to DOS through
// the data's path buffer; a failed call gives ok = false and the DOS error code in value.
namespace tools::dos {

struct Result {
    bool ok;
    uint16_t value;  // AX: a handle, a byte count, a segment, or the error code
};

Result open(Tool& t, std::string_view path, uint8_t mode);            // 3Dh: 0 read, 1 write, 2 both
Result create(Tool& t, std::string_view path, uint16_t attributes);   // 3Ch
Result read(Tool& t, uint16_t handle, pc::FarPtr buffer, uint16_t count);   // 3Fh
Result write(Tool& t, uint16_t handle, pc::FarPtr buffer, uint16_t count);  // 40h (count 0 cuts the file)
struct SeekResult {
    bool ok;
    uint16_t error;
    uint32_t position;
};
SeekResult seek(Tool& t, uint16_t handle, uint8_t origin, int32_t offset);  // 42h
Result close(Tool& t, uint16_t handle);                // 3Eh
Result remove(Tool& t, std::string_view path);         // 41h
Result get_attributes(Tool& t, std::string_view path);  // 4300h: CX in value
Result set_attributes(Tool& t, std::string_view path, uint16_t attributes);  // 4301h
Result make_directory(Tool& t, std::string_view path);    // 39h
Result remove_directory(Tool& t, std::string_view path);  // 3Ah
// 5700h / 5701h: time in the low word, date in the high word.
std::optional<uint32_t> get_stamp(Tool& t, uint16_t handle);
Result set_stamp(Tool& t, uint16_t handle, uint16_t time, uint16_t date);
// 36h: free bytes of a drive (0 = current); nullopt for a drive that does not exist.
std::optional<uint64_t> free_bytes(Tool& t, uint8_t drive);
// 4Eh / 4Fh through the data's DTA: the name found, or nullopt.
struct Found {
    std::string name;
    uint8_t attributes;
    uint32_t size;
};
std::optional<Found> find_first(Tool& t, std::string_view pattern, uint16_t attributes);
std::optional<Found> find_next(Tool& t);
uint16_t version(Tool& t);  // 30h: major in the low byte
Result alloc(Tool& t, uint16_t paragraphs);                  // 48h (largest free block in value on failure)
Result resize(Tool& t, uint16_t segment, uint16_t paragraphs);  // 4Ah
pc::FarPtr get_vector(Tool& t, uint8_t n);                   // 35h
void set_vector(Tool& t, uint8_t n, pc::FarPtr handler);     // 25h
// The value of an environment variable of the program's environment block.
std::optional<std::string> getenv(Tool& t, std::string_view name);
// Standard output (handle 1).
void write_stdout(Tool& t, std::string_view text);
[[noreturn]] void exit(Tool& t, uint8_t code);  // 4Ch

}  // namespace tools::dos
