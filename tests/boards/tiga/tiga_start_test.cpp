#include <gtest/gtest.h>

#include "pc/picture/image.h"
#include "tests/boards/tiga/tiga_session.h"

namespace {

using gdtest::TigaSession;

TEST(TigaStart, InstallsBehindTheCommunicationDriverAndDraws) {
    TigaSession s;
    ASSERT_TRUE(s.cd.resident) << s.cd.output << s.cd.message;
    ASSERT_TRUE(s.install.resident) << s.install.output << s.install.message;
    EXPECT_NE(s.install.output.find("Load ZU_VUD20.RLM...O.K."), std::string::npos) << s.install.output;
    s.start_drawing();
    s.call_args(15, {100, 100, 20000, 15000, 0});
    pc::write_png(std::string(GD_BINARY_DIR) + "/tiga_first.png", s.board.frame());
}

}  // namespace
