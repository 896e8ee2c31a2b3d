#pragma once
#include <functional>
#include <string>
#include <utility>

namespace pc {

// Where the boards of a machine that trace their port writes send the lines (a machine component; the
// HD63484 boards keep their own in AcrtcBoards).
class BoardTrace {
public:
    void set_sink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    bool tracing() const { return bool(sink_); }
    void trace(const std::string& line) const {
        if (sink_) sink_(line);
    }

private:
    std::function<void(const std::string&)> sink_;
};

}  // namespace pc
