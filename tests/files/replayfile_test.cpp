// The replay file's numbers: variable-length integers, plain and signed,
// read back as written at the edges of their byte counts, and a cut one is
// refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "files/replayfile.h"

TEST(ReplayNumbers, VariableLengthNumbersRoundTripAtTheEdgesOfTheirLengths) {
  struct Case {
    uint64_t v;
    size_t bytes;
  };
  const Case plain[] = {
      {0, 1},           {1, 1},          {63, 1},         {64, 1},
      {127, 1},         {128, 2},        {16383, 2},      {16384, 3},
      {2097151, 3},     {2097152, 4},    {0xFFFFFFFFu, 5}, {std::numeric_limits<uint64_t>::max(), 10},
  };
  for (const Case& c : plain) {
    SCOPED_TRACE(c.v);
    ByteWriter w;
    w.varint(c.v);
    EXPECT_EQ(w.out.size(), c.bytes);
    w.u8(0x5A);  // what follows is read after it
    ByteReader r(w.out, "x");
    EXPECT_EQ(r.varint(), c.v);
    EXPECT_EQ(r.u8(), 0x5A);
    EXPECT_TRUE(r.done());
    // Cut by a byte, it is refused.
    const std::string cut = w.out.substr(0, c.bytes - 1);
    ByteReader rc(cut, "x.zrp");
    EXPECT_THROW(rc.varint(), ReplayError);
  }
  // Signed: small numbers of either sign stay short.
  struct Signed {
    int64_t v;
    size_t bytes;
  };
  const Signed sig[] = {
      {0, 1},      {1, 1},      {-1, 1},     {63, 1},
      {-64, 1},    {64, 2},     {-65, 2},    {127, 2},
      {128, 2},    {-128, 2},   {8191, 2},   {-8192, 2},
      {8192, 3},   {-8193, 3},  {16383, 3},  {16384, 3},
      {-16384, 3}, {std::numeric_limits<int32_t>::min(), 5},
      {std::numeric_limits<int64_t>::max(), 10}, {std::numeric_limits<int64_t>::min(), 10},
  };
  for (const Signed& c : sig) {
    SCOPED_TRACE(c.v);
    ByteWriter w;
    w.svarint(c.v);
    EXPECT_EQ(w.out.size(), c.bytes);
    ByteReader r(w.out, "x");
    EXPECT_EQ(r.svarint(), c.v);
    EXPECT_TRUE(r.done());
  }
}

TEST(ReplayNumbers, ANumberLongerThanTenBytesIsRefused) {
  const std::string endless(11, static_cast<char>(0x80));
  ByteReader r(endless, "x.zrp");
  try {
    r.varint();
    FAIL() << "read";
  } catch (const ReplayError& e) {
    EXPECT_NE(std::string(e.what()).find("x.zrp"), std::string::npos) << e.what();
  }
}
