#pragma once
#include <memory>
#include <string>
#include <vector>

#include "pc/core/machine.h"
#include "pc/core/machine_state.h"
#include "pc/picture/image.h"

namespace pc {

// What a board puts on its monitor. Hardware models implement it; the runner writes it as PNG.
class MonitorSource {
public:
    virtual ~MonitorSource() = default;
    virtual std::string monitor_name() const = 0;
    virtual Image frame() const = 0;
};

// The monitors attached to a machine, in the order the boards were attached (a machine component).
class Monitors : public StatePart {
public:
    void attach(MonitorSource* source) { sources_.push_back(source); }
    void detach(MonitorSource* source) {
        std::erase(sources_, source);
    }
    const std::vector<MonitorSource*>& all() const { return sources_; }
    MonitorSource* primary() const { return sources_.empty() ? nullptr : sources_.front(); }
    std::shared_ptr<const void> save_state() const override { return saved_copy(sources_); }
    void restore_state(const void* saved) override { sources_ = saved_as<std::vector<MonitorSource*>>(saved); }

private:
    std::vector<MonitorSource*> sources_;
};

// The machine's monitors, made at the first call (and saved with the machine from then on).
inline Monitors& machine_monitors(Machine& machine) {
    if (Monitors* monitors = machine.get<Monitors>()) return *monitors;
    return machine.install_part<Monitors>();
}

}  // namespace pc
