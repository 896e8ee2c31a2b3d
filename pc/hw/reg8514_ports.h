#pragma once
#include <cstdint>

// The I/O ports of the IBM 8514/A register set and of the zantTALIX board's extensions, by their names in
// the public 8514/A documentation.
namespace pc::reg8514 {

// Display (CRT) and board control.
constexpr uint16_t kDispStat = 0x02E8;  // read; H_TOTAL on write
constexpr uint16_t kHTotal = 0x02E8;
constexpr uint16_t kHDisp = 0x06E8;
constexpr uint16_t kHSyncStrt = 0x0AE8;
constexpr uint16_t kHSyncWid = 0x0EE8;
constexpr uint16_t kVTotal = 0x12E8;
constexpr uint16_t kVDisp = 0x16E8;
constexpr uint16_t kVSyncStrt = 0x1AE8;
constexpr uint16_t kVSyncWid = 0x1EE8;
constexpr uint16_t kDispCntl = 0x22E8;
constexpr uint16_t kSubsysCntl = 0x42E8;  // write; SUBSYS_STAT on read
constexpr uint16_t kSubsysStat = 0x42E8;
constexpr uint16_t kAdvfuncCntl = 0x4AE8;

// The board's DAC.
constexpr uint16_t kDacMask = 0x02EA;
constexpr uint16_t kDacRIndex = 0x02EB;
constexpr uint16_t kDacWIndex = 0x02EC;
constexpr uint16_t kDacData = 0x02ED;

// Drawing engine.
constexpr uint16_t kCurY = 0x82E8;
constexpr uint16_t kCurX = 0x86E8;
constexpr uint16_t kDestYAxstp = 0x8AE8;
constexpr uint16_t kDestXDiastp = 0x8EE8;
constexpr uint16_t kErrTerm = 0x92E8;
constexpr uint16_t kMajAxisPcnt = 0x96E8;
constexpr uint16_t kGpStat = 0x9AE8;  // read; CMD on write
constexpr uint16_t kCmd = 0x9AE8;
constexpr uint16_t kShortStroke = 0x9EE8;
constexpr uint16_t kBkgdColor = 0xA2E8;
constexpr uint16_t kFrgdColor = 0xA6E8;
constexpr uint16_t kWrtMask = 0xAAE8;
constexpr uint16_t kRdMask = 0xAEE8;
constexpr uint16_t kColorCmp = 0xB2E8;
constexpr uint16_t kBkgdMix = 0xB6E8;
constexpr uint16_t kFrgdMix = 0xBAE8;
constexpr uint16_t kMultifuncCntl = 0xBEE8;
constexpr uint16_t kPixTrans = 0xE2E8;

// GP_STAT bits.
constexpr uint16_t kGpDataReady = 0x0100;
constexpr uint16_t kGpBusy = 0x0200;

// MULTIFUNC_CNTL indices (bits 15-12 of the word).
constexpr uint8_t kMinAxisPcnt = 0x0;
constexpr uint8_t kScissorsT = 0x1;
constexpr uint8_t kScissorsL = 0x2;
constexpr uint8_t kScissorsB = 0x3;
constexpr uint8_t kScissorsR = 0x4;
constexpr uint8_t kMemCntl = 0x5;
constexpr uint8_t kPixCntl = 0xA;

}  // namespace pc::reg8514
