/*
 * Runs one posting command at a time through login, the service call and a closing callback. The
 * post methods pack their arguments, startCommand stores them with both callbacks and logs in, and
 * FacebookListener reads cmd and params back when the login event arrives. A result ends the
 * command in succeed, fail or endQuietly, except for an expired session, which logs in again.
 * generation_ changes at each start and each end, so a timer or simulator alert that captured an
 * older number does nothing.
 */
#include "common/mgr_facebook.h"

#include <utility>

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_lang.h"
#include "common/safe_call.h"
#include "common/sptools_platform.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/process_state.h"
#include "platform/render/screen.h"

namespace {

constexpr const char* kTimedOut = "The request timed out.";
constexpr const char* kScreenSnap = "screen.jpg";

bool onSimulator() {
  return sptools::isSimulator();
}

// An empty callback is skipped, so callers may pass none for either outcome.
void runProtected(const char* label, const MgrFacebook::Callback& fn) {
  if (fn) sptools::safe_call(label, nullptr, fn);
}

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

void MgrFacebook::init() {
  cancel();
  onSucceeded = {};
  onFailed = {};
}

// Leaves the two callbacks in place; succeed, fail, endQuietly and init clear them themselves.
// Raising generation_ here is what disarms timers and alerts still waiting.
void MgrFacebook::cancel() {
  cmd.clear();
  params = nullptr;
  ++generation_;
}

// A non-empty cmd means busy. A refused command returns false and runs neither of its callbacks,
// and the pending command keeps its own state untouched.
bool MgrFacebook::startCommand(const char* command, Json commandParams, Callback succeeded,
                               Callback failed) {
  if (!cmd.empty()) {
    LOG_ERROR("error mgr_facebook busy!");
    return false;
  }
  ++generation_;
  onSucceeded = std::move(succeeded);
  onFailed = std::move(failed);
  params = std::move(commandParams);
  cmd = command;
  // Comes last because the login event needs cmd and params to be set already.
  login();
  return true;
}

void MgrFacebook::login() {
  if (onSimulator()) {
    // The simulator gets a made-up login event after 100 ms, so the caller has returned before the
    // outcome is asked for, and the event takes the same path through FacebookListener as a real
    // one.
    const std::uint64_t generation = generation_;
    platform::loop().timers().after(kLoginDelayMs, [this, generation] {
      if (generation != generation_) return;
      FacebookListener({platform::FacebookEvent::Type::Session, "login", false, ""});
    });
    return;
  }
  platform::facebook().login(
      cfg().text("fbAppID"),
      [this](const platform::FacebookEvent& event) { FacebookListener(event); }, {kPermission});
}

void MgrFacebook::postToWallDialog(const std::string& link, const std::string& picture,
                                   const std::string& name, const std::string& caption,
                                   const std::string& description, Callback succeeded,
                                   Callback failed) {
  // On iOS the dialog redirects to the post's own link, elsewhere to a fixed address.
  Json attachment = {{"redirect_uri", sptools::isiOS() ? link : std::string("fbconnect://success")},
                     {"link", link},
                     {"picture", picture},
                     {"name", name},
                     {"caption", caption},
                     {"description", description}};
  startCommand("dialog", {{"action", "feed"}, {"attachment", std::move(attachment)}},
               std::move(succeeded), std::move(failed));
}

void MgrFacebook::postToWallDirect(const std::string& link, const std::string& picture,
                                   const std::string& name, const std::string& caption,
                                   const std::string& description, Callback succeeded,
                                   Callback failed) {
  Json attachment = {{"name", name},
                     {"picture", picture},
                     {"link", link},
                     {"caption", caption},
                     {"description", description}};
  startCommand("request",
               {{"path", "me/feed"}, {"method", "POST"}, {"attachment", std::move(attachment)}},
               std::move(succeeded), std::move(failed));
}

void MgrFacebook::uploadLocalImage(const std::string& fileName, platform::Folder folder,
                                   const std::string& message, Callback succeeded,
                                   Callback failed) {
  const auto path = platform::files().path(fileName, folder);
  // baseDir is the folder part of the resolved path, or an empty text when no path was found.
  Json source = {{"filename", fileName},
                 {"baseDir", path ? path->parent_path().string() : std::string()},
                 {"type", "image"}};
  startCommand("request",
               {{"path", "me/photos"},
                {"method", "POST"},
                {"attachment", {{"message", message}, {"source", std::move(source)}}}},
               std::move(succeeded), std::move(failed));
}

void MgrFacebook::uploadScreenSnap(const std::string& message, Callback succeeded,
                                   Callback failed) {
  // Checked before saving, since a pending upload may still need the screen.jpg that a new
  // snapshot would overwrite.
  if (!cmd.empty()) {
    LOG_ERROR("error mgr_facebook busy!");
    return;
  }
  if (!platform::screen().save(kScreenSnap, platform::Folder::Temporary)) {
    LOG_ERROR("mgr_facebook.uploadScreenSnap the screen could not be saved");
    // No command has started at this point, so the caller's own callback is run directly instead
    // of going through fail().
    runProtected("mgr_facebook.onFailed", failed);
    return;
  }
  uploadLocalImage(kScreenSnap, platform::Folder::Temporary, message, std::move(succeeded),
                   std::move(failed));
}

void MgrFacebook::succeed() {
  // The callback is moved out and the state emptied before it runs. It can therefore start the
  // next post itself: cmd is already empty, so startCommand accepts it, and nothing afterwards
  // wipes the new command.
  Callback callback = std::exchange(onSucceeded, {});
  onFailed = {};
  cancel();
  runProtected("mgr_facebook.onSucceeded", callback);
}

void MgrFacebook::fail() {
  // Same order as in succeed(), so a failure callback may retry at once.
  Callback callback = std::exchange(onFailed, {});
  onSucceeded = {};
  cancel();
  runProtected("mgr_facebook.onFailed", callback);
}

void MgrFacebook::endQuietly() {
  onSucceeded = {};
  onFailed = {};
  cancel();
}

void MgrFacebook::showError(const std::string& response) {
  auto& lang = mgr_lang();
  // Only an exact match with the time-out text is replaced by a localised message; other responses
  // are shown as they came.
  const std::string message =
      response == kTimedOut ? lang.getString("shareerror_message_facebook") : response;
  const auto shown = platform::alerts().show(lang.getString("shareerror_title_facebook"), message,
                                             {lang.getString("shareerror_button_facebook")});
  platform::alerts().setCancelButton(shown, 1);  // its one button only closes it
}

void MgrFacebook::askSimulator() {
  const std::uint64_t generation = generation_;
  const auto asked = platform::alerts().show("facebook share simulator", "share  succeed or not?",
                                             {"YES", "NO"}, [this, generation](int index) {
                                               if (generation != generation_) return;
                                               // Button numbers start at 1: YES is 1, and any other
                                               // index ends the command as failed.
                                               if (index == 1) {
                                                 succeed();
                                               } else {
                                                 fail();
                                               }
                                             });
  platform::alerts().setCancelButton(asked, 2);
}

void MgrFacebook::FacebookListener(const platform::FacebookEvent& event) {
  sptools::safe_call("mgr_facebook.FacebookListener", nullptr, [this, &event] {
    using Type = platform::FacebookEvent::Type;
    LOG_DEBUG("mgr_facebook.FacebookListener", static_cast<int>(event.type), event.phase,
              event.isError, event.response);
    // Tested before the event type, so an error in login, dialog or request ends the command the
    // same way. The alert is requested before the failure callback runs.
    if (event.isError) {
      showError(event.response);
      fail();
    } else if (event.type == Type::Session && event.phase == "login") {
      // Without this check an empty cmd would fall through to the dialog branch below.
      if (cmd.empty()) return;  // nothing is pending: a stray login report
      if (onSimulator()) {
        askSimulator();
      } else if (cmd == "request") {
        platform::facebook().request(params.value("path", ""), params.value("method", "POST"),
                                     params.value("attachment", Json::object()));
      } else {
        platform::facebook().showDialog(params.value("action", "feed"),
                                        params.value("attachment", Json::object()));
      }
    } else if (event.type == Type::Request) {
      succeed();
    } else if (event.type == Type::Dialog) {
      // A dialog event alone does not prove a post: only a response containing "post_id" counts as
      // success.
      if (contains(event.response, "post_id")) {
        succeed();
      } else if (contains(event.response, "error_code=104")) {
        // The session has expired: a fresh login reopens the same dialog.
        platform::facebook().logout();
        // cmd, params and generation_ stay as they are, so the next login event finds the same
        // dialog command. If the command is cancelled within the 100 ms, the numbers differ and no
        // login follows.
        const std::uint64_t generation = generation_;
        platform::loop().timers().after(kLoginDelayMs, [this, generation] {
          if (generation == generation_) login();
        });
      } else {
        fail();
      }
    } else if (event.type == Type::Session && event.phase == "logout") {
      // nothing to do
    } else {
      // Takes what no case above matches, such as another session phase, and ends the command
      // without calling either callback. The logout case needs its own empty branch, or the logout
      // during a session renewal would drop the command here.
      endQuietly();
    }
  });
}

MgrFacebook& mgr_facebook() {
  static platform::ProcessInstance<MgrFacebook> instance("mgr_facebook", platform::Layer::Common);
  return *instance;
}
