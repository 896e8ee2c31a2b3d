#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/standard_pc.h"

namespace fuzz {

// gddart10 installed and activated in a standard PC, with a snapshot of its data and code segments and the
// vector table, so that a target can check that a reader wrote nothing but the fields it may change.
class GuardedDriver {
public:
    GuardedDriver();
    // One driver for every input of a process, set up at the first and saved: each later call gives it back
    // restored whole to that machine, as a new GuardedDriver would be.
    static GuardedDriver& restored();

    host::DriverSession& session() { return session_; }
    // Puts a file on drive C: (its host folder), as DOS will find it by its bare name.
    void put_file(const std::string& name, const uint8_t* data, size_t size);
    // Takes the snapshot; later writes are checked against it.
    void snapshot();
    // Aborts when a byte of the driver's segments or of the vector table changed outside the given ranges
    // of the data segment (offset, length).
    void check_writes(const std::vector<std::pair<uint16_t, uint16_t>>& allowed) const;

private:
    std::vector<uint8_t> read(uint32_t linear, size_t n) const;

    host::DriverSession session_;
    std::shared_ptr<const pc::Machine::Snapshot> started_;
    const pc::Memory* raw_memory_;
    uint16_t ds_ = 0, cs_ = 0;
    uint32_t data_size_ = 0;
    std::vector<uint8_t> data_, code_, vectors_;
};

}  // namespace fuzz
