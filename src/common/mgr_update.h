// The update check: at start and on returns to the game it asks the game's web service whether
// there is anything to tell this player. The answer may add to and overwrite settings values and
// show counted message boxes (a newer version's notice first, then any other message); how often
// each message was answered is kept in the settings under "MsgShowTimes".
//
// The answer is outside input. An answer that breaks the format ends the check quietly; a
// settings value whose type differs from the shipped default's is not stored, so the game's own
// readers always find the type they expect.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/net.h"

class MgrUpdate {
 public:
  // Sets the key names, clears busy and registers the handler of application starts and resumes.
  void init();
  // Runs one check now (the developer console calls it directly); writes "lastupdate" first.
  void checkUpdate();
  // Handles the service's answer.
  void networkListener(const platform::HttpResponse& event);
  // Applies an answer's "add", then its "update", to the settings with one save, whatever the
  // number of keys.
  void applyChanges(const Json& response);

  // The request address for a campaign id.
  std::string requestUrl(const std::string& cid) const;
  // The address the next check would ask.
  std::string requestUrl() const;

  std::string updateTimeKey;
  std::string updateIntervalKey;
  std::string MsgShowTimesKey;

  bool busy = false;
  Json MsgShowTimes;  // null until first read from the settings

  // The message box on screen.
  std::string msgKey;
  double msgShowTimes = 0;
  std::string msgUpdateVer;
  bool bUpdateAction = false;
  std::string button1_title, button1_command;
  bool button1_done = false;
  std::string button2_title, button2_command;
  bool button2_done = false;
  std::string button3_title, button3_command;
  bool button3_done = false;

 private:
  struct ButtonRef {
    std::string* title;
    std::string* command;
    bool* done;
  };
  ButtonRef button(int index);
  void onSystemEvent(platform::SystemEvent event);
  bool checkIsDue() const;
  bool chooseMessage(const Json& response);
  void showMessage();
  void onMessageAnswered(int index);
  Json& showTimes();
  void writeShowTimes();

  Json chosen_;  // the chosen message while it is being shown
  platform::ListenerId systemListener_;
  platform::TransferId transfer_;
  std::uint64_t generation_ = 0;  // late answers of an earlier init are ignored
};

// The process-wide update check.
MgrUpdate& mgr_update();
