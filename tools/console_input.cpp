#include "tools/console_input.h"

#include "pc/bios/bios.h"
#include "tools/tool_dos.h"
#include "tools/tool_heap.h"

namespace tools {

namespace {
constexpr uint16_t kMousePresent = 1, kMouseAbsent = 2;
constexpr uint32_t kButtonWaitMs = 300;

bool mouse_present(Tool& t) {
    if (t.d.mouse_state == 0) {
        pc::Regs r = t.call_regs(0x0000);
        r = t.interrupt(0x33, r);
        t.d.mouse_state = r.ax == 0xFFFF ? kMousePresent : kMouseAbsent;
    }
    return t.d.mouse_state == kMousePresent;
}

pc::Regs mouse(Tool& t, uint16_t function) { return t.interrupt(0x33, t.call_regs(function)); }

uint32_t ticks(Tool& t) { return t.m.mem().read32(pc::FarPtr{pc::Bios::kDataSeg, pc::Bios::kTickOffset}); }

// Milliseconds in a number of timer ticks (65536 timer clocks of 1,193,182 Hz each).
uint64_t ticks_to_ms(uint64_t n) { return n * 65536 * 1000 / 1193182; }

uint8_t dos_key(Tool& t) { return t.interrupt(0x21, t.call_regs(0x0700)).al(); }

void report_heap(Tool& t) {
    const char* text = nullptr;
    switch (heap::check(t)) {
    case heap::State::empty: text = "OK ... Heap is empty\r\n"; break;
    case heap::State::bad_start: text = "Error ... bad start of Heap\r\n"; break;
    case heap::State::bad_node: text = "Error ... bad node of Heap\r\n"; break;
    case heap::State::sound: return;
    }
    dos::write_stdout(t, text);
    dos::write_stdout(t, "please press a key\r\n\r\n");
    dos_key(t);
}
}  // namespace

void read_input_event(Tool& t, uint16_t& column, uint16_t& row, uint16_t& code) {
    InputEvent& pushed = t.d.pushed_event;
    if (pushed.held) {
        pushed.held = 0;
        column = pushed.column, row = pushed.row, code = pushed.code;
        return;
    }
    code = kNoInput;
    if (mouse_present(t)) {
        pc::Regs m = mouse(t, 0x0003);
        column = uint16_t(m.cx / 8);
        row = uint16_t(m.dx / 8);
        if (m.bx & 0x07) {
            code = kMouseButton;
            const uint32_t start = ticks(t);
            while ((mouse(t, 0x0003).bx & 0x07) && ticks_to_ms(ticks(t) - start) < kButtonWaitMs) t.m.poll();
            return;
        }
    }
    if (t.interrupt(0x21, t.call_regs(0x0B00)).al() != 0) {
        const uint8_t c = dos_key(t);
        code = c != 0 ? c : uint16_t(256 + dos_key(t));
        return;
    }
    report_heap(t);
}

void push_input_event(Tool& t, uint16_t column, uint16_t row, uint16_t code) {
    t.d.pushed_event = InputEvent{1, column, row, code};
}

void show_mouse_cursor(Tool& t) {
    if (mouse_present(t)) mouse(t, 0x0001);
}

void hide_mouse_cursor(Tool& t) {
    if (mouse_present(t)) mouse(t, 0x0002);
}

uint16_t read_bios_key(Tool& t) {
    const uint8_t scan = t.interrupt(0x16, t.call_regs(0x1000)).ah();
    switch (scan) {
    case 0x01: return 27;
    case 0x48: return 328;
    case 0x4B: return 331;
    case 0x4D: return 333;
    case 0x50: return 336;
    case 0x73: return 371;
    case 0x74: return 372;
    case 0x8D: return 656;
    case 0x91: return 672;
    default: return 13;
    }
}

void flush_keyboard(Tool& t) {
    pc::Regs r = t.call_regs(0x0C06);
    r.set_dl(0xFF);
    t.interrupt(0x21, r);
}

void delay_ms(Tool& t, uint32_t ms) {
    const uint32_t start = ticks(t);
    while (ticks_to_ms(uint32_t(ticks(t) - start)) < ms) t.m.poll();
}

}  // namespace tools
