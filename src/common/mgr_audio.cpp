#include "common/mgr_audio.h"

#include <algorithm>

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_settings.h"
#include "platform/process_state.h"

namespace {
// A setting that holds the number 0 switches its sound off; any other value, or none, is on.
bool switchedOff(std::string_view key) {
  const auto value = mgr_settings().getNumber(key);
  return value && *value == 0;
}

bool audioDisabled() {
  return cfg().flag("debugdisabledaudio");
}

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void removeFirst(std::vector<int>& list, int value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}
}  // namespace

void MgrAudio::init() {
  _MusicChannel = -1;
  _MusicHandle = {};
  _MusicID.clear();
  _SoundChannels.clear();
  playing_.clear();
  // The output opens with the first sound, not here: opening it (and loading the mixer) would
  // take longer than the rest of the start. It says once then if sound cannot play.
  platform::audio().setSessionMode(platform::AudioSession::Ambient);
}

int MgrAudio::chooseChannel() const {
  for (int channel = kFirstSoundChannel; channel <= kLastSoundChannel; ++channel) {
    if (!contains(_SoundChannels, channel)) return channel;
  }
  return kFirstSoundChannel;
}

void MgrAudio::playSound(std::string_view name, int count) {
  const int loops = count - 1;
  if (audioDisabled() || switchedOff("Settings.Sound")) return;
  auto& audio = platform::audio();
  const platform::AudioHandle sound = audio.loadSound("audio/s_" + std::string(name) + ".mp3");
  if (!sound) return;
  const int channel = chooseChannel();
  const int started = audio.play(
      sound,
      {channel, loops, [this](const platform::AudioCompletion& done) { onSoundDone(done); }});
  if (started == 0) {
    audio.release(sound);
    return;
  }
  LOG_DEBUG("mgr_audio.playSound", name, started);
  _SoundChannels.push_back(started);
  playing_.push_back({started, sound});
}

// Each effect's own copy is released when it ends; the channel is freed only if that copy still
// holds it (a stopped channel may already play the next effect).
void MgrAudio::onSoundDone(const platform::AudioCompletion& done) {
  auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) {
    return p.channel == done.channel && p.handle == done.handle;
  });
  if (it != playing_.end()) {
    playing_.erase(it);
    removeFirst(_SoundChannels, done.channel);
  }
  platform::audio().release(done.handle);
}

void MgrAudio::stopSound() {
  for (int channel : _SoundChannels) platform::audio().stop(channel);
  _SoundChannels.clear();
  playing_.clear();
}

void MgrAudio::playMusic(std::string_view name) {
  if (audioDisabled() || switchedOff("Settings.Music")) return;
  if (_MusicID == name) return;
  stopMusic();
  auto& audio = platform::audio();
  const platform::AudioHandle stream = audio.loadStream("audio/m_" + std::string(name) + ".mp3");
  if (!stream) return;
  const int channel = audio.play(stream, {0, -1, {}});
  if (channel == 0) {
    audio.release(stream);
    return;
  }
  _MusicID = std::string(name);
  _MusicHandle = stream;
  _MusicChannel = channel;
  removeFirst(_SoundChannels, channel);
  std::erase_if(playing_, [channel](const Playing& p) { return p.channel == channel; });
}

void MgrAudio::stopMusic() {
  if (_MusicChannel == -1) return;
  platform::audio().stop(_MusicChannel);
  platform::audio().release(_MusicHandle);
  _MusicHandle = {};
  _MusicChannel = -1;
  _MusicID.clear();
}

void MgrAudio::stopAudio() {
  stopSound();
  stopMusic();
}

MgrAudio& mgr_audio() {
  static platform::ProcessInstance<MgrAudio> instance("mgr_audio", platform::Layer::Common);
  return *instance;
}
