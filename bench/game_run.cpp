#include "game_run.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "app/startup.h"
#include "child_run.h"
#include "common/mgr_settings.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/render/screen.h"
#include "platform/scene.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

// The run's documents and caches folders, both empty: a player's first start.
fs::path freshHomeFolder() {
  static std::atomic<int> runs{0};
  fs::path home = fs::temp_directory_path() / ("wordpic-bench-home-" + std::to_string(::getpid()) +
                                               "-" + std::to_string(++runs));
  freshHome(home);
  return home;
}

// Set up before the driver starts the engine (the engine reads the device profile).
fs::path prepareFolders() {
  fs::path home = freshHomeFolder();
  platform::device().use(platform::builtinProfiles().front());
  platform::files().setResourceFolders({sourceDir() / "res"});
  platform::files().setFolder(platform::Folder::Documents, home / "docs");
  platform::files().setFolder(platform::Folder::Caches, home / "caches");
  return home;
}

}  // namespace

fs::path sourceDir() {
  return WORDPIC_SOURCE_DIR;
}

GameRun::GameRun(std::string_view scene, std::int64_t settleMs)
    : savedResources_(platform::files().resourceFolders()),
      savedDocuments_(platform::files().folder(platform::Folder::Documents)),
      savedCaches_(platform::files().folder(platform::Folder::Caches)),
      home_(prepareFolders()) {
  if (!startup().run()) {
    problem_ = "the game did not start: " + startup().problem();
    return;
  }
  auto& scenes = platform::scenes();
  if (scenes.currentName() != scene && !scenes.goTo(scene)) {
    problem_ = "cannot open " + std::string(scene);
    return;
  }
  driver_.wait(settleMs);
  if (scenes.currentName() != scene) {
    problem_ = std::string(scene) + " sent the player on to " + scenes.currentName();
    return;
  }
  if (!platform::screen().renderer()) problem_ = "no offscreen renderer";
}

GameRun::~GameRun() {
  // Benchmarks that run later find their own folders and settings again.
  platform::files().setResourceFolders(savedResources_);
  platform::files().setFolder(platform::Folder::Documents, savedDocuments_);
  platform::files().setFolder(platform::Folder::Caches, savedCaches_);
  mgr_settings().load();
  std::error_code ec;
  fs::remove_all(home_, ec);
}

platform::Renderer& GameRun::renderer() {
  return *platform::screen().renderer();
}

void GameRun::stillFrame() {
  platform::loop().tick();
  platform::screen().drawFrame();
}

void GameRun::nextFrame() {
  auto& loop = platform::loop();
  // The next step of the loop's 30 fps grid after now (33 or 34 ms on).
  constexpr std::int64_t fps = platform::Loop::kFramesPerSecond;
  const std::int64_t now = loop.clock().millis();
  std::int64_t k = now * fps / 1000 + 1;
  if (k * 1000 / fps <= now) ++k;
  loop.advance(k * 1000 / fps - now);
  platform::screen().drawFrame();
}

std::shared_ptr<void> heldRun(const std::string& name,
                              const std::function<std::shared_ptr<void>()>& make) {
  struct Slot {
    std::string name;
    std::shared_ptr<void> value;
  };
  static auto* slot = new Slot;  // never destroyed: exit handlers end what it holds
  if (!slot->value || slot->name != name) {
    slot->value.reset();  // the run held first ends before the next one starts
    slot->name = name;
    slot->value = make();
    // Registered after the run has made the engine's objects it uses, so at exit it runs first.
    std::atexit([] { slot->value.reset(); });
  }
  return slot->value;
}

}  // namespace bench
