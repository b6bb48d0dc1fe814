/*
 * Runs the part checks over one shared ResourceCheck, which gathers problems, warnings and counts,
 * and turns the result into console lines and an exit code. runCheck validates the arguments and
 * prints, while checkResourceFolders does the checking and writes nothing to the console itself.
 * The parts run in a fixed order because later ones read what earlier ones stored.
 */
#include "cli/check.h"

#include <iostream>

#include "cli/check_report.h"

namespace cli {

std::vector<std::string> checkResourceFolders(const std::vector<std::filesystem::path>& folders,
                                              std::string* summary,
                                              std::vector<std::string>* warnings) {
  ResourceCheck check(folders);
  // checkConfig stores the resolved configuration before the catalogue check asks for the game
  // type, and checkCatalogue stores totalRounds before checkBeatTable compares it with the table's
  // length.
  checkConfig(check);
  checkDefaults(check);
  checkCatalogue(check);
  checkContent(check);
  checkBeatTable(check);
  checkLanguages(check);
  checkLayouts(check);
  checkSounds(check);
  checkMasks(check);
  // The text says "no problems" whatever was found, so it fits only an empty result list; runCheck
  // prints it only then.
  if (summary != nullptr) {
    std::string path;
    for (const auto& f : folders) path += (path.empty() ? "" : " + ") + f.string();
    std::string type = check.gametype().empty() ? "picture" : check.gametype();
    if (check.arabic()) type += " (Arabic)";
    *summary = path + ": " + type + " game, " + std::to_string(check.totalRounds) + " rounds in " +
               std::to_string(check.levelCount) + " levels, " + std::to_string(check.layouts) +
               " layouts, " + std::to_string(check.languages) + " language sets, " +
               std::to_string(check.filesRead()) + " files read, no problems";
    const std::size_t warned = check.warnings().size();
    if (warned > 0)
      *summary += ", " + std::to_string(warned) + (warned == 1 ? " warning" : " warnings");
  }
  if (warnings != nullptr) *warnings = check.warnings();
  return check.problems();
}

int runCheck(const Args& args) {
  if (args.empty()) return usageError(std::string("check ") + std::string(kCheckUsage));
  std::vector<std::filesystem::path> folders;
  for (const auto& arg : args) {
    if (arg.starts_with("-")) return usageError(std::string("check ") + std::string(kCheckUsage));
    std::error_code ec;
    // The error_code overload does not throw, so a path that cannot be examined ends here like a
    // missing one or a plain file.
    if (!std::filesystem::is_directory(arg, ec)) {
      std::cerr << arg << ": not a folder\n";
      return 1;
    }
    folders.emplace_back(arg);
  }
  std::string summary;
  std::vector<std::string> warnings;
  const auto problems = checkResourceFolders(folders, &summary, &warnings);
  for (const auto& line : problems) std::cout << line << "\n";
  for (const auto& line : warnings) std::cout << line << "\n";
  if (!problems.empty()) {
    std::cout << problems.size() << (problems.size() == 1 ? " problem" : " problems");
    if (!warnings.empty()) {
      std::cout << ", " << warnings.size() << (warnings.size() == 1 ? " warning" : " warnings");
    }
    std::cout << "\n";
    return 1;
  }
  std::cout << summary << "\n";
  return 0;
}

}  // namespace cli
