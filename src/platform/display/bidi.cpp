#include "platform/display/bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <type_traits>

namespace platform::bidi {

static_assert(std::is_same_v<FriBidiCharType, unsigned int>);
static_assert(std::is_same_v<FriBidiLevel, signed char>);
static_assert(sizeof(FriBidiChar) == sizeof(char32_t));

namespace {

// FriBidi counts in int; a paragraph longer than that is cut to what it can index (the
// typesetter never hands it anything near as long).
FriBidiStrIndex indexable(std::size_t length) {
  return static_cast<FriBidiStrIndex>(std::min<std::size_t>(length, INT_MAX));
}

const FriBidiChar* chars(std::u32string_view text) {
  return reinterpret_cast<const FriBidiChar*>(text.data());
}

std::vector<FriBidiCharType> typesOf(std::u32string_view text) {
  std::vector<FriBidiCharType> types(text.size());
  fribidi_get_bidi_types(chars(text), indexable(text.size()), types.data());
  return types;
}

}  // namespace

Paragraph::Paragraph(std::u32string text, std::optional<Direction> direction)
    : text_(std::move(text)), types_(typesOf(text_)), levels_(text_.size(), 0) {
  const FriBidiStrIndex length = indexable(text_.size());
  std::vector<FriBidiBracketType> brackets(text_.size());
  fribidi_get_bracket_types(chars(text_), length, types_.data(), brackets.data());
  FriBidiParType base = !direction                             ? FRIBIDI_PAR_ON
                        : *direction == Direction::RightToLeft ? FRIBIDI_PAR_RTL
                                                               : FRIBIDI_PAR_LTR;
  const FriBidiLevel resolved = fribidi_get_par_embedding_levels_ex(types_.data(), brackets.data(),
                                                                    length, &base, levels_.data());
  if (resolved == 0 && length > 0) {
    // FriBidi only fails when it runs out of memory: the text then reads in one direction.
    base = direction == Direction::RightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    std::fill(levels_.begin(), levels_.end(), base == FRIBIDI_PAR_RTL ? 1 : 0);
  }
  direction_ = FRIBIDI_IS_RTL(base) ? Direction::RightToLeft : Direction::LeftToRight;
}

LineOrder Paragraph::line(std::size_t start, std::size_t end) const {
  const std::size_t limit = static_cast<std::size_t>(indexable(text_.size()));
  end = std::min(end, limit);
  start = std::min(start, end);
  const FriBidiStrIndex length = static_cast<FriBidiStrIndex>(end - start);
  std::vector<FriBidiLevel> levels(levels_.begin() + static_cast<std::ptrdiff_t>(start),
                                   levels_.begin() + static_cast<std::ptrdiff_t>(end));
  std::vector<FriBidiStrIndex> map(end - start);
  std::iota(map.begin(), map.end(), 0);
  const FriBidiParType base =
      direction_ == Direction::RightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  // No flags: marks stay where they are (no rule L3), the shaper places them on their letters.
  const FriBidiLevel reordered = fribidi_reorder_line(0, types_.data() + start, length, 0, base,
                                                      levels.data(), nullptr, map.data());
  if (reordered == 0 && length > 0) std::iota(map.begin(), map.end(), 0);  // out of memory
  LineOrder order;
  order.start = start;
  order.visual.reserve(map.size());
  for (FriBidiStrIndex i : map) order.visual.push_back(start + static_cast<std::size_t>(i));
  order.levels.assign(levels.begin(), levels.end());
  return order;
}

std::vector<Run> Paragraph::visualRuns(std::size_t start, std::size_t end) const {
  const LineOrder order = line(start, end);
  auto levelAt = [&](std::size_t index) { return order.levels[index - order.start]; };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < order.visual.size();) {
    const std::size_t first = order.visual[i];
    const int level = levelAt(first);
    const bool rtl = level % 2 == 1;
    // A run is a stretch of one level whose characters follow each other in the text: forwards
    // on screen when it runs left to right, backwards when it runs right to left.
    std::size_t j = i + 1;
    while (j < order.visual.size() && levelAt(order.visual[j]) == level &&
           order.visual[j] == (rtl ? order.visual[j - 1] - 1 : order.visual[j - 1] + 1)) {
      ++j;
    }
    const std::size_t last = order.visual[j - 1];
    runs.push_back({rtl ? last : first, (rtl ? first : last) + 1,
                    rtl ? Direction::RightToLeft : Direction::LeftToRight});
    i = j;
  }
  return runs;
}

bool Paragraph::removedByX9(std::size_t index) const {
  return index < types_.size() && FRIBIDI_IS_EXPLICIT_OR_BN(types_[index]);
}

Direction paragraphDirection(std::u32string_view text) {
  // FriBidi's own fribidi_get_par_direction does not skip isolates (rule P2); resolving the
  // paragraph does.
  return Paragraph(std::u32string(text)).direction();
}

bool isArabicScript(char32_t c) {
  auto between = [c](char32_t lo, char32_t hi) { return c >= lo && c <= hi; };
  return between(0x0600, 0x06FF) || between(0x0750, 0x077F) || between(0x08A0, 0x08FF) ||
         between(0xFB50, 0xFDFF) || between(0xFE70, 0xFEFF);
}

}  // namespace platform::bidi
