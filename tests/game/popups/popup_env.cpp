/*
 * Prepares a started game with a fake guess screen for popup tests. The helpers that change a file
 * read its shipped form from the source tree, edit the JSON in memory and write the result to the
 * test's own resource folder, so they belong before openGuess(). That call stores the settings,
 * starts the game and puts the fake screen in place, after which show() opens a popup over it. The
 * fake screen notes the stored count at each refresh, which tells a test both when and with what
 * value a counter was updated.
 */
#include "game/popups/popup_env.h"

#include <gtest/gtest.h>

#include "common/mgr_popup.h"
#include "common/mgr_settings.h"
#include "common/mgr_tui.h"
#include "platform/display/group.h"
#include "platform/files.h"

namespace {

// Reads the source tree, not the test's folder, so an edit made earlier in the same test is not
// seen: a second useBuild() replaces the first instead of adding to it. The file must exist and
// hold valid JSON.
Json shipped(std::string_view file) {
  const auto path = std::filesystem::path(WORDPIC_SOURCE_DIR) / "res" / file;
  return Json::parse(*platform::Files::readPath(path));
}

// Removes every node with one of the ids below `node`.
void dropNodes(Json& node, const std::vector<std::string>& ids) {
  if (!node.is_object() || !node.contains("children")) return;
  Json kept = Json::array();
  for (auto& child : node["children"]) {
    const std::string id = child.value("id", "");
    // A dropped node takes its whole subtree with it.
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
    // Must come before the push, which copies the child; afterwards the copy would still hold the
    // nodes to drop.
    dropNodes(child, ids);
    kept.push_back(child);
  }
  node["children"] = kept;
}

// Searches depth first and gives the first match, or null. The pointer leads into the tree itself
// and lasts only until the arrays around it change.
Json* findNode(Json& node, std::string_view id) {
  if (!node.is_object()) return nullptr;
  if (node.value("id", "") == id) return &node;
  if (!node.contains("children")) return nullptr;
  for (auto& child : node["children"]) {
    if (auto* found = findNode(child, id)) return found;
  }
  return nullptr;
}

}  // namespace

void FakeGuessScreen::updateReveal() {
  // -1 stands for a count that is not stored, so a missing setting differs from a real 0.
  revealShown.push_back(mgr_settings().getInt("reveal").value_or(-1));
}

void FakeGuessScreen::updateRemove() {
  removeShown.push_back(mgr_settings().getInt("remove").value_or(-1));
}

// Layouts are kept decoded and popups loaded for the life of the process: a test must not see
// (or leave behind) another test's.
void PopupEnv::SetUp() {
  ScreenEnv::SetUp();
  mgr_tui().tuistoredResource.clear();
  mgr_popup().reset();
}

void PopupEnv::TearDown() {
  // Popups are dropped while the scenes still exist, and the base fixture is torn down last.
  mgr_popup().reset();
  platform::scenes().reset();
  mgr_tui().tuistoredResource.clear();
  ScreenEnv::TearDown();
}

void PopupEnv::useBuild(const Json& values) const {
  Json config = shipped("dat/cfgex.jsn");
  for (const auto& [name, value] : values.items()) {
    Json& entry = config[name];
    // A name the shipped configuration lacks gets a new entry, typed bool for a boolean and string
    // for anything else.
    if (!entry.is_object()) entry = {{"type", value.is_boolean() ? "bool" : "string"}};
    for (const char* target : {"default", "apple", "google", "amazon"}) entry[target] = value;
  }
  writeRes("dat/cfgex.jsn", platform::dumpJson(config));
}

void PopupEnv::useCatalogue(const Json& levels) const {
  writeRes("dat/levels.jsn", platform::dumpJson(levels));
}

void PopupEnv::useLayout(std::string_view file, const Json& add,
                         const std::vector<std::string>& drop) const {
  Json layout = shipped(file);
  // Dropping comes before the panel is looked up, because it rebuilds the children arrays and
  // would leave an earlier pointer dangling.
  dropNodes(layout, drop);
  Json* panel = findNode(layout, "grp_panel");
  ASSERT_NE(panel, nullptr);
  for (const auto& node : add) (*panel)["children"].push_back(node);
  writeRes(file, platform::dumpJson(layout));
}

void PopupEnv::openGuess(const Json& settings) {
  presetSettings(settings);
  ASSERT_TRUE(startGame());
  // Defined after the game has started, so that the fake screen is the one opened under this name.
  platform::scenes().define("scn_guess", [] { return std::make_unique<FakeGuessScreen>(); });
  ASSERT_TRUE(platform::scenes().goTo("scn_guess"));
  wait(100);
  ASSERT_EQ(platform::scenes().currentName(), "scn_guess");
}

void PopupEnv::show(std::string_view popup, double bgalpha) {
  PopupShowOptions options;
  options.isModal = true;
  options.bgalpha = bgalpha;
  mgr_popup().show(popup, options);
  // Lets the popup settle, and by doing so puts the clock 100 ms ahead for the caller's later
  // waits. The popup must then be the only one open.
  wait(100);
  ASSERT_EQ(mgr_popup().openPopups(), std::vector<std::string>{std::string(popup)});
}

FakeGuessScreen& PopupEnv::guess() const {
  return *platform::scenes().find<FakeGuessScreen>("scn_guess");
}

std::shared_ptr<platform::DisplayObject> PopupEnv::object(std::string_view id) {
  // Prefers a visible object and falls back to a hidden one with the same id, so tests can hold
  // objects that have not appeared yet.
  return platform::Driver::findVisible(id) ? platform::Driver::findVisible(id)
                                           : platform::stage().findById(id);
}

std::int64_t PopupEnv::setting(std::string_view key) const {
  return mgr_settings().getInt(key).value_or(-1);
}

std::vector<std::string> PopupEnv::sounds() const {
  std::vector<std::string> names;
  // Held in a variable because the loop walks a part of it; a temporary would be gone before the
  // first pass.
  const Json dumped = state();
  for (const auto& sound : dumped["sounds"]) {
    names.push_back(sound.is_object() ? sound.value("name", "") : sound.get<std::string>());
  }
  return names;
}
