#include "textio/cp437.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zr {
namespace {

TEST(Cp437, AsUtf8) {
  EXPECT_EQ(cp437_to_utf8("A\xB3\xDA\xBF\xC0\xD9\xC4\x81\xE1\xFF"),
            "A\u2502\u250C\u2510\u2514\u2518\u2500\u00FC\u00DF\u00A0");
}

// Every byte goes to UTF-8 and comes back as itself.
TEST(Cp437, EveryByteComesBack) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(one)), one) << b;
  }
}

TEST(Cp437, FromUtf8) {
  struct Case {
    const char* utf8;
    std::string cp437;
  } cases[] = {
      {"Ren\u00E9 M\u00DCLLER", "Ren\x82 M\x9ALLER"},  // é and Ü have their bytes
      {"\u2554\u2550\u2557 \u00BD", "\xC9\xCD\xBB \xAB"},  // box drawing, a half
      {"\u20AC5", "?5"},                     // the euro sign has no byte
      {"\u00E8\u0300", "\x8A?"},             // a combining accent has none either
      {"\xF0\x9F\x98\x80!", "?!"},           // a four-byte character is one "?"
      {"A\x80Z", "A?Z"},                     // a stray continuation byte
      {"A\xC3", "A?"},                       // a sequence cut off at the end
      {"\xC3(", "?("},                       // a lead byte without its continuation
      {"\xC0\xAF", "??"},                    // an overlong "/" is no "/"
      {"\xED\xA0\x80", "???"},               // a surrogate
      {"\xF4\x90\x80\x80", "????"},          // past U+10FFFF
      {"\xFF\xFE", "??"},                    // bytes UTF-8 never uses
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
}  // namespace zr
