#include "platform/letter_case.h"

#include "platform/utf8.h"

namespace platform {

namespace {

bool within(char32_t c, char32_t first, char32_t last) {
  return c >= first && c <= last;
}

char32_t upper(char32_t c) {
  if (within(c, U'a', U'z')) return c - 0x20;
  if (within(c, 0xE0, 0xFE) && c != 0xF7) return c - 0x20;  // Latin-1, but not the division sign
  if (c == 0xFF) return 0x178;
  // Latin Extended-A pairs its capitals and small letters; the runs differ in which comes first.
  const bool evenCapital = within(c, 0x100, 0x137) || within(c, 0x14A, 0x177);
  const bool oddCapital = within(c, 0x139, 0x148) || within(c, 0x179, 0x17E);
  if ((evenCapital && c % 2 == 1 && c != 0x131) || (oddCapital && c % 2 == 0)) return c - 1;
  if (c == 0x3C2) return 0x3A3;  // final sigma
  if (within(c, 0x3B1, 0x3C9)) return c - 0x20;
  if (within(c, 0x430, 0x44F)) return c - 0x20;
  if (within(c, 0x450, 0x45F)) return c - 0x50;
  return c;
}

}  // namespace

std::string upperCase(std::string_view text) {
  std::u32string points = utf8::decode(text);
  for (char32_t& c : points) c = upper(c);
  return utf8::encode(points);
}

}  // namespace platform
