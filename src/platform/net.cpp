/*
 * Runs transfers through two maps keyed by id: one holds transfers that have not ended, the other
 * callbacks not yet delivered. A request enters both, waits for its start frame, goes to the
 * transport and, once ended, leaves the first map while its response is posted to the loop.
 * Delivery then takes the callback from the second map, so removing it there is enough to cancel.
 * A frame listener drives this while transfers exist. Listener and posted deliveries test a
 * lifetime watch before touching the object.
 */
#include "platform/net.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/loop.h"
#include "platform/net_transport.h"
#include "platform/process_state.h"

namespace platform {

namespace {

std::string upperCase(std::string text) {
  // The character is taken as unsigned because toupper is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// http or https in any case, followed by "://".
bool isHttpAddress(std::string_view url) {
  const std::size_t colon = url.find(':');
  // Requiring "://" right after the first colon turns away "mailto:a" and "http:/a" before the
  // scheme is compared.
  if (colon == std::string_view::npos || url.substr(colon, 3) != "://") return false;
  const std::string scheme = upperCase(std::string(url.substr(0, colon)));
  return scheme == "HTTP" || scheme == "HTTPS";
}

HttpResponse errorResponse(const HttpRequest& request, std::string why) {
  HttpResponse response;
  response.isError = true;
  response.errorText = std::move(why);
  response.url = request.url;
  return response;
}

std::string overCapText(std::size_t cap) {
  return "the answer is larger than " + std::to_string(cap) + " bytes";
}

}  // namespace

Net::Net() : Net(makeNetTransport()) {}

Net::Net(std::unique_ptr<NetTransport> transport) : transport_(std::move(transport)) {}

Net::~Net() {
  // Started transfers are stopped here, while the transport member still exists.
  cancelAll();
}

TransferId Net::request(HttpRequest request, HttpCallback onDone) {
  if (requestFunction_) {
    auto fn = requestFunction_;  // the hook may replace itself while it runs
    return fn(std::move(request), std::move(onDone));
  }
  return send(std::move(request), std::move(onDone));
}

TransferId Net::send(HttpRequest request, HttpCallback onDone) {
  return start(std::move(request), {}, false, std::move(onDone));
}

TransferId Net::download(HttpRequest request, std::string fileName, HttpCallback onDone) {
  return start(std::move(request), std::move(fileName), true, std::move(onDone));
}

Net::RequestFunction Net::setRequestFunction(RequestFunction fn) {
  return std::exchange(requestFunction_, std::move(fn));
}

TransferId Net::start(HttpRequest request, std::string fileName, bool isDownload,
                      HttpCallback onDone) {
  const TransferId id{nextId_++};
  // The callback is registered before the checks, so a refused request is reported and can be
  // cancelled like any other. Refused ones never enter `transfers_`.
  callbacks_[id.value] = std::move(onDone);

  if (isDownload && !Files::safeName(fileName)) {
    deliverLater(id, errorResponse(request, "refused download name: " + fileName));
    return id;
  }
  if (!isHttpAddress(request.url)) {
    deliverLater(id, errorResponse(request, "only http and https addresses are fetched"));
    return id;
  }
  request.method = upperCase(request.method.empty() ? "GET" : std::move(request.method));
  if (request.timeoutMs <= 0) request.timeoutMs = defaultTimeoutMs_;
  if (request.maxBytes == 0) request.maxBytes = isDownload ? kMaxDownloadBytes : kMaxRequestBytes;
  Transfer& transfer = transfers_[id.value];
  transfer.request = std::move(request);
  transfer.fileName = std::move(fileName);
  transfer.isDownload = isDownload;
  // Asked for at loop frame 10, a transfer may start from frame 12.
  transfer.startFrame = loop().frameCount() + kFramesBeforeStart;
  ensurePolling();
  return id;
}

// Hands the transfers whose frame has come to the transport; those that cannot start end as
// errors.
void Net::startDue() {
  // Failures are collected and erased after the loop, since erasing the current entry would
  // invalidate the iterator of the range-for.
  std::vector<std::uint64_t> failed;
  for (auto& [id, transfer] : transfers_) {
    if (transfer.started || loop().frameCount() < transfer.startFrame) continue;
    // A value returned by start() is the reason it failed; an empty result means the transport has
    // taken the transfer.
    if (auto why = transport_->start({TransferId{id}, transfer.request})) {
      deliverLater(TransferId{id}, errorResponse(transfer.request, *why));
      failed.push_back(id);
    } else {
      transfer.started = true;
    }
  }
  for (std::uint64_t id : failed) transfers_.erase(id);
}

void Net::ensurePolling() {
  if (!pollingWatch_.expired()) return;  // our listener is still registered with the loop
  // The listener's closure owns `alive` and the member only watches it. If the loop drops the
  // listener for any reason, the watch expires and the next transfer registers a new one.
  auto alive = std::make_shared<char>(0);
  pollingWatch_ = alive;
  const Watch self = lifetime_.watch();
  // The id is shared because the closure must know its own listener id, which exists only once
  // onFrame has returned.
  auto id = std::make_shared<ListenerId>();
  *id = loop().onFrame(
      [this, self, alive, id](double) {
        if (self.expired()) return;
        if (transfers_.empty()) {
          loop().removeListener(*id);
          // The running closure may still hold `alive`, so the watch is cleared by hand; otherwise
          // a transfer begun before the closure is destroyed could find it unexpired and register
          // no listener.
          pollingWatch_.reset();
          return;
        }
        if (loop().manualClock() != nullptr) {
          waitForActivity(kManualClockWaitMs);
        } else {
          poll();
        }
      },
      [this, self] { return !self.expired() && !transfers_.empty(); });
}

void Net::poll() {
  startDue();
  collect(0);
}

// Returns without waiting while transfers are merely queued for their start frame. A negative time
// counts as 0.
void Net::waitForActivity(int ms) {
  startDue();
  const bool running = std::any_of(transfers_.begin(), transfers_.end(),
                                   [](const auto& entry) { return entry.second.started; });
  if (running) collect(std::max(ms, 0));  // with none running the wait would be for nothing
}

// Turns what the transport ended into responses, delivered on a later tick.
void Net::collect(int waitMs) {
  if (transfers_.empty()) return;
  for (TransportEnd& end : transport_->poll(waitMs)) {
    auto it = transfers_.find(end.id.value);
    if (it == transfers_.end()) continue;  // stopped meanwhile
    // The response is built before the erase because it reads the transfer's request and file
    // name.
    HttpResponse response = responseTo(it->second, end);
    transfers_.erase(it);
    deliverLater(end.id, std::move(response));
  }
}

// May move the body and error text out of `end`, so an end can be converted once.
HttpResponse Net::responseTo(Transfer& transfer, TransportEnd& end) const {
  const HttpRequest& request = transfer.request;
  switch (end.outcome) {
    case TransportEnd::Outcome::OverCap:
      return errorResponse(request, overCapText(request.maxBytes));
    case TransportEnd::Outcome::TimedOut: {
      HttpResponse response = errorResponse(request, std::move(end.errorText));
      response.timedOut = true;
      return response;
    }
    case TransportEnd::Outcome::Failed:
      return errorResponse(request, std::move(end.errorText));
    case TransportEnd::Outcome::Answered:
      break;
  }
  // A transport that let more through than the cap still does not pass it on.
  if (end.body.size() > request.maxBytes)
    return errorResponse(request, overCapText(request.maxBytes));

  HttpResponse response;
  response.url = request.url;
  response.status = end.status;
  // For a plain request any HTTP status counts as an answer: a 404 arrives with its body and
  // isError false, though ok() is false. For a download the same 404 becomes an error and no file
  // is written.
  if (!transfer.isDownload) {
    response.body = std::move(end.body);
    return response;
  }
  response.fileName = transfer.fileName;
  if (!response.ok()) {
    response.isError = true;
    response.errorText = "HTTP status " + std::to_string(end.status);
  } else if (std::error_code error;
             !files().writeAtomic(transfer.fileName, Folder::Temporary, end.body, &error)) {
    response.isError = true;
    response.errorText = "could not write " + transfer.fileName + ": " + error.message();
  } else {
    response.path = files().path(transfer.fileName, Folder::Temporary).value_or("");
  }
  return response;
}

// Each outcome, refusals included, reaches the caller through this post, which keeps callbacks out
// of the call that started the transfer.
void Net::deliverLater(TransferId id, HttpResponse response) {
  const Watch self = lifetime_.watch();
  loop().post([this, self, id, response = std::move(response)] {
    if (self.expired()) return;
    auto it = callbacks_.find(id.value);
    if (it == callbacks_.end()) return;  // cancelled meanwhile
    HttpCallback callback = std::move(it->second);
    // Erased before the call, so inside the callback the transfer no longer counts as pending and
    // cancelling it returns false.
    callbacks_.erase(it);
    // The transport hears of each response that is not ok, including refused names and statuses
    // outside 2xx.
    if (!response.ok()) transport_->failed(response);
    if (callback) callback(response);
  });
}

bool Net::cancel(TransferId id) {
  // A transfer that has ended but is not yet delivered has only its callback left. Erasing that
  // still cancels it and returns true, and the posted delivery finds nothing to call.
  const bool known = callbacks_.erase(id.value) > 0;
  auto it = transfers_.find(id.value);
  if (it != transfers_.end()) {
    // The transport knows nothing of a transfer still waiting for its frame, so there is nothing
    // to stop.
    if (it->second.started) transport_->stop(id);
    transfers_.erase(it);
  }
  return known;
}

void Net::cancelAll() {
  for (const auto& [id, transfer] : transfers_) {
    if (transfer.started) transport_->stop(TransferId{id});
  }
  transfers_.clear();
  callbacks_.clear();
}

// The id counter keeps running, so a delivery posted before the reset cannot match a transfer
// started after it.
void Net::reset() {
  cancelAll();
  requestFunction_ = {};
  defaultTimeoutMs_ = kDefaultTimeoutMs;
}

Net& net() {
  static ProcessInstance<Net> instance("net", Layer::Platform, StateScope::Process,
                                       [](Net& n) { n.reset(); });
  return *instance;
}

}  // namespace platform
