#pragma once
#include <memory>

namespace pc {

// A part of a machine whose state lives outside simulated memory (a device's registers and video memory,
// DOS's tables, a host program's queues). A machine saves and restores its parts with its memory, in
// place: restoring gives the part back the state it saved, on the same object.
class StatePart {
public:
    virtual ~StatePart() = default;
    // The state as it is now, kept by the snapshot.
    virtual std::shared_ptr<const void> save_state() const = 0;
    // Back to a state that save_state of this same part returned.
    virtual void restore_state(const void* saved) = 0;
};

// A part whose state never changes once it is made (a slot that names a device the machine keeps): there
// is nothing to save, but it takes part, so that the machine can be saved.
class UnchangingPart : public StatePart {
public:
    std::shared_ptr<const void> save_state() const override { return nullptr; }
    void restore_state(const void*) override {}
};

// What save_state and restore_state of most parts do: a copy of a struct of the part's state.
template <class State>
std::shared_ptr<const void> saved_copy(const State& s) {
    return std::make_shared<const State>(s);
}
template <class State>
const State& saved_as(const void* saved) {
    return *static_cast<const State*>(saved);
}

}  // namespace pc
