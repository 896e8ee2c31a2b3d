#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/hw/acrtc_drawing.h"

namespace pc {

// One command as it came through the write FIFO: the command word and its parameter words.
struct AcrtcCommand {
    uint16_t word = 0;
    std::vector<uint16_t> params;
};

// Gathers a command word and its parameters from the write FIFO. A command word the model does not know
// fails as it arrives, before any parameter is taken.
class AcrtcCommandDecoder {
public:
    // Takes one word; returns the command once its last parameter is in.
    std::optional<AcrtcCommand> take(uint16_t word);
    bool idle() const { return !pending_; }
    void reset() { pending_ = false; }

private:
    bool pending_ = false;
    AcrtcCommand command_;
    size_t needed_ = 0;
    bool counted_ = false;  // whether the parameter count comes from the first parameter (WPTN)
};

// Runs a complete command. RD and RPR answer with a word for the read FIFO.
std::optional<uint16_t> run_command(const AcrtcCommand& command, AcrtcDrawing& drawing);

}  // namespace pc
