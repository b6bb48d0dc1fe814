// The developer console of the settings screen: a hidden tap target that opens the text input
// box after enough quick taps, and the few words it understands, each a test switch for QA.
//
// The tap rule: 7 taps within one window of 5 seconds, on the whole seconds of the device clock
// (so between 4 and 5 seconds of real time). Taps spread wider start a new window; further taps in
// the window that opened the console open nothing more.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class ConsoleTaps {
 public:
  static constexpr int kRequiredTaps = 7;
  static constexpr std::int64_t kWindowSeconds = 5;

  // Counts a tap made at nowSeconds; true exactly when it completes the required taps of its
  // window.
  bool tap(std::int64_t nowSeconds);

 private:
  int count_ = 0;
  std::optional<std::int64_t> windowStart_;  // none before the first tap ever
};

// Shows the console: the popup "common.pop_input" titled "Backdoor", modal over a screen that
// stays fully visible; the word typed is run by runConsoleCommand once the box has closed.
void openConsole();

// Runs the command of that word; false, with nothing changed, for any other text. The words are
// compared exactly: "debug on", "no hints", "short reminders", "normal update interval",
// "short update interval", "no video wait", "video wait", "normal update campaign",
// "test update campaign".
bool runConsoleCommand(std::string_view word);
