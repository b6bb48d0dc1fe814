// The level catalogue and the pictures each round needs for the build's game type.
#include <cmath>

#include "cli/check_report.h"
#include "game/model/answer_rows.h"
#include "game/model/level_catalogue.h"
#include "platform/utf8.h"

namespace cli {

namespace {

constexpr std::string_view kCatalogue = "dat/levels.jsn";
// A row of the grid is centred in at most 9 slots of 70 units on a 640-unit screen.
constexpr std::size_t kRowSlots = 9;

std::string roundName(int level, int index) {
  return "level " + std::to_string(level) + ", position " + std::to_string(index);
}

// Applies two limits to each grid row: letters without blanks and hyphens, then the full width
// with them. "AB-CD EFG" has 7 letters in 9 slots and passes; "A-B-C-DEFG" also has 7 letters but
// needs 10 slots and is reported. A row that breaks both limits is reported once, for its letters.
void checkRows(ResourceCheck& check, const std::string& where, const std::string& answer) {
  for (const auto& row : answerRows(answer)) {
    const std::size_t letters =
        platform::utf8::length(platform::utf8::without(platform::utf8::without(row, " "), "-"));
    if (letters > kGridColumns) {
      check.problem(kCatalogue, where + ": the answer \"" + answer + "\" gives the grid row \"" +
                                    row + "\" of " + std::to_string(letters) +
                                    " letters, more than 7");
    } else if (platform::utf8::length(row) > kRowSlots) {
      check.problem(kCatalogue, where + ": the answer \"" + answer + "\" gives the grid row \"" +
                                    row + "\", wider than the screen (more than 9 slots)");
    }
  }
}

// Words are separated by single blanks: any other blank would give the grid an empty word.
void checkBlanks(ResourceCheck& check, const std::string& where, const std::string& answer) {
  // The tests run in this order and the first match wins, so an answer with several stray blanks
  // gives one problem at a time. Null means that none matched.
  const char* wrong = answer.starts_with(' ')                  ? "begins with a blank"
                      : answer.ends_with(' ')                  ? "ends with a blank"
                      : answer.find("  ") != std::string::npos ? "holds two blanks in a row"
                                                               : nullptr;
  if (wrong != nullptr) {
    check.problem(kCatalogue, where + ": the answer \"" + answer + "\" " + wrong +
                                  " (words are separated by single blanks)");
  }
}

// Checks the square in three stages, each of which needs the one before: the numbers exist, they
// are in range, and the square lies inside the whole picture. Without a picture size the last
// stage is skipped, and the first two still apply.
void checkZoomSquare(ResourceCheck& check, const std::string& where, const Json& entry,
                     const std::optional<PictureSize>& whole) {
  const auto x = platform::numberAt(entry, "x");
  const auto y = platform::numberAt(entry, "y");
  const auto s = platform::numberAt(entry, "s");
  if (!x || !y || !s) {
    check.problem(kCatalogue, where + ": a zoom-in round needs the numbers x, y and s");
    return;
  }
  if (*s <= 0 || *x < 0 || *y < 0) {
    check.problem(kCatalogue, where + ": the zoom square needs x, y of at least 0 and s above 0");
    return;
  }
  // Touching the edge is allowed: with a picture 400 wide, x 100 and s 300 end at 400 and pass,
  // while s 301 is reported.
  if (whole && (*x + *s > whole->width || *y + *s > whole->height)) {
    check.problem(kCatalogue, where + ": the zoom square (" + platform::numberToText(*x) + ", " +
                                  platform::numberToText(*y) + ", side " +
                                  platform::numberToText(*s) + ") reaches outside its " +
                                  std::to_string(whole->width) + " x " +
                                  std::to_string(whole->height) + " picture");
  }
}

// Derives the file names from the round's place, not from the entry. For level 3, position 2 and
// ".png" the base is level/3/2.png; a zoomin game also needs level/3/2_f.png, and a 4pic game
// level/3/2_1.png to level/3/2_4.png. Other game types need the base picture alone.
void checkPictures(ResourceCheck& check, const std::string& where, int level, int index,
                   const Json& entry) {
  const std::string gametype = check.gametype();
  // A riddle round returns before the file type is looked at, so it needs neither "ftype" nor a
  // picture.
  if (gametype == "riddle") {
    const auto riddle = platform::textAt(entry, "riddle");
    if (!riddle || riddle->empty())
      check.problem(kCatalogue, where + ": a riddle round needs its riddle");
    return;
  }
  const auto ftype = platform::textAt(entry, "ftype");
  // The comparison is case-sensitive, so ".JPG" is reported. Without a usable ending no file name
  // can be formed, hence the return.
  if (!ftype || (*ftype != ".jpg" && *ftype != ".jpeg" && *ftype != ".png")) {
    check.problem(kCatalogue, where + ": \"ftype\" must be \".jpg\", \".jpeg\" or \".png\"");
    return;
  }
  const std::string stem = "level/" + std::to_string(level) + "/" + std::to_string(index);
  const std::string why = "the picture of " + where;
  check.picture(stem + *ftype, why, true);
  if (gametype == "zoomin") {
    // The size of the whole picture, not of the cut-out, is kept, because the zoom square is
    // measured against it.
    auto whole = check.picture(stem + "_f" + *ftype, "the whole picture of " + where, true);
    checkZoomSquare(check, where, entry, whole);
  } else if (gametype == "4pic") {
    for (int i = 1; i <= 4; ++i) {
      check.picture(stem + "_" + std::to_string(i) + *ftype,
                    "single picture " + std::to_string(i) + " of " + where, true);
    }
  }
}

void checkTexts(ResourceCheck& check, const std::string& where, const Json& entry) {
  for (const char* key : {"answer", "desc", "type", "riddle"}) {
    // These texts are optional here, so an absent key is no problem. The test must also come
    // before the lookup, since a const entry cannot gain a missing key.
    if (!entry.contains(key)) continue;
    if (!entry[key].is_string()) {
      check.problem(kCatalogue, where + ": \"" + key + "\" is not a text");
    } else {
      check.drawable(kCatalogue, where + ": \"" + key + "\"", entry[key].get<std::string>());
    }
  }
  if (entry.contains("link")) {
    const auto link = platform::textAt(entry, "link");
    // The scheme must be in lower case, and anything after it is accepted.
    if (!link || !(link->starts_with("https://") || link->starts_with("http://"))) {
      check.problem(kCatalogue, where + ": \"link\" is not an http or https address");
    }
  }
}

}  // namespace

// Works from the whole to the parts: readable text, decoded catalogue, an object with at least one
// level, then round by round. A failure in the first three ends the check, since the rounds could
// not be walked.
void checkCatalogue(ResourceCheck& check) {
  auto file = check.jsonText(kCatalogue);
  if (!file) return;
  platform::JsonProblem why;
  // The text is moved into the reader and must not be used after this call; the scrambled flag
  // stays valid for the message below.
  auto read = LevelCatalogue::read(std::move(file->text), &why);
  if (!read) {
    check.undecoded(kCatalogue, why, file->scrambled);
    return;
  }
  if (!read->isObject() || read->levelCount() == 0) {
    check.problem(kCatalogue, "is not an object of levels \"1\", \"2\", ...");
    return;
  }
  // Kept for the parts after this one, which read the catalogue again from here.
  check.catalogue = std::move(*read);
  // Refers to the stored catalogue because read has been moved from by now.
  const LevelCatalogue& catalogue = check.catalogue;
  for (const auto& line : catalogue.problems()) check.problem(kCatalogue, line);
  // Both counts go into the summary line, and totalRounds is also the least length that
  // checkBeatTable accepts.
  check.levelCount = catalogue.levelCount();
  check.totalRounds = catalogue.totalRounds();
  for (int level = 1; level <= catalogue.levelCount(); ++level) {
    const Json& entries = catalogue.level(level);
    // Only a list can be walked by position, so a level of another kind has no rounds to visit
    // here.
    if (!entries.is_array()) continue;
    if (entries.empty())
      check.problem(kCatalogue, "level " + std::to_string(level) + " has no rounds");
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Json& entry = entries[i];
      // Positions in messages and file names count from 1, so entries[0] is position 1.
      const int index = static_cast<int>(i + 1);
      // The lines below read "answer" as a string without testing it, so this skip has to stay
      // ahead of them. It also leaves the round's pictures and other texts unchecked until its
      // answer is right.
      if (!LevelCatalogue::answerProblem(entry).empty()) continue;  // reported above
      const std::string where = roundName(level, index);
      checkBlanks(check, where, entry["answer"].get<std::string>());
      checkRows(check, where, entry["answer"].get<std::string>());
      checkPictures(check, where, level, index, entry);
      checkTexts(check, where, entry);
    }
  }
}

}  // namespace cli
