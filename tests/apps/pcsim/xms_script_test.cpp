#include <gtest/gtest.h>

#include <sstream>

#include "apps/pcsim/command_registry.h"
#include "apps/pcsim/script.h"
#include "apps/pcsim/session.h"
#include "pc/xms/xms.h"

namespace {

struct ScriptSession {
    std::ostringstream out;
    pcsim::Session session{std::filesystem::temp_directory_path(), out};
    pcsim::CommandRegistry registry;
    ScriptSession() { pcsim::register_all_commands(registry); }
    void run(const std::string& text) {
        for (const auto& line : pcsim::parse_script(text)) registry.run(session, line);
    }
    pc::Xms* xms() { return session.machine().get<pc::Xms>(); }
};

TEST(XmsCommand, SetsUpTheDriver) {
    ScriptSession s;
    s.run("xms 2048 version=2 failalloc=1 failmove=3\n");
    ASSERT_NE(s.xms(), nullptr);
    const pc::XmsConfig& c = s.xms()->config();
    EXPECT_EQ(c.total_kb, 2048u);
    EXPECT_EQ(c.version, 2);
    EXPECT_EQ(c.fail_first_allocs, 1u);
    EXPECT_EQ(c.fail_first_moves, 3u);
    EXPECT_FALSE(c.fail_all_moves);
    EXPECT_EQ(s.session.machine().vector(0x2F), (pc::FarPtr{pc::Xms::kSegment, pc::Xms::kInt2FOffset}));
}

TEST(XmsCommand, MovesThatAlwaysFail) {
    ScriptSession s;
    s.run("xms 64 failmove=always\n");
    ASSERT_NE(s.xms(), nullptr);
    EXPECT_TRUE(s.xms()->config().fail_all_moves);
    EXPECT_EQ(s.xms()->config().version, 3);
}

TEST(XmsCommand, ZeroKilobytesMeansNoDriver) {
    ScriptSession s;
    pc::FarPtr before = s.session.machine().vector(0x2F);
    s.run("xms 0\n");
    EXPECT_EQ(s.xms(), nullptr);
    EXPECT_EQ(s.session.machine().vector(0x2F), before);
    EXPECT_THROW(s.run("xms 1024\n"), pcsim::ScriptError);  // "none" was the one set-up
}

TEST(XmsCommand, RefusedLines) {
    for (const char* text : {"xms\n", "xms 65536\n", "xms -1\n", "xms big\n", "xms 64 version=4\n", "xms 64 version=1\n",
                             "xms 64 failalloc=-1\n", "xms 64 failmove=sometimes\n", "xms 64 colour=red\n",
                             "xms 64 version\n", "xms 64 \"version=2\"\n"}) {
        ScriptSession s;
        EXPECT_THROW(s.run(text), pcsim::ScriptError) << text;
        EXPECT_EQ(s.xms(), nullptr) << text;
    }
    ScriptSession s;
    s.run("xms 64\n");
    EXPECT_THROW(s.run("xms 64\n"), pcsim::ScriptError);
}

}  // namespace
