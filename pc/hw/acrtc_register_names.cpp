#include "pc/hw/acrtc_register_names.h"

#include <cstdio>

namespace pc {

namespace {

struct Named {
    uint8_t number;
    const char* name;
};

// The registers the host reaches through the address register.
constexpr Named kControlRegisters[] = {
    {0x00, "FIFO"},      {0x02, "CCR"},      {0x04, "OMR"},      {0x06, "DCR"},      {0x80, "RCR"},
    {0x82, "HSR"},       {0x84, "HDR"},      {0x86, "VSR"},      {0x88, "VDR"},      {0x8A, "SSW1"},
    {0x8C, "SSW0"},      {0x8E, "SSW2"},     {0x90, "BCR"},      {0x92, "HWR"},      {0x94, "VWR start"},
    {0x96, "VWR width"}, {0x98, "GCR1"},     {0x9A, "GCR2"},     {0x9C, "GCR3"},     {0xE0, "BCUR1H"},
    {0xE2, "BCUR1L"},    {0xE4, "BCUR2H"},   {0xE6, "BCUR2L"},   {0xE8, "CDR"},      {0xEA, "ZFR"},
    {0xEC, "LPARH"},     {0xEE, "LPARL"},
};

// Each of the four screens (upper, base, lower, window) has a raster address, a memory width and a start
// address of two words at 0xC0 + 8 x screen.
constexpr const char* kScreenRegisters[4] = {"RAR", "MWR", "SARH", "SARL"};

constexpr Named kParameterRegisters[] = {
    {0x00, "CL0"},         {0x01, "CL1"},        {0x02, "CCMP"},       {0x03, "EDG"},       {0x04, "MASK"},
    {0x05, "PRC pointer"}, {0x06, "PRC start"},  {0x07, "PRC end"},    {0x08, "ADR x min"}, {0x09, "ADR y min"},
    {0x0A, "ADR x max"},   {0x0B, "ADR y max"},  {0x0C, "RWP high"},   {0x0D, "RWP low"},   {0x10, "DP high"},
    {0x11, "DP low"},      {0x12, "CP x"},       {0x13, "CP y"},
};

}  // namespace

std::string acrtc_register_name(uint8_t address) {
    for (const Named& r : kControlRegisters)
        if (r.number == address) return r.name;
    char buf[16];
    if (address >= 0xC0 && address <= 0xDE && !(address & 1)) {
        unsigned screen = (address - 0xC0) / 8, index = (address - 0xC0) % 8 / 2;
        std::string name = kScreenRegisters[index];
        // The start address splits its name: SAR1H, SAR1L.
        if (index >= 2) return name.substr(0, 3) + std::to_string(screen) + name.substr(3);
        return name + std::to_string(screen);
    }
    std::snprintf(buf, sizeof buf, "R%02X", unsigned(address));
    return buf;
}

std::string acrtc_parameter_register_name(uint8_t number) {
    for (const Named& r : kParameterRegisters)
        if (r.number == number) return r.name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "PR%02X", unsigned(number));
    return buf;
}

}  // namespace pc
