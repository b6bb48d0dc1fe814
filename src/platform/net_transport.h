// What carries a transfer's bytes for Net: libcurl on the desktop (net_curl.cpp), the browser's
// fetch in the page (web/browser_net.cpp). Everything else about a transfer belongs to Net and is
// the same in every build: ids, the request hook, callbacks on the loop, which addresses and
// download names are fetched, the time-out and cap each transfer gets, and what its response says.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net.h"

namespace platform {

// One transfer as Net hands it over: the method in capitals (GET when none was named), an http or
// https address, and the time-out and cap resolved (never 0).
struct TransportOrder {
  TransferId id;
  HttpRequest request;
};

// How a transfer ended, as the transport saw it.
struct TransportEnd {
  enum class Outcome {
    Answered,  // an HTTP answer of any status
    OverCap,   // the answer grew past the order's cap
    TimedOut,  // no whole answer within the order's time-out
    Failed,    // no answer: no connection, a refused redirect, ...
  };
  TransferId id;
  Outcome outcome = Outcome::Answered;
  int status = 0;         // Answered: the HTTP status
  std::string body;       // Answered: the bytes received
  std::string errorText;  // TimedOut and Failed: why, in the transport's words
};

class NetTransport {
 public:
  virtual ~NetTransport() = default;

  // Starts the transfer; why not, when it cannot start (it then never ends through poll).
  virtual std::optional<std::string> start(const TransportOrder& order) = 0;
  // Stops a transfer that has not ended yet; poll never gives it.
  virtual void stop(TransferId id) = 0;
  // Advances the running transfers, waiting up to waitMs real milliseconds for activity where
  // the transport can wait, and gives those that ended since the last call.
  virtual std::vector<TransportEnd> poll(int waitMs) = 0;
  // Hears of every transfer delivered without a 2xx answer: the page says it in its console, since
  // a player's browser shows no other log; the desktop leaves it to the caller's own log.
  virtual void failed(const HttpResponse& response) { (void)response; }
};

// The build's own transport: libcurl (loaded by the first transfer) on the desktop, the browser's
// fetch in the page.
std::unique_ptr<NetTransport> makeNetTransport();

}  // namespace platform
