// HTTP for the whole program: requests and downloads driven by the event loop, so that no
// transfer ever blocks a frame. This half is the same in every build; the bytes travel through the
// build's transport (net_transport.h): libcurl's multi interface on the desktop, the browser's
// fetch in the page.
//
// Rules:
// - Every transfer has a time-out and a cap on the bytes it may receive; a transfer that breaks
//   either ends as an error. Only http and https addresses are fetched (redirects included).
// - Callbacks run on the event thread, on a loop tick after the transfer ended, never inside the
//   call that started it. A cancelled transfer never calls back.
// - Downloads land in the temporary folder under the name given; a name that would leave the
//   folder is refused. The file appears whole or not at all.
// - While transfers run, a frame listener advances them without waiting. On a manual clock
//   (tests, scripts) each frame waits a few real milliseconds for the network, so that a script's
//   `wait` lets local transfers finish.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lifetime.h"

namespace platform {

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpRequest {
  std::string method = "GET";  // GET, POST, PUT, DELETE, HEAD, ...
  std::string url;
  std::vector<HttpHeader> headers;
  std::string body;            // sent for every method but GET and HEAD
  std::int64_t timeoutMs = 0;  // 0: the default time-out of Net
  std::size_t maxBytes = 0;    // 0: kMaxRequestBytes for requests, kMaxDownloadBytes for downloads
};

struct HttpResponse {
  bool isError = false;        // no usable answer: no connection, time-out, too large, refused name
  bool timedOut = false;       // the error was the time-out
  std::string errorText;       // why, when isError
  int status = 0;              // the HTTP status of the answer (0 when there was none)
  std::string url;             // the address asked for
  std::string body;            // requests only: the answer's body
  std::string fileName;        // downloads only: the name in the temporary folder
  std::filesystem::path path;  // downloads only: the full path of the written file

  // An answer with a 2xx status.
  bool ok() const { return !isError && status >= 200 && status < 300; }
};

// Identifies one transfer; 0 is never issued.
struct TransferId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(TransferId, TransferId) = default;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class NetTransport;
struct TransportEnd;

class Net {
 public:
  static constexpr std::size_t kMaxRequestBytes = 1024 * 1024;       // JSON answers
  static constexpr std::size_t kMaxDownloadBytes = 8 * 1024 * 1024;  // pictures
  static constexpr std::int64_t kDefaultTimeoutMs = 15000;
  static constexpr int kManualClockWaitMs = 3;
  // A transfer is handed to the transport this many loop frames after it was asked for, so that
  // the frame whose building asked for it is drawn first: on the desktop the first one loads
  // libcurl, which would otherwise hold up the first frame of the game (a window draws after each
  // loop frame).
  static constexpr std::uint64_t kFramesBeforeStart = 2;

  // The request function: what `request` calls. The default is `send`.
  using RequestFunction = std::function<TransferId(HttpRequest, HttpCallback)>;

  // Over the build's own transport.
  Net();
  // Over the transport given (tests).
  explicit Net(std::unique_ptr<NetTransport> transport);
  ~Net();
  Net(const Net&) = delete;
  Net& operator=(const Net&) = delete;

  // --- Requests and downloads
  // Sends a request through the installed request function; the body comes back in the response.
  TransferId request(HttpRequest request, HttpCallback onDone);
  // The platform's own request operation, below any installed request function.
  TransferId send(HttpRequest request, HttpCallback onDone);
  // Fetches the address into `fileName` in the temporary folder. An answer other than 2xx is an
  // error and writes nothing. Downloads do not pass through the request function.
  TransferId download(HttpRequest request, std::string fileName, HttpCallback onDone);

  // Stops a transfer; its callback is never called. False when it had already ended.
  bool cancel(TransferId id);
  void cancelAll();
  // Back to the just-constructed state: no transfer, the platform's own request function and
  // the default time-out.
  void reset();
  // Transfers started and not yet called back.
  std::size_t pendingCount() const { return callbacks_.size(); }

  // --- The request hook
  // Replaces the request function for the whole application and gives the previous one. The
  // replacement receives every `request` and may rewrite its method, address, headers and body,
  // and wrap the callback, before passing it on (usually to `send` or to the previous function).
  // An empty function restores `send`.
  RequestFunction setRequestFunction(RequestFunction fn);

  // --- Tuning
  // Time-out of transfers that name none (kDefaultTimeoutMs unless set).
  void setDefaultTimeout(std::int64_t ms) { defaultTimeoutMs_ = ms > 0 ? ms : kDefaultTimeoutMs; }

  // --- Driving (the loop does this by itself)
  // Advances every transfer without waiting and queues the callbacks of those that ended.
  void poll();
  // Waits up to ms real milliseconds for network activity, then polls (headless runs, tests).
  void waitForActivity(int ms);

 private:
  // A transfer asked for and not yet ended; `request` as the transport receives it.
  struct Transfer {
    HttpRequest request;
    std::string fileName;
    bool isDownload = false;
    bool started = false;          // handed to the transport
    std::uint64_t startFrame = 0;  // the loop frame from which it may be
  };
  TransferId start(HttpRequest request, std::string fileName, bool isDownload, HttpCallback onDone);
  void startDue();
  void collect(int waitMs);
  HttpResponse responseTo(Transfer& transfer, TransportEnd& end) const;
  void deliverLater(TransferId id, HttpResponse response);
  void ensurePolling();

  std::unique_ptr<NetTransport> transport_;
  std::map<std::uint64_t, Transfer> transfers_;
  std::map<std::uint64_t, HttpCallback> callbacks_;
  RequestFunction requestFunction_;
  std::int64_t defaultTimeoutMs_ = kDefaultTimeoutMs;
  std::uint64_t nextId_ = 1;
  std::weak_ptr<const void> pollingWatch_;  // alive while our frame listener is registered
  LifetimeToken lifetime_;
};

// The process-wide network.
Net& net();

}  // namespace platform
