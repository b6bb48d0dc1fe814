// The mail and Twitter composers. A desktop has no composer sheets: the mail composer opens the
// player's mail program with a mailto: address and the Twitter composer opens the browser on the
// web share page, both with the texts filled in, through open-URL (never a shell). Pictures and
// attachments cannot travel in an address; they are recorded with the rest.
//
// Every ask is recorded under "shares" ("target" "email" or "twitter"). The Twitter composer
// reports on a later loop tick: "sent" when the page opened, "cancelled" when it could not; tests
// and scripts queue other reports.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Percent-encodes everything but unreserved characters (RFC 3986), for query values.
std::string urlEncode(std::string_view text);

struct MailAttachment {
  std::filesystem::path path;
  std::string type = "image";
};

struct Mail {
  std::vector<std::string> to;
  std::string subject;
  std::string body;
  std::vector<MailAttachment> attachments;
};

class MailComposer {
 public:
  // "mailto:" + the addresses + "?subject=...&body=...".
  static std::string address(const Mail& mail);
  // Opens the mail program; false when it could not be opened.
  bool show(const Mail& mail);
};

enum class ComposerReport { Sent, Cancelled, Failed };

struct Tweet {
  std::string message;
  std::filesystem::path image;
  std::string url;
};

class TwitterComposer {
 public:
  using Listener = std::function<void(ComposerReport)>;
  // "https://twitter.com/intent/tweet?text=...&url=...".
  static std::string address(const Tweet& tweet);
  // Opens the share page; the listener receives one report.
  void show(const Tweet& tweet, Listener listener);
  // Reports for the next composers, oldest first.
  std::deque<ComposerReport>& script() { return script_; }

 private:
  std::deque<ComposerReport> script_;
};

MailComposer& mailComposer();
TwitterComposer& twitterComposer();

}  // namespace platform
