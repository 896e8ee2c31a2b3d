// Picture files on gddart10 and the simulated ARTIST-10 through Quarn's calls: API code 57 saves what the
// sub-window shows of the list, 58 reads a file's header fitted to the drawing window, 59 draws a file
// reduced at a position; the files are looked at on drive C: and the drawings on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/scratch_folder.h"
#include "tests/driver/picture/picture_fixture.h"

namespace {

using gdtest::FileRecord;
using gdtest::PictureUnderTest;
using gdtest::word_at;

constexpr size_t kHeader = 32, kPage = 2048;

TEST(PictureSave, RefusedWithoutASubWindowOrWithTheListOff) {
    PictureUnderTest t;
    t.line(10, 10, 200, 200);
    EXPECT_EQ(t.save("NONE.DAD"), 1) << "no sub-window";
    ASSERT_EQ(t.open(0, 0, 300, 300).ax, 0);
    t.d.set(242, 0);
    EXPECT_EQ(t.save("OFF.DAD"), 1) << "the list off";
    EXPECT_FALSE(std::filesystem::exists(t.file("NONE.DAD")));
    EXPECT_FALSE(std::filesystem::exists(t.file("OFF.DAD")));
    t.d.set(242, 1);
    EXPECT_EQ(t.save("A:\\PIC.DAD"), 2) << "no such drive";
    EXPECT_EQ(t.files_left_open(), 0);
}

TEST(PictureSave, TheHeaderAndTheRecordsInSubWindowPixels) {
    PictureUnderTest t;
    t.line(50, 150, 450, 150);          // crosses the sub-window's left and right edges
    t.triangle(120, 110, 400, 140, 150, 190);  // partly beyond its right edge
    t.circle(200, 160, 20);
    t.dot(250, 170);
    t.dot(20, 20);                      // outside: not kept
    t.box(90, 80, 500, 120, 1);         // clamped to the sub-window
    t.d.call_args(18, {300 * 32, 180 * 32, 3, 2});  // a marker: type and size kept
    ASSERT_EQ(t.open(100, 100, 349, 199).ax, 0);
    ASSERT_EQ(t.save("PIC.DAD"), 0);
    const std::vector<uint8_t> b = t.bytes("PIC.DAD");
    ASSERT_EQ(b.size(), kHeader + kPage);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 14), "Quarn DAD 3.00");
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 14, b.begin() + 18), (std::vector<uint8_t>{0x00, 0x0A, 0x0D, 0x1A}));
    EXPECT_EQ(word_at(b, 18), 250) << "width";
    EXPECT_EQ(word_at(b, 20), 100) << "height";
    EXPECT_EQ(word_at(b, 22), t.win0().clip_x2);
    EXPECT_EQ(word_at(b, 24), t.win0().clip_y2);
    EXPECT_EQ(word_at(b, 26), t.d.get(247)) << "zoom range";
    EXPECT_EQ(word_at(b, 28), 0x0F) << "the colour mask of a 4-bit ARTIST-10";
    EXPECT_EQ(word_at(b, 30), 3);
    const std::vector<FileRecord> r = gdtest::file_records(b);
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].kind, gd::kDlLine);
    ASSERT_EQ(r[0].coords.size(), 4u);
    EXPECT_EQ(std::min(r[0].coords[0], r[0].coords[2]), 0) << "the clipped ends";
    EXPECT_EQ(std::max(r[0].coords[0], r[0].coords[2]), 249);
    EXPECT_EQ(r[0].coords[1], 50);
    EXPECT_EQ(r[0].coords[3], 50);
    EXPECT_EQ(r[0].colour, 7);
    EXPECT_EQ(r[1].kind, gd::kDlTriangle);
    EXPECT_EQ(r[1].coords, (std::vector<int16_t>{20, 10, 300, 40, 50, 90})) << "whole, unclipped";
    EXPECT_EQ(r[2].kind, gd::kDlCircle);
    EXPECT_EQ(r[2].coords, (std::vector<int16_t>{100, 60, 20})) << "the radius in screen pixels";
    EXPECT_EQ(r[3].kind, gd::kDlDot);
    EXPECT_EQ(r[3].coords, (std::vector<int16_t>{150, 70}));
    EXPECT_EQ(r[4].kind, gd::kDlBox);
    EXPECT_EQ(r[4].coords, (std::vector<int16_t>{0, 0, 249, 20})) << "the clamped corners";
    EXPECT_EQ(r[5].kind, gd::kDlMarker);
    EXPECT_EQ(r[5].coords, (std::vector<int16_t>{200, 80, 3, 2}));
    EXPECT_EQ(t.files_left_open(), 0);
}

TEST(PictureSave, EveryFileIsAHeaderAndWholePages) {
    PictureUnderTest t;
    ASSERT_EQ(t.open(500, 500, 700, 600).ax, 0);
    t.line(10, 10, 100, 100);
    ASSERT_EQ(t.save("EMPTY.DAD"), 0);
    EXPECT_EQ(t.bytes("EMPTY.DAD").size(), kHeader) << "a sub-window that shows nothing";
    ASSERT_EQ(t.close(), 0);
    // 300 lines through a sub-window: 20-byte records, 101 to a page before fewer than 31 bytes are left.
    for (int i = 0; i < 300; ++i) t.line(0, i * 2, 800, i * 2 + 1);
    ASSERT_EQ(t.open(0, 0, 400, 650).ax, 0);
    ASSERT_EQ(t.save("MANY.DAD"), 0);
    const std::vector<uint8_t> b = t.bytes("MANY.DAD");
    ASSERT_EQ((b.size() - kHeader) % kPage, 0u);
    EXPECT_EQ(b.size(), kHeader + 3 * kPage);
    EXPECT_EQ(word_at(b, kHeader), 101);
    EXPECT_EQ(word_at(b, kHeader + kPage), 101);
    EXPECT_EQ(word_at(b, kHeader + 2 * kPage), 98);
    EXPECT_EQ(gdtest::file_records(b).size(), 300u);
}

// The save runs through the list's open page; the records it writes into it are the file's, in screen
// pixels of the sub-window, and must not become part of the drawing.
TEST(PictureSave, TheListIsTheSameAfterASave) {
    PictureUnderTest t;
    for (int i = 0; i < 12; ++i) t.line(30 * i, 10, 30 * i + 200, 400);
    t.circle(300, 300, 60);
    const std::vector<uint16_t> before = t.grab(0, 0, 917, 687);
    ASSERT_EQ(t.open(100, 100, 500, 500).ax, 0);
    ASSERT_EQ(t.save("ONE.DAD"), 0);
    ASSERT_EQ(t.save("TWO.DAD"), 0);
    EXPECT_EQ(t.bytes("ONE.DAD"), t.bytes("TWO.DAD")) << "the second save finds the same records";
    ASSERT_EQ(t.close(), 0);
    t.erase_and_redraw();
    EXPECT_EQ(gdtest::differing(t.grab(0, 0, 917, 687), before, 918), "") << "no exported record entered the list";
    // What is drawn after the save is recorded as before.
    t.line(0, 600, 800, 600);
    t.erase_and_redraw();
    EXPECT_EQ(t.at(400, 600), 7);
}

struct FaultCase {
    const char* name;
    int failing_writes;
    uint64_t free_bytes;  // 0: as much as the drive has
};

// The file goes to drive D:, so that only its own writes meet the fault (the list keeps its pages on C:).
TEST(PictureSave, AFileNotWrittenWholeIsAFailureAndLeavesNoFile) {
    const FaultCase cases[] = {
        {"the header's write fails", 1, 0},
        {"the disk fills in the header", 0, 20},
        {"the disk fills in the first page", 0, kHeader + 100},
        {"the disk fills in the third page", 0, kHeader + 2 * kPage + 1000},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        PictureUnderTest t;
        host::ScratchFolder folder("picture-d");
        t.d.pc().dos().drives().map('D', folder.path());
        pc::Drive& d = *t.d.pc().dos().drives().find('D');
        for (int i = 0; i < 300; ++i) t.line(0, i * 2, 800, i * 2 + 1);
        const std::vector<uint16_t> drawn = t.screen();
        ASSERT_EQ(t.open(0, 0, 400, 650).ax, 0);
        const uint64_t free = d.free_bytes;
        d.failing_writes = c.failing_writes;
        if (c.free_bytes) d.free_bytes = c.free_bytes;
        EXPECT_EQ(t.save("D:\\PIC.DAD"), 2);
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "PIC.DAD")) << "no partial picture is left";
        EXPECT_EQ(t.files_left_open(), 0);
        d.failing_writes = 0;
        d.free_bytes = free;
        ASSERT_EQ(t.save("D:\\PIC.DAD"), 0) << "the next save starts afresh";
        EXPECT_EQ(std::filesystem::file_size(folder.path() / "PIC.DAD"), kHeader + 3 * kPage);
        ASSERT_EQ(t.close(), 0);
        t.erase_and_redraw();
        EXPECT_EQ(t.screen(), drawn) << "the list keeps its records";
    }
}


// A save first stores the open page so that its records take part in the walk. When the store cannot take
// it (here its swap file on C: cannot be written), the save fails and the records stay in the open page.
TEST(PictureSave, AStoreThatRefusesTheOpenPageFailsTheSaveAndKeepsItsRecords) {
    PictureUnderTest t;
    host::ScratchFolder folder("picture-d");
    t.d.pc().dos().drives().map('D', folder.path());
    for (int i = 0; i < 10; ++i) t.line(20 * i, 10, 20 * i + 100, 300);
    const std::vector<uint16_t> drawn = t.grab(0, 0, 917, 687);
    ASSERT_EQ(t.open(0, 0, 400, 400).ax, 0);
    t.drive_c().failing_writes = pc::kAlways;
    EXPECT_EQ(t.save("D:\\PIC.DAD"), 2);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "PIC.DAD"));
    t.drive_c().failing_writes = 0;
    ASSERT_EQ(t.close(), 0);
    t.erase_and_redraw();
    EXPECT_EQ(gdtest::differing(t.grab(0, 0, 917, 687), drawn, 918), "") << "the open page's records are kept";
}

struct HeaderCase {
    const char* name;
    std::vector<uint8_t> file;  // empty: no file at all
    uint16_t width, height;     // 0, 0: DX = AX = 0
};

TEST(PictureHeader, Api58FitsTheSizeWordsToTheDrawingWindow) {
    PictureUnderTest t;
    ASSERT_EQ(t.win0().clip_x2 + 1, 918);
    ASSERT_EQ(t.win0().clip_y2 + 1, 688);
    std::vector<uint8_t> short_file = gdtest::picture_file(100, 100, 3, {});
    short_file.pop_back();
    const HeaderCase cases[] = {
        {"fits as it is", gdtest::picture_file(400, 300, 3, {}), 400, 300},
        {"exactly the window", gdtest::picture_file(918, 688, 3, {}), 918, 688},
        {"1280 x 1024 halved once", gdtest::picture_file(1280, 1024, 3, {}), 640, 512},
        {"one pixel too high", gdtest::picture_file(918, 689, 3, {}), 459, 344},
        {"0xFFFF halved as unsigned words", gdtest::picture_file(0xFFFF, 0xFFFF, 3, {}), 511, 511},
        {"any version, any text", [] {
             std::vector<uint8_t> f = gdtest::picture_file(2000, 10, 9, {});
             std::fill(f.begin(), f.begin() + 18, uint8_t('x'));
             return f;
         }(), 500, 2},
        {"31 bytes", short_file, 0, 0},
        {"no such file", {}, 0, 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(t.file("H.DAD"));
        if (!c.file.empty()) t.put("H.DAD", c.file);
        const pc::Regs r = t.header("H.DAD");
        EXPECT_EQ(t.files_left_open(), 0);
        if (c.width == 0) {
            EXPECT_EQ(r.dx, 0);
            EXPECT_EQ(r.ax, 0);
            continue;
        }
        ASSERT_EQ(r.dx, t.d.ds) << "the copy lies in the driver's data";
        const pc::FarPtr copy{r.dx, r.ax};
        EXPECT_EQ(t.d.m.mem().read16(pc::FarPtr{copy.seg, uint16_t(copy.off + 18)}), c.width);
        EXPECT_EQ(t.d.m.mem().read16(pc::FarPtr{copy.seg, uint16_t(copy.off + 20)}), c.height);
        EXPECT_EQ(t.d.m.mem().read8(copy.linear()), c.file[0]) << "the rest as the file has it";
    }
    t.put("H.DAD", gdtest::picture_file(400, 300, 3, {}));
    t.d.set(242, 0);
    const pc::Regs off = t.header("H.DAD");
    EXPECT_EQ(off.dx | off.ax, 0) << "the list off";
}

// A small drawing inside the rectangle (100, 100)-(299, 249), saved through a sub-window on it.
struct SavedPicture : PictureUnderTest {
    SavedPicture() {
        box(110, 110, 290, 240);
        line(110, 110, 290, 240);
        line(110, 240, 290, 110);
        circle(200, 175, 50);
        box(150, 150, 180, 170, 1);
        triangle(230, 120, 280, 130, 250, 200);
        dot(120, 230);
        original = grab(100, 100, 299, 249);
        EXPECT_EQ(open(100, 100, 299, 249).ax, 0);
        EXPECT_EQ(save("PIC.DAD"), 0);
        EXPECT_EQ(close(), 0);
        d.escape({28});  // the window erased, the list kept
    }
    std::vector<uint16_t> original;
};

TEST(PictureDraw, AtFullSizeTheSavedPixelsComeBackWhereverItIsDrawn) {
    SavedPicture t;
    ASSERT_EQ(t.draw("PIC.DAD", 500, 300, 0), 0);
    EXPECT_EQ(t.grab(500, 300, 699, 449), t.original);
    EXPECT_EQ(t.lit(0, 0, 917, 687), t.lit(500, 300, 699, 449)) << "nothing outside the picture";
    EXPECT_EQ(t.files_left_open(), 0);
    // Nothing was recorded: a redraw from the list shows the drawing at its place only.
    t.erase_and_redraw();
    EXPECT_EQ(t.lit(500, 300, 699, 449), 0u);
    EXPECT_EQ(t.grab(100, 100, 299, 249), t.original);
}

TEST(PictureDraw, ReducedByTheShiftAndClippedToTheWindow) {
    SavedPicture t;
    ASSERT_EQ(t.draw("PIC.DAD", 500, 300, 1), 0);
    EXPECT_GT(t.lit(500, 300, 600, 375), 500u);
    EXPECT_EQ(t.lit(0, 0, 917, 687), t.lit(500, 300, 600, 375)) << "half size";
    t.d.escape({28});
    // Above and left of the window: the part inside is drawn.
    ASSERT_EQ(t.draw("PIC.DAD", -120, -80, 0), 0);
    std::vector<uint16_t> part;
    for (int y = 80; y < 150; ++y)
        for (int x = 120; x < 200; ++x) part.push_back(t.original[size_t(y) * 200 + size_t(x)]);
    EXPECT_EQ(gdtest::differing_beyond_a_pixel(t.grab(0, 0, 79, 69), part, 80), "");
    EXPECT_EQ(t.lit(0, 0, 917, 687), t.lit(0, 0, 79, 69));
    t.d.escape({28});
    // Wholly beyond the window: nothing drawn, but no failure either.
    EXPECT_EQ(t.draw("PIC.DAD", 918, 10, 0), 0);
    EXPECT_EQ(t.draw("PIC.DAD", -200, 10, 0), 0);
    EXPECT_EQ(t.draw("PIC.DAD", 10, -32768, 0), 0);
    EXPECT_EQ(t.lit(0, 0, 917, 687), 0u);
    EXPECT_EQ(t.files_left_open(), 0);
}

TEST(PictureDraw, FailuresAnswer0xFFFFAndLeaveNoFileOpen) {
    SavedPicture t;
    t.put("WIDE.DAD", gdtest::picture_file(2000, 10, 3, {}));
    t.put("SHORT.DAD", std::vector<uint8_t>(31, 0));
    struct Case {
        const char* name;
        const char* file;
        int shift;
        uint16_t ax;
    } cases[] = {
        {"a reduction above 15", "PIC.DAD", 16, 0xFFFF},
        {"DX = 40", "PIC.DAD", 40, 0xFFFF},
        {"the fit would pass a shift of 15", "WIDE.DAD", 15, 0xFFFF},
        {"a shift of 15 that fits", "PIC.DAD", 15, 0},
        {"no such file", "NONE.DAD", 0, 0xFFFF},
        {"a file of 31 bytes", "SHORT.DAD", 0, 0xFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.draw(c.file, 10, 10, c.shift), c.ax) << c.name;
        EXPECT_EQ(t.files_left_open(), 0) << c.name;
    }
    t.d.set(242, 0);
    EXPECT_EQ(t.draw("PIC.DAD", 10, 10, 0), 0xFFFF) << "the list off";
}

TEST(PictureDraw, Parameter228DrawsEveryRecordInItsWriteMode) {
    SavedPicture t;
    t.d.set(228, 3);
    ASSERT_EQ(t.draw("PIC.DAD", 500, 300, 0), 0);
    EXPECT_GT(t.lit(500, 300, 699, 449), 1000u);
    ASSERT_EQ(t.draw("PIC.DAD", 500, 300, 0), 0);
    EXPECT_EQ(t.lit(0, 0, 917, 687), 0u) << "XOR twice leaves nothing";
    t.d.set(228, 0);
    ASSERT_EQ(t.draw("PIC.DAD", 500, 300, 0), 0);
    EXPECT_EQ(t.grab(500, 300, 699, 449), t.original) << "0: the records' own modes";
}

// Hand-made files: records of both forms, styles beyond the line styles, pages whose records run past
// their end.
TEST(PictureDraw, RecordsOfOlderFilesAndOddRecordsAreDrawnWithinTheirPage) {
    using gdtest::old_record;
    using gdtest::page_of;
    using gdtest::picture_file;
    using gdtest::record;
    PictureUnderTest t;
    const std::vector<uint8_t> line = record(gd::kDlLine, 0x4A, 0x04, 7, {10, 10, 150, 60});
    const std::vector<uint8_t> box = record(gd::kDlBox, 0x4A, 0x14, 5, {20, 70, 120, 90});
    const std::vector<uint8_t> dot = record(gd::kDlDot, 0x28, 0x04, 3, {160, 20});
    t.put("NEW.DAD", picture_file(200, 100, 3, {page_of(3, {line, box, dot})}));
    ASSERT_EQ(t.draw("NEW.DAD", 0, 0, 0), 0);
    const std::vector<uint16_t> drawn = t.grab(0, 0, 199, 99);
    EXPECT_EQ(t.at(160, 20), 3);
    EXPECT_EQ(t.at(70, 80), 5);
    t.d.escape({28});

    t.put("OLD.DAD", picture_file(200, 100, 2,
                                  {page_of(3, {old_record(gd::kDlLine, 0x49, 0x04, 7, {10, 10, 150, 60}),
                                               old_record(gd::kDlBox, 0x49, 0x14, 5, {20, 70, 120, 90}),
                                               old_record(gd::kDlDot, 0x27, 0x04, 3, {160, 20})})}));
    ASSERT_EQ(t.draw("OLD.DAD", 0, 0, 0), 0);
    EXPECT_EQ(t.grab(0, 0, 199, 99), drawn) << "widened, each stepped over by its own length";
    t.d.escape({28});

    // Styles 10 to 15 are no line styles: drawn as style 0.
    t.put("STYLE.DAD", picture_file(200, 100, 3,
                                    {page_of(3, {record(gd::kDlLine, 0x4A, 0xC4, 7, {10, 10, 150, 60}), box, dot})}));
    ASSERT_EQ(t.draw("STYLE.DAD", 0, 0, 0), 0);
    EXPECT_EQ(t.grab(0, 0, 199, 99), drawn);
    t.d.escape({28});

    // A count beyond what the page holds, and a last record that would run past the page's end: the walk
    // ends at the page's end, and the next page is read.
    std::vector<uint8_t> full = page_of(2000, {line});
    while (full.size() + 20 <= 2040) {
        const std::vector<uint8_t> far_line = record(gd::kDlLine, 0x4A, 0x04, 7, {180, 90, 190, 95});
        full.insert(full.end(), far_line.begin(), far_line.end());
    }
    // 15 words claimed where 26 bytes are left.
    const std::vector<uint8_t> overrun = record(gd::kDlBox, 0x4F, 0x14, 9, {0, 0, 199, 99, 0, 0});
    ASSERT_EQ(full.size(), 2022u);
    full.insert(full.end(), overrun.begin(), overrun.end());
    t.put("ODD.DAD", picture_file(200, 100, 3, {full, page_of(1, {dot})}));
    ASSERT_EQ(t.draw("ODD.DAD", 0, 0, 0), 0);
    EXPECT_EQ(t.at(10, 10), 7) << "the page's first line";
    EXPECT_EQ(t.at(150, 60), 7);
    EXPECT_EQ(t.at(185, 92), 7);
    EXPECT_EQ(t.at(160, 20), 3) << "the second page";
    EXPECT_EQ(t.lit(0, 0, 917, 687), t.lit(0, 0, 199, 99)) << "the record past the page's end is not drawn";
    EXPECT_NE(t.at(100, 50), 9);
    EXPECT_EQ(t.files_left_open(), 0);
}

}  // namespace
