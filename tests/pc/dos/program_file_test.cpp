#include <gtest/gtest.h>

#include "pc/dos/program_file.h"
#include "host/scratch_folder.h"

namespace {

pc::ProgramImage sample() {
    pc::ProgramImage img;
    img.identity = "GDDTEST1";
    img.file_name = "GDDTEST1.EXE";
    img.code = {0xEB, 0x02, 'S', 'R', 0xCB};
    img.data = std::vector<uint8_t>(40, 0x5A);
    img.entry_ip = 3;
    img.stack_bytes = 0x200;
    return img;
}

void put16(std::vector<uint8_t>& f, size_t at, uint16_t v) {
    f[at] = uint8_t(v);
    f[at + 1] = uint8_t(v >> 8);
}

TEST(ProgramFile, HeaderAndLoadModuleFollowTheImage) {
    auto img = sample();
    auto f = pc::make_program_file(img);
    ASSERT_EQ(f.size(), 0x40u + 16 + 48);  // header, code padded, data padded
    std::string why;
    auto p = pc::parse_program_file(f, why);
    ASSERT_TRUE(p.ok()) << why;
    EXPECT_EQ(p.value.identity, "GDDTEST1");
    EXPECT_EQ(p.value.cs, 0);
    EXPECT_EQ(p.value.ip, 3);
    EXPECT_EQ(p.value.ss, 1 + 3);  // after one code and three data paragraphs
    EXPECT_EQ(p.value.sp, 0x200);
    EXPECT_EQ(p.value.min_extra, 0x20);
    EXPECT_EQ(p.value.max_extra, 0xFFFF);
    ASSERT_EQ(p.value.load_module.size(), 64u);
    EXPECT_EQ(p.value.load_module[2], 'S');
    EXPECT_EQ(p.value.load_module[5], 0);     // code padding
    EXPECT_EQ(p.value.load_module[16], 0x5A); // data image at the next paragraph
    EXPECT_EQ(p.value.load_module[56], 0);
}

TEST(ProgramFile, BadIdentitiesAreRefusedAtBuildTime) {
    for (const char* id : {"", "HAS BLANK", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456"}) {
        auto img = sample();
        img.identity = id;
        EXPECT_THROW(pc::make_program_file(img), std::invalid_argument) << id;
    }
}

struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
};

TEST(ProgramFile, DamagedHeadersAreBadFormat) {
    const std::vector<Damage> cases = {
        {"no signature", [](auto& f) { f[0] = 'Z'; }},
        {"last page count of 512", [](auto& f) { put16(f, 2, 512); }},
        {"no pages", [](auto& f) { put16(f, 4, 0); }},
        {"more pages than the file", [](auto& f) { put16(f, 4, 2); }},
        {"image longer than the file", [](auto& f) { put16(f, 2, uint16_t(f.size() % 512 + 1)); }},
        {"relocations", [](auto& f) { put16(f, 6, 1); }},
        {"header shorter than its record", [](auto& f) { put16(f, 8, 2); }},
        {"header longer than the image", [](auto& f) { put16(f, 8, 0x100); }},
        {"no native code record", [](auto& f) { f[0x1C] = 0; }},
        {"empty identity", [](auto& f) { f[0x1E] = 0; }},
        {"identity too long", [](auto& f) { f[0x1E] = 33; }},
        {"identity with a control character", [](auto& f) { f[0x20] = 7; }},
        {"entry outside the program", [](auto& f) { put16(f, 0x16, 0x100); }},
        {"stack outside the program", [](auto& f) { put16(f, 0x10, 0x201); }},
        {"stack segment outside", [](auto& f) { put16(f, 0x0E, 0x30); }},
        {"larger than memory", [](auto& f) { put16(f, 0x0A, 0xFFFF); }},
    };
    for (const auto& c : cases) {
        auto f = pc::make_program_file(sample());
        c.apply(f);
        std::string why;
        auto p = pc::parse_program_file(f, why);
        EXPECT_EQ(p.error, pc::dos_error::kBadFormat) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(ProgramFile, EveryTruncationIsRefusedOrComplete) {
    auto f = pc::make_program_file(sample());
    for (size_t n = 0; n < f.size(); ++n) {
        std::string why;
        auto p = pc::parse_program_file(std::span(f).first(n), why);
        EXPECT_FALSE(p.ok()) << "truncated to " << n;
    }
}

TEST(ProgramFile, TrailingBytesAfterTheImageAreIgnored) {
    auto f = pc::make_program_file(sample());
    size_t size = f.size();
    f.resize(size + 100, 0xEE);
    std::string why;
    auto p = pc::parse_program_file(f, why);
    ASSERT_TRUE(p.ok()) << why;
    EXPECT_EQ(p.value.load_module.size(), size - 0x40);
}

TEST(ProgramFile, WritesEveryProgramOfTheCatalogAndRefusesUnsafeNames) {
    const host::ScratchFolder folder("program_file_test_");
    const std::filesystem::path& dir = folder.path();
    pc::ProgramCatalog catalog;
    catalog.add("GDDTEST1", pc::ProgramDefinition{[] { return sample(); }, nullptr});
    pc::write_program_files(catalog, dir);
    EXPECT_EQ(std::filesystem::file_size(dir / "GDDTEST1.EXE"), pc::make_program_file(sample()).size());

    auto evil = sample();
    evil.file_name = "../ESCAPE.EXE";
    catalog.add("EVIL", pc::ProgramDefinition{[evil] { return evil; }, nullptr});
    EXPECT_THROW(pc::write_program_files(catalog, dir), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "ESCAPE.EXE"));
}

}  // namespace
