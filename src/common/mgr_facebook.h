// Posting to the player's Facebook wall. Every post is one command: the module logs the player
// in (asking for "publish_actions") and, once the login succeeds, carries out the pending
// command: the feed dialog (what sharing uses) or a direct graph request. One command can be
// pending at a time; a post asked for meanwhile is dropped (only logged). Errors of the service
// are shown in a native alert. On the desktop simulator no service is used: a YES/NO alert
// decides the outcome.
//
// Each command ends in at most one callback: the callbacks are handed over when it ends, so a
// late or repeated service event cannot call them twice.
#pragma once

#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/services/facebook.h"

class MgrFacebook {
 public:
  using Callback = std::function<void()>;
  static constexpr const char* kPermission = "publish_actions";
  static constexpr std::int64_t kLoginDelayMs = 100;

  // Makes the module idle. Called once at start-up.
  void init();
  // The feed dialog with the post's fields.
  void postToWallDialog(const std::string& link, const std::string& picture,
                        const std::string& name, const std::string& caption,
                        const std::string& description, Callback onSucceeded, Callback onFailed);
  // A graph request to "me/feed" with the same fields.
  void postToWallDirect(const std::string& link, const std::string& picture,
                        const std::string& name, const std::string& caption,
                        const std::string& description, Callback onSucceeded, Callback onFailed);
  // A graph request to "me/photos" with a message and a picture file.
  void uploadLocalImage(const std::string& fileName, platform::Folder folder,
                        const std::string& message, Callback onSucceeded, Callback onFailed);
  // Saves the whole screen as "screen.jpg" in the temporary folder and uploads it.
  void uploadScreenSnap(const std::string& message, Callback onSucceeded, Callback onFailed);
  // The listener of every login, dialog and request.
  void FacebookListener(const platform::FacebookEvent& event);
  // Makes the module idle: no command, no parameters.
  void cancel();

  std::string cmd;  // "", "dialog" or "request"
  Json params;      // the pending command's parameters, or null
  Callback onSucceeded;
  Callback onFailed;

 private:
  bool startCommand(const char* command, Json commandParams, Callback succeeded, Callback failed);
  void login();
  void showError(const std::string& response);
  void askSimulator();
  void succeed();
  void fail();
  void endQuietly();

  std::uint64_t generation_ = 0;  // late timers and alerts of an ended command do nothing
};

// The process-wide Facebook module.
MgrFacebook& mgr_facebook();
