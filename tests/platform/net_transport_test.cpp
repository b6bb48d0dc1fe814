// Net's own half over a transport the test drives: what each transfer is handed over as, how the
// transport's ends become responses, and that no callback outlives a cancel, a reset or Net
// itself. The libcurl tests (net_test.cpp) show the same rules over a real socket; here each end
// comes on the tick the test chooses, so time-outs, caps and late ends cost nothing to reach.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/loop.h"
#include "platform/net.h"
#include "platform/net_transport.h"
#include "support/service_env.h"

namespace {

using platform::Folder;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::Net;
using platform::TransferId;
using platform::TransportEnd;
using platform::TransportOrder;
using Outcome = platform::TransportEnd::Outcome;

// What the fake transport was handed and what it gives at its next poll.
struct Wire {
  // Holds accepted transfers only; a refused start leaves no entry.
  std::vector<TransportOrder> orders;
  std::vector<TransferId> stopped;
  std::vector<TransportEnd> ends;  // given by the next poll, stopped or not (an end may be late)
  std::vector<HttpResponse> failures;
  // While set, each start is refused with this text as the reason.
  std::optional<std::string> refuseStart;
};

// Net owns the transport and destroys it, so the fake keeps its state in a shared Wire that the
// test can still read and fill after Net is gone.
class FakeTransport final : public platform::NetTransport {
 public:
  explicit FakeTransport(std::shared_ptr<Wire> wire) : wire_(std::move(wire)) {}
  // No value means the transfer has started; a text means it has not, and says why.
  std::optional<std::string> start(const TransportOrder& order) override {
    if (wire_->refuseStart) return wire_->refuseStart;
    wire_->orders.push_back(order);
    return std::nullopt;
  }
  void stop(TransferId id) override { wire_->stopped.push_back(id); }
  // Hands over the queued ends and leaves the list empty, so each is given once. The wait argument
  // is ignored: the fake returns at once, and time passes only by ticks.
  std::vector<TransportEnd> poll(int) override { return std::exchange(wire_->ends, {}); }
  void failed(const HttpResponse& response) override { wire_->failures.push_back(response); }

 private:
  std::shared_ptr<Wire> wire_;
};

// The id stays empty in these helpers, because the ends are written down before their transfers
// exist; whoever queues an end fills it in.
TransportEnd answered(int status, std::string body) {
  return {{}, Outcome::Answered, status, std::move(body), ""};
}
TransportEnd timedOut(std::string why) {
  return {{}, Outcome::TimedOut, 0, "", std::move(why)};
}
TransportEnd failed(std::string why) {
  return {{}, Outcome::Failed, 0, "", std::move(why)};
}
TransportEnd overCap() {
  return {{}, Outcome::OverCap, 0, "", ""};
}

void tick(int frames = 1) {
  for (int i = 0; i < frames; ++i) platform::loop().tick();
}

// Enough frames for a transfer asked for now to reach the transport.
constexpr int kFramesToStart = static_cast<int>(Net::kFramesBeforeStart) + 1;

class NetOverAFakeTransport : public testing::Test {
 protected:
  // Starts a transfer and ticks until the transport has it; gives the order it received.
  TransportOrder started(HttpRequest request, HttpResponse* into,
                         std::optional<std::string> downloadName = std::nullopt) {
    // Captures the pointer by value, since the callback runs after this function has returned. The
    // response it points to must live until the transfer has ended or been given up.
    auto store = [into](const HttpResponse& r) { *into = r; };
    if (downloadName) {
      net->download(std::move(request), *downloadName, store);
    } else {
      net->request(std::move(request), store);
    }
    // Counted after the request was made: a transfer handed over inside the call itself would
    // already be in `before`, and the check below would fail.
    const std::size_t before = wire->orders.size();
    tick(kFramesToStart);
    EXPECT_EQ(wire->orders.size(), before + 1) << "the transport was not handed the transfer";
    // EXPECT lets the test go on, so an empty list must not reach back().
    return wire->orders.empty() ? TransportOrder{} : wire->orders.back();
  }

  // The response the caller sees when the transport ends the transfer as `end` says.
  HttpResponse ending(HttpRequest request, TransportEnd end,
                      std::optional<std::string> downloadName = std::nullopt) {
    HttpResponse got;
    // Marks the response as untouched: if no callback comes, this text shows up in the failure
    // message of the caller's check.
    got.errorText = "no callback";
    // The id is known only once the transport has the order, so the transfer is started first and
    // its end queued after that.
    end.id = started(std::move(request), &got, downloadName).id;
    wire->ends.push_back(std::move(end));
    // Leaves room for the poll that takes the end and for the later tick on which the callback
    // runs.
    tick(3);
    return got;
  }

  testsupport::ServiceEnv env;
  // Declared before `net` and so destroyed after it: the wire is still there when Net goes and
  // tells its transport to stop.
  std::shared_ptr<Wire> wire = std::make_shared<Wire>();
  std::unique_ptr<Net> net = std::make_unique<Net>(std::make_unique<FakeTransport>(wire));
};

// Net settles the open values before the hand-over, so a transport needs no defaults of its own.
// The transfer's own time-out wins over the default that was set, and that one over the built-in
// 15000: 700 with a default of 200 gives 700, 0 with 200 gives 200, and 0 with 0 gives 15000.
// Without a cap of its own a download gets 8 MiB, a request 1 MiB.
TEST_F(NetOverAFakeTransport, TheTransportGetsEachTransferWithItsMethodTimeoutAndCapSettled) {
  constexpr std::size_t kMiB = 1024 * 1024;
  struct Case {
    const char* what;
    const char* method;
    std::int64_t timeoutMs;
    std::size_t maxBytes;
    bool isDownload;
    std::optional<std::int64_t> defaultTimeout;  // set before the transfer
    const char* wantMethod;
    std::int64_t wantTimeoutMs;
    std::size_t wantCap;
  } cases[] = {
      {"nothing named", "", 0, 0, false, {}, "GET", 15000, kMiB},
      {"its own, in lower case", "post", 300, 4096, false, {}, "POST", 300, 4096},
      {"a download", "get", 0, 0, true, {}, "GET", 15000, 8 * kMiB},
      {"a default time-out set", "GET", 0, 0, false, 200, "GET", 200, kMiB},
      {"its own over the default", "GET", 700, 0, false, 200, "GET", 700, kMiB},
      {"a default of none is the built-in one", "GET", 0, 0, false, 0, "GET", 15000, kMiB},
      {"a negative time-out is none", "GET", -5, 0, false, {}, "GET", 15000, kMiB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the transfer the previous row left running, whose callback points to a response that
    // no longer exists. The orders on the wire stay, which is why `started` compares counts.
    net->reset();
    if (c.defaultTimeout) net->setDefaultTimeout(*c.defaultTimeout);
    HttpRequest request{c.method, "http://127.0.0.1:9/x", {{"X-A", "1"}}, "body"};
    request.timeoutMs = c.timeoutMs;
    request.maxBytes = c.maxBytes;
    HttpResponse ignored;
    const TransportOrder order =
        started(request, &ignored, c.isDownload ? std::optional<std::string>("f") : std::nullopt);
    EXPECT_EQ(order.request.method, c.wantMethod);
    EXPECT_EQ(order.request.timeoutMs, c.wantTimeoutMs);
    EXPECT_EQ(order.request.maxBytes, c.wantCap);
    EXPECT_EQ(order.request.url, "http://127.0.0.1:9/x");
    EXPECT_EQ(order.request.body, "body");
    ASSERT_EQ(order.request.headers.size(), 1u);
  }
}

TEST_F(NetOverAFakeTransport, ATransferReachesTheTransportOnlyAfterTheFrameThatAskedForIt) {
  HttpResponse ignored;
  net->request({"GET", "http://127.0.0.1:9/x"}, [&](const HttpResponse& r) { ignored = r; });
  // One tick short of the delay nothing may have been handed over; the two ticks after it make
  // kFramesBeforeStart + 1, the same number as kFramesToStart.
  tick(static_cast<int>(Net::kFramesBeforeStart) - 1);
  EXPECT_TRUE(wire->orders.empty());
  tick(2);
  EXPECT_EQ(wire->orders.size(), 1u);
}

TEST_F(NetOverAFakeTransport, EachEndBecomesTheResponseTheCallerSees) {
  constexpr bool kDownload = true;
  struct Case {
    const char* what;
    TransportEnd end;
    // 0 leaves the cap to Net. The rows with 10 mark the edge: "0123456789" is 10 bytes and
    // passes, "0123456789A" is 11 and becomes an error without status or body, even though the
    // transport reported it as answered.
    std::size_t maxBytes;
    bool isDownload;
    // A 404 or 500 is an answer with its status kept. For a plain request it is no error, but a
    // download reports one, so that an error page is never saved as the file.
    int status;
    const char* body;
    const char* error;  // a part of errorText; none: no error (a download then writes its file)
  } cases[] = {
      {"an answer", answered(200, "{}"), 0, false, 200, "{}", nullptr},
      {"a server error is an answer", answered(500, "oops"), 0, false, 500, "oops", nullptr},
      {"timed out", timedOut("Timeout was reached"), 0, false, 0, "", "Timeout"},
      {"no connection", failed("Couldn't connect"), 0, false, 0, "", "connect"},
      {"over the cap", overCap(), 10, false, 0, "", "larger than 10 bytes"},
      {"a transport that let too much through", answered(200, "0123456789A"), 10, false, 0, "",
       "larger than 10 bytes"},
      {"a whole cap is an answer", answered(200, "0123456789"), 10, false, 200, "0123456789",
       nullptr},
      {"a download", answered(200, "PNG"), 0, kDownload, 200, "", nullptr},
      {"a download of a 404", answered(404, "gone"), 0, kDownload, 404, "", "HTTP status 404"},
      {"a download that timed out", timedOut("late"), 0, kDownload, 0, "", "late"},
      {"a download over its cap", answered(200, "0123456789A"), 10, kDownload, 0, "",
       "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier row may have written the file; without this the 404 row would find the picture of
    // the row before it.
    platform::files().remove("picture", Folder::Temporary);
    HttpRequest request{"GET", "http://127.0.0.1:9/x"};
    request.maxBytes = c.maxBytes;
    const HttpResponse got =
        ending(request, c.end, c.isDownload ? std::optional<std::string>("picture") : std::nullopt);
    EXPECT_EQ(got.isError, c.error != nullptr) << got.errorText;
    if (c.error) {
      EXPECT_NE(got.errorText.find(c.error), std::string::npos) << got.errorText;
    }
    EXPECT_EQ(got.timedOut, c.end.outcome == Outcome::TimedOut);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.body, c.body);
    EXPECT_EQ(got.url, "http://127.0.0.1:9/x");
    // A download that worked has its content in the file and an empty body; one that failed must
    // leave no file behind.
    const bool written = c.isDownload && c.error == nullptr;
    EXPECT_EQ(platform::files().exists("picture", Folder::Temporary), written);
    if (written) {
      EXPECT_EQ(platform::files().read("picture", Folder::Temporary), "PNG");
      EXPECT_EQ(got.path, platform::files().folder(Folder::Temporary) / "picture");
    }
  }
}

TEST_F(NetOverAFakeTransport, OnlyHttpAndHttpsAddressesReachTheTransport) {
  const struct {
    const char* url;
    bool fetched;
  } cases[] = {
      {"http://127.0.0.1:9/x", true},
      {"HTTPS://Example.org/x", true},
      {"file:///etc/passwd", false},
      {"ftp://example.org/x", false},
      {"127.0.0.1:9/x", false},  // no scheme: never guessed
      {"http:/x", false},
      {"httpx://x", false},
      {"javascript://x", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    wire->orders.clear();
    std::optional<HttpResponse> got;
    net->request({"GET", c.url}, [&](const HttpResponse& r) { got = r; });
    tick(kFramesToStart);
    EXPECT_EQ(wire->orders.size(), c.fetched ? 1u : 0u);
    // The fake is given no end here, so a fetched address stays without a callback; a refused one
    // must have had its error within the same ticks.
    EXPECT_EQ(got.has_value(), !c.fetched);
    if (got) {
      EXPECT_TRUE(got->isError);
      EXPECT_EQ(got->url, c.url);
    }
    // The callback refers to this round's `got`, so a transfer still running must be dropped
    // before the round ends.
    net->cancelAll();
  }
}

TEST_F(NetOverAFakeTransport, ATransferThatCannotStartEndsAsAnErrorAndTheLoopRestsAgain) {
  wire->refuseStart = "the network is not available";
  std::optional<HttpResponse> got;
  net->request({"GET", "http://127.0.0.1:9/x"}, [&](const HttpResponse& r) { got = r; });
  // With a transfer waiting to start, the loop reports that it is due right now, so a host that
  // sleeps until the next due time doesn't delay the start.
  EXPECT_EQ(platform::loop().nextDueMs(), platform::loop().clock().millis());
  // One tick more than a start takes, because the refusal reaches the caller through a callback of
  // its own.
  tick(kFramesToStart + 1);
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->isError);
  EXPECT_EQ(got->errorText, "the network is not available");
  EXPECT_EQ(net->pendingCount(), 0u);
  tick(2);
  // No value means nothing is due. A finished transfer that kept the loop due would have it
  // ticking without end.
  EXPECT_EQ(platform::loop().nextDueMs(), std::nullopt) << "the loop still ticks for nothing";
}

// Each way a caller can give a transfer up, before the transport ended it and after (its answer
// already on the way to the loop), and the transport's end arriving late all the same.
TEST_F(NetOverAFakeTransport, NoCallbackAfterACancelAResetOrTheEndOfNet) {
  struct Case {
    const char* what;
    // Takes the pointer by reference, so that a row can destroy Net itself and leave the test with
    // an empty pointer.
    void (*giveUp)(std::unique_ptr<Net>& net, TransferId id);
  } cases[] = {
      {"cancel", [](std::unique_ptr<Net>& n, TransferId id) { EXPECT_TRUE(n->cancel(id)); }},
      {"cancel all", [](std::unique_ptr<Net>& n, TransferId) { n->cancelAll(); }},
      {"reset", [](std::unique_ptr<Net>& n, TransferId) { n->reset(); }},
      {"Net destroyed", [](std::unique_ptr<Net>& n, TransferId) { n.reset(); }},
  };
  for (const auto& c : cases) {
    for (const bool transportEnded : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (transportEnded ? ", answer on its way" : ", running"));
      // A new Net for each round, since the round before may have destroyed its own. The stops are
      // cleared after this line, as replacing the old Net could still add some.
      net = std::make_unique<Net>(std::make_unique<FakeTransport>(wire));
      wire->stopped.clear();
      int calls = 0;
      const TransferId id =
          net->request({"GET", "http://127.0.0.1:9/x"}, [&](const HttpResponse&) { ++calls; });
      tick(kFramesToStart);
      TransportEnd end = answered(200, "late");
      end.id = id;
      // Queued before the transfer is given up. In the "running" rounds nobody has polled it yet,
      // so it arrives as a late end for a transfer that Net has already dropped.
      wire->ends.push_back(end);
      if (transportEnded) net->poll();  // the end is taken; its callback waits for a tick
      c.giveUp(net, id);
      if (net) net->poll();  // an end for a stopped transfer is dropped
      tick(3);
      EXPECT_EQ(calls, 0);
      EXPECT_TRUE(wire->failures.empty());
      // Only a transfer the transport still has is stopped, and only once; after its end was taken
      // there is nothing left to stop, though its callback must still be held back.
      if (!transportEnded) {
        ASSERT_EQ(wire->stopped.size(), 1u) << "the transport was not told to stop";
        EXPECT_EQ(wire->stopped[0], id);
      } else {
        EXPECT_TRUE(wire->stopped.empty()) << "stopped what had already ended";
      }
      if (net) {
        EXPECT_EQ(net->pendingCount(), 0u);
        // A transfer that was given up is forgotten, so a second cancel finds nothing and says so.
        EXPECT_FALSE(net->cancel(id));
      }
      // A destroyed Net never polled its end; left here, it would be handed to the Net of the next
      // round.
      wire->ends.clear();
    }
  }
}

TEST_F(NetOverAFakeTransport, TheTransportHearsOfEveryFailureThatReachesItsCaller) {
  ending({"GET", "http://127.0.0.1:9/ok"}, answered(204, ""));
  EXPECT_TRUE(wire->failures.empty()) << "an answer of 2xx is no failure";

  // The caller of a plain request sees a 500 as an answer and not as an error, yet the transport
  // is told of it as a failure.
  ending({"GET", "http://127.0.0.1:9/broken"}, answered(500, ""));
  ending({"GET", "http://127.0.0.1:9/slow"}, timedOut("late"));
  HttpResponse refused;
  // Net refuses a name that leads out of the folder. The error arrives within two ticks and
  // without any end from the wire, and the transport is told of it like the others.
  net->download({"GET", "http://127.0.0.1:9/pic"}, "../escape",
                [&](const HttpResponse& r) { refused = r; });
  tick(2);
  // Stops the test on a wrong count, because the lines below index the list. The failures are in
  // the order of the transfers, and the 204 is not among them.
  ASSERT_EQ(wire->failures.size(), 3u);
  EXPECT_EQ(wire->failures[0].url, "http://127.0.0.1:9/broken");
  EXPECT_EQ(wire->failures[0].status, 500);
  EXPECT_TRUE(wire->failures[1].timedOut);
  EXPECT_NE(wire->failures[2].errorText.find("refused download name"), std::string::npos);
}

}  // namespace
