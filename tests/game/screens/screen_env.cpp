#include "game/screens/screen_env.h"

#include <gtest/gtest.h>

#include "app/startup.h"
#include "common/enc.h"
#include "common/mgr_settings.h"
#include "platform/files.h"

void ScreenEnv::SetUp() {
  CommonEnv::SetUp();
  platform::files().setResourceFolders({res, std::filesystem::path(WORDPIC_SOURCE_DIR) / "res"});
}

void ScreenEnv::TearDown() {
  CommonEnv::TearDown();
}

void ScreenEnv::presetSettings(const Json& values) const {
  Json stored = Json::object();
  if (auto bytes = readDoc("settings.jsn")) stored = Json::parse(enc().fromZzz(*bytes));
  for (const auto& [key, value] : values.items()) stored[key] = value;
  writeDoc("settings.jsn", platform::dumpJson(stored));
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
  ASSERT_TRUE(outcome.ok()) << outcome.error;
}
