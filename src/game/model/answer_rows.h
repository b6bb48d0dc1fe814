// The two rows of the answer grid. A row is a text in which every character other than a blank
// and "-" is one grid cell; a blank is a one-cell gap between words, and a "-" ending row 1 says
// that its last word goes on in row 2.
#pragma once

#include <array>
#include <string>
#include <string_view>

// Letters per grid row (`grid_col`).
inline constexpr std::size_t kGridColumns = 7;

// Splits an answer (words separated by single blanks) into the two rows of the grid. Short words
// share a row; a word too long for one row is broken after its 7th letter.
std::array<std::string, 2> answerRows(std::string_view answer);
