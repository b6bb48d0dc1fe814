#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/digest.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/net.h"
#include "support/http_server.h"
#include "support/service_env.h"

namespace {

using platform::Folder;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::net;
using testsupport::Answer;
using testsupport::HttpServer;
using testsupport::pumpUntil;

class NetTest : public testing::Test {
 protected:
  // Starts a request and waits (in real time) for its answer.
  std::optional<HttpResponse> fetch(HttpRequest request) {
    std::optional<HttpResponse> got;
    net().request(std::move(request), [&](const HttpResponse& r) { got = r; });
    pumpUntil([&] { return got.has_value(); });
    return got;
  }
  std::optional<HttpResponse> fetchFile(HttpRequest request, std::string name) {
    std::optional<HttpResponse> got;
    net().download(std::move(request), std::move(name), [&](const HttpResponse& r) { got = r; });
    pumpUntil([&] { return got.has_value(); });
    return got;
  }

  testsupport::ServiceEnv env;
  HttpServer server;
};

TEST_F(NetTest, GetAndPostCarryMethodQueryHeadersAndBody) {
  server.answer("/update", Answer{200, R"({"add":{}})"});
  auto got = fetch({"GET", server.url("/update?cid=7&ver=1.2"), {{"X-Test", "yes"}}});
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok());
  EXPECT_EQ(got->body, R"({"add":{}})");

  got = fetch({"POST", server.url("/update"), {{"Content-Type", "application/json"}}, "{\"a\":1}"});
  ASSERT_TRUE(got && got->ok());

  auto asked = server.requestsTo("/update");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].method, "GET");
  EXPECT_EQ(asked[0].params["cid"], "7");
  EXPECT_EQ(asked[0].params["ver"], "1.2");
  EXPECT_EQ(asked[0].headers["x-test"], "yes");
  EXPECT_EQ(asked[1].method, "POST");
  EXPECT_EQ(asked[1].body, "{\"a\":1}");
}

TEST_F(NetTest, FailuresEndAsErrorsOrAsAnUnsuccessfulStatus) {
  server.answer("/slow", Answer{200, "{}", "application/json", 3000});
  server.answer("/broken", Answer{500, "oops", "text/plain"});
  server.answer("/huge", Answer{200, std::string(2 * 1024 * 1024, 'x'), "text/plain"});
  struct Case {
    const char* what;
    std::string url;
    std::int64_t timeoutMs;
    bool isError;
    bool timedOut;
    int status;
  } cases[] = {
      {"nothing listens", HttpServer::refusingUrl("/x"), 0, true, false, 0},
      {"slow answer", server.url("/slow"), 300, true, true, 0},
      {"server error", server.url("/broken"), 0, false, false, 500},
      {"body over the 1 MiB cap", server.url("/huge"), 0, true, false, 0},
      {"not http", "file:///etc/passwd", 0, true, false, 0},
  };
  for (const auto& c : cases) {
    HttpRequest request{"GET", c.url};
    request.timeoutMs = c.timeoutMs;
    auto got = fetch(request);
    ASSERT_TRUE(got) << c.what;
    EXPECT_EQ(got->isError, c.isError) << c.what;
    EXPECT_EQ(got->timedOut, c.timedOut) << c.what;
    EXPECT_EQ(got->status, c.status) << c.what;
    EXPECT_FALSE(got->ok()) << c.what;
    if (c.isError) {
      EXPECT_FALSE(got->errorText.empty()) << c.what;
    }
  }
}

TEST_F(NetTest, DefaultTimeoutEndsATransferThatNamesNone) {
  server.answer("/slow", Answer{200, "{}", "application/json", 3000});
  net().setDefaultTimeout(200);
  auto got = fetch({"GET", server.url("/slow")});
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->timedOut);
}

TEST_F(NetTest, CallbackRunsOnALaterTickAndNeverAfterCancel) {
  server.answer("/a", Answer{200, "a"});
  int calls = 0;
  auto kept = net().request({"GET", server.url("/a")}, [&](const HttpResponse&) { ++calls; });
  auto dropped =
      net().request({"GET", server.url("/a")}, [&](const HttpResponse&) { calls += 100; });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(net().cancel(dropped));
  EXPECT_FALSE(net().cancel(dropped));
  ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
  testsupport::pumpFor(100);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(net().pendingCount(), 0u);
}

TEST_F(NetTest, TheLoopAloneDrivesTransfersOnAManualClock) {
  server.answer("/a", Answer{200, "a"});
  std::optional<HttpResponse> got;
  net().request({"GET", server.url("/a")}, [&](const HttpResponse& r) { got = r; });
  for (int i = 0; i < 200 && !got; ++i) platform::loop().advance(100);  // a script's `wait`
  ASSERT_TRUE(got);
  EXPECT_EQ(got->body, "a");
}

TEST_F(NetTest, DownloadWritesTheWholeFileIntoTheTemporaryFolder) {
  const std::string picture = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(3000, '\0');
  server.answer("/pic.png", Answer{200, picture, "image/png"});
  auto got = fetchFile({"GET", server.url("/pic.png")}, "cache/pic");
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok()) << got->errorText;
  EXPECT_EQ(got->fileName, "cache/pic");
  EXPECT_EQ(got->path, platform::files().folder(Folder::Temporary) / "cache/pic");
  EXPECT_EQ(platform::files().read("cache/pic", Folder::Temporary), picture);
  EXPECT_TRUE(got->body.empty());
}

TEST_F(NetTest, FailedDownloadsWriteNothing) {
  server.answer("/big", Answer{200, std::string(200 * 1024, 'x'), "image/png"});
  server.answer("/gone", Answer{404, "no such picture", "text/plain"});
  struct Case {
    const char* what;
    std::string url;
    std::size_t maxBytes;
  } cases[] = {
      {"404", server.url("/gone"), 0},
      {"over its cap", server.url("/big"), 100 * 1024},
      {"refused", HttpServer::refusingUrl("/x"), 0},
  };
  for (const auto& c : cases) {
    HttpRequest request{"GET", c.url};
    request.maxBytes = c.maxBytes;
    auto got = fetchFile(request, "file");
    ASSERT_TRUE(got) << c.what;
    EXPECT_TRUE(got->isError) << c.what;
    EXPECT_FALSE(platform::files().exists("file", Folder::Temporary)) << c.what;
  }
}

TEST_F(NetTest, DownloadNamesThatLeaveTheTemporaryFolderAreRefusedUnasked) {
  server.answer("/pic", Answer{200, "x", "image/png"});
  for (const char* name : {"../escape", "/tmp/escape", "", "a/../../escape"}) {
    auto got = fetchFile({"GET", server.url("/pic")}, name);
    ASSERT_TRUE(got) << name;
    EXPECT_TRUE(got->isError) << name;
  }
  EXPECT_TRUE(server.requests().empty());
  EXPECT_FALSE(std::filesystem::exists(env.root() / "escape"));
}

TEST_F(NetTest, RequestFunctionRewritesRequestsAndWrapsAnswersButNotDownloads) {
  server.answer("/api/get", Answer{200, "signed"});
  server.answer("/pic", Answer{200, "p", "image/png"});
  int seen = 0;
  net().setRequestFunction([&](HttpRequest request, platform::HttpCallback onDone) {
    ++seen;
    request.body = "{\"os\":\"\"}";
    request.headers.push_back({"X-Signature", platform::sha1Hex(request.body)});
    return net().send(std::move(request), [onDone](const HttpResponse& r) {
      HttpResponse changed = r;
      changed.body += "!";
      onDone(changed);
    });
  });
  auto got = fetch({"POST", server.url("/api/get"), {}, "{\"os\":\"linux\"}"});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->body, "signed!");
  auto asked = server.requestsTo("/api/get");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].body, "{\"os\":\"\"}");
  EXPECT_EQ(asked[0].headers["x-signature"], platform::sha1Hex("{\"os\":\"\"}"));

  ASSERT_TRUE(fetchFile({"GET", server.url("/pic")}, "p"));
  EXPECT_EQ(seen, 1);

  net().setRequestFunction({});
  got = fetch({"POST", server.url("/api/get"), {}, "plain"});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->body, "signed");
  EXPECT_EQ(seen, 1);
}

TEST(Digest, KnownVectors) {
  struct Case {
    std::string input;
    const char* md5;
    const char* sha1;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b", nullptr},
  };
  for (const auto& c : cases) {
    const std::string md5 = platform::md5Hex(c.input);
    const std::string sha1 = platform::sha1Hex(c.input);
    EXPECT_EQ(md5.size(), 32u);
    EXPECT_EQ(sha1.size(), 40u);
    EXPECT_EQ(md5.find_first_not_of("0123456789abcdef"), std::string::npos);
    if (c.md5) {
      EXPECT_EQ(md5, c.md5);
    }
    if (c.sha1) {
      EXPECT_EQ(sha1, c.sha1);
    }
  }
}

}  // namespace
