#include "pc/dos/program_file.h"

#include "pc/dos/dos_path.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace pc {

namespace {

constexpr uint16_t kPage = 512;
constexpr uint16_t kIdentityTag = 0x1C;
constexpr uint16_t kIdentityLength = 0x1E;
constexpr uint16_t kIdentityText = 0x1F;
constexpr uint32_t kMaxProgramParagraphs = 0xA000;  // nothing larger fits below 640 KiB

void put16(std::vector<uint8_t>& f, size_t at, uint16_t v) {
    f[at] = uint8_t(v);
    f[at + 1] = uint8_t(v >> 8);
}

uint16_t get16(std::span<const uint8_t> f, size_t at) { return uint16_t(f[at] | (f[at + 1] << 8)); }

bool identity_char(uint8_t c) { return c > 0x20 && c < 0x7F; }

size_t paragraphs_up(size_t bytes) { return (bytes + 15) / 16 * 16; }

}  // namespace

std::vector<uint8_t> make_program_file(const ProgramImage& image) {
    if (image.identity.empty() || image.identity.size() > kMaxIdentity)
        throw std::invalid_argument("program identity must have 1 to 32 characters: '" + image.identity + "'");
    for (char c : image.identity)
        if (!identity_char(uint8_t(c))) throw std::invalid_argument("program identity is not printable: " + image.identity);
    if (image.code.size() > 0x10000 || image.data.size() > 0x10000)
        throw std::invalid_argument(image.identity + ": a segment is larger than 64 KiB");

    // The header, then the code and the data segment, each from a paragraph boundary.
    const size_t data_at = paragraphs_up(kProgramHeaderBytes + image.code.size());
    const size_t size = paragraphs_up(data_at + image.data.size());
    std::vector<uint8_t> f(size, 0);
    std::copy(image.code.begin(), image.code.end(), f.begin() + kProgramHeaderBytes);
    std::copy(image.data.begin(), image.data.end(), f.begin() + ptrdiff_t(data_at));

    f[0] = 'M';
    f[1] = 'Z';
    put16(f, 0x02, uint16_t(size % kPage));
    put16(f, 0x04, uint16_t((size + kPage - 1) / kPage));
    put16(f, 0x08, kProgramHeaderBytes / 16);
    put16(f, 0x0A, uint16_t((uint32_t(image.stack_bytes) + 15) / 16));
    put16(f, 0x0C, 0xFFFF);
    put16(f, 0x0E, uint16_t(image.code_paragraphs() + image.data_paragraphs()));
    put16(f, 0x10, image.stack_bytes);
    put16(f, 0x14, image.entry_ip);
    put16(f, 0x18, kProgramHeaderBytes);
    f[kIdentityTag] = 'N';
    f[kIdentityTag + 1] = 'C';
    f[kIdentityLength] = uint8_t(image.identity.size());
    for (size_t i = 0; i < image.identity.size(); ++i) f[kIdentityText + i] = uint8_t(image.identity[i]);
    return f;
}

DosResult<ProgramFile> parse_program_file(std::span<const uint8_t> file, std::string& why) {
    using R = DosResult<ProgramFile>;
    auto bad = [&](const char* reason) {
        why = reason;
        return R::fail(dos_error::kBadFormat);
    };
    if (file.size() < kProgramHeaderBytes) return bad("the file is too short for a program header");
    if (file[0] != 'M' || file[1] != 'Z') return bad("no MZ signature");
    const uint16_t last = get16(file, 0x02), pages = get16(file, 0x04);
    if (last >= kPage) return bad("the byte count of the last page is larger than a page");
    if (pages == 0) return bad("the header names no pages");
    const uint32_t image_size = uint32_t(pages) * kPage - (last ? kPage - last : 0);
    if (image_size > file.size()) return bad("the file is shorter than its header says");
    if (get16(file, 0x06) != 0) return bad("the program has relocations, which no native program needs");
    const uint32_t header_size = uint32_t(get16(file, 0x08)) * 16;
    if (header_size < kProgramHeaderBytes || header_size > image_size)
        return bad("the header size does not fit the file");

    ProgramFile p;
    if (file[kIdentityTag] != 'N' || file[kIdentityTag + 1] != 'C') return bad("the file names no native code");
    const uint8_t n = file[kIdentityLength];
    if (n == 0 || n > kMaxIdentity) return bad("the name of the native code has a bad length");
    for (uint8_t i = 0; i < n; ++i) {
        uint8_t c = file[kIdentityText + i];
        if (!identity_char(c)) return bad("the name of the native code holds a character that is not printable");
        p.identity.push_back(char(c));
    }

    p.min_extra = get16(file, 0x0A);
    p.max_extra = get16(file, 0x0C);
    p.ss = get16(file, 0x0E);
    p.sp = get16(file, 0x10);
    p.ip = get16(file, 0x14);
    p.cs = get16(file, 0x16);
    p.load_module.assign(file.begin() + header_size, file.begin() + image_size);

    const uint32_t paragraphs = p.load_paragraphs() + p.min_extra;
    if (paragraphs > kMaxProgramParagraphs) return bad("the program is larger than conventional memory");
    const uint32_t bytes = paragraphs * 16;
    if (bytes == 0) return bad("the program is empty");
    if (uint32_t(p.cs) * 16 + p.ip >= bytes) return bad("the entry point CS:IP lies outside the program");
    if (uint32_t(p.ss) * 16 + p.sp > bytes) return bad("the stack SS:SP lies outside the program");
    return R::of(std::move(p));
}

namespace {
void write_host_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}
}  // namespace

void write_program_files(const ProgramCatalog& catalog, const std::filesystem::path& folder) {
    for (const std::string& id : catalog.identities()) {
        const ProgramDefinition* def = catalog.find(id);
        ProgramImage image = def->image();
        // The name comes from the program's definition; only a plain 8.3 name may name a host file.
        auto name = dos_name(image.file_name);
        if (!name || *name != to_upper_ascii(image.file_name))
            throw std::runtime_error(id + ": '" + image.file_name + "' is no DOS file name");
        write_host_file(folder / image.file_name, make_program_file(image));
    }
    for (const auto& [name, bytes] : catalog.files()) {
        auto plain = dos_name(name);
        if (!plain || *plain != to_upper_ascii(name)) throw std::runtime_error("'" + name + "' is no DOS file name");
        write_host_file(folder / name, bytes);
    }
}

}  // namespace pc
