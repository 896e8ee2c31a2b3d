#include "fuzz/targets/guarded_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "driver/resident/code_segment.h"
#include "driver/resident/driver_image.h"
#include "programs/drivers.h"

namespace fuzz {

GuardedDriver::GuardedDriver() : session_("GDDART10"), raw_memory_(&session_.machine().mem()) {
    session_.activate();
    ds_ = session_.data_segment();
    cs_ = session_.machine().vector(0x79).seg;
    data_size_ = gd::data_segment_size(programs::kGddart10);
}

GuardedDriver& GuardedDriver::restored() {
    static GuardedDriver driver;
    if (!driver.started_)
        driver.started_ = driver.session_.machine().save();
    else
        driver.session_.machine().restore(*driver.started_);
    return driver;
}

void GuardedDriver::put_file(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream out(session_.pc().drive_c() / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

std::vector<uint8_t> GuardedDriver::read(uint32_t linear, size_t n) const {
    std::vector<uint8_t> out(n);
    raw_memory_->read_block(linear, out);
    return out;
}

void GuardedDriver::snapshot() {
    data_ = read(pc::linear(ds_, 0), data_size_);
    code_ = read(pc::linear(cs_, 0), gd::code_segment_size(programs::kGddart10));
    vectors_ = read(0, 1024);
}

void GuardedDriver::check_writes(const std::vector<std::pair<uint16_t, uint16_t>>& allowed) const {
    auto may_change = [&](size_t at) {
        for (const auto& [off, len] : allowed)
            if (at >= off && at < size_t(off) + len) return true;
        return false;
    };
    const std::vector<uint8_t> data = read(pc::linear(ds_, 0), data_size_);
    // Only the blocks that differ are walked byte by byte (memcmp finds them fast).
    constexpr size_t kBlock = 256;
    for (size_t block = 0; block < data.size(); block += kBlock) {
        const size_t n = std::min(kBlock, data.size() - block);
        if (std::memcmp(data.data() + block, data_.data() + block, n) == 0) continue;
        for (size_t i = block; i < block + n; ++i)
            if (data[i] != data_[i] && !may_change(i)) {
                std::fprintf(stderr, "the reader wrote data byte %04zX outside its fields\n", i);
                std::abort();
            }
    }
    if (read(pc::linear(cs_, 0), code_.size()) != code_) {
        std::fprintf(stderr, "the reader wrote into the code segment\n");
        std::abort();
    }
    if (read(0, 1024) != vectors_) {
        std::fprintf(stderr, "the reader changed an interrupt vector\n");
        std::abort();
    }
}

}  // namespace fuzz
