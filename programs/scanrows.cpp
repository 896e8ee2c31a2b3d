#include "programs/scanrows.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "pc/core/errors.h"
#include "programs/command_tail.h"

namespace programs {

namespace {
// The program's data segment: a row buffer, the file name and the text it prints.
constexpr uint16_t kRowBuffer = 0x0000, kRowBufferBytes = 2048;
constexpr uint16_t kFileName = 0x0800, kFileNameBytes = 128;
constexpr uint16_t kText = 0x0880, kTextBytes = 256;
constexpr uint16_t kDataBytes = 0x0A00;
constexpr char kMarker[] = "GD_SCAN";
constexpr uint8_t kScanVector = 0x7C;

constexpr uint8_t kExitNoService = 1, kExitLocked = 2, kExitBelow = 3, kExitRefused = 4, kExitBad = 5;

class ScanRows : public pc::NativeProgram {
public:
    void start(pc::Machine& m, pc::Regs& r) override {
        m_ = &m;
        start_ = r;
        ds_ = uint16_t(r.cs + 1);  // the code segment is one paragraph
        run(command_words(m.mem(), r.es));
    }

private:
    pc::Regs dos_regs(uint16_t ax) const {
        pc::Regs r = start_;
        r.ds = ds_;
        r.es = ds_;
        r.ax = ax;
        return r;
    }
    pc::Regs dos(pc::Regs r) {
        m_->interrupt(0x21, r);
        return r;
    }
    [[noreturn]] void exit(uint8_t code) {
        dos(dos_regs(uint16_t(0x4C00 | code)));
        throw pc::MachineError("DOS did not end SCANROWS");
    }
    void print(const std::string& text) {
        const std::string t = text.substr(0, kTextBytes - 3) + "\r\n$";
        for (size_t i = 0; i < t.size(); ++i) m_->mem().write8(pc::FarPtr{ds_, uint16_t(kText + i)}, uint8_t(t[i]));
        pc::Regs r = dos_regs(0x0900);
        r.dx = kText;
        dos(r);
    }
    [[noreturn]] void fail(uint8_t code, const std::string& text) {
        print(text);
        exit(code);
    }

    static std::optional<uint16_t> number(const std::string& s) {
        if (s.empty()) return std::nullopt;
        char* end = nullptr;
        const long v = std::strtol(s.c_str(), &end, 0);
        if (*end || v < -32768 || v > 65535) return std::nullopt;
        return uint16_t(v);
    }

    pc::Regs scan(pc::Regs r) {
        m_->interrupt(kScanVector, r);
        return r;
    }
    bool service_there() const {
        const pc::FarPtr h = m_->vector(kScanVector);
        for (uint16_t i = 0; i < 7; ++i)
            if (m_->mem().read8(pc::FarPtr{h.seg, uint16_t(h.off - 7 + i)}) != uint8_t(kMarker[i])) return false;
        return true;
    }

    void put_name(const std::string& name) {
        if (name.size() >= kFileNameBytes) fail(kExitBad, "SCANROWS: file name too long");
        for (size_t i = 0; i <= name.size(); ++i)
            m_->mem().write8(pc::FarPtr{ds_, uint16_t(kFileName + i)}, i < name.size() ? uint8_t(name[i]) : 0);
    }
    uint16_t open_file(const std::string& name, bool create) {
        put_name(name);
        pc::Regs r = dos_regs(create ? 0x3C00 : 0x3D00);
        r.dx = kFileName;
        r.cx = 0;
        r = dos(r);
        if (r.carry()) fail(kExitBad, "SCANROWS: cannot " + std::string(create ? "make " : "open ") + name);
        return r.ax;
    }
    uint16_t transfer(uint8_t function, uint16_t handle, uint16_t count) {
        pc::Regs r = dos_regs(uint16_t(function << 8));
        r.bx = handle;
        r.cx = count;
        r.dx = kRowBuffer;
        r = dos(r);
        if (r.carry() || (function == 0x40 && r.ax != count)) fail(kExitBad, "SCANROWS: the file cannot be written or read");
        return r.ax;
    }
    void close_file(uint16_t handle) {
        pc::Regs r = dos_regs(0x3E00);
        r.bx = handle;
        dos(r);
    }

    pc::Regs query() {
        pc::Regs r = scan(dos_regs(0));
        if (r.ax == 2) fail(kExitLocked, "GD_SCAN: drawing locked");
        return r;
    }

    void read_rows(uint16_t first, uint16_t last, const std::string& name) {
        const uint16_t width = query().bx;
        if (width > kRowBufferBytes) fail(kExitBad, "SCANROWS: the window is wider than the row buffer");
        const uint16_t handle = open_file(name, true);
        uint16_t rows = 0;
        for (int32_t y = int16_t(first); y <= int16_t(last); ++y, ++rows) {
            pc::Regs r = dos_regs(1);
            r.bx = uint16_t(y);
            r.di = kRowBuffer;
            if (scan(r).ax == 0xFFFF) {
                close_file(handle);
                fail(kExitBelow, "GD_SCAN: row " + std::to_string(y) + " is below the window");
            }
            if (width) transfer(0x40, handle, width);
        }
        close_file(handle);
        print("GD_SCAN: " + std::to_string(rows) + " rows of " + std::to_string(width) + " pixels to " + name);
        exit(0);
    }

    void write_row(uint16_t service, uint16_t x, uint16_t y, const std::string& name) {
        const uint16_t handle = open_file(name, false);
        const uint16_t bytes = transfer(0x3F, handle, kRowBufferBytes);
        close_file(handle);
        pc::Regs r = dos_regs(service);
        r.bx = x;
        r.cx = y;
        r.dx = uint16_t(service == 3 ? bytes * 8 : bytes);
        r.si = kRowBuffer;
        const uint16_t answer = scan(r).ax;
        print("GD_SCAN answered " + std::to_string(answer));
        exit(answer == 0 ? 0 : kExitRefused);
    }

    void run(const std::vector<std::string>& w) {
        if (!service_there()) fail(kExitNoService, "No GD_SCAN on int 7Ch");
        if (w.empty() || (w.size() == 1 && w[0] == "QUERY")) {
            const pc::Regs r = query();
            char text[96];
            std::snprintf(text, sizeof text, "GD_SCAN: window %u x %u, colour mask 0x%02X", unsigned(r.bx),
                          unsigned(r.cx), unsigned(r.dx));
            print(text);
            exit(0);
        }
        if (w.size() == 4) {
            const std::optional<uint16_t> a = number(w[1]), b = number(w[2]);
            if (a && b && w[0] == "READ") read_rows(*a, *b, w[3]);
            if (a && b && w[0] == "WRITE") write_row(2, *a, *b, w[3]);
            if (a && b && w[0] == "BITS") write_row(3, *a, *b, w[3]);
        }
        fail(kExitBad, "usage: SCANROWS [READ FIRST LAST FILE | WRITE X Y FILE | BITS X Y FILE]");
    }

    pc::Machine* m_ = nullptr;
    pc::Regs start_;
    uint16_t ds_ = 0;
};
}  // namespace

pc::ProgramDefinition scanrows_program() {
    return pc::ProgramDefinition{
        [] {
            pc::ProgramImage image;
            image.identity = kScanRowsIdentity;
            image.file_name = "SCANROWS.EXE";
            image.code.assign(16, 0x90);
            image.code[0] = 0xCB;
            image.data.assign(kDataBytes, 0);
            return image;
        },
        [] { return std::make_unique<ScanRows>(); },
    };
}

}  // namespace programs
