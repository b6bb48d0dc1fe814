/*
 * Runs the HTTP client against a small server inside the test process, and checks the MD5 and
 * SHA-1 helpers against known digests. A request is queued, the loop is pumped until its callback
 * stores an answer, and then both sides are compared: what the client got and what the server was
 * asked. Downloads take the same path but end in a file in the temporary folder instead of a body.
 * Most of the rules under test are about order: when a transfer starts, when its callback runs and
 * what a cancel still stops.
 */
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
    // Stays empty until the callback runs, so an empty result tells the caller that no answer came
    // while the loop was pumped. That is why the tests assert on the optional before they read it.
    std::optional<HttpResponse> got;
    net().request(std::move(request), [&](const HttpResponse& r) { got = r; });
    pumpUntil([&] { return got.has_value(); });
    return got;
  }
  std::optional<HttpResponse> fetchFile(HttpRequest request, std::string name) {
    std::optional<HttpResponse> got;
    // The answer describes the file rather than carrying it: fileName is the name given here and
    // path is where it was written.
    net().download(std::move(request), std::move(name), [&](const HttpResponse& r) { got = r; });
    pumpUntil([&] { return got.has_value(); });
    return got;
  }

  // Declared before the server, so it is set up first and torn down last; the server lives
  // entirely within the environment.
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
  // The header was sent as "X-Test", but the server's record is looked up in lower case.
  EXPECT_EQ(asked[0].headers["x-test"], "yes");
  EXPECT_EQ(asked[1].method, "POST");
  EXPECT_EQ(asked[1].body, "{\"a\":1}");
}

TEST_F(NetTest, FailuresEndAsErrorsOrAsAnUnsuccessfulStatus) {
  // The answer's 3000 is ten times the 300 ms timeout its case sets, so the timeout ends the
  // transfer long before the server is done.
  server.answer("/slow", Answer{200, "{}", "application/json", 3000});
  server.answer("/broken", Answer{500, "oops", "text/plain"});
  // 2 MiB, twice the cap on a body held in memory, so the transfer must end as an error and not as
  // a shortened body.
  server.answer("/huge", Answer{200, std::string(2 * 1024 * 1024, 'x'), "text/plain"});
  struct Case {
    const char* what;
    std::string url;
    std::int64_t timeoutMs;
    bool isError;
    bool timedOut;
    // An answer with status 500 is a completed transfer: isError is false and the status is kept.
    // Where no usable answer came, isError is true and the status is 0. ok() is false for both
    // kinds.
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
  // The request sets no timeout of its own, so the 200 ms default has to end it.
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
  // Still 0 straight after both requests: a callback is not run from inside request().
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(net().cancel(dropped));
  // The first cancel forgets the transfer, so a second one finds nothing and says so.
  EXPECT_FALSE(net().cancel(dropped));
  ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
  // Keeps pumping after the first answer, to give a late or repeated callback the time to show
  // itself.
  testsupport::pumpFor(100);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(net().pendingCount(), 0u);
}

// A screen being built asks for its downloads; they reach the network only after that frame has
// been drawn (the first one loads libcurl, which would hold the first frame up).
TEST_F(NetTest, ATransferWaitsForTheFrameThatAskedForItToBeDrawn) {
  server.answer("/a", Answer{200, "a"});
  std::optional<HttpResponse> got;
  net().request({"GET", server.url("/a")}, [&](const HttpResponse& r) { got = r; });
  // The query marks this request in the server's record, since both go to the same path. It also
  // shows that a request may have no callback.
  const auto cancelled = net().request({"GET", server.url("/a?cancelled")}, nullptr);
  platform::loop().tick();  // the frame that asked: drawn after this tick
  // Gives a transfer that started too early the chance to reach the server, so that the empty
  // record below means something.
  net().waitForActivity(50);
  EXPECT_TRUE(server.requestsTo("/a").empty());
  // The request is still waiting at this point, so cancelling it keeps it from the server
  // altogether; the record at the end holds one request, not two.
  EXPECT_TRUE(net().cancel(cancelled));
  ASSERT_TRUE(pumpUntil([&] { return got.has_value(); }));
  EXPECT_EQ(got->body, "a");
  testsupport::pumpFor(100);
  const auto asked = server.requestsTo("/a");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].params.contains("cancelled"));
}

TEST_F(NetTest, TheLoopAloneDrivesTransfersOnAManualClock) {
  server.answer("/a", Answer{200, "a"});
  std::optional<HttpResponse> got;
  net().request({"GET", server.url("/a")}, [&](const HttpResponse& r) { got = r; });
  // Nothing but the loop is run here. The bound of 200 steps of 100 ms ends the test after 20
  // seconds of manual time if no answer comes.
  for (int i = 0; i < 200 && !got; ++i) platform::loop().advance(100);  // a script's `wait`
  ASSERT_TRUE(got);
  EXPECT_EQ(got->body, "a");
}

TEST_F(NetTest, DownloadWritesTheWholeFileIntoTheTemporaryFolder) {
  // The explicit length 8 takes the PNG signature as raw bytes, and the 3000 zero bytes after it
  // would be lost by anything that treats the data as a C string. The file must hold all 3008.
  const std::string picture = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(3000, '\0');
  server.answer("/pic.png", Answer{200, picture, "image/png"});
  auto got = fetchFile({"GET", server.url("/pic.png")}, "cache/pic");
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok()) << got->errorText;
  EXPECT_EQ(got->fileName, "cache/pic");
  EXPECT_EQ(got->path, platform::files().folder(Folder::Temporary) / "cache/pic");
  EXPECT_EQ(platform::files().read("cache/pic", Folder::Temporary), picture);
  // The bytes went to the file, so they are not held in memory a second time.
  EXPECT_TRUE(got->body.empty());
}

TEST_F(NetTest, FailedDownloadsWriteNothing) {
  // 200 KiB against the case's cap of 100 KiB: the download fails partway, after data may already
  // have arrived.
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
    // Unlike a plain request, a download treats a 404 as an error, since the server's error text
    // is not the file that was asked for.
    EXPECT_TRUE(got->isError) << c.what;
    // Not even a partial file may remain. The cases share one name, so a leftover would also fail
    // the cases after it.
    EXPECT_FALSE(platform::files().exists("file", Folder::Temporary)) << c.what;
  }
}

TEST_F(NetTest, DownloadNamesThatLeaveTheTemporaryFolderAreRefusedUnasked) {
  server.answer("/pic", Answer{200, "x", "image/png"});
  // A step up, an absolute path, an empty name, and a path that goes down one folder and up two:
  // "a/../../escape" comes out as "../escape", though it starts harmlessly.
  for (const char* name : {"../escape", "/tmp/escape", "", "a/../../escape"}) {
    auto got = fetchFile({"GET", server.url("/pic")}, name);
    ASSERT_TRUE(got) << name;
    EXPECT_TRUE(got->isError) << name;
  }
  // The name is checked before anything is sent, so the server has seen no request at all.
  EXPECT_TRUE(server.requests().empty());
  EXPECT_FALSE(std::filesystem::exists(env.root() / "escape"));
}

TEST_F(NetTest, RequestFunctionRewritesRequestsAndWrapsAnswersButNotDownloads) {
  server.answer("/api/get", Answer{200, "signed"});
  server.answer("/pic", Answer{200, "p", "image/png"});
  int seen = 0;
  // The function stands in for the sending: it gets the request and the caller's callback, and
  // returns what send() gives it. send() does not come back through this function, which is why
  // seen stays at 1.
  net().setRequestFunction([&](HttpRequest request, platform::HttpCallback onDone) {
    ++seen;
    request.body = "{\"os\":\"\"}";
    // Hashed after the body has been replaced, so that the signature matches the bytes the server
    // receives.
    request.headers.push_back({"X-Signature", platform::sha1Hex(request.body)});
    return net().send(std::move(request), [onDone](const HttpResponse& r) {
      // The answer arrives as const, so the change is made on a copy, and the caller sees only
      // that copy.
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

  // A download bypasses the function, so seen does not rise.
  ASSERT_TRUE(fetchFile({"GET", server.url("/pic")}, "p"));
  EXPECT_EQ(seen, 1);

  // An empty function takes the hook away; the next answer comes back without the added "!".
  net().setRequestFunction({});
  got = fetch({"POST", server.url("/api/get"), {}, "plain"});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->body, "signed");
  EXPECT_EQ(seen, 1);
}

// Published vectors, and lengths on each side of the padding boundaries (55/56 bytes: the length
// still fits the last block or needs another; 64 and 119/120: whole blocks before the padding).
TEST(Digest, KnownVectors) {
  // Three rounds of all 256 byte values, 768 bytes or twelve whole 64-byte blocks, catch mistakes
  // with zero bytes and with bytes above 127.
  std::string everyByte;
  for (int round = 0; round < 3; ++round) {
    for (int c = 0; c < 256; ++c) everyByte.push_back(static_cast<char>(c));
  }
  const struct {
    std::string input;
    const char* md5;
    const char* sha1;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b",
       "4a3dec2d1f8245280855c42db0ee4239f917fdb8"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6",
       "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65",
       "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218",
       "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
      {std::string(63, 'a'), "b06521f39153d618550606be297466d5",
       "03f09f5b158a7a8cdad920bddc29b81c18a551f5"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367",
       "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
      {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613",
       "ee971065aaa017e0632a8ca6c77bb3bf8b1dfc56"},
      {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537",
       "f34c1488385346a55709ba056ddd08280dd4c6d6"},
      {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21",
       "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
      {everyByte, "e6899eaaf06fd702f3ed3f988eb19362", "ac2a264c8ec1f4232a40854e8239bc3a697ab1d2"},
  };
  for (const auto& c : cases) {
    // Names the failing case by its length, as printing the input could mean a million characters.
    SCOPED_TRACE(c.input.size());
    EXPECT_EQ(platform::md5Hex(c.input), c.md5);
    EXPECT_EQ(platform::sha1Hex(c.input), c.sha1);
  }
}

}  // namespace
