#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pc/core/machine.h"

namespace pc {

// The native code of one program file. The loader creates one object per started program and runs it
// at the program's CS:IP with the registers DOS sets up (DS = ES = PSP, SS:SP and CS:IP from the
// header). A program that stays resident keeps its object (and the routines it bound) until DOS takes its
// memory back; the object holds code only, all state lives in the program's memory.
class NativeProgram {
public:
    virtual ~NativeProgram() = default;
    // Called once at start. The program ends through int 21h (4Ch or 31h); returning without them is
    // an exit with code 0.
    virtual void start(Machine& m, Regs& r) = 0;

    // The owner of this program's routines and of this object; the loader sets it before start, and
    // DOS drops it when it takes the program's memory back.
    OwnerId owner() const { return owner_; }
    void set_owner(OwnerId owner) { owner_ = owner; }

private:
    OwnerId owner_ = kNoOwner;
};

// What the build writes into a program file: the load module (code segment bytes, then the initial data
// segment image, paragraph aligned) and the identity of the native code that runs it.
struct ProgramImage {
    std::string identity;        // names the native code, e.g. "GDDART10"
    std::string file_name;       // 8.3 name on drive Z:, e.g. "GDDART10.EXE"
    std::vector<uint8_t> code;   // code segment bytes (signatures, markers, stubs)
    std::vector<uint8_t> data;   // initial data segment image
    uint16_t entry_ip = 0;       // entry offset in the code segment
    uint16_t stack_bytes = 0x400;  // stack after the data segment (SS = data segment end, SP = stack_bytes)

    // Paragraphs of the code segment as the loader lays it: the data segment starts at CS + this.
    uint16_t code_paragraphs() const { return uint16_t((code.size() + 15) / 16); }
    uint16_t data_paragraphs() const { return uint16_t((data.size() + 15) / 16); }
};

// The native code a machine knows by identity (the way a linker knows its object files).
struct ProgramDefinition {
    std::function<ProgramImage()> image;                    // what the build writes
    std::function<std::unique_ptr<NativeProgram>()> make;   // the code that runs it
};

class ProgramCatalog {
public:
    void add(const std::string& identity, ProgramDefinition def) { defs_[identity] = std::move(def); }
    const ProgramDefinition* find(const std::string& identity) const {
        auto it = defs_.find(identity);
        return it == defs_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> identities() const {
        std::vector<std::string> out;
        for (const auto& [k, v] : defs_) out.push_back(k);
        return out;
    }
    // Files that come with the programs (the data files of an installation), written beside them.
    void add_file(const std::string& name, std::vector<uint8_t> bytes) { files_[name] = std::move(bytes); }
    const std::map<std::string, std::vector<uint8_t>>& files() const { return files_; }

private:
    std::map<std::string, ProgramDefinition> defs_;
    std::map<std::string, std::vector<uint8_t>> files_;
};

}  // namespace pc
