/*
 * Builds mail and share-page addresses from the texts given and opens them through openUrl. Each
 * show first records the whole ask, then opens what the matching address method makes; the texts
 * pass through urlEncode on the way, so an & or ? inside one does not end its field. Only the
 * Twitter side reports to a listener, which is called from the loop and not from within show.
 */
#include "platform/services/composers.h"

#include <cctype>

#include "platform/json.h"
#include "platform/loop.h"
#include "platform/process_state.h"
#include "platform/services/open_url.h"
#include "platform/services/service_log.h"

namespace platform {

// Works byte by byte: a space (0x20) becomes %20, and é, two bytes in UTF-8, becomes %C3%A9. The
// bytes are unsigned, so the shift gives 0 to 15 as an index into kHex.
std::string urlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      encoded.push_back(static_cast<char>(c));
    } else {
      encoded.push_back('%');
      encoded.push_back(kHex[c >> 4]);
      encoded.push_back(kHex[c & 0x0f]);
    }
  }
  return encoded;
}

std::string MailComposer::address(const Mail& mail) {
  std::string to;
  for (const auto& recipient : mail.to) {
    // The comma between recipients stays bare, while one inside a recipient becomes %2C.
    if (!to.empty()) to += ',';
    to += urlEncode(recipient);
  }
  return "mailto:" + to + "?subject=" + urlEncode(mail.subject) + "&body=" + urlEncode(mail.body);
}

bool MailComposer::show(const Mail& mail) {
  Json attachments = Json::array();
  for (const auto& a : mail.attachments) {
    attachments.push_back({{"path", a.path.string()}, {"type", a.type}});
  }
  serviceLog().record("shares", {{"target", "email"},
                                 {"to", mail.to},
                                 {"subject", mail.subject},
                                 {"body", mail.body},
                                 {"attachments", attachments}});
  return openUrl(address(mail));
}

std::string TwitterComposer::address(const Tweet& tweet) {
  std::string link = "https://twitter.com/intent/tweet?text=" + urlEncode(tweet.message);
  if (!tweet.url.empty()) link += "&url=" + urlEncode(tweet.url);
  return link;
}

void TwitterComposer::show(const Tweet& tweet, Listener listener) {
  serviceLog().record("shares", {{"target", "twitter"},
                                 {"message", tweet.message},
                                 {"image", tweet.image.string()},
                                 {"url", tweet.url}});
  const bool opened = openUrl(address(tweet));
  ComposerReport report = opened ? ComposerReport::Sent : ComposerReport::Cancelled;
  // A queued report replaces the real outcome, but the page has been asked for all the same; one
  // is used up even without a listener.
  if (!script_.empty()) {
    report = script_.front();
    script_.pop_front();
  }
  if (listener) loop().post([listener = std::move(listener), report] { listener(report); });
}

MailComposer& mailComposer() {
  static MailComposer instance;
  return instance;
}

TwitterComposer& twitterComposer() {
  static ProcessInstance<TwitterComposer> instance("twitterComposer", Layer::Platform,
                                                   StateScope::Process,
                                                   [](TwitterComposer& t) { t.script().clear(); });
  return *instance;
}

}  // namespace platform
