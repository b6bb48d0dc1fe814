// The folders of one service test, on top of the process reset every test begins from, pointed
// at a temporary tree unique to the test. pumpUntil lets real network
// transfers finish while the virtual clock stands still.
#pragma once

#include <filesystem>
#include <functional>

namespace testsupport {

class ServiceEnv {
 public:
  ServiceEnv();
  ~ServiceEnv();
  ServiceEnv(const ServiceEnv&) = delete;
  ServiceEnv& operator=(const ServiceEnv&) = delete;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// Ticks the loop and waits for the network until done() holds or realLimitMs real milliseconds
// have passed. Gives done().
bool pumpUntil(const std::function<bool()>& done, int realLimitMs = 5000);

// Ticks the loop (and waits for the network) for about realMs real milliseconds.
void pumpFor(int realMs);

}  // namespace testsupport
