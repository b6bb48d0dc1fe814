/*
 * Computes both digests in one pass over a text held in memory. A shared framing step cuts the
 * message into blocks and pads the end, and each digest supplies a function that folds one block
 * into its running state. The final state is then written out as hexadecimal. Byte order is a
 * template parameter that must be the same for reading words, writing the length and printing, or
 * the digest comes out wrong.
 */
#include "platform/digest.h"

#include <array>
#include <bit>
#include <cstdint>

namespace platform {

namespace {

// MD5 (RFC 1321) and SHA-1 (FIPS 180-4) share their framing: 64-byte blocks, the message padded
// with 0x80, zeros and its length in bits; they differ in the byte order of words and length.
// Written here rather than taken from OpenSSL, whose library costs a start 3 MiB of memory and
// its initialisation for two digests of short texts. Neither is used for security.
enum class WordOrder { Little, Big };

// Builds the word by shifts, so neither the host's byte order nor the alignment of p matters.
// Bytes 01 02 03 04 give 0x04030201 in little order and 0x01020304 in big order.
template <WordOrder order>
std::uint32_t readWord(const unsigned char* p) {
  if constexpr (order == WordOrder::Little) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
  } else {
    return std::uint32_t{p[3]} | std::uint32_t{p[2]} << 8 | std::uint32_t{p[1]} << 16 |
           std::uint32_t{p[0]} << 24;
  }
}

// Feeds every block of the padded message to `compress`.
template <WordOrder order, class Compress>
void eachBlock(std::string_view bytes, Compress compress) {
  // Full blocks are read in place; only the remainder of 0 to 63 bytes is copied for padding.
  const std::size_t whole = bytes.size() / 64 * 64;
  for (std::size_t at = 0; at < whole; at += 64) {
    compress(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
  }
  std::array<unsigned char, 128> tail{};
  const std::size_t rest = bytes.size() - whole;
  std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(whole), bytes.end(), tail.begin());
  tail[rest] = 0x80;
  // The 0x80 byte and the 8 length bytes must fit after the remainder. With 55 bytes left, 55 + 1
  // + 8 fills exactly 64; with 56 a second block is needed.
  const std::size_t tailSize = rest < 56 ? 64 : 128;
  const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
  for (int i = 0; i < 8; ++i) {
    // Little order puts the lowest length byte first, big order the highest.
    const int shift = order == WordOrder::Little ? 8 * i : 8 * (7 - i);
    tail[tailSize - 8 + i] = static_cast<unsigned char>(bits >> shift);
  }
  compress(tail.data());
  if (tailSize == 128) compress(tail.data() + 64);
}

template <WordOrder order, std::size_t words>
std::string hex(const std::array<std::uint32_t, words>& state) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(words * 8);
  for (std::uint32_t word : state) {
    for (int i = 0; i < 4; ++i) {
      // Bytes leave each word in the order they were read in, while within a byte the high digit
      // comes first.
      const int shift = order == WordOrder::Little ? 8 * i : 8 * (3 - i);
      const auto byte = static_cast<unsigned>(word >> shift) & 0xFF;
      text.push_back(kHex[byte >> 4]);
      text.push_back(kHex[byte & 0x0F]);
    }
  }
  return text;
}

constexpr std::array<std::uint32_t, 64> kMd5Sines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// Four rotations for each round of 16 steps, used in turn: step 21 is in round 1 at place 1, so it
// takes entry 5, which is 9.
constexpr std::array<int, 16> kMd5Shifts = {7, 12, 17, 22, 5, 9,  14, 20,
                                            4, 11, 16, 23, 6, 10, 15, 21};

}  // namespace

std::string md5Hex(std::string_view bytes) {
  std::array<std::uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  // The state is captured by reference, so each block continues from the result of the one before.
  eachBlock<WordOrder::Little>(bytes, [&state](const unsigned char* block) {
    std::array<std::uint32_t, 16> m{};
    for (int i = 0; i < 16; ++i) m[i] = readWord<WordOrder::Little>(block + 4 * i);
    // These are copies; the old state must survive the rounds to be added back at the end.
    auto [a, b, c, d] = state;
    for (int i = 0; i < 64; ++i) {
      std::uint32_t f = 0;
      int g = 0;
      switch (i / 16) {
        case 0:
          f = (b & c) | (~b & d), g = i;
          break;
        case 1:
          // Each round visits the 16 words in another order: step 17 takes word (5 * 17 + 1) % 16
          // = 6.
          f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
          break;
        case 2:
          f = b ^ c ^ d, g = (3 * i + 5) % 16;
          break;
        default:
          f = c ^ (b | ~d), g = (7 * i) % 16;
          break;
      }
      // Sums are meant to wrap at 32 bits, which unsigned arithmetic guarantees. The value is
      // computed before the variables move along, as it needs the old a and b.
      const std::uint32_t rotated =
          std::rotl(a + f + kMd5Sines[i] + m[g], kMd5Shifts[(i / 16) * 4 + i % 4]);
      a = d;
      d = c;
      c = b;
      b += rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
  });
  return hex<WordOrder::Little>(state);
}

std::string sha1Hex(std::string_view bytes) {
  std::array<std::uint32_t, 5> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
  eachBlock<WordOrder::Big>(bytes, [&state](const unsigned char* block) {
    std::array<std::uint32_t, 80> w{};
    for (int i = 0; i < 16; ++i) w[i] = readWord<WordOrder::Big>(block + 4 * i);
    // Stretches 16 words to 80. Each new word depends only on earlier ones, so the loop must run
    // upwards: word 16 mixes words 13, 8, 2 and 0.
    for (int i = 16; i < 80; ++i) w[i] = std::rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    auto [a, b, c, d, e] = state;
    for (int i = 0; i < 80; ++i) {
      std::uint32_t f = 0, k = 0;
      switch (i / 20) {
        case 0:
          f = (b & c) | (~b & d), k = 0x5a827999;
          break;
        case 1:
          f = b ^ c ^ d, k = 0x6ed9eba1;
          break;
        case 2:
          // A majority vote: each bit is set when at least two of b, c and d have it set.
          f = (b & c) | (b & d) | (c & d), k = 0x8f1bbcdc;
          break;
        default:
          f = b ^ c ^ d, k = 0xca62c1d6;
          break;
      }
      // Uses the old a and e, so it has to come before the shifting below overwrites them.
      const std::uint32_t next = std::rotl(a, 5) + f + e + k + w[i];
      e = d;
      d = c;
      c = std::rotl(b, 30);
      b = a;
      a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
  });
  return hex<WordOrder::Big>(state);
}

}  // namespace platform
