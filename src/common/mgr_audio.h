// Sound effects and one looping music track, addressed by short names: the effect N is the
// resource "audio/s_" + N + ".mp3", the track N is "audio/m_" + N + ".mp3". The player's sound
// setting keeps new sounds from starting (sounds already playing end by themselves).
//
//   mgr_audio().playSound("click");
//   mgr_audio().playMusic("theme");   // loops until stopMusic or another track
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"

class MgrAudio {
 public:
  // Sound effects use channels 2 to 32; channel 1 is left to the music track.
  static constexpr int kFirstSoundChannel = 2;
  static constexpr int kLastSoundChannel = 32;

  // Back to no music and no sounds, and the platform's output to ambient mixing, so the game's
  // sounds mix with other applications' audio.
  void init();
  // Plays the effect once, or `count` times. Nothing when audio is disabled in the configuration,
  // "Settings.Sound" holds 0, or the file is missing.
  void playSound(std::string_view name, int count = 1);
  // Stops every effect (not the music) and empties _SoundChannels.
  void stopSound();
  // Starts the track looping forever in place of the one playing; the same track is not
  // restarted. Nothing when audio is disabled, "Settings.Music" holds 0, or the file is missing.
  void playMusic(std::string_view name);
  void stopMusic();
  // stopSound, then stopMusic.
  void stopAudio();

  int _MusicChannel = -1;
  platform::AudioHandle _MusicHandle;
  std::string _MusicID;
  std::vector<int> _SoundChannels;  // in the order the effects started

 private:
  struct Playing {
    int channel;
    platform::AudioHandle handle;
  };
  int chooseChannel() const;
  void onSoundDone(const platform::AudioCompletion& done);

  std::vector<Playing> playing_;  // which loaded copy each effect channel plays
};

// The process-wide audio manager.
MgrAudio& mgr_audio();
