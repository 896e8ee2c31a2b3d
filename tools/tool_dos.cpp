#include "tools/tool_dos.h"

#include <algorithm>

#include "pc/core/errors.h"

namespace tools::dos {

namespace {
constexpr uint16_t kEnvironmentWord = 0x2C;  // PSP: segment of the environment block
constexpr size_t kMaxEnvironment = 0x8000;
// DTA fields of a find.
constexpr uint16_t kDtaAttributes = 0x15, kDtaSize = 0x1A, kDtaName = 0x1E;

Result call(Tool& t, pc::Regs r) {
    r = t.interrupt(0x21, r);
    return Result{!r.carry(), r.ax};
}

// The path goes to DOS from the data's path buffer, cut to fit it.
pc::Regs path_regs(Tool& t, uint16_t ax, std::string_view path) {
    put_text(t.d.dos_path, path);
    pc::Regs r = t.call_regs(ax);
    r.dx = t.data_ptr(t.d.dos_path).off;
    return r;
}

Result path_call(Tool& t, uint16_t ax, std::string_view path, uint16_t cx = 0) {
    pc::Regs r = path_regs(t, ax, path);
    r.cx = cx;
    return call(t, r);
}

Result transfer(Tool& t, uint8_t function, uint16_t handle, pc::FarPtr buffer, uint16_t count) {
    pc::Regs r = t.call_regs(uint16_t(function << 8));
    r.bx = handle;
    r.cx = count;
    r.ds = buffer.seg;
    r.dx = buffer.off;
    return call(t, r);
}

std::optional<Found> found_in_dta(Tool& t, const pc::Regs& r) {
    if (r.carry()) return std::nullopt;
    const pc::FarPtr dta = t.data_ptr(t.d.dta);
    Found f;
    f.attributes = t.mem().read8(dta + kDtaAttributes);
    f.size = t.mem().read32(dta + kDtaSize);
    f.name = t.mem().read_string(dta + kDtaName, '\0', 13);
    return f;
}

void set_dta(Tool& t) {
    pc::Regs r = t.call_regs(0x1A00);
    r.dx = t.data_ptr(t.d.dta).off;
    t.interrupt(0x21, r);
}
}  // namespace

Result open(Tool& t, std::string_view path, uint8_t mode) { return path_call(t, uint16_t(0x3D00 | mode), path); }
Result create(Tool& t, std::string_view path, uint16_t attributes) { return path_call(t, 0x3C00, path, attributes); }
Result read(Tool& t, uint16_t handle, pc::FarPtr buffer, uint16_t count) {
    return transfer(t, 0x3F, handle, buffer, count);
}
Result write(Tool& t, uint16_t handle, pc::FarPtr buffer, uint16_t count) {
    return transfer(t, 0x40, handle, buffer, count);
}

SeekResult seek(Tool& t, uint16_t handle, uint8_t origin, int32_t offset) {
    pc::Regs r = t.call_regs(uint16_t(0x4200 | origin));
    r.bx = handle;
    r.cx = uint16_t(uint32_t(offset) >> 16);
    r.dx = uint16_t(offset);
    r = t.interrupt(0x21, r);
    if (r.carry()) return SeekResult{false, r.ax, 0};
    return SeekResult{true, 0, (uint32_t(r.dx) << 16) | r.ax};
}

Result close(Tool& t, uint16_t handle) {
    pc::Regs r = t.call_regs(0x3E00);
    r.bx = handle;
    return call(t, r);
}

Result remove(Tool& t, std::string_view path) { return path_call(t, 0x4100, path); }

Result get_attributes(Tool& t, std::string_view path) {
    pc::Regs r = t.interrupt(0x21, path_regs(t, 0x4300, path));
    return Result{!r.carry(), r.carry() ? r.ax : r.cx};
}

Result set_attributes(Tool& t, std::string_view path, uint16_t attributes) {
    return path_call(t, 0x4301, path, attributes);
}

Result make_directory(Tool& t, std::string_view path) { return path_call(t, 0x3900, path); }
Result remove_directory(Tool& t, std::string_view path) { return path_call(t, 0x3A00, path); }

std::optional<uint32_t> get_stamp(Tool& t, uint16_t handle) {
    pc::Regs r = t.call_regs(0x5700);
    r.bx = handle;
    r = t.interrupt(0x21, r);
    if (r.carry()) return std::nullopt;
    return (uint32_t(r.dx) << 16) | r.cx;
}

Result set_stamp(Tool& t, uint16_t handle, uint16_t time, uint16_t date) {
    pc::Regs r = t.call_regs(0x5701);
    r.bx = handle;
    r.cx = time;
    r.dx = date;
    return call(t, r);
}

std::optional<uint64_t> free_bytes(Tool& t, uint8_t drive) {
    pc::Regs r = t.call_regs(0x3600);
    r.set_dl(drive);
    r = t.interrupt(0x21, r);
    if (r.ax == 0xFFFF) return std::nullopt;
    return uint64_t(r.bx) * r.ax * r.cx;
}

std::optional<Found> find_first(Tool& t, std::string_view pattern, uint16_t attributes) {
    set_dta(t);
    pc::Regs r = path_regs(t, 0x4E00, pattern);
    r.cx = attributes;
    return found_in_dta(t, t.interrupt(0x21, r));
}

std::optional<Found> find_next(Tool& t) {
    set_dta(t);
    return found_in_dta(t, t.interrupt(0x21, t.call_regs(0x4F00)));
}

uint16_t version(Tool& t) { return t.interrupt(0x21, t.call_regs(0x3000)).ax; }

Result alloc(Tool& t, uint16_t paragraphs) {
    pc::Regs r = t.call_regs(0x4800);
    r.bx = paragraphs;
    r = t.interrupt(0x21, r);
    return Result{!r.carry(), r.carry() ? r.bx : r.ax};
}

Result resize(Tool& t, uint16_t segment, uint16_t paragraphs) {
    pc::Regs r = t.call_regs(0x4A00);
    r.es = segment;
    r.bx = paragraphs;
    return call(t, r);
}

pc::FarPtr get_vector(Tool& t, uint8_t n) {
    pc::Regs r = t.interrupt(0x21, t.call_regs(uint16_t(0x3500 | n)));
    return pc::FarPtr{r.es, r.bx};
}

void set_vector(Tool& t, uint8_t n, pc::FarPtr handler) {
    pc::Regs r = t.call_regs(uint16_t(0x2500 | n));
    r.ds = handler.seg;
    r.dx = handler.off;
    t.interrupt(0x21, r);
}

std::optional<std::string> getenv(Tool& t, std::string_view name) {
    const uint16_t env = t.mem().read16(pc::FarPtr{t.psp, kEnvironmentWord});
    size_t at = 0;
    while (at < kMaxEnvironment) {
        std::string entry = t.mem().read_string(pc::FarPtr{env, uint16_t(at)}, '\0', kMaxEnvironment - at);
        if (entry.empty()) break;
        at += entry.size() + 1;
        const size_t eq = entry.find('=');
        if (eq == std::string::npos || eq != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < eq && same; ++i) same = std::toupper((unsigned char)entry[i]) == std::toupper((unsigned char)name[i]);
        if (same) return entry.substr(eq + 1);
    }
    return std::nullopt;
}

void write_stdout(Tool& t, std::string_view text) {
    // In pieces through the path buffer, as the text has to lie in the program's memory.
    while (!text.empty()) {
        const size_t n = std::min(text.size(), sizeof t.d.dos_path);
        std::copy_n(text.data(), n, t.d.dos_path);
        write(t, 1, t.data_ptr(t.d.dos_path), uint16_t(n));
        text.remove_prefix(n);
    }
}

void exit(Tool& t, uint8_t code) {
    t.interrupt(0x21, t.call_regs(uint16_t(0x4C00 | code)));
    throw pc::MachineError("DOS returned from function 4Ch");
}

}  // namespace tools::dos
