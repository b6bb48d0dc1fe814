// The Instagram share service: hands a picture file, a link and a message to Instagram and
// answers true or false. Phones load it on demand; no Instagram exists on a desktop, so the
// stand-in answers true for a picture file that exists (tests and scripts queue other answers).
// Every share is recorded under "shares" with "target" "instagram".
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

class InstagramService {
 public:
  // Loads the service; loading twice does nothing more.
  void load() { loaded_ = true; }
  bool loaded() const { return loaded_; }
  // Shares the picture; the answer arrives on a later loop tick. Without load, answers false.
  void share(const std::filesystem::path& image, const std::string& link,
             const std::string& message, std::function<void(bool)> onAnswer);
  std::deque<bool>& script() { return script_; }
  // Unloads the service and forgets scripted answers.
  void reset();

 private:
  bool loaded_ = false;
  std::deque<bool> script_;
};

InstagramService& instagram();

}  // namespace platform
