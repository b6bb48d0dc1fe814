// The desktop's transport: libcurl's multi interface, loaded by the first transfer (most starts
// send nothing before the first frame, and loading it costs more than all the rest of a start).
// libcurl follows redirects, but only to http and https, and keeps each transfer's time-out.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/curl_api.h"
#include "platform/net_transport.h"

namespace platform {

namespace {

// Each running transfer is one Running object, held by unique_ptr so that its address stays fixed
// while libcurl keeps it as callback and private data. start adds one to the map and to the multi
// handle, poll and stop take it out of both.
class CurlTransport final : public NetTransport {
 public:
  CurlTransport() = default;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;
  ~CurlTransport() override;

  std::optional<std::string> start(const TransportOrder& order) override;
  void stop(TransferId id) override;
  std::vector<TransportEnd> poll(int waitMs) override;

 private:
  struct Running {
    TransferId id;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::size_t cap = 0;
    bool overCap = false;
    std::string received;

    Running() = default;
    Running(const Running&) = delete;  // owns its handles
    Running& operator=(const Running&) = delete;
    // The easy handle goes first because libcurl does not copy the header list: the list has to
    // outlive the handle that points at it.
    ~Running() {
      // A transfer only gets a handle from a loaded libcurl.
      if (easy != nullptr) curlApi()->easyCleanup(easy);
      if (headers != nullptr) curlApi()->slistFreeAll(headers);
    }
  };

  // Collects a body, refusing to grow past the transfer's cap (a curl write callback).
  static std::size_t onBodyBytes(char* data, std::size_t size, std::size_t count, void* user);
  // Loads libcurl and makes the multi handle on first use; false when the network cannot work.
  bool ensureMulti();
  void setUp(Running& running, const HttpRequest& request) const;
  TransportEnd ended(Running& running, CURLcode result) const;

  CURLM* multi_ = nullptr;
  std::map<std::uint64_t, std::unique_ptr<Running>> running_;
};

// Easy handles leave the multi handle before they are cleaned up, and the multi handle goes last.
// When libcurl never loaded, the map is empty and multi_ is null, so curlApi() is not touched.
CurlTransport::~CurlTransport() {
  for (auto& [id, running] : running_) curlApi()->multiRemoveHandle(multi_, running->easy);
  running_.clear();
  if (multi_ != nullptr) curlApi()->multiCleanup(multi_);
}

std::size_t CurlTransport::onBodyBytes(char* data, std::size_t size, std::size_t count,
                                       void* user) {
  auto* running = static_cast<Running*>(user);
  const std::size_t bytes = size * count;
  // A body may fill the cap exactly: with a cap of 10 and 6 bytes held, 4 more are kept, while 5
  // more set overCap and none of the 5 is stored.
  if (running->received.size() + bytes > running->cap) {
    running->overCap = true;
    return 0;  // makes curl end the transfer with a write error
  }
  running->received.append(data, bytes);
  return bytes;
}

bool CurlTransport::ensureMulti() {
  // A failed attempt leaves multi_ null, so the next start tries again.
  if (multi_ == nullptr && curlApi() != nullptr) multi_ = curlApi()->multiInit();
  return multi_ != nullptr;
}

std::optional<std::string> CurlTransport::start(const TransportOrder& order) {
  if (!ensureMulti()) return "the network is not available";
  auto running = std::make_unique<Running>();
  running->id = order.id;
  running->cap = order.request.maxBytes;
  running->easy = curlApi()->easyInit();
  if (running->easy == nullptr) return "the network is not available";
  setUp(*running, order.request);
  // On failure the local unique_ptr frees the easy handle and its headers, and nothing has entered
  // the map yet.
  if (curlApi()->multiAddHandle(multi_, running->easy) != CURLM_OK) {
    return "the transfer could not start";
  }
  // Moving the unique_ptr leaves the Running where it is, so the pointers given to libcurl in
  // setUp stay good.
  running_[order.id.value] = std::move(running);
  return std::nullopt;
}

void CurlTransport::setUp(Running& running, const HttpRequest& request) const {
  CURL* easy = running.easy;
  const CurlApi& curl = *curlApi();
  curl.easySetopt(easy, CURLOPT_URL, request.url.c_str());
  curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  // A sixth redirect ends the transfer with an error, which ended reports as Failed.
  curl.easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for its time-outs, which would be unsafe in a process with
  // several threads.
  curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
  // Connecting gets at most 10 seconds of the whole time-out: 30000 ms gives 10000, 4000 ms stays
  // 4000.
  curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                  static_cast<long>(std::min<std::int64_t>(request.timeoutMs, 10000)));
  curl.easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // the cap applies to the decoded bytes
  curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, &onBodyBytes);
  curl.easySetopt(easy, CURLOPT_WRITEDATA, &running);
  curl.easySetopt(easy, CURLOPT_PRIVATE, &running);

  if (request.method == "HEAD") {
    curl.easySetopt(easy, CURLOPT_NOBODY, 1L);
  } else if (request.method != "GET") {
    // The size has to be set before the body: COPYPOSTFIELDS copies that many bytes at once, and
    // without it would stop at the first zero byte. Setting a body also makes the request a POST,
    // so other methods then replace just the method word.
    curl.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                    static_cast<curl_off_t>(request.body.size()));
    curl.easySetopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    if (request.method != "POST")
      curl.easySetopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  for (const auto& header : request.headers) {
    const std::string line = header.name + ": " + header.value;
    running.headers = curl.slistAppend(running.headers, line.c_str());
  }
  if (running.headers != nullptr) curl.easySetopt(easy, CURLOPT_HTTPHEADER, running.headers);
}

void CurlTransport::stop(TransferId id) {
  auto it = running_.find(id.value);
  if (it == running_.end()) return;
  // Out of the multi handle first, since erasing the entry cleans up the easy handle.
  curlApi()->multiRemoveHandle(multi_, it->second->easy);
  running_.erase(it);
}

std::vector<TransportEnd> CurlTransport::poll(int waitMs) {
  std::vector<TransportEnd> ends;
  if (running_.empty()) return ends;  // libcurl would wait the whole time for nothing
  const CurlApi& curl = *curlApi();
  if (waitMs > 0) curl.multiPoll(multi_, nullptr, 0, waitMs, nullptr);
  int active = 0;
  curl.multiPerform(multi_, &active);
  int queued = 0;
  while (CURLMsg* message = curl.multiInfoRead(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Running* running = nullptr;
    curl.easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &running);
    // The result is copied now because the message is no longer valid once its handle is removed
    // from the multi handle.
    const CURLcode result = message->data.result;
    curl.multiRemoveHandle(multi_, message->easy_handle);
    if (running == nullptr) continue;
    const TransferId id = running->id;
    // This comes before the erase, as ended still asks the easy handle for the status and moves
    // the body out of the Running.
    ends.push_back(ended(*running, result));
    running_.erase(id.value);  // frees the handle
  }
  return ends;
}

TransportEnd CurlTransport::ended(Running& running, CURLcode result) const {
  TransportEnd end;
  end.id = running.id;
  // Checked before the result, because a transfer stopped by onBodyBytes also carries a write
  // error and would otherwise count as Failed.
  if (running.overCap) {
    end.outcome = TransportEnd::Outcome::OverCap;
  } else if (result != CURLE_OK) {
    end.outcome = result == CURLE_OPERATION_TIMEDOUT ? TransportEnd::Outcome::TimedOut
                                                     : TransportEnd::Outcome::Failed;
    end.errorText = curlApi()->easyStrerror(result);
  } else {
    long status = 0;
    // An HTTP error such as 404 also arrives here with CURLE_OK, so it is Answered with its status
    // and body.
    curlApi()->easyGetinfo(running.easy, CURLINFO_RESPONSE_CODE, &status);
    end.status = static_cast<int>(status);
    end.body = std::move(running.received);
  }
  return end;
}

}  // namespace

std::unique_ptr<NetTransport> makeNetTransport() {
  return std::make_unique<CurlTransport>();
}

}  // namespace platform
