/*
 * Answers logins, logouts, dialogs and graph requests with made-up results, or with queued answers
 * where there are some. Each call records its ask, settles the answer and passes it to deliver,
 * which posts it to the loop for the one listener that login stored. An event that comes up while
 * no listener is stored is dropped. The lifetime token ties posted events and open dialogs to the
 * time before the next reset, which replaces it.
 */
#include "platform/services/facebook.h"

#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/process_state.h"
#include "platform/services/service_log.h"

namespace platform {

namespace {
void recordAsk(std::string op, Json fields) {
  Json entry = {{"target", "facebook"}, {"op", std::move(op)}};
  for (auto& [key, value] : fields.items()) entry[key] = value;
  serviceLog().record("shares", std::move(entry));
}

// Empty fields and those holding a single space are left out: a name "Level 5" with a caption " "
// and no link adds just one line.
std::string dialogMessage(const Json& params) {
  std::string message = "Post this to your wall?";
  for (const char* field : {"name", "caption", "link"}) {
    auto text = textAt(params, field);
    if (text && !text->empty() && *text != " ") message += "\n" + *text;
  }
  return message;
}
}  // namespace

// With an empty queue the answer is left untouched, so the defaults the caller put in it stand.
bool FacebookService::takeAnswer(std::deque<FacebookAnswer>& queue, FacebookAnswer& answer) {
  if (queue.empty()) return false;
  answer = std::move(queue.front());
  queue.pop_front();
  return true;
}

void FacebookService::deliver(FacebookEvent event) {
  const Watch self = lifetime_.watch();
  loop().post([this, self, event = std::move(event)] {
    // The listener is looked up now, not when the event was made, so one set by a login in between
    // receives it.
    if (self.expired() || !listener_) return;
    auto listener = listener_;  // the listener may log in again and replace itself
    listener(event);
  });
}

void FacebookService::login(const std::string& appId, FacebookListener listener,
                            const std::vector<std::string>& permissions) {
  recordAsk("login", {{"appId", appId}, {"permissions", permissions}});
  listener_ = std::move(listener);
  FacebookAnswer answer{"login", false, ""};
  takeAnswer(script_.logins, answer);
  if (answer.phase.empty()) answer.phase = "login";
  deliver({FacebookEvent::Type::Session, answer.phase, answer.isError, answer.response});
}

void FacebookService::logout() {
  recordAsk("logout", Json::object());
  deliver({FacebookEvent::Type::Session, "logout", false, ""});
}

void FacebookService::showDialog(const std::string& action, const Json& params) {
  recordAsk("dialog", {{"action", action}, {"params", params}});
  FacebookAnswer answer;
  if (takeAnswer(script_.dialogs, answer)) {
    deliver({FacebookEvent::Type::Dialog, "", answer.isError, answer.response});
    return;
  }
  const Watch self = lifetime_.watch();
  const AlertId dialog = alerts().show(
      kDialogTitle, dialogMessage(params), {"Post", "Cancel"}, [this, self](int index) {
        if (self.expired()) return;
        std::string response = "fbconnect://success";
        // Index 1 is Post. The counter is shared with request, so after post_id=1 here the next
        // default graph answer carries id 2.
        if (index == 1) response += "?post_id=" + std::to_string(++posts_);
        deliver({FacebookEvent::Type::Dialog, "", false, response});
      });
  alerts().setCancelButton(dialog, 2);
}

void FacebookService::request(const std::string& path, const std::string& method,
                              const Json& params) {
  recordAsk("request", {{"path", path}, {"method", method}, {"params", params}});
  FacebookAnswer answer{"", false, ""};
  if (!takeAnswer(script_.requests, answer)) {
    answer.response = dumpJson(Json{{"id", std::to_string(++posts_)}});
  }
  deliver({FacebookEvent::Type::Request, "", answer.isError, answer.response});
}

void FacebookService::reset() {
  listener_ = {};
  script_ = {};
  posts_ = 0;
  // Watches taken from the old token expire, so events already posted and dialogs still open no
  // longer answer.
  lifetime_ = LifetimeToken();
}

FacebookService& facebook() {
  static ProcessInstance<FacebookService> instance("facebook", Layer::Platform, StateScope::Process,
                                                   [](FacebookService& f) { f.reset(); });
  return *instance;
}

}  // namespace platform
