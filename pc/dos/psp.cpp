#include "pc/dos/psp.h"

namespace pc {

void write_psp(Machine& m, uint16_t seg, const PspSetup& setup) {
    Memory& mem = m.mem();
    mem.fill(linear(seg, 0), 0x100, 0);
    mem.write8(FarPtr{seg, 0x00}, 0xCD);  // int 20h
    mem.write8(FarPtr{seg, 0x01}, 0x20);
    mem.write16(FarPtr{seg, psp::kTopOfMemory}, setup.top);
    mem.write_far(FarPtr{seg, psp::kTerminateVector}, m.vector(0x22));
    mem.write_far(FarPtr{seg, psp::kBreakVector}, m.vector(0x23));
    mem.write_far(FarPtr{seg, psp::kCriticalVector}, m.vector(0x24));
    mem.write16(FarPtr{seg, psp::kParent}, setup.parent);
    for (uint16_t i = 0; i < psp::kDefaultHandles; ++i) mem.write8(FarPtr{seg, uint16_t(psp::kHandles + i)}, setup.handles[i]);
    mem.write16(FarPtr{seg, psp::kEnvironment}, setup.environment);
    mem.write16(FarPtr{seg, psp::kHandleCount}, psp::kDefaultHandles);
    mem.write_far(FarPtr{seg, psp::kHandlePointer}, FarPtr{seg, psp::kHandles});
    mem.write32(FarPtr{seg, 0x38}, 0xFFFFFFFF);  // no previous PSP
    mem.write8(FarPtr{seg, psp::kDispatcher}, 0xCD);
    mem.write8(FarPtr{seg, psp::kDispatcher + 1}, 0x21);
    mem.write8(FarPtr{seg, psp::kDispatcher + 2}, 0xCB);
    // Unopened FCBs: default drive, blank names.
    for (uint16_t fcb : {psp::kFcb1, psp::kFcb2})
        for (uint16_t i = 1; i <= 11; ++i) mem.write8(FarPtr{seg, uint16_t(fcb + i)}, ' ');
    std::string tail = setup.tail.substr(0, psp::kMaxTail);
    mem.write8(FarPtr{seg, psp::kTail}, uint8_t(tail.size()));
    mem.write_string(FarPtr{seg, psp::kTail + 1}, tail, false);
    mem.write8(FarPtr{seg, uint16_t(psp::kTail + 1 + tail.size())}, '\r');
}

HandleTable::HandleTable(Memory& mem, uint16_t psp_seg)
    : mem_(mem),
      table_(mem.read_far(FarPtr{psp_seg, psp::kHandlePointer})),
      size_(mem.read16(FarPtr{psp_seg, psp::kHandleCount})) {
    if (size_ > 255) size_ = 255;  // DOS keeps handle numbers in a byte
}

uint16_t HandleTable::size() const { return size_; }

uint8_t HandleTable::get(uint16_t handle) const {
    return handle < size_ ? mem_.read8(table_ + handle) : psp::kUnusedHandle;
}

void HandleTable::set(uint16_t handle, uint8_t entry) {
    if (handle < size_) mem_.write8(table_ + handle, entry);
}

std::optional<uint16_t> HandleTable::free_slot() const {
    for (uint16_t h = 0; h < size_; ++h)
        if (get(h) == psp::kUnusedHandle) return h;
    return std::nullopt;
}

std::vector<uint8_t> environment_block(const Environment& env, const std::string& program_path) {
    std::vector<uint8_t> out;
    for (const auto& [name, value] : env) {
        for (char c : name + "=" + value) out.push_back(uint8_t(c));
        out.push_back(0);
    }
    out.push_back(0);  // the empty string that ends the variables
    out.push_back(1);
    out.push_back(0);
    for (char c : program_path) out.push_back(uint8_t(c));
    out.push_back(0);
    return out;
}

namespace {
// Offset of the byte after the environment's ending empty string, or kMaxEnvironmentBytes when none.
size_t environment_end(const Memory& mem, uint16_t seg) {
    for (size_t i = 0; i + 1 < kMaxEnvironmentBytes; ++i) {
        if (mem.read8(linear(seg, 0) + uint32_t(i)) == 0 && (i == 0 || mem.read8(linear(seg, 0) + uint32_t(i - 1)) == 0))
            return i + 1;
    }
    return kMaxEnvironmentBytes;
}
}  // namespace

Environment read_environment(const Memory& mem, uint16_t seg) {
    Environment env;
    size_t end = environment_end(mem, seg);
    std::string cur;
    for (size_t i = 0; i + 1 < end; ++i) {
        char c = char(mem.read8(linear(seg, 0) + uint32_t(i)));
        if (c != 0) {
            cur.push_back(c);
            continue;
        }
        size_t eq = cur.find('=');
        if (eq != std::string::npos) env.emplace_back(cur.substr(0, eq), cur.substr(eq + 1));
        cur.clear();
    }
    return env;
}

std::string environment_program_path(const Memory& mem, uint16_t seg) {
    size_t end = environment_end(mem, seg);
    if (end + 2 >= kMaxEnvironmentBytes || mem.read16(linear(seg, 0) + uint32_t(end)) == 0) return {};
    std::string path;
    for (size_t i = end + 2; i < kMaxEnvironmentBytes; ++i) {
        char c = char(mem.read8(linear(seg, 0) + uint32_t(i)));
        if (c == 0) break;
        path.push_back(c);
    }
    return path;
}

}  // namespace pc
