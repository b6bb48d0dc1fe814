// Content warnings: rounds that work but play poorly. A word too long for a grid row, a picture
// much smaller than its box or mostly empty, two rounds with one picture or one answer, an answer
// letter the key pad never offers as a decoy, a level of only a few rounds.
#include <cmath>
#include <functional>
#include <set>
#include <unordered_map>

#include "cli/check_report.h"
#include "game/model/answer_rows.h"
#include "game/model/key_pad.h"
#include "game/model/level_catalogue.h"
#include "platform/utf8.h"

namespace cli {

namespace {

constexpr std::string_view kCatalogue = "dat/levels.jsn";
constexpr std::size_t kFewestRounds = 5;
// A picture whose longer side fills less than this share of its box is much smaller than it.
constexpr double kSmallPicture = 0.6;
// A subject spanning less than this share of the picture both ways leaves it mostly empty.
constexpr double kEmptyPicture = 0.5;

std::vector<std::string> words(std::string_view answer) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t blank; (blank = answer.find(' ', start)) != std::string_view::npos;
       start = blank + 1) {
    out.emplace_back(answer.substr(start, blank - start));
  }
  out.emplace_back(answer.substr(start));
  return out;
}

std::string roundName(int level, int index) {
  return "level " + std::to_string(level) + ", position " + std::to_string(index);
}

std::string percent(double share) {
  return std::to_string(std::lround(share * 100)) + "%";
}

std::string sizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// The pictures a round shows, the main one first.
std::vector<std::string> roundPictures(const ResourceCheck& check, int level, int index,
                                       const Json& entry) {
  const std::string type = check.gametype();
  const auto ftype = platform::textAt(entry, "ftype");
  if (type == "riddle" || !ftype) return {};
  const std::string stem = "level/" + std::to_string(level) + "/" + std::to_string(index);
  std::vector<std::string> names;
  if (type == "zoomin") names.push_back(stem + "_f" + *ftype);
  names.push_back(stem + *ftype);
  if (type == "4pic") {
    for (int i = 1; i <= 4; ++i) names.push_back(stem + "_" + std::to_string(i) + *ftype);
  }
  return names;
}

// The content size of "grp_image" in the guess screen's layout: the box a round's picture is
// shown in (nothing when the layout does not give it in units).
std::optional<PictureSize> pictureBox(ResourceCheck& check) {
  auto layout = check.json("scn_guess.tui", true);
  if (!layout) return std::nullopt;
  std::optional<PictureSize> box;
  std::function<void(const Json&)> find = [&](const Json& node) {
    if (!node.is_object() || box) return;
    if (platform::textAt(node, "id").value_or("") == "grp_image") {
      for (const char* key : {"boxsize", "contentsize"}) {
        const auto it = node.find(key);
        if (it == node.end() || !it->is_array() || it->size() < 2) continue;
        const Json& size = *it;
        const bool units = size.size() < 3 || (size[2].is_number() && size[2].get<double>() == 0);
        if (units && size[0].is_number() && size[1].is_number()) {
          box = PictureSize{static_cast<int>(size[0].get<double>()),
                            static_cast<int>(size[1].get<double>())};
        }
        return;
      }
    }
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array()) {
      for (const auto& kid : *kids) find(kid);
    }
  };
  find(*layout);
  return box;
}

class ContentCheck {
 public:
  explicit ContentCheck(ResourceCheck& check) : check_(check), box_(pictureBox(check)) {
    const std::string letters =
        platform::textAt(check.config, "guess_letters").value_or(std::string(kDefaultLetters)) +
        platform::textAt(check.config, "choice_letters").value_or("");
    for (const auto& c : platform::utf8::chars(letters)) keyLetters_.insert(c);
  }

  void level(int level, const Json& entries) {
    if (entries.size() < kFewestRounds) {
      check_.warning(kCatalogue, "level " + std::to_string(level) + " has only " +
                                     std::to_string(entries.size()) +
                                     (entries.size() == 1 ? " round" : " rounds") +
                                     ", fewer than " + std::to_string(kFewestRounds));
    }
  }

  void round(int level, int index, const Json& entry) {
    const std::string where = roundName(level, index);
    const std::string answer = entry["answer"].get<std::string>();
    wordsFit(where, answer);
    lettersOnPad(where, answer);
    answerOnce(where, answer);
    const auto pictures = roundPictures(check_, level, index, entry);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const auto size = check_.picture(pictures[i], "the picture of " + where, true);
      if (!size) continue;
      pictureOnce(where, pictures[i], *size);
      if (i == 0) pictureFills(where, pictures[i], *size);
    }
  }

 private:
  void wordsFit(const std::string& where, const std::string& answer) {
    for (const auto& word : words(answer)) {
      const std::size_t letters = platform::utf8::length(word);
      if (letters > kGridColumns) {
        check_.warning(kCatalogue,
                       where + ": the word \"" + word + "\" has " + std::to_string(letters) +
                           " letters, more than a grid row (" + std::to_string(kGridColumns) +
                           "), so it breaks over two rows");
        return;
      }
    }
    if (answerRows(answer)[0].ends_with('-')) {
      check_.warning(kCatalogue, where + ": the answer \"" + answer +
                                     "\" does not fit the grid rows word by word, so a word "
                                     "breaks over two rows");
    }
  }

  void lettersOnPad(const std::string& where, const std::string& answer) {
    std::set<std::string> reported;
    for (const auto& c : platform::utf8::chars(platform::utf8::without(answer, " "))) {
      if (keyLetters_.contains(c) || !reported.insert(c).second) continue;
      check_.warning(kCatalogue, where + ": the answer \"" + answer + "\" holds \"" + c +
                                     "\", which is not among the build's letters (guess_letters, "
                                     "choice_letters): no decoy key shows it, so its key gives "
                                     "the answer away");
    }
  }

  void answerOnce(const std::string& where, const std::string& answer) {
    const std::string letters = platform::utf8::without(answer, " ");
    const auto [seen, first] = answers_.emplace(letters, where);
    if (!first) {
      check_.warning(kCatalogue, where + ": the answer \"" + answer + "\" is also the answer of " +
                                     seen->second);
    }
  }

  // Files of one length are compared by digest, so a picture of a length of its own is read
  // only once; the first round to show a picture is the one named.
  void pictureOnce(const std::string& where, const std::string& name, const PictureSize& size) {
    auto& sameLength = pictures_[size.fileBytes];
    if (!sameLength.empty()) {
      const auto digest = check_.digest(name);
      for (const Shown& seen : sameLength) {
        if (!digest || check_.digest(seen.name) != digest) continue;
        if (seen.where != where) {
          check_.warning(
              name, where + " shows the same picture as " + seen.where + " (" + seen.name + ")");
        }
        return;
      }
    }
    sameLength.push_back({where, name});
  }

  void pictureFills(const std::string& where, const std::string& name, const PictureSize& size) {
    if (box_ && box_->width > 0 && box_->height > 0 &&
        std::max(static_cast<double>(size.width) / box_->width,
                 static_cast<double>(size.height) / box_->height) < kSmallPicture) {
      check_.warning(name, "the picture of " + where + " is " + sizeText(size.width, size.height) +
                               " pixels, much smaller than its " +
                               sizeText(box_->width, box_->height) + " box");
    }
    if (size.subjectWidth < kEmptyPicture && size.subjectHeight < kEmptyPicture) {
      check_.warning(name, "the picture of " + where + " is mostly empty: what it shows spans " +
                               percent(size.subjectWidth) + " of its width and " +
                               percent(size.subjectHeight) + " of its height");
    }
  }

  ResourceCheck& check_;
  std::optional<PictureSize> box_;
  std::set<std::string> keyLetters_;
  std::unordered_map<std::string, std::string> answers_;  // letters -> round
  struct Shown {
    std::string where;  // the round
    std::string name;   // its picture file
  };
  std::unordered_map<std::size_t, std::vector<Shown>> pictures_;  // by file length, each once
};

}  // namespace

void checkContent(ResourceCheck& check) {
  ContentCheck content(check);
  for (int level = 1; level <= check.levelCount; ++level) {
    const Json& entries = check.catalogue.level(level);  // as the catalogue's check read it
    if (!entries.is_array()) continue;
    content.level(level, entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Json& entry = entries[i];
      if (!LevelCatalogue::answerProblem(entry).empty())
        continue;  // reported by the catalogue's check
      content.round(level, static_cast<int>(i + 1), entry);
    }
  }
}

}  // namespace cli
