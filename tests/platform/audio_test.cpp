/*
 * Checks loading, channels, loops, completion callbacks and streams of the shared audio object,
 * mostly on a manual clock. A test loads a handle, plays it with options that record each
 * completion, moves the loop and then looks at the record. Stopped plays are reported on a later
 * tick, so a test must tick before it expects them. The last test swaps in the real clock to
 * follow one sound through the mixer, then puts the manual clock back for whatever runs next.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/services/service_log.h"

namespace {

using platform::AudioCompletion;
using platform::AudioHandle;
using platform::PlayOptions;

// Audio on the manual clock: sounds end when the test moves time, not when the device says so.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::loop().reset(std::make_unique<platform::ManualClock>());
    // Paths such as "audio/beep.mp3" are looked up below tests/data from here on.
    platform::files().setResourceFolders({std::string(WORDPIC_SOURCE_DIR) + "/tests/data"});
    platform::audio().reset();
    platform::serviceLog().clear();
  }
  void TearDown() override { platform::audio().reset(); }

  platform::Audio& audio = platform::audio();
  std::vector<AudioCompletion> done;
  // Channel 0 leaves the choice to play(), and loops counts the repeats after the first pass. The
  // callback appends to done, so the list keeps the order in which plays ended.
  PlayOptions recording(int loops = 0, int channel = 0) {
    return {channel, loops, [this](const AudioCompletion& c) { done.push_back(c); }};
  }
};

TEST_F(AudioTest, DecodesMp3FullyAndRefusesMissingFiles) {
  EXPECT_TRUE(audio.mp3Available());
  AudioHandle beep = audio.loadSound("audio/beep.mp3");
  ASSERT_TRUE(beep);
  // The file holds half a second of tone; the encoder pads a few frames.
  EXPECT_GE(audio.durationMs(beep), 500);
  EXPECT_LT(audio.durationMs(beep), 700);
  EXPECT_FALSE(audio.loadSound("audio/missing.mp3"));
  EXPECT_FALSE(audio.loadStream("audio/missing.mp3"));
  EXPECT_FALSE(audio.loadSound("../audio/beep.mp3"));
  // The three refused loads leave nothing behind in the count.
  EXPECT_EQ(audio.loadedCount(), 1u);
}

// Effects are loaded at every play: a resource file is decoded once until the next reset, while
// files of the other folders, which can be replaced, are decoded every time.
TEST_F(AudioTest, DecodesEachResourceSoundOncePerRun) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("wordpic-audio-" + std::to_string(::getpid()));
  fs::create_directories(root / "res/audio");
  fs::create_directories(root / "docs/audio");
  const fs::path beep = fs::path(WORDPIC_SOURCE_DIR) / "tests/data/audio/beep.mp3";
  platform::files().setResourceFolders({root / "res"});
  // Kept so that the shared file service gets its own Documents folder back at the end.
  const fs::path documents = platform::files().folder(platform::Folder::Documents);
  platform::files().setFolder(platform::Folder::Documents, root / "docs");
  const std::pair<platform::Folder, fs::path> places[] = {
      {platform::Folder::Resource, root / "res/audio/s.mp3"},
      {platform::Folder::Documents, root / "docs/audio/s.mp3"}};
  for (const auto& [folder, path] : places) {
    fs::copy_file(beep, path);
    AudioHandle first = audio.loadSound("audio/s.mp3", folder);
    ASSERT_TRUE(first);
    // Overwriting the file between the two loads shows where the second one gets its samples: it
    // can succeed only from the copy decoded earlier.
    platform::Files::writePath(path, "not a sound any more");
    AudioHandle again = audio.loadSound("audio/s.mp3", folder);
    if (folder == platform::Folder::Resource) {
      ASSERT_TRUE(again);
      EXPECT_NE(again, first);
      EXPECT_EQ(audio.durationMs(again), audio.durationMs(first));
      // Releasing one handle leaves the other's samples playing to the end.
      ASSERT_EQ(audio.play(again, recording()), 1);
      audio.release(first);
      platform::loop().advance(audio.durationMs(again) + 100);
      // Only the resource round plays anything, so exactly one completion is expected.
      ASSERT_EQ(done.size(), 1u);
      EXPECT_TRUE(done[0].completed);
    } else {
      EXPECT_FALSE(again);
    }
  }
  // The resource file has held plain text since the loop above, so the load below could succeed
  // only if the decoded copy outlived the reset.
  audio.reset();
  EXPECT_FALSE(audio.loadSound("audio/s.mp3"));  // a fresh run decodes afresh
  platform::files().setFolder(platform::Folder::Documents, documents);
  std::error_code ec;
  fs::remove_all(root, ec);
}

TEST_F(AudioTest, PlaysOnTheLowestFreeChannelAndCompletesAfterItsLength) {
  AudioHandle beep = audio.loadSound("audio/beep.mp3");
  const auto length = audio.durationMs(beep);
  EXPECT_EQ(audio.play(beep, recording()), 1);
  EXPECT_EQ(audio.play(beep, recording(0, 5)), 5);
  // Channel 1 is taken and 5 was asked for by number, so 2 is the lowest one free.
  EXPECT_EQ(audio.play(beep, recording()), 2);
  EXPECT_TRUE(audio.playing(5));

  platform::loop().advance(length - 40);
  EXPECT_TRUE(done.empty());
  // 40 ms short of the end nothing may be reported; 120 ms more puts the clock 80 ms past it, and
  // all three plays, started at the same moment, are done.
  platform::loop().advance(120);
  ASSERT_EQ(done.size(), 3u);
  for (const auto& c : done) EXPECT_TRUE(c.completed);
  EXPECT_FALSE(audio.playing(1));
  EXPECT_EQ(audio.play(beep), 1);  // free again
}

TEST_F(AudioTest, LoopCountsPlayTheSoundThatManyMoreTimes) {
  AudioHandle beep = audio.loadSound("audio/beep.mp3");
  const auto length = audio.durationMs(beep);
  audio.play(beep, recording(2));
  audio.play(beep, recording(-1));
  // Two repeats make three passes in all, so the first play must still be silent 40 ms before 3 *
  // length. The play with -1 repeats has no end.
  platform::loop().advance(3 * length - 40);
  EXPECT_TRUE(done.empty());
  platform::loop().advance(120);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].channel, 1);
  platform::loop().advance(20 * length);
  EXPECT_EQ(done.size(), 1u);  // the endless one plays on
  EXPECT_TRUE(audio.playing(2));
}

TEST_F(AudioTest, StopAndReleaseReportUnfinishedPlaysOnALaterTick) {
  AudioHandle beep = audio.loadSound("audio/beep.mp3");
  AudioHandle other = audio.loadSound("audio/beep.mp3");
  audio.play(beep, recording(-1));
  audio.play(other, recording(-1));
  // The plays above took channels 1 and 2, so this one displaces beep, and done[0] carries beep's
  // handle.
  audio.play(other, recording(-1, 1));  // takes channel 1 over: the first play is stopped
  platform::loop().tick();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_FALSE(done[0].completed);
  EXPECT_EQ(done[0].handle, beep);

  audio.stop(2);
  EXPECT_EQ(done.size(), 1u);  // never inside stop()
  platform::loop().tick();
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[1].channel, 2);

  // This handle's last running play is the one on channel 1; releasing the handle ends it and
  // reports it as the third completion. Only beep stays loaded.
  audio.release(other);
  platform::loop().tick();
  ASSERT_EQ(done.size(), 3u);
  EXPECT_FALSE(audio.playing(1));
  EXPECT_EQ(audio.play(other), 0);  // released
  EXPECT_EQ(audio.loadedCount(), 1u);
}

TEST_F(AudioTest, OneStreamPlaysAtATimeAndEveryPlayIsRecorded) {
  AudioHandle first = audio.loadStream("audio/beep.mp3");
  AudioHandle second = audio.loadStream("audio/beep.mp3");
  ASSERT_TRUE(first);
  EXPECT_GT(audio.durationMs(first), 400);
  EXPECT_EQ(audio.play(first, recording(-1)), 1);
  // A result of 2 here would mean the first stream still held its channel.
  EXPECT_EQ(audio.play(second, recording(-1)), 1);  // the first stream stopped, freeing 1
  platform::loop().tick();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].handle, first);
  EXPECT_FALSE(done[0].completed);

  const auto& sounds = platform::serviceLog().entries("sounds");
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[1],
            (Json{{"name", "audio/beep.mp3"}, {"channel", 1}, {"loops", -1}, {"stream", true}}));
}

TEST_F(AudioTest, RefusesChannelsOutOfRangeAndGivesZeroWhenEveryChannelIsBusy) {
  AudioHandle beep = audio.loadSound("audio/beep.mp3");
  // 0 is the answer for no channel: given for 33, for -1 and for a handle that was never loaded.
  EXPECT_EQ(audio.play(beep, {33, 0, {}}), 0);
  EXPECT_EQ(audio.play(beep, {-1, 0, {}}), 0);
  EXPECT_EQ(audio.play(AudioHandle{999}), 0);
  // Endless plays keep every channel taken, and each new play gets the next number from 1 up to
  // kChannels.
  for (int i = 1; i <= platform::Audio::kChannels; ++i) EXPECT_EQ(audio.play(beep, {0, -1, {}}), i);
  EXPECT_EQ(audio.play(beep), 0);
  // Without a channel number stop() ends all plays; channel 7 is looked at as a sample.
  audio.stop();
  EXPECT_FALSE(audio.playing(7));
}

}  // namespace

namespace {

// On the real clock the sound goes through the mixer (the dummy driver under test) and its end
// is seen by polling the device.
TEST(AudioDevice, RealClockPlaysThroughTheMixerToItsEnd) {
  platform::loop().reset(std::make_unique<platform::RealClock>());
  platform::files().setResourceFolders({std::string(WORDPIC_SOURCE_DIR) + "/tests/data"});
  auto& audio = platform::audio();
  audio.reset();
  AudioHandle beep = audio.loadSound("audio/beep.mp3");
  bool completed = false;
  ASSERT_EQ(audio.play(beep, {0, 0, [&](const AudioCompletion& c) { completed = c.completed; }}),
            1);
  const auto start = platform::loop().clock().millis();
  // The 5000 ms limit turns a completion that never comes into a failed test instead of an endless
  // loop.
  while (!completed && platform::loop().clock().millis() - start < 5000) {
    platform::loop().tick();
    SDL_Delay(10);
  }
  EXPECT_TRUE(completed);
  // Half the length is a loose lower bound: it catches an end reported at once but leaves room for
  // the device's own timing. For a sound of 500 ms at least 250 must have passed.
  EXPECT_GE(platform::loop().clock().millis() - start, audio.durationMs(beep) / 2);
  audio.reset();
  // The loop is shared by the process, so a real clock left here would reach later tests.
  platform::loop().reset(std::make_unique<platform::ManualClock>());
}

}  // namespace
