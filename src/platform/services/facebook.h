// The Facebook service stand-in: login with permissions, the feed dialog, graph requests and
// logout, answering through one listener the way the phone service does. No Facebook exists on
// a desktop, so the feed dialog asks the player in a drawn dialog whether to post, and answers
// "fbconnect://success?post_id=..." for a post or "fbconnect://success" for a cancel. Logins and
// graph requests succeed unless a scripted answer says otherwise.
//
// Events reach the listener on a later loop tick. Every ask is recorded under "shares" with
// "target" "facebook". Tests and scripts queue answers (FacebookScript) for the next login,
// dialog or request: errors, "The request timed out.", "error_code=104", ...
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/lifetime.h"

namespace platform {

struct FacebookEvent {
  enum class Type { Session, Dialog, Request };
  Type type = Type::Session;
  std::string phase;  // sessions: "login", "loginFailed", "loginCancelled", "logout"
  bool isError = false;
  std::string response;  // the dialog's answer address, the graph answer, or the error text
};

using FacebookListener = std::function<void(const FacebookEvent&)>;

// An answer for the next call of one kind; the default answers are used when none is queued.
struct FacebookAnswer {
  std::string phase;  // logins only: "login" (the default), "loginFailed", "loginCancelled"
  bool isError = false;
  std::string response;
};

struct FacebookScript {
  std::deque<FacebookAnswer> logins;
  std::deque<FacebookAnswer> dialogs;
  std::deque<FacebookAnswer> requests;
};

class FacebookService {
 public:
  static constexpr const char* kDialogTitle = "Facebook";

  // Logs in with the application id and asks for the permissions; the listener receives this and
  // every later event.
  void login(const std::string& appId, FacebookListener listener,
             const std::vector<std::string>& permissions);
  void logout();
  // Opens a dialog ("feed") with its fields (link, picture, name, caption, description, ...).
  void showDialog(const std::string& action, const Json& params);
  // Sends a graph request (a path such as "me/feed", a method, the fields sent).
  void request(const std::string& path, const std::string& method, const Json& params);

  FacebookScript& script() { return script_; }
  // Forgets the session, the listener, the scripted answers and the posts counted.
  void reset();

 private:
  void deliver(FacebookEvent event);
  static bool takeAnswer(std::deque<FacebookAnswer>& queue, FacebookAnswer& answer);

  FacebookListener listener_;
  FacebookScript script_;
  int posts_ = 0;
  LifetimeToken lifetime_;
};

// The process-wide Facebook service.
FacebookService& facebook();

}  // namespace platform
