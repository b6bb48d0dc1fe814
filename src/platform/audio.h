// Sound output on SDL_mixer: fully decoded sounds and streamed music played on 32 numbered
// channels (1 to 32), with loop counts and a completion callback delivered on the event thread.
//
// Two ways of keeping time, chosen per play from the loop's clock:
// - on the real clock the sound goes to the audio device and its end is seen by polling the mixer;
// - on a manual clock (tests, headless scripts) nothing reaches the device and a sound ends when
//   the clock has moved past its decoded length times its play count, so runs are repeatable.
// Either way every play is recorded under "sounds" in the service log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/timer.h"

struct Mix_Chunk;
struct SDL_RWops;

namespace platform {

// A loaded sound or stream; 0 is never issued.
struct AudioHandle {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(AudioHandle, AudioHandle) = default;
};

// How the game's sound mixes with other applications' audio. A desktop always mixes, so the mode
// asks nothing of it there.
enum class AudioSession { Ambient, SoloAmbient, Playback };

struct AudioCompletion {
  int channel = 0;
  AudioHandle handle;
  bool completed = false;  // false when stopped before its end
};

struct PlayOptions {
  int channel = 0;  // 1 to 32; 0 picks the lowest free channel
  int loops = 0;    // extra plays after the first; -1 repeats until stopped
  std::function<void(const AudioCompletion&)> onComplete;
};

class Audio {
 public:
  static constexpr int kChannels = 32;

  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Opens the mixer; loading does it on first use. Falls back to SDL's dummy driver when no audio
  // device opens, so loading and timing still work. Says once on stderr when MP3 cannot be decoded.
  bool open();
  // Stops everything without calling back, frees every loaded sound and closes the mixer (waits
  // for SDL's audio thread to drain its buffers). The process's end does not call it.
  void close();
  // Forgets every channel and loaded sound (a fresh run).
  void reset();
  bool mp3Available();

  void setSessionMode(AudioSession /*mode*/) {}

  // Loads a file of the given folder fully decoded. Nothing when it is missing or undecodable.
  // Each resource file is decoded once until reset() or close(); its handles share the samples.
  AudioHandle loadSound(std::string_view name, Folder folder = Folder::Resource);
  // Opens a file of the given folder to be decoded while it plays (music). One stream plays at a
  // time: starting another stops the first.
  AudioHandle loadStream(std::string_view name, Folder folder = Folder::Resource);
  // Frees a sound or stream, stopping the channels that play it (their completions report
  // completed false). Unknown handles are ignored.
  void release(AudioHandle handle);

  // Plays on a channel and gives the channel, or 0 when it did not start (unknown handle, channel
  // out of range, every channel busy). A busy chosen channel is stopped first. The completion runs
  // on a later loop tick, never inside play() or stop().
  int play(AudioHandle handle, PlayOptions options = {});
  // Stops one channel (0: every channel). Its completion reports completed false.
  void stop(int channel = 0);
  bool playing(int channel) const;
  // Decoded length of one play, in milliseconds (0 for unknown handles).
  std::int64_t durationMs(AudioHandle handle) const;
  std::size_t loadedCount() const { return loaded_.size(); }

 private:
  struct Loaded;
  struct Playback {
    AudioHandle handle;
    int playsLeft = 1;       // -1: forever
    std::int64_t endMs = 0;  // manual clock: when the current play ends
    bool virtualTime = false;
    std::function<void(const AudioCompletion&)> onComplete;
  };

  AudioHandle load(std::string_view name, Folder folder, bool stream);
  SDL_RWops* openSource(std::string_view name, Folder folder);
  std::shared_ptr<Mix_Chunk> decodedSound(std::string_view name, const std::filesystem::path& path,
                                          Folder folder);
  int freeChannel() const;
  bool startOnDevice(int channel, const Loaded& sound);
  void finish(int channel, bool completed);
  void watchChannels();
  void poll();
  bool virtualPlayEnded(Playback& playback) const;
  bool devicePlayEnded(int channel, Playback& playback);

  std::map<std::uint64_t, std::unique_ptr<Loaded>> loaded_;
  std::map<std::filesystem::path, std::shared_ptr<Mix_Chunk>> decoded_;  // resource effects
  std::set<std::string> refused_;  // files said once to be unusable (a FIFO, a link loop)
  std::map<int, Playback> channels_;
  std::uint64_t nextHandle_ = 1;
  TimerId pollTimer_;
  Timers* pollTimers_ = nullptr;
  bool opened_ = false;
  bool unavailable_ = false;  // not even the dummy driver opened; not tried again until close
  bool mp3Checked_ = false;
  bool mp3Available_ = false;
};

// The process-wide audio output.
Audio& audio();

}  // namespace platform
