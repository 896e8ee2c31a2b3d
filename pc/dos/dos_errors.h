#pragma once
#include <cstdint>
#include <utility>

namespace pc {

// The error codes DOS returns in AX with the carry flag set.
namespace dos_error {
constexpr uint16_t kInvalidFunction = 1;
constexpr uint16_t kFileNotFound = 2;
constexpr uint16_t kPathNotFound = 3;
constexpr uint16_t kTooManyOpenFiles = 4;
constexpr uint16_t kAccessDenied = 5;
constexpr uint16_t kInvalidHandle = 6;
constexpr uint16_t kArenaTrashed = 7;  // memory control blocks destroyed
constexpr uint16_t kNotEnoughMemory = 8;
constexpr uint16_t kInvalidBlock = 9;
constexpr uint16_t kBadEnvironment = 10;
constexpr uint16_t kBadFormat = 11;
constexpr uint16_t kInvalidAccess = 12;
constexpr uint16_t kInvalidDrive = 15;
constexpr uint16_t kCurrentDirectory = 16;
constexpr uint16_t kNotSameDevice = 17;
constexpr uint16_t kNoMoreFiles = 18;
// Critical errors, as a call reports them when the critical-error handler fails it.
constexpr uint16_t kWriteProtected = 19;
constexpr uint16_t kWriteFault = 29;
constexpr uint16_t kReadFault = 30;

// What an error code means, for messages that show the code: "file not found" for 2.
constexpr const char* name(uint16_t error) {
    switch (error) {
    case kInvalidFunction: return "invalid function";
    case kFileNotFound: return "file not found";
    case kPathNotFound: return "path not found";
    case kTooManyOpenFiles: return "too many open files";
    case kAccessDenied: return "access denied";
    case kInvalidHandle: return "invalid handle";
    case kArenaTrashed: return "memory control blocks destroyed";
    case kNotEnoughMemory: return "not enough memory";
    case kInvalidBlock: return "invalid memory block";
    case kBadEnvironment: return "bad environment";
    case kBadFormat: return "bad format";
    case kInvalidAccess: return "invalid access code";
    case kInvalidDrive: return "invalid drive";
    case kCurrentDirectory: return "cannot remove the current directory";
    case kNotSameDevice: return "not the same device";
    case kNoMoreFiles: return "no more files";
    case kWriteProtected: return "write-protected disk";
    case kWriteFault: return "write fault";
    case kReadFault: return "read fault";
    default: return "unknown error";
    }
}
}  // namespace dos_error

// A value or the DOS error that kept it from being made.
template <class T>
struct DosResult {
    uint16_t error = 0;
    T value{};

    static DosResult fail(uint16_t e) { return DosResult{e, T{}}; }
    static DosResult of(T v) { return DosResult{0, std::move(v)}; }
    bool ok() const { return error == 0; }
};

}  // namespace pc
