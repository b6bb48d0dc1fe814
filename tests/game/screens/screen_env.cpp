/*
 * Points resource lookup at a per-test folder backed by the shipped game, and moves the caches and
 * temporary folders under the test's root until TearDown. Variants, language texts and settings
 * have to be in place before startGame runs the start-up sequence. Afterwards element() takes a
 * fresh state dump per call, visible() and text() build on it, and taps go through the driver.
 */
#include "game/screens/screen_env.h"

#include <gtest/gtest.h>

#include "app/startup.h"
#include "common/enc.h"
#include "common/mgr_settings.h"
#include "common/mgr_tui.h"
#include "platform/files.h"
#include "platform/services/ads.h"

namespace {

std::filesystem::path shipped() {
  return WORDPIC_SOURCE_DIR;
}

}  // namespace

void ScreenEnv::SetUp() {
  CommonEnv::SetUp();
  auto& files = platform::files();
  files.setResourceFolders({res, shipped() / "res"});
  // Downloads and the cross-promotion cache belong to the test, never to the user's folders.
  savedCaches_ = files.folder(platform::Folder::Caches);
  savedTemporary_ = files.folder(platform::Folder::Temporary);
  files.setFolder(platform::Folder::Caches, root / "caches");
  files.setFolder(platform::Folder::Temporary, root / "tmp");
  std::filesystem::create_directories(root / "caches");
  std::filesystem::create_directories(root / "tmp");
  // Layouts are kept for the life of the process; a test's own layout must be read afresh.
  mgr_tui().tuistoredResource.clear();
}

void ScreenEnv::TearDown() {
  auto& files = platform::files();
  // The files object outlives the test, so without this later tests would keep writing below this
  // test's root.
  files.setFolder(platform::Folder::Caches, savedCaches_);
  files.setFolder(platform::Folder::Temporary, savedTemporary_);
  CommonEnv::TearDown();
}

void ScreenEnv::useVariant(std::string_view name) const {
  // The call sets the whole folder list, so the per-test and shipped folders are named again
  // around the variant.
  platform::files().setResourceFolders(
      {res, shipped() / "variants" / std::string(name), shipped() / "res"});
}

void ScreenEnv::overrideStrings(std::string_view file, const Json& texts) const {
  const auto shippedPath = shipped() / "res" / file;
  Json table = Json::parse(platform::Files::readPath(shippedPath).value_or("{}"));
  // Keys that texts does not name keep their shipped value, so the file written in front still
  // holds a full table.
  for (const auto& [key, text] : texts.items()) table[key] = text;
  writeRes(file, platform::dumpJson(table));
}

void ScreenEnv::presetSettings(const Json& values) const {
  Json stored = Json::object();
  if (auto bytes = readDoc("settings.jsn")) stored = Json::parse(enc().fromZzz(*bytes));
  for (const auto& [key, value] : values.items()) stored[key] = value;
  writeDoc("settings.jsn", platform::dumpJson(stored));
}

void ScreenEnv::useStandInAds() {
  platform::ads().useStandIn(true);
}

bool ScreenEnv::startGame() {
  const bool started = startup().run();
  EXPECT_TRUE(started) << startup().problem();
  driver.wait(100);
  return started;
}

Json ScreenEnv::element(std::string_view id) const {
  const Json dumped = state();
  const Json& elements = dumped["elements"];
  // Searched from the back, because the dump lists top-most elements last and an id may occur
  // twice.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if ((*it).value("id", "") == id) return *it;
  }
  return nullptr;
}

bool ScreenEnv::visible(std::string_view id) const {
  const Json found = element(id);
  return found.is_object() && found.value("visible", false);
}

std::optional<std::string> ScreenEnv::text(std::string_view id) const {
  const Json found = element(id);
  if (!found.is_object() || !found.contains("text")) return std::nullopt;
  return found["text"].get<std::string>();
}

void ScreenEnv::tap(std::string_view id) {
  const auto outcome = driver.tap(id);
  // A fatal assertion leaves only this helper; the calling test carries on unless it checks for
  // the failure.
  ASSERT_TRUE(outcome.ok()) << outcome.error;
}
