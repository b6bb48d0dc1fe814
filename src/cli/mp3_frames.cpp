#include "cli/mp3_frames.h"

#include <array>
#include <cstdint>
#include <optional>

namespace cli {

namespace {

std::uint8_t byteAt(std::string_view b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]);
}

// The ID3v2 tag's whole size at `at` (header, body and footer), or 0 when there is none there.
std::size_t id3Size(std::string_view b, std::size_t at) {
  if (b.size() < at + 10 || b.substr(at, 3) != "ID3") return 0;
  std::size_t body = 0;
  for (std::size_t i = 6; i < 10; ++i) {
    if (byteAt(b, at + i) & 0x80) return 0;  // sizes are "synchsafe": seven bits a byte
    body = (body << 7) | byteAt(b, at + i);
  }
  const bool footer = (byteAt(b, at + 5) & 0x10) != 0;
  return 10 + body + (footer ? 10 : 0);
}

// The length of the MPEG audio frame whose header is at `at`; nothing when it is no header.
std::optional<std::size_t> frameLength(std::string_view b, std::size_t at) {
  if (b.size() < at + 4) return std::nullopt;
  const std::uint32_t h = (std::uint32_t{byteAt(b, at)} << 24) | (byteAt(b, at + 1) << 16) |
                          (byteAt(b, at + 2) << 8) | byteAt(b, at + 3);
  if ((h & 0xFFE00000u) != 0xFFE00000u) return std::nullopt;
  const unsigned version = (h >> 19) & 3;  // 0: MPEG 2.5, 1: reserved, 2: MPEG 2, 3: MPEG 1
  const unsigned layer = (h >> 17) & 3;    // 1: III, 2: II, 3: I, 0: reserved
  const unsigned bitrateIndex = (h >> 12) & 15;
  const unsigned rateIndex = (h >> 10) & 3;
  const unsigned padding = (h >> 9) & 1;
  if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
    return std::nullopt;  // reserved values, or the "free" bit rate no encoder of ours writes
  }
  static constexpr std::array<std::array<unsigned, 15>, 5> kBitrates = {{
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG 1, I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG 1, II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG 1, III
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG 2, I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG 2, II/III
  }};
  static constexpr std::array<unsigned, 3> kRates = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const unsigned table = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
  const std::size_t bitrate = kBitrates[table][bitrateIndex] * 1000;
  const std::size_t rate = kRates[rateIndex] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
  if (layer == 3) return (12 * bitrate / rate + padding) * 4;
  const std::size_t factor = layer == 1 && !mpeg1 ? 72 : 144;
  return factor * bitrate / rate + padding;
}

bool trailingTag(std::string_view rest) {
  return (rest.size() == 128 && rest.starts_with("TAG")) || rest.starts_with("APETAGEX") ||
         rest.starts_with("LYRICSBEGIN");
}

}  // namespace

bool holdsMp3Frames(std::string_view bytes, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  std::size_t at = 0;
  while (const std::size_t tag = id3Size(bytes, at)) at += tag;
  if (at >= bytes.size()) return fail("an ID3 tag and no audio");
  std::size_t frames = 0;
  while (at < bytes.size()) {
    const auto length = frameLength(bytes, at);
    if (!length) {
      if (frames >= 2 && trailingTag(bytes.substr(at))) break;
      return fail(frames == 0
                      ? "no MPEG audio frame after the tag"
                      : "bytes that are no MPEG audio frame at offset " + std::to_string(at));
    }
    ++frames;
    at += *length;
  }
  if (frames < 2) return fail("fewer than two MPEG audio frames");
  return true;
}

}  // namespace cli
