#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc/core/far_ptr.h"
#include "tools/file_utils.h"
#include "tools/tool.h"
#include "tools/tool_stdio.h"

// The compressed-file engine: members of LHarc archives with level-0 headers, stored (-lh0-) or packed
// with LZHUF (-lh1-: a 4096-byte ring, matches of 3 to 60 bytes, an adaptive Huffman code of 314 symbols
// and a fixed code for the upper six bits of a match's distance).
namespace tools::lzh {

constexpr size_t kRing = 4096;
constexpr size_t kLongest = 60;
constexpr int kThreshold = 2;
constexpr int kSymbols = 256 - kThreshold + int(kLongest);  // 314
constexpr int kNodes = 2 * kSymbols - 1;                     // 627
constexpr int kRoot = kNodes - 1;
constexpr uint16_t kMaxFrequency = 0x8000;
constexpr size_t kNameBytes = 80;  // member names are cut to this buffer (with their zero byte)

#pragma pack(push, 1)
// One opened member's decoder, on the heap.
struct DecoderState {
    int16_t archive;          // stream of the archive
    char name[kNameBytes];    // the member's name
    uint32_t position;        // archive position of the next packed byte
    uint32_t data_start;      // archive position of the member's first packed byte
    uint8_t ring[kRing + kLongest];
    uint16_t ring_position;
    uint16_t frequency[kNodes + 1];
    uint16_t parent[kNodes + kSymbols];
    uint16_t child[kNodes];
    uint16_t bit_buffer;
    uint8_t bit_count;
    uint32_t bits_used;       // bits taken by the decoder, to find a code that runs past the packed data
    uint32_t unpacked;
    uint32_t packed;
    uint16_t time, date;
    uint8_t attribute;
    uint8_t method;           // the character at offset 5 of the method identifier
    uint8_t method_known;     // 1 for exactly "-lh0-" or "-lh1-"
};
#pragma pack(pop)
static_assert(sizeof(DecoderState) < 9 * 1024);

// What the header readers tell of a member.
struct MemberInfo {
    uint32_t next_offset = 0;  // archive offset of the next member's header
    uint8_t attribute = 0;
    uint16_t time = 0, date = 0;
    uint32_t unpacked = 0;
    std::string name;
};

uint8_t lzh_position_code(uint8_t v);
uint8_t lzh_position_bits(uint8_t v);

// A decoder for the member of the archive whose name equals the member path's file name (without regard
// to case), or none: archive missing, end reached, a header checksum that does not match, no memory.
std::optional<pc::FarPtr> lzh_open(Tool& t, std::string_view archive, std::string_view member);
void lzh_close(Tool& t, pc::FarPtr state);
// The member's data into the stream: 0 when exactly its unpacked size came out, else -1.
int lzh_expand(Tool& t, pc::FarPtr state, io::Stream out);
int lzh_set_file_stamp(Tool& t, pc::FarPtr state, std::string_view path);
// The first header (no checksum test), and the one at info.next_offset; -1 at the end or when the
// archive does not open.
int lzh_read_header(Tool& t, std::string_view archive, MemberInfo& info);
int lzh_next_header(Tool& t, std::string_view archive, MemberInfo& info);
// 0, -1 (archive, member, output or space), -3 (decoding failed: the output is deleted).
int lzh_expand_file(Tool& t, std::string_view archive, std::string_view member, std::string_view output);
int32_t lzh_unpacked_size(Tool& t, std::string_view archive, std::string_view member);
int lzh_is_archive(Tool& t, std::string_view archive, std::string_view member);
int lzh_expand_files(Tool& t, std::string_view source_dir, std::string_view archive_name, std::string_view target_dir,
                     Names names, Progress progress);
int32_t lzh_list_files(Tool& t, std::string_view archive_name, std::string_view directory, Names names);
int lzh_stub();

// The decoder's state seen in place.
DecoderState& state_at(Tool& t, pc::FarPtr state);
// LZHUF's tree: set up for a member, rebuilt at the maximum frequency, updated for a decoded symbol.
void lzh_tree_init(DecoderState& s);
void lzh_tree_rebuild(DecoderState& s);
void lzh_tree_update(DecoderState& s, int symbol);

}  // namespace tools::lzh
