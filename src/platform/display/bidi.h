// Bidirectional text: which parts of a paragraph run right to left and in which order they appear
// from left to right on each of its lines. SDL_ttf shapes one direction at a time and does no
// reordering, so the typesetter asks this for the runs of every line it draws. The levels come
// from FriBidi (the Unicode bidirectional algorithm, with bracket pairs, isolates and marks); they
// are resolved once for a whole paragraph, and each line the paragraph is broken into is then
// reordered on its own (rules L1 and L2), so that a wrapped paragraph reads as one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::bidi {

enum class Direction { LeftToRight, RightToLeft };

// Characters [start, end) of a paragraph, in reading (logical) order, all in one direction; a
// shaper lays a right-to-left run out reversed.
struct Run {
  std::size_t start = 0;
  std::size_t end = 0;
  Direction direction = Direction::LeftToRight;
  friend bool operator==(const Run&, const Run&) = default;
};

// One line of a paragraph after reordering.
struct LineOrder {
  std::size_t start = 0;            // of the line in the paragraph
  std::vector<std::size_t> visual;  // indices into the paragraph, from left to right
  std::vector<int> levels;          // of each character of the line, in logical order, after L1
};

class Paragraph {
 public:
  // Resolves the levels of one paragraph (no paragraph separators inside); without a direction,
  // the paragraph takes the direction of its first strong letter outside isolates.
  explicit Paragraph(std::u32string text, std::optional<Direction> direction = std::nullopt);

  const std::u32string& text() const { return text_; }
  Direction direction() const { return direction_; }
  // The level of a character as resolved for the whole paragraph, before any line is reordered.
  int level(std::size_t index) const { return levels_[index]; }

  // Characters [start, end) as one line. Indices past the end are clamped.
  LineOrder line(std::size_t start, std::size_t end) const;
  // The same line as runs from left to right.
  std::vector<Run> visualRuns(std::size_t start, std::size_t end) const;

  // Whether the character at `index` only steers the algorithm (embeddings, overrides, and
  // boundary neutrals such as ZWJ) and has no place of its own in the visual order.
  bool removedByX9(std::size_t index) const;

 private:
  std::u32string text_;
  Direction direction_ = Direction::LeftToRight;
  std::vector<unsigned int> types_;  // FriBidi's character types
  std::vector<signed char> levels_;  // as resolved for the paragraph, before L1
};

// The direction a paragraph takes from its first strong letter outside isolates; left to right
// when there is none.
Direction paragraphDirection(std::u32string_view text);

// True for letters of the Arabic script (including presentation forms and Arabic digits).
bool isArabicScript(char32_t c);

}  // namespace platform::bidi
