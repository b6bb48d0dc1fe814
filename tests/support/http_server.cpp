/*
 * Serves scripted answers over loopback HTTP and records what was asked. The constructor binds a
 * port and starts the listening thread; every registered method then goes through handle, which
 * logs the request and looks up the answer by path. Tests script and inspect from their own
 * thread, so the answers, the records and the counters are shared under one mutex.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace testsupport {

HttpServer::HttpServer() {
  auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    handle(request, response);
  };
  server_.Get(".*", handler);
  server_.Post(".*", handler);
  server_.Put(".*", handler);
  server_.Delete(".*", handler);
  // One request per connection, so that stopping never waits for an idle keep-alive client.
  server_.set_keep_alive_max_count(1);
  // Binding here, before the thread starts, makes the port known to url() and turns a failure into
  // an exception while there is no thread to join.
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test HTTP server: no port");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() before the server runs would be lost and leave the thread serving forever.
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpServer::~HttpServer() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so that a handler about to wait either sees the flag or is already
    // waiting when the notification comes.
    stopped_ = true;
  }
  stopping_.notify_all();  // ends slow answers at once
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

std::string HttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::answer(const std::string& path, Answer answer) {
  std::lock_guard lock(mutex_);
  answers_[path] = std::move(answer);
}

std::vector<RecordedRequest> HttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<RecordedRequest> HttpServer::requestsTo(const std::string& path) const {
  std::vector<RecordedRequest> matching;
  // requests() locks and returns a copy, so this method must not hold the mutex itself: it is not
  // recursive.
  for (auto& request : requests()) {
    if (request.path == path) matching.push_back(request);
  }
  return matching;
}

std::string HttpServer::refusingUrl(const std::string& path) {
  // Bind a port, then close it: nothing listens there for the rest of the test.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still 0 here, which lets the system pick a free one; getsockname then reads back
  // which it was.
  socklen_t length = sizeof(address);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  const int port = ntohs(address.sin_port);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

int HttpServer::mostAtOnce() const {
  std::lock_guard lock(mutex_);
  return mostAtOnce_;
}

void HttpServer::handle(const httplib::Request& request, httplib::Response& response) {
  Answer scripted{404, "not found", "text/plain", 0};
  {
    std::unique_lock lock(mutex_);
    // Only delayed answers can overlap, because the wait below releases the mutex. If a second
    // request arrives during the first one's delay, answering_ goes from 1 to 2 and mostAtOnce_
    // becomes 2.
    mostAtOnce_ = std::max(mostAtOnce_, ++answering_);
    RecordedRequest record{request.method, request.path, request.target, {}, {}, request.body};
    for (const auto& [name, value] : request.params) record.params[name] = value;
    for (const auto& [name, value] : request.headers) {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      record.headers[lower] = value;
    }
    requests_.push_back(std::move(record));
    // Copied under the lock, so a later answer() call does not change a reply already being
    // delayed.
    if (auto it = answers_.find(request.path); it != answers_.end()) scripted = it->second;
    if (scripted.delayMs > 0) {
      stopping_.wait_for(lock, std::chrono::milliseconds(scripted.delayMs),
                         [this] { return stopped_; });
    }
    --answering_;
  }
  response.status = scripted.status;
  response.set_content(scripted.body, scripted.contentType.c_str());
}

}  // namespace testsupport
