// The page's transport: each transfer is the browser's own XMLHttpRequest through
// emscripten_fetch. The browser follows redirects itself (within the page's origin rules); the
// time-out and the cap on the answer are kept here. A transfer that fails is said in one console
// line, the only log a player's browser shows.
#include <emscripten/console.h>
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net_transport.h"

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

// The address without its query: enough to tell the service, without the ids a query carries.
std::string addressOnly(const std::string& url) {
  return url.substr(0, url.find_first_of("?#"));
}

class FetchTransport final : public NetTransport {
 public:
  std::optional<std::string> start(const TransportOrder& order) override;
  void stop(TransferId id) override { running_.erase(id.value); }
  std::vector<TransportEnd> poll(int waitMs) override;
  void failed(const HttpResponse& response) override;

 private:
  struct Running {
    HttpRequest request;
    // Real milliseconds, as the browser's time-out counts them: the loop's clock moves on with a
    // script's `wait` and stands still in a hidden tab.
    double startedMs = 0;
    std::vector<const char*> headerPointers;  // name, value, ..., null (into request.headers)
    FetchState state;
    emscripten_fetch_t* fetch = nullptr;

    ~Running() {
      if (fetch != nullptr) emscripten_fetch_close(fetch);  // aborts one still running
    }
  };

  static TransportEnd ended(TransferId id, const Running& running);

  std::map<std::uint64_t, std::unique_ptr<Running>> running_;
};

std::optional<std::string> FetchTransport::start(const TransportOrder& order) {
  auto running = std::make_unique<Running>();
  Running& r = *running;
  r.request = order.request;
  r.state.cap = r.request.maxBytes;
  for (const auto& header : r.request.headers) {
    r.headerPointers.push_back(header.name.c_str());
    r.headerPointers.push_back(header.value.c_str());
  }
  r.headerPointers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "%s", r.request.method.c_str());
  // REPLACE: straight to the network, never to emscripten's IndexedDB cache of fetched files
  // (the build leaves that cache out too; with it in, a miss there would leave "Not Found" as the
  // status text of a transfer that then gets no answer).
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
  attr.timeoutMSecs = static_cast<unsigned long>(r.request.timeoutMs);
  attr.requestHeaders = r.headerPointers.data();
  if (r.request.method != "GET" && r.request.method != "HEAD") {
    attr.requestData = r.request.body.data();
    attr.requestDataSize = r.request.body.size();
  }
  attr.userData = &r.state;
  attr.onsuccess = onFetchDone;
  attr.onerror = onFetchDone;
  attr.onprogress = onFetchProgress;
  r.startedMs = emscripten_get_now();
  r.fetch = emscripten_fetch(&attr, r.request.url.c_str());
  if (r.fetch == nullptr) return "the transfer could not start";
  running_[order.id.value] = std::move(running);
  return std::nullopt;
}

// Gives the transfers the browser has finished (or that grew past their cap); the browser
// delivers on its own, so there is nothing to wait for.
std::vector<TransportEnd> FetchTransport::poll(int) {
  std::vector<TransportEnd> ends;
  for (auto it = running_.begin(); it != running_.end();) {
    const Running& running = *it->second;
    if (running.state.done || running.state.overCap) {
      ends.push_back(ended(TransferId{it->first}, running));
      it = running_.erase(it);  // closes the fetch
    } else {
      ++it;
    }
  }
  return ends;
}

TransportEnd FetchTransport::ended(TransferId id, const Running& running) {
  const emscripten_fetch_t& fetch = *running.fetch;
  TransportEnd end;
  end.id = id;
  const int status = fetch.readyState == 4 ? fetch.status : 0;
  const auto size = static_cast<std::size_t>(fetch.numBytes);
  if (running.state.overCap || size > running.state.cap) {
    end.outcome = TransportEnd::Outcome::OverCap;
  } else if (status == 0) {
    // The browser tells a time-out from a refusal only by the time it took.
    const bool late =
        emscripten_get_now() - running.startedMs >= static_cast<double>(running.request.timeoutMs);
    end.outcome = late ? TransportEnd::Outcome::TimedOut : TransportEnd::Outcome::Failed;
    const std::string said = fetch.statusText;  // often empty: the browser tells no reason
    end.errorText =
        late ? "the transfer timed out" : "no answer" + (said.empty() ? "" : " (" + said + ")");
  } else {
    end.status = status;
    if (running.request.method != "HEAD" && fetch.data != nullptr)
      end.body.assign(fetch.data, size);
  }
  return end;
}

void FetchTransport::failed(const HttpResponse& response) {
  const std::string why =
      response.isError ? response.errorText : "HTTP status " + std::to_string(response.status);
  const std::string line = "wordpic: " + addressOnly(response.url) + " failed: " + why;
  emscripten_console_warn(line.c_str());
}

}  // namespace

std::unique_ptr<NetTransport> makeNetTransport() {
  return std::make_unique<FetchTransport>();
}

}  // namespace platform
