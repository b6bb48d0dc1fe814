// The start-up sequence, the one place that knows every manager. On a started engine it creates
// the managers in a fixed order (creating the configuration reads its file, creating the logger
// may start a fresh debug log), seeds the random source, initialises the managers that need it in
// a second fixed order, opens the main menu and registers the lifecycle handler last, so that the
// managers that follow starts and resumes hear each event before it.
//
//   if (!startup().run()) { std::cerr << startup().problem() << "\n"; return 1; }
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Startup {
 public:
  // Runs the sequence. False when the game cannot start: a configuration file or a level
  // catalogue that cannot be read or decoded; problem() then names the file in one line and the
  // sequence stops there. A missing settings or defaults file is not a problem.
  bool run();
  const std::string& problem() const { return problem_; }

  // What the last run did, in order: "create enc" ... "create mgr_appshare", "init mgr_settings"
  // ... "init mgr_facebook", "scene scn_mainmenu", "register onSystem".
  const std::vector<std::string>& steps() const { return steps_; }

 private:
  void openMainMenu();

  std::string problem_;
  std::vector<std::string> steps_;
};

// The process-wide start-up sequence.
Startup& startup();
