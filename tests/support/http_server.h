// A real HTTP server on 127.0.0.1 for tests (cpp-httplib on its own thread, port chosen by the
// system). Each path answers with a scripted answer, optionally after a delay; every request is
// recorded. Nothing below HTTP is faked: the code under test talks to it through libcurl.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct Answer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  int delayMs = 0;  // waits this long before answering (a slow server)
};

struct RecordedRequest {
  std::string method;
  std::string path;                            // without the query
  std::string target;                          // path and query as sent
  std::map<std::string, std::string> params;   // the decoded query
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

class HttpServer {
 public:
  HttpServer();  // listening when constructed
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // "http://127.0.0.1:PORT" + path.
  std::string url(const std::string& path) const;
  int port() const { return port_; }

  // Scripts the answer of a path (the query does not matter). Unscripted paths answer 404.
  void answer(const std::string& path, Answer answer);
  // Every request so far, oldest first, and those to one path.
  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> requestsTo(const std::string& path) const;
  // The most requests that were being answered at one moment.
  int mostAtOnce() const;

  // An address where nothing listens: connections are refused.
  static std::string refusingUrl(const std::string& path);

 private:
  void handle(const httplib::Request& request, httplib::Response& response);

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  std::map<std::string, Answer> answers_;
  std::vector<RecordedRequest> requests_;
  int answering_ = 0;
  int mostAtOnce_ = 0;
};

}  // namespace testsupport
