#include <gtest/gtest.h>

#include "apps/pcsim/script.h"

namespace {

using pcsim::parse_number;
using pcsim::parse_script;

TEST(Script, WordsStringsAndComments) {
    auto lines = parse_script("# header\n\ncall 19 es:si=\"HELLO WORLD\" bx=-1  # note\r\nexpect output \"a \\\"b\\\" \\x41\"\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 3);
    ASSERT_EQ(lines[0].size(), 4u);
    EXPECT_EQ(lines[0].words[2].text, "es:si=HELLO WORLD");
    EXPECT_TRUE(lines[0].words[2].quoted);
    EXPECT_EQ(lines[0].words[3].text, "bx=-1");
    EXPECT_FALSE(lines[0].words[3].quoted);
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].words[2].text, "a \"b\" A");
}

TEST(Script, HashInsideAStringIsText) {
    auto lines = parse_script("expect output \"# not a comment\"");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].words[2].text, "# not a comment");
}

TEST(Script, HashOutsideAStringStartsACommentAlsoInsideAWord) {
    auto lines = parse_script("dos GDDART10#note\ncall 80 es:si=\"a#b\"# note\n");
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[0].words[1].text, "GDDART10");
    ASSERT_EQ(lines[1].size(), 3u);
    EXPECT_EQ(lines[1].words[2].text, "es:si=a#b");
}

TEST(Script, QuotingMistakesAreErrors) {
    EXPECT_THROW(parse_script("expect output \"a\\qb\""), pcsim::ScriptError);  // unknown escape
    EXPECT_THROW(parse_script("expect output \"Inst\"alled"), pcsim::ScriptError);
    EXPECT_THROW(parse_script("call 19 es:si=\"A\"B"), pcsim::ScriptError);
}

TEST(Script, UnclosedStringIsAnError) {
    EXPECT_THROW(parse_script("dos \"oops\nnext"), pcsim::ScriptError);
    EXPECT_THROW(parse_script("x \"\\x4\""), pcsim::ScriptError);
}

TEST(Script, Numbers) {
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    } cases[] = {{"12", 12}, {"0x1F", 31}, {"0XfF", 255}, {"-1", -1}, {"-0x8000", -32768},
                 {"", std::nullopt}, {"0x", std::nullopt}, {"12a", std::nullopt}, {"-", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(parse_number(c.text), c.value) << c.text;
    EXPECT_EQ(pcsim::parse_word("-1"), 0xFFFF);
    EXPECT_EQ(pcsim::parse_word("0xA502"), 0xA502);
    EXPECT_THROW(pcsim::parse_word("0x10000"), pcsim::ScriptError);
    EXPECT_THROW(pcsim::parse_word("-32769"), pcsim::ScriptError);
}

}  // namespace
