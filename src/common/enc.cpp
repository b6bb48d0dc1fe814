/*
 * Scrambles text by adding a key byte and a fixed addend to each byte, modulo 256, and undoes it
 * by subtracting the same; the marker is stripped before unscrambling.
 */
#include "common/enc.h"

#include "platform/process_state.h"

namespace {

// The key and the addend must stay the same wherever "zzz" files are written or read: changing
// either makes every shipped resource and every player's scrambled settings file unreadable.
constexpr std::string_view kKeyText =
    "xicx*j/.17ivEd%}M'uHd'+aedg&tGM+~8BzXId$.ub+s^!%]=lOuWGsB/)$nH-fl1lp2zZT_j@SSU7FBq`u7YKi#yBY"
    "?(Z5~*{&l5b7A7dx|KKT!ZeXbi6*obx6Vc3e?#js[c1oysC{H8h7t!&)[K*~3}E,C%G";
constexpr unsigned kAddend = 77;
static_assert(kKeyText.size() == 159);

}  // namespace

std::size_t Enc::keyLength() {
  return kKeyText.size();
}

// At each multiple of n the position skips one ahead: with n = 159, p = 158 gives 158, 159 gives
// 1, 317 gives 159 and 318 gives 2.
std::size_t Enc::keyPosition(std::size_t p, std::size_t n) {
  return ((p - 1 + p / n) % n) + 1;
}

void Enc::prepairKey() {
  if (keyLength_ != 0) return;
  for (std::size_t i = 0; i < kKeyText.size(); ++i) {
    // Slot 0 stays unused because positions count from 1.
    key_[i + 1] = static_cast<std::uint8_t>(kKeyText[i]);
  }
  keyLength_ = kKeyText.size();
}

std::string Enc::encode(std::string_view text, bool reverse) {
  prepairKey();
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned b = static_cast<unsigned char>(text[i]);
    const unsigned shift = key_[keyPosition(i + 1, keyLength_)] + kAddend;
    // The shift is at most 332, so adding 512 keeps the difference positive. With key byte 97 the
    // shift is 174: 200 becomes 374, stored as 118, and 118 + 512 - 174 = 456 gives 200 again.
    const unsigned result = reverse ? b + 256 * 2 - shift : b + shift;
    out[i] = static_cast<char>(result & 0xFF);
  }
  return out;
}

std::string Enc::fromZzz(std::string_view text) {
  if (!text.starts_with(kMarker)) return std::string(text);
  return decode(text.substr(kMarker.size()));
}

std::string Enc::plainText(std::string text) {
  if (!text.starts_with(kMarker)) return text;
  return decode(std::string_view(text).substr(kMarker.size()));
}

Enc& enc() {
  static platform::ProcessInstance<Enc> instance("enc", platform::Layer::Common);
  return *instance;
}
