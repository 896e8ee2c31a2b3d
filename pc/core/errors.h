#pragma once
#include <stdexcept>
#include <string>

namespace pc {

// A fault of the simulated machine that a test must see: a far call into nothing, a wait that can never end,
// nesting that runs away. It ends the current run loudly instead of hanging or corrupting memory.
class MachineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PollBudgetExceeded : public MachineError {
public:
    using MachineError::MachineError;
    // The same fault again, of the same kind, its message behind `context` (the wait of the program that
    // polled): whoever catches it still tells a wait that cannot end from one that ran out of budget.
    [[noreturn]] virtual void rethrow_with(const std::string& context) const {
        throw PollBudgetExceeded(context + what());
    }
};

// A busy wait on a value that its device says can no longer change: it ends at once, not at the budget.
class WaitCannotEnd : public PollBudgetExceeded {
public:
    using PollBudgetExceeded::PollBudgetExceeded;
    [[noreturn]] void rethrow_with(const std::string& context) const override { throw WaitCannotEnd(context + what()); }
};

}  // namespace pc
