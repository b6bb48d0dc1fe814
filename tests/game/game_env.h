// A fixture for the game model: the framework's fresh folders plus a small catalogue, beat table
// and language file, and a way to start (and restart) the application's managers on them.
#pragma once

#include <string>
#include <vector>

#include "common/common_env.h"
#include "platform/json.h"

class GameEnv : public CommonEnv {
 protected:
  void SetUp() override;

  // A level of `rounds` entries with distinct answers ("L1A", "L1B", ...), and ftype ".jpg".
  static Json levelOf(int level, int rounds);
  // Writes dat/levels.jsn.
  void writeLevels(const Json& levels) const;
  // Levels of the given sizes.
  void writeLevelSizes(const std::vector<int>& sizes) const;

  // Starts the managers the way start-up does: configuration (flat values), settings, strings,
  // game model. A second call is a restart of the application on the same folders.
  bool start(const Json& config = Json::object());
  // The stored settings file as JSON (what a restart would read).
  Json savedSettings() const;
};
