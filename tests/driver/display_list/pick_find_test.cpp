// Find first and find next (API codes 12 and 16) through Quarn's calls: the pick window, class mask and
// reference point in the variable table, each element under the window reported once in parameters 20-29.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/regeneration_fixture.h"

namespace {

using gdtest::RegenUnderTest;

constexpr uint16_t kFound = 0, kNothing = 1, kInactive = 0xFFFF;

struct Picking : RegenUnderTest {
    Picking() { set(6, 1); }  // a class the default pick class mask (0x3FFF) takes
    void element(uint32_t id) {
        set(5, uint16_t(id));
        set(4, uint16_t(id >> 16));
    }
    void window(int x1, int y1, int x2, int y2) {
        set(15, uint16_t(x1));
        set(16, uint16_t(y1));
        set(17, uint16_t(x2));
        set(18, uint16_t(y2));
    }
    void reference(int x, int y) {
        set(13, uint16_t(x));
        set(14, uint16_t(y));
    }
    uint16_t first() { return call(12).ax; }
    uint16_t next() { return call(16).ax; }
    uint32_t found() { return uint32_t(get(29)) << 16 | get(21); }
    // Parameters 20 to 29 as they stand.
    std::vector<uint16_t> results() {
        std::vector<uint16_t> out;
        for (uint16_t id = 20; id <= 29; ++id) out.push_back(get(id));
        return out;
    }
};

TEST(Pick, AHitReportsItsRecordInParameters20To29) {
    Picking t;
    t.element(0x00020003);
    t.set(222, 5);
    t.line(1000, 2000, 3000, 2000, 3);  // stored with its ends exchanged: (3000, 2000)-(1000, 2000)
    t.window(1500, 1900, 1600, 2100);
    t.reference(1510, 2000);
    EXPECT_EQ(t.first(), kFound);
    // A line's distance is taken from its clipped ends in window pixels, (47, 62) and (50, 62) at zoom all,
    // scaled by the levels above the view (none here), along the nearer axis: |50 - 1510|.
    EXPECT_EQ(t.results(), (std::vector<uint16_t>{1460, 3, 1, 3000, 2000, 1000, 2000, 5, 0x34, 2}));
}

TEST(Pick, WhatIsNeverFound) {
    struct Case {
        const char* name;
        uint16_t klass;
        uint32_t element;
    };
    for (const Case& c : {Case{"the default class 0x8000", 0x8000, 7}, Case{"element ID 0", 1, 0}}) {
        Picking t;
        t.set(6, c.klass);
        t.element(c.element);
        t.line(100, 100, 900, 900);
        t.window(0, 0, 2000, 2000);
        EXPECT_EQ(t.first(), kNothing) << c.name;
    }
}

// An element of three lines and another one: find first reports the first element, find next skips the
// rest of it and reports the second, then nothing more; the same with the element split across a stored
// page and the open page. Records of a class with bit 14 set may report their element again.
TEST(Pick, EachElementIsReportedOnce) {
    for (bool split : {false, true}) {
        Picking t;
        t.element(1);
        t.line(100, 100, 300, 300);
        if (split) t.page_break();
        t.line(300, 300, 500, 100);
        t.line(500, 100, 100, 100);
        t.element(2);
        t.line(200, 150, 400, 250);
        t.window(0, 0, 1000, 1000);
        const std::string what = split ? "split across pages" : "one page";
        EXPECT_EQ(t.first(), kFound) << what;
        EXPECT_EQ(t.found(), 1u) << what;
        EXPECT_EQ(t.next(), kFound) << what;
        EXPECT_EQ(t.found(), 2u) << what;
        const std::vector<uint16_t> last = t.results();
        EXPECT_EQ(t.next(), kNothing) << what;
        EXPECT_EQ(t.results(), last) << what << ": nothing written";
        EXPECT_EQ(t.next(), kNothing) << what << ": find next after result 1";
    }
    Picking t;
    t.set(6, 0x4001);
    t.element(9);
    t.line(100, 100, 300, 300);
    t.line(300, 300, 500, 100);
    t.window(0, 0, 1000, 1000);
    EXPECT_EQ(t.first(), kFound);
    EXPECT_EQ(t.next(), kFound) << "bit 14: the same element again";
    EXPECT_EQ(t.found(), 9u);
}

// The hit tests by kind, at zoom all (one window pixel is 32 list units).
TEST(Pick, HitTestsByKind) {
    struct Case {
        const char* name;
        uint16_t code;
        std::vector<int> args;
        std::vector<int> window;
        uint16_t result;
    };
    const Case cases[] = {
        {"a filled disc around a window inside it", 13, {5000, 5000, 3200, 7}, {4800, 4800, 5200, 5200}, kNothing},
        {"a filled disc whose outline crosses the window", 13, {5000, 5000, 3200, 7}, {8100, 4900, 8300, 5100}, kFound},
        {"a zero-radius circle at its centre", 13, {5000, 5000, 0, 0}, {4990, 4990, 5010, 5010}, kFound},
        {"a zero-radius circle beside the window", 13, {5000, 5000, 0, 0}, {5100, 5100, 5200, 5200}, kNothing},
        {"a triangle whose box touches the window", 47, {1000, 1000, 4000, 1000, 1000, 4000},
         {3500, 3500, 3800, 3800}, kFound},
        {"a dot inside", 8, {700, 700}, {600, 600, 800, 800}, kFound},
        {"a dot outside", 8, {700, 700}, {800, 800, 900, 900}, kNothing},
        {"a filled box over the window", 17, {100, 100, 9000, 9000, 1}, {200, 200, 300, 300}, kFound},
        {"a window given the other way round", 8, {700, 700}, {800, 800, 600, 600}, kFound},
    };
    for (const Case& c : cases) {
        Picking t;
        t.element(4);
        t.set(20, 0xABCD);
        t.call_with(c.code, c.args);
        t.window(c.window[0], c.window[1], c.window[2], c.window[3]);
        t.reference(0, 0);
        EXPECT_EQ(t.first(), c.result) << c.name;
        if (c.code == 47 && c.result == kFound) {
            EXPECT_NE(t.get(20), 0xABCD) << "a triangle hit writes its distance";
        }
    }
}

TEST(Pick, AtTheWholePlaneTheDistanceIsTheNearerAxisUnscaled) {
    Picking t;
    t.element(3);
    t.call_with(8, {700, 900});
    t.window(600, 600, 1000, 1000);
    t.reference(650, 990);
    ASSERT_EQ(t.first(), kFound);
    EXPECT_EQ(t.get(20), 50) << "min(|700 - 650|, |900 - 990|)";
}

// Find next continues only while the page that held the hit still holds it as it was: after a zoom or an
// erase that read other pages it finds nothing and writes nothing.
TEST(Pick, FindNextAfterTheHitsPageWasReloaded) {
    for (const char* what : {"zoom", "erase"}) {
        Picking t;
        t.element(1);
        t.line(100, 100, 300, 300);
        t.element(2);
        t.line(200, 150, 400, 250);
        t.page_break();
        t.element(3);
        t.line(20000, 15000, 21000, 16000);
        t.page_break();
        t.window(0, 0, 1000, 1000);
        ASSERT_EQ(t.first(), kFound);
        const std::vector<uint16_t> hit = t.results();
        if (std::string(what) == "zoom") {
            t.view(0, 600, 450);
            t.regenerate();  // reads page 1, the hit's page 0 is no longer loaded
        } else {
            t.set(221, 1);
            t.line(20000, 15000, 21000, 16000);  // its twin lies in page 1
            t.set(221, 4);
        }
        EXPECT_EQ(t.next(), kNothing) << what;
        EXPECT_EQ(t.results(), hit) << what << ": nothing written";
    }
}

// Without an active store there is nothing to search; the clip window stays the drawing window's.
TEST(Pick, WithoutASwapFileFindAnswersFFFFAndLaterDrawingIsClippedAsBefore) {
    Picking t;
    t.data().dl.active = 0;  // as when the swap file could not be made
    t.window(100, 100, 200, 200);
    EXPECT_EQ(t.first(), kInactive);
    EXPECT_EQ(t.next(), kInactive);
    t.forget();
    t.line(0, 0, 29000, 20000);
    ASSERT_FALSE(t.log().geometry.empty());
    EXPECT_EQ(t.log().geometry.back(), "line 0 10,20 916,645") << "clipped to the drawing window";
}

}  // namespace
