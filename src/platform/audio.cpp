#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <vector>

#include "platform/diagnostics.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/mixer_api.h"
#include "platform/process_state.h"
#include "platform/services/service_log.h"

namespace platform {

namespace {
constexpr int kFrequency = 44100;
constexpr int kPollMs = 33;

// Sounds exist only once the mixer has loaded and opened.
const MixerApi& mixer() {
  return *mixerApi();
}

struct ChunkFree {
  void operator()(Mix_Chunk* chunk) const { mixer().freeChunk(chunk); }
};
struct MusicFree {
  void operator()(Mix_Music* music) const { mixer().freeMusic(music); }
};

// Bytes of one second of mixer output in the format the device was opened with.
std::int64_t bytesPerSecond() {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (mixer().querySpec(&frequency, &format, &channels) == 0) return 0;
  return static_cast<std::int64_t>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
}
}  // namespace

struct Audio::Loaded {
  std::string name;
  std::shared_ptr<Mix_Chunk> chunk;  // shared with the other handles of the same resource
  std::unique_ptr<Mix_Music, MusicFree> music;
  std::int64_t durationMs = 0;
  bool stream() const { return music != nullptr; }
};

Audio::Audio() = default;

// The process is ending: what plays is stopped and freed, but the device is left for the
// process's end to take down. Closing it joins SDL's audio thread, which first sleeps through
// two buffer drains (50 to 70 ms of every exit, headless runs included); nothing is heard then.
Audio::~Audio() {
  reset();
}

bool Audio::open() {
  if (opened_) return true;
  if (unavailable_) return false;  // tried once; trying again at every sound only makes noise
  // SDL_mixer is loaded by the first sound, not at start (most menus are silent until a tap).
  const MixerApi* mix = mixerApi();
  if (mix == nullptr) {
    unavailable_ = true;
    return false;
  }
  // Runs on a manual clock (headless scripts, tests) never reach a sound device.
  if (loop().manualClock() != nullptr) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mix->openAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // No usable device (a desktop without sound): decode and keep time on the dummy driver.
    // Said once a process, however often the mixer is opened again.
    static bool told = false;
    if (!told) std::cerr << "audio: no audio device (" << SDL_GetError() << "), playing silently\n";
    told = true;
    SDL_AudioQuit();
    if (SDL_AudioInit("dummy") != 0 ||
        mix->openAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      unavailable_ = true;
      return false;
    }
  }
  mix->allocateChannels(kChannels);
  opened_ = true;
  mp3Available();
  return true;
}

bool Audio::mp3Available() {
  if (!mp3Checked_) {
    mp3Checked_ = true;
    const MixerApi* mix = mixerApi();
    mp3Available_ = mix != nullptr && (mix->init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
    if (!mp3Available_) {
      std::cerr << "audio: this SDL_mixer cannot decode MP3 (" << SDL_GetError()
                << "); sounds and music will not play\n";
    }
  }
  return mp3Available_;
}

void Audio::close() {
  reset();
  unavailable_ = false;
  if (!opened_) return;
  mixer().closeAudio();
  mixer().quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  opened_ = false;
  mp3Checked_ = false;
}

void Audio::reset() {
  if (opened_) {
    mixer().haltChannel(-1);
    mixer().haltMusic();
  }
  channels_.clear();
  loaded_.clear();
  decoded_.clear();
  refused_.clear();
  pollTimer_ = {};
  pollTimers_ = nullptr;
}

AudioHandle Audio::loadSound(std::string_view name, Folder folder) {
  return load(name, folder, false);
}

AudioHandle Audio::loadStream(std::string_view name, Folder folder) {
  return load(name, folder, true);
}

AudioHandle Audio::load(std::string_view name, Folder folder, bool stream) {
  auto path = files().path(name, folder);
  if (!path || !files().exists(name, folder) || !open()) return {};
  auto sound = std::make_unique<Loaded>();
  sound->name = std::string(name);
  if (stream) {
    SDL_RWops* source = openSource(name, folder);
    if (!source) return {};
    sound->music.reset(mixer().loadMusic(source, 1));
    if (!sound->music) return {};
    const double seconds = mixer().musicDuration(sound->music.get());
    sound->durationMs = seconds > 0 ? static_cast<std::int64_t>(seconds * 1000.0) : 0;
  } else {
    sound->chunk = decodedSound(name, *path, folder);
    if (!sound->chunk) return {};
    const std::int64_t perSecond = bytesPerSecond();
    if (perSecond > 0) sound->durationMs = sound->chunk->alen * 1000LL / perSecond;
  }
  const AudioHandle handle{nextHandle_++};
  loaded_.emplace(handle.value, std::move(sound));
  return handle;
}

// The mixer reads through our own descriptor: SDL's opening of a path would wait for ever on a
// FIFO put in place of a sound.
SDL_RWops* Audio::openSource(std::string_view name, Folder folder) {
  std::string why;
  auto file = files().open(name, folder, &why);
  FILE* stream = file ? ::fdopen(file->fd(), "rb") : nullptr;
  if (!stream) {
    if (refused_.insert(std::string(name)).second) {
      warn("audio: cannot load " + std::string(name) + ": " +
           (why.empty() ? "cannot be read" : why) + "; it is not played");
    }
    return nullptr;
  }
  file->release();  // the stream owns it now
  SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);
  if (!source) std::fclose(stream);
  return source;
}

// Effects are loaded at every play: a resource one is decoded the first time only. Other folders'
// files can be replaced while the game runs, so they are decoded afresh.
std::shared_ptr<Mix_Chunk> Audio::decodedSound(std::string_view name,
                                               const std::filesystem::path& path, Folder folder) {
  if (folder == Folder::Resource) {
    if (auto known = decoded_.find(path); known != decoded_.end()) return known->second;
  }
  SDL_RWops* source = openSource(name, folder);
  Mix_Chunk* loaded = source ? mixer().loadWav(source, 1) : nullptr;
  if (!loaded) return nullptr;
  std::shared_ptr<Mix_Chunk> chunk(loaded, ChunkFree{});
  if (folder == Folder::Resource) decoded_.emplace(path, chunk);
  return chunk;
}

void Audio::release(AudioHandle handle) {
  auto it = loaded_.find(handle.value);
  if (it == loaded_.end()) return;
  std::vector<int> using_;
  for (const auto& [channel, playback] : channels_) {
    if (playback.handle == handle) using_.push_back(channel);
  }
  for (int channel : using_) finish(channel, false);
  loaded_.erase(it);
}

int Audio::freeChannel() const {
  for (int channel = 1; channel <= kChannels; ++channel) {
    if (!channels_.contains(channel)) return channel;
  }
  return 0;
}

bool Audio::startOnDevice(int channel, const Loaded& sound) {
  if (sound.stream()) return mixer().playMusic(sound.music.get(), 0) == 0;
  return mixer().playChannel(channel - 1, sound.chunk.get(), 0) != -1;
}

int Audio::play(AudioHandle handle, PlayOptions options) {
  auto it = loaded_.find(handle.value);
  if (it == loaded_.end() || options.channel < 0 || options.channel > kChannels) return 0;
  const Loaded& sound = *it->second;
  if (options.channel != 0 && channels_.contains(options.channel)) finish(options.channel, false);
  if (sound.stream()) {
    for (const auto& [channel, playback] : channels_) {
      if (loaded_.at(playback.handle.value)->stream()) {
        finish(channel, false);
        break;
      }
    }
  }
  const int channel = options.channel != 0 ? options.channel : freeChannel();
  if (channel == 0) return 0;

  Playback playback;
  playback.handle = handle;
  playback.playsLeft = options.loops < 0 ? -1 : options.loops + 1;
  playback.onComplete = std::move(options.onComplete);
  playback.virtualTime = loop().manualClock() != nullptr;
  if (playback.virtualTime) {
    playback.endMs = loop().clock().millis() + sound.durationMs;
  } else if (!startOnDevice(channel, sound)) {
    return 0;
  }
  channels_[channel] = std::move(playback);
  serviceLog().record("sounds", {{"name", sound.name},
                                 {"channel", channel},
                                 {"loops", options.loops},
                                 {"stream", sound.stream()}});
  watchChannels();
  return channel;
}

void Audio::stop(int channel) {
  if (channel != 0) {
    if (channels_.contains(channel)) finish(channel, false);
    return;
  }
  while (!channels_.empty()) finish(channels_.begin()->first, false);
}

bool Audio::playing(int channel) const {
  return channels_.contains(channel);
}

std::int64_t Audio::durationMs(AudioHandle handle) const {
  auto it = loaded_.find(handle.value);
  return it == loaded_.end() ? 0 : it->second->durationMs;
}

void Audio::finish(int channel, bool completed) {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return;
  Playback playback = std::move(it->second);
  channels_.erase(it);
  if (!completed && !playback.virtualTime && opened_) {
    auto sound = loaded_.find(playback.handle.value);
    if (sound != loaded_.end() && sound->second->stream()) {
      mixer().haltMusic();
    } else {
      mixer().haltChannel(channel - 1);
    }
  }
  if (playback.onComplete) {
    const AudioCompletion done{channel, playback.handle, completed};
    loop().post([fn = std::move(playback.onComplete), done] { fn(done); });
  }
}

// One repeating timer watches every channel while any plays, so the end of a sound is seen at
// most one frame late and nothing runs while all is quiet.
void Audio::watchChannels() {
  Timers& timers = loop().timers();
  if (pollTimers_ == &timers && timers.pending(pollTimer_)) return;
  pollTimers_ = &timers;
  pollTimer_ = timers.every(kPollMs, [this](int) { poll(); });
}

void Audio::poll() {
  std::vector<int> ended;
  for (auto& [channel, playback] : channels_) {
    if (playback.virtualTime ? virtualPlayEnded(playback) : devicePlayEnded(channel, playback)) {
      ended.push_back(channel);
    }
  }
  for (int channel : ended) finish(channel, true);
  if (channels_.empty()) {
    loop().timers().cancel(pollTimer_);
    pollTimer_ = {};
  }
}

bool Audio::virtualPlayEnded(Playback& playback) const {
  if (playback.playsLeft < 0) return false;  // repeats until stopped
  const std::int64_t now = loop().clock().millis();
  const std::int64_t length = std::max<std::int64_t>(durationMs(playback.handle), 1);
  while (playback.playsLeft > 0 && now >= playback.endMs) {
    if (--playback.playsLeft > 0) playback.endMs += length;
  }
  return playback.playsLeft == 0;
}

bool Audio::devicePlayEnded(int channel, Playback& playback) {
  const Loaded& sound = *loaded_.at(playback.handle.value);
  const bool over =
      sound.stream() ? mixer().playingMusic() == 0 : mixer().playing(channel - 1) == 0;
  if (!over) return false;
  if (playback.playsLeft > 0) --playback.playsLeft;
  return playback.playsLeft == 0 || !startOnDevice(channel, sound);
}

Audio& audio() {
  static ProcessInstance<Audio> instance("audio", Layer::Platform, StateScope::Run,
                                         [](Audio& a) { a.reset(); });
  return *instance;
}

}  // namespace platform
