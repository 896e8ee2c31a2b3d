#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd {

// Where the communication driver's 78 far entry points lie in the driver's code segment, copied there by
// the link call.
constexpr uint16_t kTigaLinkTable = 0x0100;
constexpr uint16_t kTigaLinkEntries = 78;

// The entries of the link table the driver calls.
namespace tiga_entry {
constexpr uint16_t kCmd = 1, kCmdBlock = 5, kCmdResult = 6, kTyped = 11, kTypedResult = 12, kTypedOut = 13,
                   kHostToBoard = 17, kBoardToHost = 18, kWaitBoard = 21, kParamWord = 23,
                   kCursorPosition = 24, kSetVideoMode = 27, kGetVideoMode = 28, kLoadExtprims = 35,
                   kLoadModule = 37, kOpen = 66, kClose = 68, kStatus = 69, kVersion = 70, kTypedOutB = 75,
                   kCmdB = 76;
}

// One argument of a typed call.
struct TigaArg {
    uint16_t type;
    uint16_t size;
    uint32_t value;  // values and shorts; a far pointer as its dword for the other types
};
inline TigaArg tiga_short(int v) { return {2, 2, uint16_t(v)}; }
inline TigaArg tiga_value32(uint32_t v) { return {0, 4, v}; }
inline TigaArg tiga_string(pc::FarPtr p) { return {0x41, 0, p.as_dword()}; }
inline TigaArg tiga_output(pc::FarPtr p, uint16_t bytes) { return {0x81, bytes, p.as_dword()}; }
inline TigaArg tiga_input(pc::FarPtr p, uint16_t bytes) { return {1, bytes, p.as_dword()}; }

// A far call through entry n of the link table with the words pushed last first (the caller removes them):
// the result DX:AX.
uint32_t tiga_call(Gd& g, uint16_t entry, std::initializer_list<uint16_t> words);
// The call kinds: a word call (command, count, words), a block call (the words and a block of `bytes` at
// `block`, or none), a typed call (command with bit 14, count, typed arguments).
uint32_t tiga_word_call(Gd& g, uint16_t entry, uint16_t command, std::initializer_list<int> args);
void tiga_block_call(Gd& g, uint16_t command, std::initializer_list<int> args, std::optional<pc::FarPtr> block,
                     uint16_t bytes);
uint32_t tiga_typed_call(Gd& g, uint16_t entry, uint16_t command, std::initializer_list<TigaArg> args);
// A function of the board module: its command number (module base OR n).
uint16_t tiga_module_function(Gd& g, uint16_t n);

void tiga_host_to_board(Gd& g, pc::FarPtr from, uint32_t address, uint32_t bytes);
void tiga_board_to_host(Gd& g, uint32_t address, pc::FarPtr to, uint32_t bytes);
void tiga_wait_board(Gd& g);

// The link call: the interrupt of the TIGA environment variable (0x7F by default) asked for the link
// table; true when the communication driver answered and its entries are in the link table.
bool tiga_link_call(Gd& g);

}  // namespace gd
