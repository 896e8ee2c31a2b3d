#pragma once
#include <cstdint>

// The ports of the IBM 8514/A register set and of the zantTALIX board as the driver writes them.
namespace gd::r8514 {

constexpr uint16_t kDispCntl = 0x22E8;
constexpr uint16_t kHTotal = 0x02E8, kHDisp = 0x06E8, kHSyncStrt = 0x0AE8, kHSyncWid = 0x0EE8;
constexpr uint16_t kVTotal = 0x12E8, kVDisp = 0x16E8, kVSyncStrt = 0x1AE8, kVSyncWid = 0x1EE8;
constexpr uint16_t kSubsysCntl = 0x42E8, kSubsysStat = 0x42E8;
constexpr uint16_t kAdvfuncCntl = 0x4AE8;
constexpr uint16_t kDacMask = 0x02EA, kDacRIndex = 0x02EB, kDacWIndex = 0x02EC, kDacData = 0x02ED;
constexpr uint16_t kVgaReadIndex = 0x03C7, kVgaData = 0x03C9, kVgaStatus = 0x03DA;

constexpr uint16_t kCurY = 0x82E8, kCurX = 0x86E8;
constexpr uint16_t kDestYAxstp = 0x8AE8, kDestXDiastp = 0x8EE8, kErrTerm = 0x92E8, kMajAxisPcnt = 0x96E8;
constexpr uint16_t kGpStat = 0x9AE8, kCmd = 0x9AE8;
constexpr uint16_t kBkgdColor = 0xA2E8, kFrgdColor = 0xA6E8, kWrtMask = 0xAAE8, kRdMask = 0xAEE8;
constexpr uint16_t kBkgdMix = 0xB6E8, kFrgdMix = 0xBAE8, kMultifuncCntl = 0xBEE8, kPixTrans = 0xE2E8;

// MULTIFUNC_CNTL words: the index in bits 15-12.
constexpr uint16_t kMinAxisPcnt = 0x0000;
constexpr uint16_t kMemCntl = 0x5000;
constexpr uint16_t kPixCntl = 0xA000;             // every pixel takes FRGD_MIX
constexpr uint16_t kPixCntlFromData = 0xA080;     // the mix chosen by monochrome PIX_TRANS data
constexpr uint16_t kPixCntlFromMemory = 0xA0C0;   // the mix chosen by plane 0 of the source in memory

// GP_STAT.
constexpr uint16_t kGpDataReady = 0x0100;
constexpr uint16_t kGpBusy = 0x0200;

// Commands.
constexpr uint16_t kCmdFillRect = 0x40B3;
constexpr uint16_t kCmdLine = 0x2011;
constexpr uint16_t kCmdLineLastOff = 0x2015;
constexpr uint16_t kCmdDot = 0x2013;
constexpr uint16_t kCmdRun = 0x201B;
constexpr uint16_t kCmdMonoRun = 0x211B;
constexpr uint16_t kCmdReadPixel = 0x3318;
constexpr uint16_t kCmdReadRow = 0x5330;
constexpr uint16_t kCmdWriteRow = 0x5331;
constexpr uint16_t kCmdBlit = 0xC013;
constexpr uint16_t kCmdGlyphCopy = 0xC0B3;
constexpr uint16_t kCmdFontUpload = 0x431B;
constexpr uint16_t kCmdWaitData = 0x0100;
constexpr uint16_t kCmdIncX = 0x0020, kCmdYMajor = 0x0040, kCmdIncY = 0x0080;

// FRGD_MIX and BKGD_MIX sources.
constexpr uint16_t kMixFrgdColor = 0x20;
constexpr uint16_t kMixPixTrans = 0x40;
constexpr uint16_t kMixMemory = 0x60;

// The board's video memory: 1600 x 1280 bytes (its 2 MB). Off-screen memory right of a 1280-wide picture
// holds the big font; an upload stops at the memory's right edge.
constexpr int kMemoryWidth = 1600;

}  // namespace gd::r8514
