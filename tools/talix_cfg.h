#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "tools/tool.h"
#include "tools/tool_stdio.h"

namespace tools {

#pragma pack(push, 1)
// The header of one TALIX.CFG entry; its payload follows it.
struct CfgEntryHeader {
    char section[16];  // at most 15 characters and a zero byte
    char key[16];
    uint16_t payload_length;
    uint16_t value;
};
#pragma pack(pop)
static_assert(sizeof(CfgEntryHeader) == 36);

constexpr int kCfgNotFound = -2;

// How much of an entry's payload was wanted (min(payload length, buffer)) and read.
struct CfgPayload {
    size_t wanted = 0;
    size_t read = 0;
};

// Looks the entry of `section` and `key` (an empty key matches any) up in an open TALIX.CFG, comparing
// names without regard to case within their 16 bytes: 0 with the value word and the first
// min(payload length, payload.size()) payload bytes (no zero byte added), or -2.
int cfg_find_entry(Tool& t, io::Stream s, std::string_view section, std::string_view key, uint16_t& value,
                   std::span<uint8_t> payload, CfgPayload& got);

// The writer: a header and `payload` at the writer position, which then moves behind them; 0.
int cfg_append_entry(Tool& t, io::Stream s, std::string_view section, std::string_view key, uint16_t value,
                     std::span<const uint8_t> payload);
// The eraser: the entry found as cfg_find_entry finds it is cut out of the file; 0, -2 (no such entry:
// the writer position goes to the end of the file) or -3 (the file cannot be shortened).
int cfg_delete_entry(Tool& t, io::Stream s, std::string_view section, std::string_view key);

// The installation directory of the board maker's software: 1 with it in `dir`, or 0.
int find_install_dir(Tool& t, char (&dir)[kPathBytes]);

// talpatch's search for the monitor file's path through TALIX.CFG, into the monitor path buffer:
// 0, or the error box 5 (no TALIX.CFG opens) or 6 (no usable entry).
int monitor_path_from_talix_cfg(Tool& t);

}  // namespace tools
