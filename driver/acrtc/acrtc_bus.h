#pragma once
#include <cstdint>
#include <span>

#include "driver/acrtc/acrtc_data.h"
#include "driver/core/gd.h"

namespace gd {

// The HD63484's ports as BoardPorts (parameters 1500-1503) name them.
enum class AcrtcPort : uint8_t { address = 0, data_read = 1, data_write = 2, status = 3 };
inline uint16_t acrtc_port(Gd& g, AcrtcPort which) { return acrtc_data(g).board.ports[uint8_t(which)]; }

// Transfers through the board layer's ports. On a byte-pair board every word goes high byte first through
// the 8-bit data port; on a 16-bit board (or once acrtc_use_word_io has run) as one 16-bit transfer.
void acrtc_select_address(Gd& g, uint8_t address);  // address port := address
void acrtc_out_word(Gd& g, uint16_t word);          // to the data-write port
// Words to the data-write port one after the other with nothing read in between (a list, a command), the
// port and the transfer width looked up once.
void acrtc_out_words(Gd& g, std::span<const uint16_t> words);
// The same for words as memory holds them, low byte first (a command list of the data segment), each read
// as it is sent.
void acrtc_out_stored_words(Gd& g, const uint8_t* bytes, size_t count);
uint16_t acrtc_in_word(Gd& g);                      // from the data-read port, high byte first
uint8_t acrtc_status(Gd& g);
// From now on every word goes as one 16-bit transfer; there is no way back while the driver is resident.
void acrtc_use_word_io(Gd& g);
// Whether the words go as 16-bit transfers now.
bool acrtc_word_io(Gd& g);

// A pause of `turns` loop turns that touch nothing but the loop counter, for board logic that needs time
// between two port writes; each turn takes about one memory cycle.
void acrtc_board_pause(Gd& g, uint32_t turns);
// A write to one of the board's own latches, followed by a pause of `turns` while its logic settles.
void acrtc_latch_write(Gd& g, uint16_t port, uint8_t value, uint32_t turns);

// Address port := 0, the FIFO entry: the state every routine expects between calls.
void acrtc_select_fifo(Gd& g);
// Control register access (CL = register number, even; BX = value). Byte pairs: address := reg, data :=
// high byte, address := reg + 1, data := low byte (reads likewise). Either way the FIFO entry is
// selected again before it returns.
void acrtc_write_register(Gd& g, uint8_t reg, uint16_t value);
uint16_t acrtc_read_register(Gd& g, uint8_t reg);

}  // namespace gd
