#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "pc/dos/dos_errors.h"
#include "pc/dos/native_program.h"

namespace pc {

// An MZ program file as the loader needs it: the header's start registers and allocation, the load
// module and the identity of the native code that runs it.
//
// Layout written by make_program_file (all words little-endian):
//   0x00 "MZ", 0x02 bytes in the last 512-byte page, 0x04 pages, 0x06 relocations (0),
//   0x08 header paragraphs (4), 0x0A minimum extra paragraphs (the stack), 0x0C maximum extra
//   paragraphs (FFFFh: the whole largest block, as linkers write it), 0x0E SS and 0x10 SP,
//   0x12 checksum (0), 0x14 IP and 0x16 CS (0), 0x18 relocation table offset (40h), 0x1A overlay (0).
//   0x1C the native code record: the bytes "NC", then a length byte n (1..32) and n printable ASCII
//   characters naming the native code, zero-filled up to 0x40.
//   0x40 the load module: the code segment bytes padded to a paragraph, then the data segment image
//   padded to a paragraph. SS = code + data paragraphs, SP = the stack size.
struct ProgramFile {
    std::string identity;
    uint16_t min_extra = 0;  // paragraphs the program needs beyond its load module
    uint16_t max_extra = 0;  // paragraphs it would like beyond its load module
    uint16_t cs = 0, ip = 0, ss = 0, sp = 0;  // segments relative to the load module
    std::vector<uint8_t> load_module;

    uint32_t load_paragraphs() const { return uint32_t((load_module.size() + 15) / 16); }
};

constexpr uint16_t kProgramHeaderBytes = 0x40;
constexpr size_t kMaxIdentity = 32;

std::vector<uint8_t> make_program_file(const ProgramImage& image);

// Parses a program file, checking every header field against the file before it is used. A bad file is
// kBadFormat with the reason in `why`.
DosResult<ProgramFile> parse_program_file(std::span<const uint8_t> file, std::string& why);

// Writes image().file_name for every program of the catalog into `folder`; throws on a host error.
void write_program_files(const ProgramCatalog& catalog, const std::filesystem::path& folder);

}  // namespace pc
