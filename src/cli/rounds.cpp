#include "cli/rounds.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "common/cfg.h"
#include "common/mgr_settings.h"
#include "game/model/mgr_game.h"
#include "platform/files.h"
#include "platform/json.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

struct RoundsOptions {
  std::vector<fs::path> resources;  // repeatable, first match wins (a variant over the default)
  std::optional<fs::path> documents;
  long long from = 1;
  std::optional<long long> to;
};

std::optional<long long> parseRound(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

std::optional<RoundsOptions> parseRoundsOptions(const Args& args) {
  RoundsOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (i + 1 >= args.size()) {
      std::cerr << "wordpic rounds: " << arg
                << (arg.starts_with("--") ? " needs a value\n" : "?\n");
      return std::nullopt;
    }
    const std::string& value = args[++i];
    if (arg == "--res") {
      options.resources.emplace_back(value);
    } else if (arg == "--docs") {
      options.documents = value;
    } else if (arg == "--from" || arg == "--to") {
      const auto round = parseRound(value);
      if (!round) {
        std::cerr << "wordpic rounds: " << arg << " needs a round number from 1, not " << value
                  << "\n";
        return std::nullopt;
      }
      if (arg == "--from") options.from = *round;
      if (arg == "--to") options.to = *round;
    } else {
      std::cerr << "wordpic rounds: unknown option " << arg << "\n";
      return std::nullopt;
    }
  }
  if (options.resources.empty()) {
    std::cerr << "wordpic rounds: --res is required\n";
    return std::nullopt;
  }
  return options;
}

// Where the scratch folder goes: the temporary folder the user names in TMPDIR, else memory
// (/dev/shm) when there is such a folder, else the system's temporary folder. On a disk every save
// of the settings there (twice a level) replaces a file by rename, which the file system flushes to
// disk even unasked (ext4 does, so that a crash cannot leave the file empty); in memory nothing
// waits for a disk.
fs::path scratchRoot(std::error_code& error) {
  const char* chosen = std::getenv("TMPDIR");
  if (chosen != nullptr && *chosen != '\0') return fs::temp_directory_path(error);
  const fs::path memory = "/dev/shm";
  if (::access(memory.c_str(), W_OK | X_OK) == 0 && fs::is_directory(memory, error)) return memory;
  error.clear();
  return fs::temp_directory_path(error);
}

// A documents folder of our own that is removed when the tool ends. Building round objects
// stores play orders and seeds; a player's folder given with --docs is only read (its settings
// are copied in), so checking a catalogue never changes anyone's progress.
class ScratchDocuments {
 public:
  explicit ScratchDocuments(const std::optional<fs::path>& playerFolder) {
    std::error_code error;
    const fs::path temporary = scratchRoot(error);
    if (error) {
      problem_ = "no folder for temporary files: " + error.message();
      return;
    }
    // A fresh name of our own (mkdtemp, mode 0700): a folder someone made before is never used.
    std::string pattern = (temporary / "wordpic-rounds-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      problem_ = "cannot make " + pattern + ": " + std::strerror(errno);
      return;
    }
    path_ = pattern;
    if (playerFolder) {
      const fs::path settings = *playerFolder / std::string(MgrSettings::kFile);
      std::string why;
      if (const auto bytes = platform::Files::readPath(settings, platform::kMaxJsonBytes, &why)) {
        platform::Files::writePath(path_ / std::string(MgrSettings::kFile), *bytes);
      } else if (why != "missing") {
        std::cerr << "wordpic rounds: " << settings.string() << " " << why
                  << "; the rounds are those of a new player\n";
      }
    }
  }
  ~ScratchDocuments() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  ScratchDocuments(const ScratchDocuments&) = delete;
  ScratchDocuments& operator=(const ScratchDocuments&) = delete;
  const fs::path& path() const { return path_; }
  // Why no folder could be made; empty when it was.
  const std::string& problem() const { return problem_; }

 private:
  fs::path path_;
  std::string problem_;
};

}  // namespace

int runRounds(const Args& args) {
  const auto options = parseRoundsOptions(args);
  if (!options) return usageError(std::string("rounds ") + std::string(kRoundsUsage));

  ScratchDocuments documents(options->documents);
  if (!documents.problem().empty()) {
    std::cerr << "wordpic rounds: " << documents.problem() << "\n";
    return 1;
  }
  platform::files().setResourceFolders(options->resources);
  platform::files().setFolder(platform::Folder::Documents, documents.path());
  // The scratch folder goes at exit: flushing its saves to disk would only cost time.
  platform::files().setDurableWrites(false);
  if (!cfg().load()) {
    std::cerr << "wordpic rounds: " << cfg().problem() << "\n";
    return 1;
  }
  mgr_settings().init();
  if (!mgr_game().init()) {
    std::cerr << "wordpic rounds: " << mgr_game().problem() << "\n";
    return 1;
  }
  for (const auto& problem : mgr_game().catalogue().problems()) {
    std::cerr << "res/" << MgrGame::kLevelsFile << ": " << problem << "\n";
  }

  const long long total = mgr_game().getTotalRound();
  const long long last = std::min(options->to.value_or(total), total);
  {
    // The scratch folder goes at the end: its settings (the play order stored with each level)
    // are written once, not twice a level.
    MgrSettings::Batch once(mgr_settings());
    for (long long round = options->from; round <= last; ++round) {
      if (const auto roundObj = mgr_game().newRoundObj(round)) {
        std::cout << platform::dumpJson(*roundObj) << "\n";
      }
    }
  }
  if (options->to && *options->to > total) {
    std::cerr << "wordpic rounds: the catalogue has " << total << " rounds\n";
  }
  return mgr_game().catalogue().problems().empty() ? 0 : 1;
}

}  // namespace cli
