// What `wordpic check` shares between its parts: the resource path being checked, the problems
// found so far (one line each, naming the file), and readers that report what they cannot read.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/model/level_catalogue.h"
#include "platform/files.h"
#include "platform/json.h"

namespace platform {
class FontLibrary;
}

namespace cli {

// Width and height of a picture, in pixels, with what the content warnings need of it.
struct PictureSize {
  int width = 0;
  int height = 0;
  // The share of the picture's width and height that its subject spans (from its first to its
  // last column and row with drawn detail), 0 to 1 each.
  double subjectWidth = 0;
  double subjectHeight = 0;
  std::size_t fileBytes = 0;  // the file's length: only files of one length can be one picture
  bool measuredSubject = false;
};

// The text in double quotes, as problem lines name keys and ids.
std::string inQuotes(std::string_view text);

class ResourceCheck {
 public:
  // Folders in the order the game searches them: the first that holds a name wins.
  explicit ResourceCheck(std::vector<std::filesystem::path> folders);
  ~ResourceCheck();

  // Records one problem with a file (a resource path such as "dat/levels.jsn").
  void problem(std::string_view name, std::string_view what);
  const std::vector<std::string>& problems() const { return problems_; }
  // Records a warning: the files work, but a player would meet something poor (a word broken
  // over two grid rows, a tiny picture, ...). Warnings do not fail the check.
  void warning(std::string_view name, std::string_view what);
  const std::vector<std::string>& warnings() const { return warnings_; }

  // How a resource path is shown: the file found on disk, or the name alone when it is missing.
  std::string shown(std::string_view name) const;
  bool exists(std::string_view name) const;
  // The bytes of a resource; nothing and a problem when it is missing (unless quiet), is not a
  // regular readable file or is larger than maxBytes. `why` receives the reason ("missing", ...).
  std::optional<std::string> read(std::string_view name, bool quiet = false,
                                  std::size_t maxBytes = platform::Files::kMaxReadBytes,
                                  std::string* why = nullptr);
  // The decoded JSON of a plain or "zzz" file; nothing (and a problem) when it cannot be read (as
  // above), breaks a JSON cap or does not decode.
  std::optional<Json> json(std::string_view name, bool quiet = false);
  // The same file's text ("zzz" undone), for a caller that decodes it its own way; nothing (and a
  // problem) when it cannot be read. undecoded() says what json() says of text that gave nothing.
  struct JsonText {
    std::string text;
    bool scrambled = false;  // it was in the "zzz" form
  };
  std::optional<JsonText> jsonText(std::string_view name, bool quiet = false);
  void undecoded(std::string_view name, const platform::JsonProblem& why, bool scrambled);
  // The size of a PNG or JPEG picture; nothing (and a problem naming `why`, the reason the file
  // is needed) when it is missing or does not decode. Decoded, and reported, once per name: a
  // round's picture (`round`) is measured for the content warnings then (its subject).
  std::optional<PictureSize> picture(std::string_view name, std::string_view why,
                                     bool round = false);
  // The MD5 of a file's bytes, read again and kept for the name: two rounds whose pictures
  // share it show one picture. Nothing when the file cannot be read.
  std::optional<std::string> digest(std::string_view name);
  // Records a problem with a text the game draws when the fonts of the resource path lack some
  // of its characters (they would show as boxes). `what` names the text ("the text of
  // \"beat\"").
  void drawable(std::string_view name, std::string_view what, std::string_view text);
  // Resource paths of the files directly in a folder of the resource path (every folder),
  // sorted, each once.
  std::vector<std::string> list(std::string_view folder) const;

  // Facts the parts hand on to each other.
  Json config = Json::object();  // resolved configuration values (store target "apple")
  LevelCatalogue catalogue;      // the level catalogue, once read (empty when it is unusable)
  long long totalRounds = 0;
  int levelCount = 0;
  int languages = 0;
  int layouts = 0;
  std::size_t filesRead() const { return read_.size(); }

  std::string gametype() const;
  bool arabic() const;

 private:
  std::vector<std::filesystem::path> folders_;
  platform::Files files_;
  std::vector<std::string> problems_;
  std::vector<std::string> warnings_;
  // By name, looked up once or more per round: hashed, so a catalogue of many rounds costs the
  // same per round as a small one.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  template <typename Value>
  using ByName = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;
  std::unordered_set<std::string, NameHash, std::equal_to<>> read_;
  ByName<std::optional<PictureSize>> pictures_;
  ByName<std::optional<std::string>> digests_;
  std::unique_ptr<platform::FontLibrary> fonts_;  // the game's own fonts, opened at the first text
  bool fontsUsable_ = false;
};

// The parts of the check, in the order they run; later parts use what earlier ones found.
void checkConfig(ResourceCheck& check);
void checkDefaults(ResourceCheck& check);
void checkCatalogue(ResourceCheck& check);
void checkContent(ResourceCheck& check);
void checkBeatTable(ResourceCheck& check);
void checkLanguages(ResourceCheck& check);
void checkLayouts(ResourceCheck& check);
void checkSounds(ResourceCheck& check);
void checkMasks(ResourceCheck& check);

}  // namespace cli
