/*
 * Follows the latest write until the storage reports on it. A write sets the state and, when
 * copies come later, the mark to wait for; a report settles it only if its mark reaches that one.
 */
#include "platform/durability.h"

#include <utility>

#include "platform/process_state.h"

namespace platform {

void Durability::lastLater(std::function<Mark()> latestChange) {
  storage_ = Storage::Later;
  latestChange_ = std::move(latestChange);
}

void Durability::keepInMemoryOnly() {
  storage_ = Storage::MemoryOnly;
  latestChange_ = nullptr;
}

Durability::State Durability::wrote(Listener listener) {
  switch (storage_) {
    case Storage::AtOnce:
      // The returned state is the whole answer here, so the listener is dropped uncalled.
      state_ = State::Lasting;
      listener_ = {};
      break;
    case Storage::MemoryOnly:
      state_ = State::MemoryOnly;
      listener_ = {};
      break;
    case Storage::Later:
      awaited_ = latestChange_ ? latestChange_() : awaited_;
      state_ = State::Waiting;
      listener_ = std::move(listener);
      break;
  }
  return state_;
}

void Durability::lasted(Mark through) {
  if (storage_ != Storage::Later || through < awaited_) return;
  // Failed is accepted too, so a later copy can still make the write last; once Lasting, further
  // commits tell nobody.
  if (state_ != State::Waiting && state_ != State::Failed) return;
  state_ = State::Lasting;
  // The listener may write again (and so install a new one): hand it this one's copy.
  const auto tell = listener_.lasted;
  if (tell) tell();
}

void Durability::failed(Mark through, const Failure& failure) {
  // Only a waiting write can fail, so repeated failures are told once.
  if (storage_ != Storage::Later || through < awaited_ || state_ != State::Waiting) return;
  state_ = State::Failed;
  const auto tell = listener_.failed;
  if (tell) tell(failure);
}

Durability& durability() {
  static ProcessInstance<Durability> instance("durability");
  return *instance;
}

}  // namespace platform
