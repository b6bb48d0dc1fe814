// Every backend is run the same way: open (on a manual clock when a script drives), start the
// application, the Start event, the player's frames or the script, the Exit event, close; a
// backend that cannot open or an application that cannot start ends the run with 1.
#include "platform/backend/backend.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/engine.h"
#include "platform/clock.h"
#include "platform/loop.h"
#include "platform/testing/driver.h"

namespace {

using platform::SystemEvent;

// A backend that writes down what it is asked, on a manual clock.
class RecordingBackend : public platform::Backend {
 public:
  // Keeps a reference, so the backend and the application's callbacks write into one list and
  // their order can be compared. The journal must outlive the backend.
  explicit RecordingBackend(std::vector<std::string>& journal) : journal_(journal) {}
  // When set, open() returns it as the reason for failing, after noting the call but before
  // starting the engine.
  std::optional<std::string> problem;

  std::optional<std::string> open(bool scripted) override {
    journal_.push_back(scripted ? "open scripted" : "open");
    if (problem) return problem;
    platform::startEngine(std::make_unique<platform::ManualClock>());
    // Registered on the loop once the engine has been started, so system events appear in the
    // journal between the backend's own calls.
    platform::loop().onSystem([this](SystemEvent event) {
      journal_.push_back(std::string("event ") + std::string(platform::systemEventName(event)));
    });
    return std::nullopt;
  }
  void started() override { journal_.push_back("started"); }
  void close() override { journal_.push_back("close"); }
  int play() override {
    journal_.push_back("play");
    // An arbitrary result that the run must hand back unchanged.
    return 7;
  }
  // Moves the manual clock by the time asked for, so a scripted wait passes without real waiting.
  bool frames(std::int64_t ms) override {
    journal_.push_back("frames " + std::to_string(ms));
    platform::loop().advance(ms);
    return true;
  }

 private:
  std::vector<std::string>& journal_;
};

TEST(RunBackend, APlayersRunOpensStartsPlaysAndCloses) {
  std::vector<std::string> journal;
  RecordingBackend backend(journal);
  // Leaving out the script makes this a player's run: open() is told false and play() is called
  // instead of frames().
  const int result = platform::runBackend(backend, {.start = [&] {
                                            journal.push_back("start");
                                            return true;
                                          }});
  EXPECT_EQ(result, 7);
  EXPECT_EQ(journal, (std::vector<std::string>{"open", "start", "started", "event applicationStart",
                                               "play", "event applicationExit", "close"}));
}

// The script's wait of 100 ms arrives at the backend as "frames 100", before the script's own
// note. play() is not called, and the result is the script's 3. The start callback notes nothing
// here, so no "start" is in the list.
TEST(RunBackend, AScriptDrivesTheRunThroughTheBackendsFrames) {
  std::vector<std::string> journal;
  RecordingBackend backend(journal);
  platform::AppRun app{.start = [] { return true; },
                       .script =
                           [&](platform::Driver& driver) {
                             EXPECT_TRUE(driver.wait(100).ok());
                             journal.push_back("script");
                             return 3;
                           }};
  EXPECT_EQ(platform::runBackend(backend, app), 3);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"open scripted", "started", "event applicationStart",
                                      "frames 100", "script", "event applicationExit", "close"}));
}

// The backend did open, so it is closed, but started() and both system events are left out because
// the application never ran.
TEST(RunBackend, AnAppThatCannotStartGetsNoStartEventAndTheOutputCloses) {
  std::vector<std::string> journal;
  RecordingBackend backend(journal);
  EXPECT_EQ(platform::runBackend(backend, {.start = [] { return false; }}), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"open", "close"}));
}

// A backend that failed to open is not closed either, so "open" is the only entry.
TEST(RunBackend, AnOutputThatCannotOpenEndsTheRunBeforeTheAppStarts) {
  std::vector<std::string> journal;
  RecordingBackend backend(journal);
  backend.problem = "no display";
  bool started = false;
  // The assignment sets the flag and also returns true, so a start called by mistake would be
  // noticed.
  EXPECT_EQ(platform::runBackend(backend, {.start = [&] { return started = true; }}), 1);
  EXPECT_FALSE(started);
  EXPECT_EQ(journal, (std::vector<std::string>{"open"}));
}

}  // namespace
