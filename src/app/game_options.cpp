/*
 * Turns command-line words into GameOptions and then applies them to the platform and the
 * configuration. Parsing touches no global state, so a bad command line changes nothing;
 * applyGameOptions does the changing, and falls back on installedGame when no resource folder was
 * given.
 */
#include "app/game_options.h"

#include <iostream>

#include "common/cfg.h"
#include "platform/device.h"
#include "platform/files.h"

namespace app {

std::optional<GameOptions> parseGameOptions(const Args& args) {
  GameOptions options;
  bool windowChosen = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Steps i onto the value, so the loop does not read it as an option. arg still refers to the
    // option's own word, which the comparisons after the call rely on. The next word is taken
    // whatever it is, even one starting with dashes.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        std::cerr << "wordpic: " << arg << " needs a value\n";
        return std::nullopt;
      }
      return args[++i];
    };
    if (arg == "--window") {
      options.headless = false;
      windowChosen = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--config") {
      auto v = value();
      if (!v) return std::nullopt;
      // Splits at the first equals sign: "a=b=c" gives name "a" and value "b=c", and "a=" gives an
      // empty value. An empty name, as in "=b", is refused.
      const auto equals = v->find('=');
      if (equals == std::string::npos || equals == 0) {
        std::cerr << "wordpic: --config needs NAME=VALUE, not " << *v << "\n";
        return std::nullopt;
      }
      options.configValues.emplace_back(v->substr(0, equals), v->substr(equals + 1));
    } else if (arg == "--res" || arg == "--docs" || arg == "--caches" || arg == "--device" ||
               arg == "--script") {
      auto v = value();
      if (!v) return std::nullopt;
      if (arg == "--res") options.resourceFolders.emplace_back(*v);
      if (arg == "--docs") options.documents = *v;
      if (arg == "--caches") options.caches = *v;
      if (arg == "--device") options.deviceProfile = *v;
      if (arg == "--script") options.script = *v;
    } else {
      std::cerr << "wordpic: unknown option " << arg << "\n";
      return std::nullopt;
    }
  }
  // Decided after the loop so that --window counts on either side of --script. With --window
  // given, headless keeps what the last of --window and --headless set.
  if (options.script && !windowChosen) options.headless = true;
  return options;
}

std::optional<std::filesystem::path> installedGame() {
  std::error_code error;
  // The link names the running binary, so the lookup does not depend on the current directory.
  // Where it cannot be read, the error code gives an empty result instead of an exception.
  const auto binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  const auto res = binary.parent_path() / WORDPIC_BIN_TO_DATA / "res";
  if (!std::filesystem::is_directory(res, error)) return std::nullopt;
  // Folds any ".." steps by text alone, without following links.
  return res.lexically_normal();
}

bool applyGameOptions(const GameOptions& options) {
  // Looked up before anything is changed, so an unknown profile leaves folders, device and
  // configuration as they were.
  auto profile = platform::findProfile(options.deviceProfile);
  if (!profile) {
    std::cerr << "wordpic: unknown device profile " << options.deviceProfile << " (known:";
    for (const auto& p : platform::builtinProfiles()) std::cerr << ' ' << p.name;
    std::cerr << ")\n";
    return false;
  }
  // The default profile is checked like the others but not applied, so the device keeps its
  // present state.
  if (options.deviceProfile != "desktop") platform::device().use(*profile);
  auto& files = platform::files();
  if (!options.resourceFolders.empty()) {
    files.setResourceFolders(options.resourceFolders);
  } else if (auto installed = installedGame()) {
    files.setResourceFolders({*installed});  // else the folder "res" where it was started
  }
  if (options.documents) files.setFolder(platform::Folder::Documents, *options.documents);
  if (options.caches) files.setFolder(platform::Folder::Caches, *options.caches);
  for (const auto& [name, value] : options.configValues) cfg().setForRun(name, value);
  return true;
}

}  // namespace app
