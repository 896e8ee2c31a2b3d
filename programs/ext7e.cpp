#include "programs/ext7e.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pc/core/errors.h"
#include "programs/command_tail.h"

namespace programs {

namespace {
// Its code segment holds everything: the handler with the signature, then the state the handler keeps.
constexpr uint16_t kStart = 0x0000;
constexpr uint16_t kMarker = 0x0008;   // "EXT7E", so that EXT7E LOG knows its own resident copy
constexpr uint16_t kHandler = 0x0010;  // EB 04 'd' 'I' 05 00 IRET
constexpr uint16_t kRefuse = 0x0020;   // byte: 1 answers the start call with AH = 4
constexpr uint16_t kDriverCs = 0x0022;
constexpr uint16_t kBlock = 0x0024;    // the ExtInitBlock as the start call handed it, 22 bytes
constexpr uint16_t kCalls = 0x003C;    // calls logged since start
constexpr uint16_t kLog = 0x0040;      // 32 records of 8 words: AX BX CX DX SI DI ES, and the AX answered
constexpr uint16_t kLogRecords = 32, kLogRecordBytes = 16;
constexpr uint16_t kText = kLog + kLogRecords * kLogRecordBytes;  // '$'-ended text for DOS to print
constexpr uint16_t kTextBytes = 128;
constexpr uint16_t kCodeBytes = kText + kTextBytes;
constexpr char kMarkerText[] = "EXT7E";
constexpr uint8_t kVector = 0x7E;

// Offsets of the entries in the ExtInitBlock.
constexpr uint16_t kLineEntry = 4, kBoxEntry = 6, kAttributeEntry = 8, kTraceEntry = 10, kReserved1 = 14;

bool is_copy(const pc::Memory& mem, pc::FarPtr handler) {
    if (handler.off != kHandler) return false;
    for (uint16_t i = 0; kMarkerText[i]; ++i)
        if (mem.read8(pc::FarPtr{handler.seg, uint16_t(kMarker + i)}) != uint8_t(kMarkerText[i])) return false;
    return true;
}

void handle(pc::Machine& m, uint16_t cs, pc::Regs& r) {
    pc::Memory& mem = m.mem();
    auto at = [cs](uint16_t off) { return pc::FarPtr{cs, off}; };
    const uint16_t calls = mem.read16(at(kCalls));
    const uint16_t record = uint16_t(kLog + (calls % kLogRecords) * kLogRecordBytes);
    const uint16_t logged[7] = {r.ax, r.bx, r.cx, r.dx, r.si, r.di, r.es};
    for (uint16_t i = 0; i < 7; ++i) mem.write16(at(uint16_t(record + 2 * i)), logged[i]);
    mem.write16(at(kCalls), uint16_t(calls + 1));

    if (r.ax == 0) {
        mem.write16(at(kDriverCs), r.dx);
        for (uint16_t i = 0; i < 22; ++i) mem.write8(at(uint16_t(kBlock + i)), mem.read8(pc::FarPtr{r.ds, uint16_t(r.si + i)}));
        const bool refuse = mem.read8(at(kRefuse)) != 0;
        r.ax = uint16_t(refuse ? 0x0400 : 0x0500);
        r.bx = kExt7eAnswer;
        mem.write16(at(uint16_t(record + 14)), r.ax);
        return;
    }

    const uint16_t driver = mem.read16(at(kDriverCs));
    auto word = [&](uint16_t index) { return mem.read16(pc::FarPtr{r.es, uint16_t(r.si + 2 * index)}); };
    auto call = [&](uint16_t entry, pc::Regs regs) {
        m.far_call(pc::FarPtr{driver, mem.read16(at(uint16_t(kBlock + entry)))}, regs);
    };
    pc::Regs e = r;
    switch (r.ax) {
    case 16:
    case 18:
        e.bx = word(1), e.cx = word(2), e.dx = word(3), e.si = word(4), e.di = word(5);
        call(r.ax == 16 ? kLineEntry : kBoxEntry, e);
        break;
    case 20:
        e.ax = word(1), e.bx = word(2), e.cx = word(3);
        call(kAttributeEntry, e);
        break;
    case 22:
        e.cx = word(1);
        call(kTraceEntry, e);
        break;
    case 24:
        for (uint16_t i = 0; i < 4; ++i) call(uint16_t(kReserved1 + 2 * i), e);
        break;
    default:
        break;
    }
    r.dx = r.ax;
    r.ax = uint16_t(calls + 1);
    mem.write16(at(uint16_t(record + 14)), r.ax);
}

class Ext7e : public pc::NativeProgram {
public:
    void start(pc::Machine& m, pc::Regs& r) override {
        m_ = &m;
        start_ = r;
        cs_ = r.cs;
        const std::vector<std::string> words = command_words(m.mem(), r.es);
        const std::string word = words.empty() ? "" : words[0];
        if (word == "LOG") show_log();
        if (!word.empty() && word != "REFUSE") {
            print("usage: EXT7E [REFUSE | LOG]");
            exit(1);
        }
        if (is_copy(m.mem(), m.vector(kVector))) {
            print("EXT7E is resident already.");
            exit(1);
        }
        m.mem().write8(pc::FarPtr{cs_, kRefuse}, word == "REFUSE" ? 1 : 0);
        const uint16_t cs = cs_;
        pc::Machine* machine = &m;
        m.bind(pc::FarPtr{cs, kHandler}, owner(), [machine, cs](pc::Regs& regs) { handle(*machine, cs, regs); });
        pc::Regs v = dos_regs(0x2500 | kVector);
        v.ds = cs_;
        v.dx = kHandler;
        dos(v);
        print(word == "REFUSE" ? "Extension resident on int 7Eh (refusing the start call)."
                               : "Extension resident on int 7Eh.");
        pc::Regs k = dos_regs(0x3100);
        k.dx = uint16_t((r.ss - r.es) + (r.sp >> 4) + 1);
        dos(k);
        throw pc::MachineError("DOS did not keep EXT7E resident (int 21h 31h returned)");
    }

private:
    pc::Regs dos_regs(uint16_t ax) const {
        pc::Regs r = start_;
        r.ax = ax;
        return r;
    }
    void dos(pc::Regs r) { m_->interrupt(0x21, r); }
    [[noreturn]] void exit(uint8_t code) {
        dos(dos_regs(uint16_t(0x4C00 | code)));
        throw pc::MachineError("DOS did not end EXT7E");
    }
    void print(const std::string& line) {
        const std::string t = line.substr(0, kTextBytes - 3) + "\r\n$";
        for (size_t i = 0; i < t.size(); ++i) m_->mem().write8(pc::FarPtr{cs_, uint16_t(kText + i)}, uint8_t(t[i]));
        pc::Regs r = dos_regs(0x0900);
        r.ds = cs_;
        r.dx = kText;
        dos(r);
    }
    [[noreturn]] void show_log() {
        const pc::FarPtr handler = m_->vector(kVector);
        if (!is_copy(m_->mem(), handler)) {
            print("No EXT7E on int 7Eh.");
            exit(1);
        }
        const pc::Memory& mem = m_->mem();
        auto w = [&](uint16_t off) { return mem.read16(pc::FarPtr{handler.seg, off}); };
        const uint16_t calls = w(kCalls);
        char text[128];
        std::snprintf(text, sizeof text, "EXT7E: %u calls; driver code segment %04X, plane %u x %u", unsigned(calls),
                      unsigned(w(kDriverCs)), unsigned(w(kBlock)), unsigned(w(kBlock + 2)));
        print(text);
        const uint16_t shown = calls < kLogRecords ? calls : kLogRecords;
        for (uint16_t n = uint16_t(calls - shown); n != calls; ++n) {
            const uint16_t rec = uint16_t(kLog + (n % kLogRecords) * kLogRecordBytes);
            std::snprintf(text, sizeof text, "AX=%04X BX=%04X CX=%04X DX=%04X SI=%04X DI=%04X ES=%04X -> AX=%04X",
                          unsigned(w(rec)), unsigned(w(rec + 2)), unsigned(w(rec + 4)), unsigned(w(rec + 6)),
                          unsigned(w(rec + 8)), unsigned(w(rec + 10)), unsigned(w(rec + 12)), unsigned(w(rec + 14)));
            print(text);
        }
        exit(0);
    }

    pc::Machine* m_ = nullptr;
    pc::Regs start_;
    uint16_t cs_ = 0;
};
}  // namespace

pc::ProgramDefinition ext7e_program() {
    return pc::ProgramDefinition{
        [] {
            pc::ProgramImage image;
            image.identity = kExt7eIdentity;
            image.file_name = "EXT7E.EXE";
            image.code.assign(kCodeBytes, 0);
            image.code[kStart] = 0xCB;
            for (uint16_t i = 0; kMarkerText[i]; ++i) image.code[kMarker + i] = uint8_t(kMarkerText[i]);
            const uint8_t handler[] = {0xEB, 0x04, 'd', 'I', 5, 0, 0xCF};  // JMP over the signature, IRET
            for (uint16_t i = 0; i < sizeof handler; ++i) image.code[kHandler + i] = handler[i];
            image.data.assign(16, 0);
            image.entry_ip = kStart;
            image.stack_bytes = 0x200;
            return image;
        },
        [] { return std::make_unique<Ext7e>(); },
    };
}

}  // namespace programs
