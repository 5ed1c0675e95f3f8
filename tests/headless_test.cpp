// The headless driver: scripts, the virtual clock, typed characters and the
// debug overlay, state and screenshots.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/keys.h"

TEST(HeadlessScript, ParsesEveryEventKind) {
  const auto ev = parseScript(
      "# comment\n"
      "5 key down left\n"
      "6 key up f12\n"
      "2 text abc\\r\n"
      "7 mouse move 10 20\n"
      "8 mouse down 1 2 right\n",
      "t.txt");
  ASSERT_EQ(ev.size(), 5u);
  EXPECT_EQ(ev[0].frame, 2);  // sorted by frame
  EXPECT_EQ(ev[0].chars, (std::vector<int>{'a', 'b', 'c', 13}));
  EXPECT_EQ(ev[1].key, vk::Left);
  EXPECT_EQ(ev[2].key, vk::F12);
  EXPECT_EQ(ev[4].right, true);
}

TEST(HeadlessScript, RejectsBadLinesWithTheirNumber) {
  const char* bad[] = {"1 key down nosuchkey", "x key down left", "1 jump", "1 key sideways left",
                       "1 mouse move 1", "1 text"};
  for (const char* line : bad) {
    try {
      parseScript(std::string("# ok\n") + line + "\n", "s.txt");
      ADD_FAILURE() << "accepted: " << line;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("s.txt:2:"), std::string::npos) << e.what();
    }
  }
}
