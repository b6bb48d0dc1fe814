#include "platform/net.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/curl_api.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/process_state.h"

namespace platform {

struct Net::Transfer {
  TransferId id;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;
  std::string fileName;
  bool isDownload = false;
  std::size_t cap = 0;
  bool overCap = false;
  std::string received;
  std::uint64_t startFrame = 0;  // the loop frame from which it may be handed to libcurl

  ~Transfer() {
    // A transfer only gets a handle from a loaded libcurl.
    if (easy != nullptr) curlApi()->easyCleanup(easy);
    if (headers != nullptr) curlApi()->slistFreeAll(headers);
  }
};

namespace {

CURLM* asMulti(void* multi) {
  return static_cast<CURLM*>(multi);
}

std::string upperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

HttpResponse errorResponse(const HttpRequest& request, std::string why) {
  HttpResponse response;
  response.isError = true;
  response.errorText = std::move(why);
  response.url = request.url;
  return response;
}

}  // namespace

std::size_t Net::onBodyBytes(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->received.size() + bytes > transfer->cap) {
    transfer->overCap = true;
    return 0;  // makes curl end the transfer with a write error
  }
  transfer->received.append(data, bytes);
  return bytes;
}

Net::Net() = default;

Net::~Net() {
  cancelAll();
  if (multi_ != nullptr) curlApi()->multiCleanup(asMulti(multi_));
}

// libcurl is loaded by the first transfer, not at start: most starts send nothing before the
// first frame, and loading it costs more than all the rest of a start.
bool Net::ensureMulti() {
  if (multi_ == nullptr && curlApi() != nullptr) multi_ = curlApi()->multiInit();
  return multi_ != nullptr;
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
  callbacks_[id.value] = std::move(onDone);

  if (isDownload && !Files::safeName(fileName)) {
    deliverLater(id, errorResponse(request, "refused download name: " + fileName));
    return id;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->isDownload = isDownload;
  transfer->fileName = std::move(fileName);
  transfer->cap =
      request.maxBytes > 0 ? request.maxBytes : (isDownload ? kMaxDownloadBytes : kMaxRequestBytes);
  transfer->request = std::move(request);
  transfer->startFrame = loop().frameCount() + kFramesBeforeStart;
  transfers_[id.value] = std::move(transfer);
  ensurePolling();
  return id;
}

// Hands the transfers whose frame has come to libcurl; those that cannot start end as errors.
void Net::startDue() {
  std::vector<std::uint64_t> failed;
  for (auto& [id, transfer] : transfers_) {
    if (transfer->easy != nullptr || loop().frameCount() < transfer->startFrame) continue;
    if (auto why = handToCurl(*transfer)) {
      deliverLater(transfer->id, errorResponse(transfer->request, *why));
      failed.push_back(id);
    }
  }
  for (std::uint64_t id : failed) transfers_.erase(id);
}

std::optional<std::string> Net::handToCurl(Transfer& transfer) {
  if (!ensureMulti()) return "the network is not available";
  transfer.easy = curlApi()->easyInit();
  if (transfer.easy == nullptr) return "the network is not available";

  CURL* easy = transfer.easy;
  const CurlApi& curl = *curlApi();
  const HttpRequest& request = transfer.request;
  const std::int64_t timeout = request.timeoutMs > 0 ? request.timeoutMs : defaultTimeoutMs_;
  curl.easySetopt(easy, CURLOPT_URL, request.url.c_str());
  curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout));
  curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                  static_cast<long>(std::min<std::int64_t>(timeout, 10000)));
  curl.easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // the cap applies to the decoded bytes
  curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, &onBodyBytes);
  curl.easySetopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl.easySetopt(easy, CURLOPT_PRIVATE, &transfer);

  const std::string method = upperCase(request.method.empty() ? "GET" : request.method);
  if (method == "HEAD") {
    curl.easySetopt(easy, CURLOPT_NOBODY, 1L);
  } else if (method != "GET") {
    curl.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                    static_cast<curl_off_t>(request.body.size()));
    curl.easySetopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    if (method != "POST") curl.easySetopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  for (const auto& header : request.headers) {
    const std::string line = header.name + ": " + header.value;
    transfer.headers = curl.slistAppend(transfer.headers, line.c_str());
  }
  if (transfer.headers != nullptr) curl.easySetopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

  if (curl.multiAddHandle(asMulti(multi_), easy) != CURLM_OK) {
    return "the transfer could not start";
  }
  return std::nullopt;
}

void Net::ensurePolling() {
  if (!pollingWatch_.expired()) return;  // our listener is still registered with the loop
  auto alive = std::make_shared<char>(0);
  pollingWatch_ = alive;
  const Watch self = lifetime_.watch();
  auto id = std::make_shared<ListenerId>();
  *id = loop().onFrame(
      [this, self, alive, id](double) {
        if (self.expired()) return;
        if (transfers_.empty()) {
          loop().removeListener(*id);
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
  if (multi_ == nullptr || transfers_.empty()) return;
  const CurlApi& curl = *curlApi();
  int running = 0;
  curl.multiPerform(asMulti(multi_), &running);
  int queued = 0;
  while (CURLMsg* message = curl.multiInfoRead(asMulti(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl.easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    const int result = static_cast<int>(message->data.result);
    curl.multiRemoveHandle(asMulti(multi_), message->easy_handle);
    if (transfer != nullptr) finish(*transfer, result);
  }
}

void Net::waitForActivity(int ms) {
  startDue();
  const bool inCurl = std::any_of(transfers_.begin(), transfers_.end(),
                                  [](const auto& entry) { return entry.second->easy != nullptr; });
  if (!inCurl) return;  // libcurl would wait the whole time for nothing
  curlApi()->multiPoll(asMulti(multi_), nullptr, 0, std::max(ms, 0), nullptr);
  poll();
}

void Net::finish(Transfer& transfer, int curlResult) {
  HttpResponse response;
  response.url = transfer.request.url;
  long status = 0;
  curlApi()->easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);

  if (transfer.overCap) {
    response = errorResponse(
        transfer.request, "the answer is larger than " + std::to_string(transfer.cap) + " bytes");
  } else if (curlResult != CURLE_OK) {
    response =
        errorResponse(transfer.request, curlApi()->easyStrerror(static_cast<CURLcode>(curlResult)));
    response.timedOut = curlResult == CURLE_OPERATION_TIMEDOUT;
  } else if (transfer.isDownload) {
    response.fileName = transfer.fileName;
    if (!response.ok()) {
      response.isError = true;
      response.errorText = "HTTP status " + std::to_string(status);
    } else if (std::error_code error; !files().writeAtomic(transfer.fileName, Folder::Temporary,
                                                           transfer.received, &error)) {
      response.isError = true;
      response.errorText = "could not write " + transfer.fileName + ": " + error.message();
    } else {
      response.path = files().path(transfer.fileName, Folder::Temporary).value_or("");
    }
  } else {
    response.body = std::move(transfer.received);
  }

  const TransferId id = transfer.id;
  transfers_.erase(id.value);  // destroys the transfer
  deliverLater(id, std::move(response));
}

void Net::deliverLater(TransferId id, HttpResponse response) {
  const Watch self = lifetime_.watch();
  loop().post([this, self, id, response = std::move(response)] {
    if (self.expired()) return;
    auto it = callbacks_.find(id.value);
    if (it == callbacks_.end()) return;  // cancelled meanwhile
    HttpCallback callback = std::move(it->second);
    callbacks_.erase(it);
    if (callback) callback(response);
  });
}

bool Net::cancel(TransferId id) {
  const bool known = callbacks_.erase(id.value) > 0;
  auto it = transfers_.find(id.value);
  if (it != transfers_.end()) {
    if (it->second->easy != nullptr)
      curlApi()->multiRemoveHandle(asMulti(multi_), it->second->easy);
    transfers_.erase(it);
  }
  return known;
}

void Net::cancelAll() {
  for (auto& [id, transfer] : transfers_) {
    if (transfer->easy != nullptr) curlApi()->multiRemoveHandle(asMulti(multi_), transfer->easy);
  }
  transfers_.clear();
  callbacks_.clear();
}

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
