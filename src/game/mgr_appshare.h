// The game's share texts: a share type (what is shared: "guess", "complete", "levelup",
// "mainmenu", "alldone", "skip") and a values record become the link, picture, title and message
// to post, looked up in the language files from the most specific key to the general one
// ("share_title_" + type + "_" + target, "share_title_" + type, "share_title"). Without a target
// the share chooser opens, unless Facebook is the only target this device has.
#pragma once

#include <functional>
#include <string>

#include "platform/json.h"

class MgrAppshare {
 public:
  using Callback = std::function<void()>;

  // Shares the values (null: none) to the target, or opens the chooser when the target is empty.
  void share(const std::string& target, const std::string& shareType, const Json& values,
             Callback onComplete = {}, Callback onError = {});
  // Shares a round: its share text, picture, answer, level, letter count and the game's name.
  void shareRound(const std::string& target, const std::string& shareType, const Json& round,
                  Callback onComplete = {}, Callback onError = {});

  // The values of a round record (round_text, fn, answer, level, letter_nums, app_name).
  static Json roundValues(const Json& round);
  // The share record (link, image, title, message) for a type and target.
  static Json shareRecord(const std::string& shareType, const std::string& target,
                          const Json& values);

 private:
  void openChooser(const std::string& shareType, const Json& values, Callback onComplete,
                   Callback onError);
};

// The process-wide game sharing module.
MgrAppshare& mgr_appshare();
