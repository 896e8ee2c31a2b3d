#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace fuzz {

// One input through a real reader or entry of the system, inside the simulated PC. A finding (a crash, a
// sanitizer report, a write outside what the reader may change, a result that breaks the reader's promise)
// aborts; every other outcome returns 0.
struct FuzzTarget {
    const char* name;  // also the folder of its corpus under fuzz/corpus/
    int (*run)(const uint8_t* data, size_t size);
};

int program_file_input(const uint8_t* data, size_t size);
int far_entry_input(const uint8_t* data, size_t size);
int config_file_input(const uint8_t* data, size_t size);
int drvmenu_input(const uint8_t* data, size_t size);
int drvcfg_input(const uint8_t* data, size_t size);
int font_file_input(const uint8_t* data, size_t size);
int big_font_input(const uint8_t* data, size_t size);
int monitor_file_input(const uint8_t* data, size_t size);
int patch_area_input(const uint8_t* data, size_t size);
int talix_cfg_input(const uint8_t* data, size_t size);
int lzh_archive_input(const uint8_t* data, size_t size);
int tiga_font_input(const uint8_t* data, size_t size);
int picture_file_input(const uint8_t* data, size_t size);
int pcx_file_input(const uint8_t* data, size_t size);
int bmp_file_input(const uint8_t* data, size_t size);
int ico_file_input(const uint8_t* data, size_t size);

// The next 16-bit word of an input, low byte first, taken off its front; 0 once fewer than two bytes are
// left (and then nothing is left).
inline uint16_t take16(const uint8_t*& data, size_t& size) {
    uint16_t v = 0;
    if (size >= 2) {
        std::memcpy(&v, data, 2);
        data += 2;
        size -= 2;
    } else {
        size = 0;
    }
    return v;
}

// Every target, for the corpus replay of the tests.
std::span<const FuzzTarget> fuzz_targets();

}  // namespace fuzz
