#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "pc/core/machine.h"
#include "pc/core/machine_state.h"

namespace pc {

// Where the boards of a machine that trace their port writes send the lines (a machine component; the
// HD63484 boards keep their own in AcrtcBoards). A snapshot keeps the sink, as AcrtcBoards does.
class BoardTrace : public StatePart {
public:
    void set_sink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    bool tracing() const { return bool(sink_); }
    void trace(const std::string& line) const {
        if (sink_) sink_(line);
    }
    std::shared_ptr<const void> save_state() const override { return saved_copy(sink_); }
    void restore_state(const void* saved) override { sink_ = saved_as<std::function<void(const std::string&)>>(saved); }

private:
    std::function<void(const std::string&)> sink_;
};

// The machine's BoardTrace, made at the first call.
inline BoardTrace& board_trace(Machine& machine) {
    if (BoardTrace* t = machine.get<BoardTrace>()) return *t;
    return machine.install_part<BoardTrace>();
}

}  // namespace pc
