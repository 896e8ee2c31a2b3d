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
};

// A busy wait on a value that its device says can no longer change: it ends at once, not at the budget.
class WaitCannotEnd : public PollBudgetExceeded {
public:
    using PollBudgetExceeded::PollBudgetExceeded;
};

}  // namespace pc
