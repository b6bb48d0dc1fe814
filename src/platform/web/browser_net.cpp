// The network in the page: the same requests and downloads as on the desktop, each one the
// browser's own XMLHttpRequest through emscripten_fetch. The browser follows redirects itself
// (within the page's origin rules); the time-out, the cap on the answer and the http/https rule
// are ours. Callbacks run on a loop tick after the transfer ended, as on the desktop.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/loop.h"
#include "platform/net.h"

namespace platform {

namespace {

// What the browser's callbacks leave for the loop to pick up: they run outside our frames.
struct FetchState {
  bool done = false;
  bool overCap = false;
  std::size_t cap = 0;
};

void onFetchDone(emscripten_fetch_t* fetch) {
  static_cast<FetchState*>(fetch->userData)->done = true;
}

void onFetchProgress(emscripten_fetch_t* fetch) {
  auto* state = static_cast<FetchState*>(fetch->userData);
  if (fetch->dataOffset + fetch->numBytes > state->cap || fetch->totalBytes > state->cap) {
    state->overCap = true;
  }
}

std::string upperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

bool isHttpAddress(const std::string& url) {
  std::string scheme = url.substr(0, url.find(':'));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0;
}

HttpResponse errorResponse(const HttpRequest& request, std::string why) {
  HttpResponse response;
  response.isError = true;
  response.errorText = std::move(why);
  response.url = request.url;
  return response;
}

}  // namespace

struct Net::Transfer {
  TransferId id;
  HttpRequest request;
  std::string fileName;
  bool isDownload = false;
  std::int64_t timeoutMs = 0;
  std::int64_t startedMs = 0;
  std::string method;
  std::vector<std::string> headerTexts;     // the names and values the headers point into
  std::vector<const char*> headerPointers;  // name, value, ..., null
  FetchState state;
  emscripten_fetch_t* fetch = nullptr;

  ~Transfer() {
    if (fetch != nullptr) emscripten_fetch_close(fetch);  // aborts one still running
  }
};

Net::Net() = default;

Net::~Net() {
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
  callbacks_[id.value] = std::move(onDone);
  if (isDownload && !Files::safeName(fileName)) {
    deliverLater(id, errorResponse(request, "refused download name: " + fileName));
    return id;
  }
  if (!isHttpAddress(request.url)) {
    deliverLater(id, errorResponse(request, "only http and https addresses are fetched"));
    return id;
  }
  auto transfer = std::make_unique<Transfer>();
  Transfer& t = *transfer;
  t.id = id;
  t.isDownload = isDownload;
  t.fileName = std::move(fileName);
  t.state.cap =
      request.maxBytes > 0 ? request.maxBytes : (isDownload ? kMaxDownloadBytes : kMaxRequestBytes);
  t.timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : defaultTimeoutMs_;
  t.method = upperCase(request.method.empty() ? "GET" : request.method);
  t.request = std::move(request);
  for (const auto& header : t.request.headers) {
    t.headerTexts.push_back(header.name);
    t.headerTexts.push_back(header.value);
  }
  for (const auto& text : t.headerTexts) t.headerPointers.push_back(text.c_str());
  t.headerPointers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "%s", t.method.c_str());
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(t.timeoutMs);
  attr.requestHeaders = t.headerPointers.data();
  if (t.method != "GET" && t.method != "HEAD") {
    attr.requestData = t.request.body.data();
    attr.requestDataSize = t.request.body.size();
  }
  attr.userData = &t.state;
  attr.onsuccess = onFetchDone;
  attr.onerror = onFetchDone;
  attr.onprogress = onFetchProgress;
  t.startedMs = loop().clock().millis();
  t.fetch = emscripten_fetch(&attr, t.request.url.c_str());
  if (t.fetch == nullptr) {
    deliverLater(id, errorResponse(t.request, "the transfer could not start"));
    return id;
  }
  transfers_[id.value] = std::move(transfer);
  ensurePolling();
  return id;
}

void Net::ensurePolling() {
  if (!pollingWatch_.expired()) return;  // our listener is still registered with the loop
  auto alive = std::make_shared<char>(0);
  pollingWatch_ = alive;
  const Watch self = lifetime_.watch();
  auto id = std::make_shared<ListenerId>();
  *id = loop().onFrame([this, self, alive, id](double) {
    if (self.expired()) return;
    if (transfers_.empty()) {
      loop().removeListener(*id);
      pollingWatch_.reset();
      return;
    }
    poll();
  });
}

// Ends the transfers the browser has finished (or that grew past their cap).
void Net::poll() {
  std::vector<Transfer*> ended;
  for (auto& [id, transfer] : transfers_) {
    if (transfer->state.done || transfer->state.overCap) ended.push_back(transfer.get());
  }
  for (Transfer* transfer : ended) finish(*transfer, 0);
}

// The browser delivers on its own; there is nothing to wait for here.
void Net::waitForActivity(int) {
  poll();
}

void Net::finish(Transfer& transfer, int) {
  const emscripten_fetch_t& fetch = *transfer.fetch;
  HttpResponse response;
  response.url = transfer.request.url;
  response.status = fetch.readyState == 4 ? fetch.status : 0;
  const std::size_t size = static_cast<std::size_t>(fetch.numBytes);
  if (transfer.state.overCap || size > transfer.state.cap) {
    response = errorResponse(transfer.request, "the answer is larger than " +
                                                   std::to_string(transfer.state.cap) + " bytes");
  } else if (response.status == 0) {
    const bool late = loop().clock().millis() - transfer.startedMs >= transfer.timeoutMs;
    response =
        errorResponse(transfer.request, late ? "the transfer timed out"
                                             : "no answer (" + std::string(fetch.statusText) + ")");
    response.timedOut = late;
  } else if (transfer.isDownload) {
    response.fileName = transfer.fileName;
    if (!response.ok()) {
      response.isError = true;
      response.errorText = "HTTP status " + std::to_string(response.status);
    } else if (!files().writeAtomic(transfer.fileName, Folder::Temporary,
                                    std::string_view(fetch.data, size))) {
      response.isError = true;
      response.errorText = "could not write " + transfer.fileName;
    } else {
      response.path = files().path(transfer.fileName, Folder::Temporary).value_or("");
    }
  } else if (transfer.method != "HEAD" && fetch.data != nullptr) {
    response.body.assign(fetch.data, size);
  }
  const TransferId id = transfer.id;
  transfers_.erase(id.value);  // closes the fetch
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
  transfers_.erase(id.value);
  return known;
}

void Net::cancelAll() {
  transfers_.clear();
  callbacks_.clear();
}

void Net::reset() {
  cancelAll();
  requestFunction_ = {};
  defaultTimeoutMs_ = kDefaultTimeoutMs;
}

Net& net() {
  static Net instance;
  return instance;
}

}  // namespace platform
