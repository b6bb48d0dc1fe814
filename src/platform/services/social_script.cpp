/*
 * Turns script lines into queued answers for the Facebook, Twitter and Instagram services. Each
 * handler checks its words and pushes one answer to the process-wide service, or fails with a
 * usage text and queues nothing. The answer waits there until a later call of the matching kind
 * takes it, so the line must run before that call, and several lines serve several calls in turn.
 */
#include "platform/services/social_script.h"

#include <string>

#include "platform/services/composers.h"
#include "platform/services/facebook.h"
#include "platform/services/instagram.h"
#include "platform/testing/script.h"

namespace platform {

namespace {

constexpr const char* kFacebookUsage =
    "usage: facebook login failed|cancelled | facebook dialog post|cancel | "
    "facebook dialog answer TEXT | facebook dialog|request error TEXT";

// The text after the first two words of the line.
std::string textAfterTwoWords(const ScriptLine& line) {
  // Needs at least two words. The first is cut off before the search, or a second word "a" would
  // be found inside "dialog". From "dialog answer  x  y" this leaves "x  y", with the inner spaces
  // kept.
  std::string rest = line.rest.substr(line.args[0].size());
  const auto start = rest.find(line.args[1]);
  rest = rest.substr(start + line.args[1].size());
  const auto first = rest.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : rest.substr(first);
}

Outcome runFacebook(const ScriptLine& line) {
  // Must come before textAfterTwoWords(), which reads both words unchecked.
  if (line.args.size() < 2) return Outcome::fail(kFacebookUsage);
  auto& script = facebook().script();
  const std::string& kind = line.args[0];
  const std::string& what = line.args[1];
  const std::string text = textAfterTwoWords(line);
  if (kind == "login" && line.args.size() == 2 && (what == "failed" || what == "cancelled")) {
    // The phase carries the outcome and isError stays false; login() counts the player as logged
    // in only for the phase "login".
    script.logins.push_back({what == "failed" ? "loginFailed" : "loginCancelled", false, ""});
  } else if (kind == "dialog" && what == "post" && line.args.size() == 2) {
    // Has the same form as a real post's answer, but with a fixed id, so the service's post
    // counter does not move.
    script.dialogs.push_back({"", false, "fbconnect://success?post_id=scripted"});
  } else if (kind == "dialog" && what == "cancel" && line.args.size() == 2) {
    script.dialogs.push_back({"", false, "fbconnect://success"});
  } else if (kind == "dialog" && what == "answer" && !text.empty()) {
    script.dialogs.push_back({"", false, text});
  } else if ((kind == "dialog" || kind == "request") && what == "error" && !text.empty()) {
    (kind == "dialog" ? script.dialogs : script.requests).push_back({"", true, text});
  } else {
    // Also reached by extra words after "post" or "cancel", by a missing TEXT, and by a request
    // with anything but "error".
    return Outcome::fail(kFacebookUsage);
  }
  return Outcome::fine();
}

Outcome runTwitter(const ScriptLine& line) {
  static const std::string kUsage = "usage: twitter sent|cancelled|failed";
  // Exactly one word is taken, so queuing two reports needs two lines.
  if (line.args.size() != 1) return Outcome::fail(kUsage);
  const std::string& what = line.args[0];
  if (what == "sent") {
    twitterComposer().script().push_back(ComposerReport::Sent);
  } else if (what == "cancelled") {
    twitterComposer().script().push_back(ComposerReport::Cancelled);
  } else if (what == "failed") {
    twitterComposer().script().push_back(ComposerReport::Failed);
  } else {
    return Outcome::fail(kUsage);
  }
  return Outcome::fine();
}

Outcome runInstagram(const ScriptLine& line) {
  static const std::string kUsage = "usage: instagram yes|no";
  if (line.args.size() != 1 || (line.args[0] != "yes" && line.args[0] != "no")) {
    return Outcome::fail(kUsage);
  }
  // Stays queued until a share is made with the service loaded.
  instagram().script().push_back(line.args[0] == "yes");
  return Outcome::fine();
}

}  // namespace

// The handlers ignore the driver, since they reach the services through their global accessors.
void addSocialScriptCommands(ScriptCommands& table) {
  table.add("facebook", {"facebook login|dialog|request ...",
                         [](Driver&, const ScriptLine& line) { return runFacebook(line); }});
  table.add("twitter", {"twitter sent|cancelled|failed",
                        [](Driver&, const ScriptLine& line) { return runTwitter(line); }});
  table.add("instagram", {"instagram yes|no",
                          [](Driver&, const ScriptLine& line) { return runInstagram(line); }});
}

}  // namespace platform
