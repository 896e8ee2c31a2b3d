#include "pc/hw/tiga/tiga_call.h"

namespace pc {

namespace {
struct StackReader {
    const Memory& mem;
    FarPtr at;
    uint16_t next() {
        const uint16_t w = mem.read16(at);
        at = at + 2;
        return w;
    }
    FarPtr far() {
        const uint16_t off = next();
        return FarPtr{next(), off};
    }
};
}  // namespace

TigaCall read_tiga_call(const Memory& mem, FarPtr args, TigaCallKind kind, uint16_t entry) {
    StackReader in{mem, args};
    TigaCall c;
    c.entry = entry;
    c.command = in.next();
    const uint16_t n = in.next();
    if (n > kTigaMaxArguments) {
        c.malformed = true;
        return c;
    }
    if (kind != TigaCallKind::typed) {
        for (uint16_t i = 0; i < n; ++i) c.words.push_back(in.next());
        if (kind == TigaCallKind::block) {
            const uint16_t type = in.next();
            if (type == 1) {
                c.has_block = true;
                c.block_size = in.next();
                c.block = in.far();
            } else if (type != 0) {
                c.malformed = true;
            }
        }
        return c;
    }
    for (uint16_t i = 0; i < n; ++i) {
        TigaTypedArg a;
        a.type = in.next();
        a.size = in.next();
        switch (a.type) {
        case tiga_type::kValue:
            if (a.size == 2) a.value = in.next();
            else if (a.size == 4) {
                a.value = in.next();
                a.value |= uint32_t(in.next()) << 16;
            } else c.malformed = true;
            break;
        case tiga_type::kShort: a.value = in.next(); break;
        case tiga_type::kString:
        case tiga_type::kOutput:
        case tiga_type::kInputArray: a.ptr = in.far(); break;
        default: c.malformed = true; break;
        }
        if (c.malformed) return c;
        c.typed.push_back(a);
    }
    return c;
}

}  // namespace pc
