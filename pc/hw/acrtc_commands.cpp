#include "pc/hw/acrtc_commands.h"

#include <cstdio>

#include "pc/core/errors.h"
#include "pc/hw/acrtc_register_names.h"

namespace pc {

namespace {

// The parameter names each command's words carry, for descriptions.
const char* const* parameter_names(AcrtcOp op) {
    static constexpr const char* kPoint[] = {"x", "y"};
    static constexpr const char* kOrigin[] = {"high", "low"};
    static constexpr const char* kValue[] = {"value"};
    static constexpr const char* kClear[] = {"data", "width", "height"};
    static constexpr const char* kRadius[] = {"r"};
    static constexpr const char* kSize[] = {"size"};
    static constexpr const char* kCopy[] = {"xs", "ys", "dx", "dy"};
    switch (op) {
        case AcrtcOp::Org: return kOrigin;
        case AcrtcOp::Wpr: case AcrtcOp::Wt: return kValue;
        case AcrtcOp::Clr: return kClear;
        case AcrtcOp::Crcl: return kRadius;
        case AcrtcOp::Ptn: return kSize;
        case AcrtcOp::Agcpy: return kCopy;
        default: return kPoint;
    }
}

int16_t s16(uint16_t v) { return int16_t(v); }

}  // namespace

void AcrtcCommandDecoder::refuse(uint16_t word) {
    char msg[96];
    std::snprintf(msg, sizeof msg, "HD63484: command word 0x%04X is not one the model carries out", unsigned(word));
    throw MachineError(msg);
}

const AcrtcCommand* AcrtcCommandDecoder::take_row_count(uint16_t count) {
    // The pattern RAM has 16 rows; a load that runs past the last one would overwrite the first.
    const unsigned first_row = command_.word & 0x0F;
    if (first_row + count > 16) {
        pending_ = false;
        char msg[112];
        std::snprintf(msg, sizeof msg, "HD63484: WPTN of %u words from pattern row %u runs past the 16 rows",
                      unsigned(count), first_row);
        throw MachineError(msg);
    }
    needed_ = uint8_t(needed_ + count);
    if (command_.count < needed_) return nullptr;
    pending_ = false;
    return &command_;
}

std::string describe_command(const AcrtcCommand& c) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %04X", c.info->name, unsigned(c.word));
    std::string out = buf;
    const AcrtcOp op = c.info->op;
    if (op == AcrtcOp::Wpr || op == AcrtcOp::Rpr) {
        out += ' ';
        out += acrtc_parameter_register_name(uint8_t(c.word & 0x1F));
    } else if (c.info->operands & 0x00FF) {
        std::snprintf(buf, sizeof buf, " op=%02X", unsigned(c.word & 0xFF));
        out += buf;
    }
    if (op == AcrtcOp::Wptn) {
        std::snprintf(buf, sizeof buf, " row=%u count=%u", unsigned(c.word & 0x0F), c.count ? unsigned(c.param[0]) : 0u);
        out += buf;
        for (size_t i = 1; i < c.count; ++i) {
            std::snprintf(buf, sizeof buf, " %04X", unsigned(c.param[i]));
            out += buf;
        }
        return out;
    }
    const char* const* names = parameter_names(op);
    for (size_t i = 0; i < c.count; ++i) {
        bool hex = op == AcrtcOp::Org || op == AcrtcOp::Wpr || op == AcrtcOp::Wt || (op == AcrtcOp::Clr && i == 0) ||
                   op == AcrtcOp::Ptn;
        if (hex)
            std::snprintf(buf, sizeof buf, " %s=%04X", names[i], unsigned(c.param[i]));
        else
            std::snprintf(buf, sizeof buf, " %s=%d", names[i], op == AcrtcOp::Crcl ? int(c.param[i]) : int(s16(c.param[i])));
        out += buf;
    }
    return out;
}

}  // namespace pc
