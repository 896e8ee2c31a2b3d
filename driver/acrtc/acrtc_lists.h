#pragma once
#include <cstdint>
#include <initializer_list>

#include "driver/acrtc/acrtc_data.h"
#include "driver/core/gd.h"

namespace gd {

// The fixed command lists as the driver's file holds them at load; `origin_high` and `origin_low` are
// parameters 1581 and 1580.
AcrtcLists initial_acrtc_lists(uint16_t origin_high, uint16_t origin_low);

// Offset in the data segment of one of the fixed lists: GD_ACRTC_LIST(origin).
#define GD_ACRTC_LIST(name) GD_ACRTC_FIELD(lists.name)

// DS:SI = a list: one acrtc_wait_idle, then every word, high byte first.
void acrtc_send_list(Gd& g, uint16_t list);
// DS:SI = a list: one acrtc_wait_idle, then a wait for write-FIFO ready before every word.
void acrtc_send_list_paced(Gd& g, uint16_t list);
// A command and up to four parameter words sent inline after one acrtc_wait_idle.
void acrtc_send_command(Gd& g, std::initializer_list<uint16_t> words);
// WPR: a drawing-parameter register := value, through the register-write list.
void acrtc_write_parameter(Gd& g, uint8_t reg, uint16_t value);

}  // namespace gd
