// Numbers for the Arabic build: number words (cardinal and ordinal) and digits written with the
// build's number letters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/json.h"

enum class ArabicKind { Cardinal, Ordinal };

// The Arabic words of a whole number from 0 to 999 (ordinals: 1 to 99). Nothing for other
// numbers, for fractions and for the ordinal of 0.
std::optional<std::string> arabicNumberWords(double number, ArabicKind kind);

// A number (or a text) written with the ten number letters, which give the digits 1 to 9 and
// then 0; "." becomes "," and every other character is dropped. Numbers become text in the
// shortest form with up to 14 significant digits.
std::string arabicDigits(const Json& value, std::string_view numberLetters);
