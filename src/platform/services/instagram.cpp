/*
 * Records each share and posts a yes or no to the loop, settled from the load state, the picture
 * file and any queued answers.
 */
#include "platform/services/instagram.h"

#include <system_error>

#include "platform/json.h"
#include "platform/loop.h"
#include "platform/process_state.h"
#include "platform/services/service_log.h"

namespace platform {

void InstagramService::share(const std::filesystem::path& image, const std::string& link,
                             const std::string& message, std::function<void(bool)> onAnswer) {
  serviceLog().record("shares", {{"target", "instagram"},
                                 {"image", image.string()},
                                 {"link", link},
                                 {"message", message},
                                 {"loaded", loaded_}});
  std::error_code ec;
  // The error code keeps a path that cannot be read from throwing; it counts as no file.
  bool answer = loaded_ && std::filesystem::is_regular_file(image, ec);
  // Before load, queued answers stay in the queue and the answer is false.
  if (loaded_ && !script_.empty()) {
    answer = script_.front();
    script_.pop_front();
  }
  if (onAnswer) loop().post([onAnswer = std::move(onAnswer), answer] { onAnswer(answer); });
}

void InstagramService::reset() {
  loaded_ = false;
  script_.clear();
}

InstagramService& instagram() {
  static ProcessInstance<InstagramService> instance(
      "instagram", Layer::Platform, StateScope::Process, [](InstagramService& i) { i.reset(); });
  return *instance;
}

}  // namespace platform
