/*
 * Plays effects and music through the audio manager and checks which channels it holds, how many
 * sounds stay loaded and what reaches the service log. Effects sit in a list of channels from 2
 * upwards, while one music track keeps channel 1 with its own name field. The end or stop of a
 * sound is noticed only while the loop moves, so the tests play something, advance or tick the
 * loop, and then compare the channel list with the loaded count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/mgr_audio.h"
#include "common/mgr_settings.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/services/service_log.h"

namespace {

class MgrAudioTest : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    // The manual clock lets playback end when a test advances the loop, without a real wait.
    platform::loop().reset(std::make_unique<platform::ManualClock>());
    platform::audio().reset();
    platform::serviceLog().clear();
    const auto beep =
        platform::Files::readPath(std::string(WORDPIC_SOURCE_DIR) + "/tests/data/audio/beep.mp3");
    ASSERT_TRUE(beep);
    for (const char* name :
         {"audio/s_click.mp3", "audio/s_key.mp3", "audio/m_theme.mp3", "audio/m_calm.mp3"}) {
      writeRes(name, *beep);
    }
    mgr_settings().load();
    mgr_audio().init();
  }
  void TearDown() override {
    platform::audio().reset();
    CommonEnv::TearDown();
  }
  static std::vector<std::string> played() {
    std::vector<std::string> names;
    for (const auto& e : platform::serviceLog().entries("sounds")) names.push_back(e["name"]);
    return names;
  }
  MgrAudio& audio = mgr_audio();
};

TEST_F(MgrAudioTest, TheSoundSettingAndTheConfigurationDecideWhetherAnythingLoads) {
  struct Case {
    Json sound;
    bool disabled;
    bool plays;
  } cases[] = {
      {nullptr, false, true}, {1, false, true}, {0, false, false},
      {"0", false, true},     {1, true, false}, {nullptr, true, false},
  };
  for (const auto& c : cases) {
    platform::serviceLog().clear();
    mgr_settings().set("Settings.Sound", c.sound);
    cfg().set("debugdisabledaudio", c.disabled);
    audio.playSound("click");
    EXPECT_EQ(played().size(), c.plays ? 1u : 0u) << c.sound << " " << c.disabled;
    EXPECT_EQ(platform::audio().loadedCount(), c.plays ? 1u : 0u);
    // The stopped effect gives up its copy on the tick, so the next case counts from zero again.
    audio.stopSound();
    platform::loop().tick();
  }
  cfg().set("debugdisabledaudio", true);
  audio.playMusic("theme");
  EXPECT_EQ(audio._MusicChannel, -1);
  EXPECT_EQ(platform::audio().loadedCount(), 0u);
}

TEST_F(MgrAudioTest, EffectsTakeTheLowestFreeChannelFromTwoAndReleaseTheirCopyAtTheEnd) {
  audio.playSound("click");
  audio.playSound("click");
  EXPECT_EQ(audio._SoundChannels, (std::vector<int>{2, 3}));
  // Two plays of one effect load two copies, since each play releases its own.
  EXPECT_EQ(platform::audio().loadedCount(), 2u);
  audio.playSound("missing");
  EXPECT_EQ(audio._SoundChannels.size(), 2u);

  platform::loop().advance(1000);
  EXPECT_TRUE(audio._SoundChannels.empty());
  EXPECT_EQ(platform::audio().loadedCount(), 0u);

  audio.playSound("key", 3);  // three plays
  // The log counts repeats after the first play, so three plays give 2. They outlast the first
  // 1000 ms and are over by 2000 ms.
  EXPECT_EQ(platform::serviceLog().entries("sounds").back()["loops"], 2);
  platform::loop().advance(1000);
  EXPECT_EQ(audio._SoundChannels, (std::vector<int>{2}));
  platform::loop().advance(1000);
  EXPECT_TRUE(audio._SoundChannels.empty());
}

TEST_F(MgrAudioTest, WithEveryChannelBusyANewEffectTakesChannelTwo) {
  // Effects 1 to 31 take channels 2 to 32, which leaves none free.
  for (int i = 0; i < 31; ++i) audio.playSound("click", 0);  // endless
  EXPECT_EQ(audio._SoundChannels.back(), 32);
  audio.playSound("key");
  platform::loop().tick();  // the stopped effect reports back
  EXPECT_EQ(audio._SoundChannels.size(), 31u);
  EXPECT_EQ(audio._SoundChannels.back(), 2);
  EXPECT_EQ(platform::serviceLog().entries("sounds").back()["channel"], 2);
  // The stopped click has been released and the key loaded, so the count stays at 31 rather than
  // growing to 32.
  EXPECT_EQ(platform::audio().loadedCount(), 31u);
  audio.stopSound();
  platform::loop().tick();
  EXPECT_TRUE(audio._SoundChannels.empty());
  EXPECT_EQ(platform::audio().loadedCount(), 0u);
}

TEST_F(MgrAudioTest, MusicLoopsAloneAndOnlyChangesForAnotherTrack) {
  audio.playMusic("theme");
  EXPECT_EQ(audio._MusicID, "theme");
  const int channel = audio._MusicChannel;
  EXPECT_EQ(channel, 1);
  audio.playMusic("theme");
  EXPECT_EQ(played().size(), 1u);  // not restarted

  audio.playSound("click");
  audio.stopSound();
  platform::loop().advance(5000);
  EXPECT_TRUE(platform::audio().playing(channel));  // stopSound leaves the music alone

  audio.playMusic("calm");
  EXPECT_EQ(audio._MusicID, "calm");
  EXPECT_EQ(platform::audio().loadedCount(), 1u);  // the first track was released

  // With the music setting at 0 a play request is ignored: the channel stays at -1 and the name
  // stays empty, as after a stop.
  mgr_settings().set("Settings.Music", 0);
  audio.stopAudio();
  audio.playMusic("theme");
  EXPECT_EQ(audio._MusicChannel, -1);
  EXPECT_EQ(audio._MusicID, "");
  audio.playMusic("missing");
  EXPECT_EQ(audio._MusicID, "");
}

}  // namespace
