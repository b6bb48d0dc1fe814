#include "app/game_script_commands.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/mgr_settings.h"
#include "game/model/mgr_game.h"
#include "game/names.h"
#include "platform/display/display_object.h"
#include "platform/input/focus_ring.h"
#include "platform/scene.h"
#include "platform/testing/state_dump.h"
#include "platform/utf8.h"

namespace app {

namespace {

using platform::Outcome;

std::string inQuotes(std::string_view text) {
  std::string out(1, '"');
  out += text;
  out += '"';
  return out;
}

// The text a player reads on a visible label with that id, trimmed; nothing when no such label
// is visible.
std::optional<std::string> visibleText(const std::string& id) {
  const auto found = platform::Driver::findVisible(id);
  if (!found) return std::nullopt;
  const Json described = platform::stateDump().describe(*found);
  std::string text = described.value("text", "");
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

struct Grid {
  std::vector<std::string> shown;  // per cell, from cell 1: the letter shown, "" when empty
};

std::optional<Grid> readGrid(std::size_t cells, std::string& why) {
  Grid grid;
  for (std::size_t c = 1; c <= cells; ++c) {
    auto text = visibleText("lbl_grid" + std::to_string(c));
    if (!text) {
      why = "the guess screen shows no cell " + inQuotes("lbl_grid" + std::to_string(c));
      return std::nullopt;
    }
    grid.shown.push_back(std::move(*text));
  }
  return grid;
}

// The visible keys by letter, each list in key order.
std::map<std::string, std::vector<int>> visibleKeys() {
  std::map<std::string, std::vector<int>> keys;
  for (int k = 1; k <= kPadKeys; ++k) {
    if (!platform::Driver::findVisible("btn_key" + std::to_string(k))) continue;
    const auto letter = visibleText("lbl_key" + std::to_string(k));
    if (letter && !letter->empty()) keys[*letter].push_back(k);
  }
  return keys;
}

// Whether the pad, with the letters of the wrong cells back on it, holds every letter the wrong
// and empty cells need; otherwise the first letter it lacks.
std::optional<std::string> missingLetter(const std::vector<std::string>& answer, const Grid& grid) {
  std::map<std::string, int> available;
  for (const auto& [letter, keys] : visibleKeys())
    available[letter] += static_cast<int>(keys.size());
  for (std::size_t c = 0; c < answer.size(); ++c) {
    if (!grid.shown[c].empty() && grid.shown[c] != answer[c]) ++available[grid.shown[c]];
  }
  for (std::size_t c = 0; c < answer.size(); ++c) {
    if (grid.shown[c] == answer[c]) continue;
    if (--available[answer[c]] < 0) return answer[c];
  }
  return std::nullopt;
}

}  // namespace

Outcome setSetting(const platform::ScriptLine& line) {
  if (line.args.size() < 2) return Outcome::fail("usage: setting KEY JSON");
  const std::string& key = line.args[0];
  const std::string text = line.rest.substr(key.size());  // the rest starts with the key
  const auto value = platform::parseJson(text);
  if (!value) return Outcome::fail("the value for " + inQuotes(key) + " is not JSON:" + text);
  if (!mgr_settings().set(key, *value)) {
    return Outcome::fail("the settings file could not be written (" + inQuotes(key) +
                         " is kept for this run)");
  }
  return Outcome::fine();
}

namespace {

// The current round's answer as a list of letters, or why there is none to play.
std::optional<std::vector<std::string>> currentAnswer(std::string& why) {
  const std::string scene = platform::scenes().currentName();
  if (scene != scene_names::kGuess) {
    why = "there is no guess screen to solve (the current scene is " + inQuotes(scene) + ")";
    return std::nullopt;
  }
  const Json* round = mgr_game().getCurRoundObj();
  if (round == nullptr || !(*round)["answernospace"].is_string()) {
    why = "there is no current round to solve";
    return std::nullopt;
  }
  return platform::utf8::chars((*round)["answernospace"].get<std::string>());
}

std::string joined(const std::vector<std::string>& letters) {
  std::string text;
  for (const auto& letter : letters) text += letter;
  return text;
}

// A visible key to put into cell c of a wrong answer: one whose letter is not the cell's, else
// any visible key.
std::optional<int> wrongKeyFor(const std::string& right) {
  std::optional<int> any;
  for (const auto& [letter, keys] : visibleKeys()) {
    if (letter != right) return keys.front();
    if (!any) any = keys.front();
  }
  return any;
}

}  // namespace

namespace {

using Press = std::function<Outcome(const std::string& id)>;

Outcome solveWith(const Press& press) {
  std::string why;
  const auto answer = currentAnswer(why);
  if (!answer) return Outcome::fail(why);
  auto grid = readGrid(answer->size(), why);
  if (!grid) return Outcome::fail(why);
  if (auto lacking = missingLetter(*answer, *grid)) {
    return Outcome::fail("the keys cannot spell " + inQuotes(joined(*answer)) +
                         ": no visible key has " + inQuotes(*lacking));
  }
  for (std::size_t c = 0; c < answer->size(); ++c) {
    if (grid->shown[c].empty() || grid->shown[c] == (*answer)[c]) continue;
    if (auto tapped = press("btn_grid" + std::to_string(c + 1)); !tapped.ok()) return tapped;
  }
  // Each key goes to the first gap, so the gaps are filled in order; the pad is read afresh
  // after every press, since a pressed key leaves it.
  grid = readGrid(answer->size(), why);
  if (!grid) return Outcome::fail(why);
  for (std::size_t c = 0; c < answer->size(); ++c) {
    if (!grid->shown[c].empty()) continue;
    const auto keys = visibleKeys();
    const auto found = keys.find((*answer)[c]);
    if (found == keys.end()) {
      return Outcome::fail("no visible key has " + inQuotes((*answer)[c]) + " for cell " +
                           std::to_string(c + 1));
    }
    if (auto tapped = press("btn_key" + std::to_string(found->second.front())); !tapped.ok()) {
      return tapped;
    }
  }
  return Outcome::fine();
}

}  // namespace

Outcome solve(platform::Driver& driver) {
  return solveWith([&](const std::string& id) { return driver.tap(id); });
}

namespace {

// How a player drives the ring: the keyboard's arrows and Return, or a pad's D-pad and A.
struct RingControls {
  const char* show;
  const char* up;
  const char* down;
  const char* left;
  const char* right;
  const char* press;
  std::function<Outcome(platform::Driver&, const char*)> send;
};

const RingControls kKeyboard{
    "Tab", "Up", "Down", "Left", "Right", "Return", [](platform::Driver& d, const char* k) {
      return d.key(k);
    }};
const RingControls kPad{
    "up", "up", "down", "left", "right", "a", [](platform::Driver& d, const char* b) {
      return d.pad(b);
    }};

// Brings the focus ring to the element and presses it.
Outcome pressWithRing(platform::Driver& driver, const RingControls& controls,
                      const std::string& id) {
  auto& ring = platform::focusRing();
  // Far more moves than any screen needs: a ring that never arrives fails rather than hangs.
  for (int moves = 0; moves < 64; ++moves) {
    const std::string focused = ring.focusedId();
    if (focused == id) return controls.send(driver, controls.press);
    if (focused.empty()) {
      if (auto shown = controls.send(driver, controls.show); !shown.ok()) return shown;
      continue;
    }
    const auto targets = ring.targets();
    auto boxOf = [&](const std::string& name) -> std::optional<platform::Bounds> {
      for (const auto& target : targets) {
        if (target.id == name) return target.box;
      }
      return std::nullopt;
    };
    const auto from = boxOf(focused);
    const auto to = boxOf(id);
    if (!from || !to) return Outcome::fail("the focus ring cannot reach " + inQuotes(id));
    const double toY = (to->yMin + to->yMax) / 2;
    const double toX = (to->xMin + to->xMax) / 2;
    const char* arrow = toY < from->yMin   ? controls.up
                        : toY > from->yMax ? controls.down
                        : toX < from->xMin ? controls.left
                                           : controls.right;
    if (auto moved = controls.send(driver, arrow); !moved.ok()) return moved;
  }
  return Outcome::fail("the focus ring did not come to " + inQuotes(id));
}

}  // namespace

Outcome solveWithKeys(platform::Driver& driver) {
  return solveWith([&](const std::string& id) { return pressWithRing(driver, kKeyboard, id); });
}

Outcome solveWithPad(platform::Driver& driver) {
  return solveWith([&](const std::string& id) { return pressWithRing(driver, kPad, id); });
}

Outcome solveWrong(platform::Driver& driver) {
  std::string why;
  const auto answer = currentAnswer(why);
  if (!answer) return Outcome::fail(why);
  auto grid = readGrid(answer->size(), why);
  if (!grid) return Outcome::fail(why);
  for (std::size_t c = 0; c < answer->size(); ++c) {
    if (!grid->shown[c].empty()) continue;
    const auto key = wrongKeyFor((*answer)[c]);
    if (!key) return Outcome::fail("no visible key is left for cell " + std::to_string(c + 1));
    if (auto tapped = driver.tap("btn_key" + std::to_string(*key)); !tapped.ok()) return tapped;
  }
  grid = readGrid(answer->size(), why);
  if (!grid) return Outcome::fail(why);
  if (grid->shown == *answer) {
    return Outcome::fail("the keys left spell only the answer " + inQuotes(joined(*answer)));
  }
  return Outcome::fine();
}

void addGameScriptCommands(platform::ScriptCommands& commands) {
  commands.add("setting",
               {"setting KEY JSON",
                [](platform::Driver&, const platform::ScriptLine& l) { return setSetting(l); }});
  commands.add("solve", {"solve [keys|pad|wrong]",
                         [](platform::Driver& driver, const platform::ScriptLine& l) {
                           if (l.args.empty()) return solve(driver);
                           if (l.args.size() == 1 && l.args[0] == "keys")
                             return solveWithKeys(driver);
                           if (l.args.size() == 1 && l.args[0] == "pad")
                             return solveWithPad(driver);
                           if (l.args.size() == 1 && l.args[0] == "wrong")
                             return solveWrong(driver);
                           return Outcome::fail("usage: solve [wrong]");
                         }});
}

}  // namespace app
