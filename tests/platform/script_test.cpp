/*
 * Drives the engine with short text scripts and checks both their effects and their error
 * messages. The fixture's run() empties the error stream and hands the text to runScript, which
 * gives 0 on success and 1 after a failed step, with a message that starts with script name, line
 * and command. Tests first place elements whose handlers write into local variables, then run a
 * script and compare. Runs within a test share the driver, so a second script continues from the
 * state the first one left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine_fixture.h"
#include "platform/display/group.h"
#include "platform/files.h"
#include "platform/input/keyboard.h"
#include "platform/native/alert.h"
#include "platform/scene.h"
#include "platform/services/service_log.h"
#include "platform/testing/script.h"

namespace {

using namespace platform;
using enginetest::Block;

// Blank and comment-only lines give an empty result, and the line number passed in comes back
// unchanged. The rest keeps its inner spacing, as in "hello  world", while args is split at it. A
// # starts a comment only at the start of a word outside quotes.
TEST(ScriptLines, WordsCommentsAndTheRestOfTheLine) {
  auto line = parseScriptLine("  type  hello  world # greet", 3);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->number, 3);
  EXPECT_EQ(line->command, "type");
  EXPECT_EQ(line->rest, "hello  world");
  EXPECT_EQ(line->args, (std::vector<std::string>{"hello", "world"}));
  EXPECT_FALSE(parseScriptLine("   # only a comment", 1));
  EXPECT_FALSE(parseScriptLine("\t\r", 1));
  auto quoted = parseScriptLine(R"(setting title "no # comment here")", 1);
  EXPECT_EQ(quoted->rest, R"(title "no # comment here")");
  auto hash = parseScriptLine("type C#", 1);  // a # inside a word is text
  EXPECT_EQ(hash->rest, "C#");
}

class ScriptTest : public testing::Test {
 protected:
  int run(std::string_view text) {
    errors.str("");
    return runScript(driver, text, "t.script", errors);
  }
  Driver driver;
  std::ostringstream errors;
};

TEST_F(ScriptTest, TapReachesTheElementAndTheHandlerRuns) {
  auto button = stage().add<Block>(100, 40);
  button->id = "btn_go";
  button->x = 200;
  button->y = 300;
  int presses = 0;
  button->onTouch = [&](const TouchEvent& e) {
    if (e.ended()) ++presses;
    return true;
  };
  EXPECT_EQ(run("tap btn_go\nwait 100\ntap btn_go\n"), 0) << errors.str();
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(loop().clock().millis(), 100);
}

TEST_F(ScriptTest, FailedStepsNameTheLineAndWhy) {
  auto hidden = stage().add<Block>(10, 10);
  hidden->id = "lbl_hidden";
  hidden->visible = false;
  auto below = stage().add<Block>(100, 100);
  below->id = "btn_below";
  below->onTouch = [](const TouchEvent&) { return true; };
  // Added later and left at the same default position, this larger block lies over btn_below and
  // takes the touch meant for it.
  auto cover = stage().add<Block>(300, 300);
  cover->id = "bg_modal";
  cover->onTouch = [](const TouchEvent&) { return true; };
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"wait 10\n\nfly away", "t.script:3: fly: unknown command \"fly\""},
      {"tap btn_missing", "t.script:1: tap: no element \"btn_missing\""},
      {"# set-up\ntap lbl_hidden", "t.script:2: tap: no visible element \"lbl_hidden\""},
      {"tap btn_below", "t.script:1: tap: \"btn_below\" is covered: block \"bg_modal\" took"},
      {"wait soon", "t.script:1: wait: usage: wait MS"},
      {"wait -5", "t.script:1: wait: usage: wait MS"},
      {"wait 9223372036854775807", "t.script:1: wait: usage: wait MS (0 to 86400000)"},
      {"background 9223372036854775807", "t.script:1: background: more than a hundred years"},
      {"background -1", "t.script:1: background: a negative time away"},
      {"touch 1 2 pressed", "t.script:1: touch: PHASE must be began"},
      {"touch 1 2 ended", "t.script:1: touch: ended without a touch that began"},
      {"type abc", "t.script:1: type: no text field has the keyboard focus"},
      {"alert 1", "t.script:1: alert: no alert is open"},
      {"alert 4294967298", "t.script:1: alert: usage: alert N"},
      {"tap", "t.script:1: tap: usage: tap ID"},
  };
  // The cases share one stage and one driver, so a refused step must leave nothing behind: if
  // "pressed" started a touch, the "ended" case after it would no longer fail.
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.script), 1) << c.script;
    EXPECT_TRUE(errors.str().starts_with(c.message)) << c.script << " gave " << errors.str();
  }
}

TEST_F(ScriptTest, AHandlerThatThrowsFailsItsStep) {
  auto button = stage().add<Block>(100, 40);
  button->id = "btn_broken";
  button->onTouch = [](const TouchEvent&) -> bool { throw std::runtime_error("no such round"); };
  // Still pending after the first script, because a tap takes no time, and due at 50 ms within the
  // second script's wait of 100. An exception from a timer must also be charged to the step then
  // running.
  loop().timers().after(50, [] { throw std::runtime_error("late callback"); });
  EXPECT_EQ(run("tap btn_broken"), 1);
  EXPECT_TRUE(errors.str().starts_with("t.script:1: tap: failed: no such round")) << errors.str();
  EXPECT_EQ(run("# later\nwait 100"), 1);
  EXPECT_TRUE(errors.str().starts_with("t.script:2: wait: failed: late callback")) << errors.str();
}

TEST_F(ScriptTest, RawTouchesTypingAlertsAndBackground) {
  auto pad = stage().add<Block>(200, 200);
  // The pad covers 0 to 200 on both axes, so 300, 300 lies outside it. It still receives "moved"
  // and "ended", because a touch stays with the element that took its beginning.
  pad->x = pad->y = 100;
  std::vector<std::string> phases;
  pad->onTouch = [&](const TouchEvent& e) {
    phases.emplace_back(touchPhaseName(e.phase));
    return true;
  };
  std::string typed;
  keyboard().focus({[&](std::string_view t) { typed += t; }, {}, {}});
  int answered = 0;
  alerts().show("Restart?", "All progress is lost.", {"No", "Yes"}, [&](int i) { answered = i; });
  std::vector<SystemEvent> events;
  loop().onSystem([&](SystemEvent e) { events.push_back(e); });
  const auto wallBefore = loop().clock().wallSeconds();

  EXPECT_EQ(run("touch 50 50 began\ntouch 300 300 moved\ntouch 300 300 ended\n"
                "type Ab c\nalert 3\n"),
            1);
  EXPECT_TRUE(errors.str().starts_with("t.script:5: alert: the alert \"Restart?\" has 2 buttons"));
  EXPECT_EQ(run("alert 2\nbackground 90"), 0) << errors.str();

  EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "ended"}));
  EXPECT_EQ(typed, "Ab c");
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(events, (std::vector<SystemEvent>{SystemEvent::Suspend, SystemEvent::Resume}));
  EXPECT_EQ(loop().clock().wallSeconds(), wallBefore + 90);
  EXPECT_EQ(loop().clock().millis(), 0);  // the monotonic clock stood still while away
}

TEST_F(ScriptTest, BackgroundOnARealClockNeedsTheRunsOwnTimeAway) {
  loop().reset(std::make_unique<RealClock>());  // as a page runs its scripts
  std::vector<std::string> steps;
  loop().onSystem([&](SystemEvent e) { steps.emplace_back(systemEventName(e)); });
  const auto frames = [](std::int64_t) { return true; };

  // With no callback for the time away, the step has to fail before Suspend is sent, so that no
  // listener is left waiting for a Resume.
  Driver withoutAway(frames);
  EXPECT_EQ(runScript(withoutAway, "background 5", "t.script", errors), 1);
  EXPECT_TRUE(errors.str().starts_with("t.script:1: background: background needs a script's own"))
      << errors.str();
  EXPECT_TRUE(steps.empty()) << "nothing was suspended";

  Driver withAway(frames, [&](std::int64_t s) { steps.push_back("away " + std::to_string(s)); });
  EXPECT_EQ(runScript(withAway, "background 3601", "t.script", errors), 0) << errors.str();
  EXPECT_EQ(steps,
            (std::vector<std::string>{"applicationSuspend", "away 3601", "applicationResume"}));
}

TEST_F(ScriptTest, DumpListsSceneElementsAlertAndServices) {
  scenes().define("scn_demo", [] { return std::make_unique<Scene>(); });
  scenes().goTo("scn_demo");
  auto box = scenes().current()->view()->add<Block>(40, 20);
  box->id = "spr_box";
  box->x = 100;
  box->y = 50;
  box->alpha = 0.5;
  // These anchors put the left edge at 100 - 0 * 40 = 100 and the top edge at 50 - 1 * 20 = 30,
  // which the dump must give beside the plain x and y.
  box->anchorX = 0;  // x, y place its bottom-left corner
  box->anchorY = 1;
  auto hiddenGroup = scenes().current()->view()->add<Group>();
  hiddenGroup->visible = false;
  hiddenGroup->add<Block>(1, 1)->id = "spr_inner";
  alerts().show("Title", "Message", {"OK"});
  serviceLog().record("sounds", "click");

  const auto file = std::filesystem::temp_directory_path() /
                    ("wordpic-dump-" + std::to_string(::getpid()) + ".json");
  ASSERT_EQ(run("dump " + file.string()), 0) << errors.str();
  auto state = parseJson(*Files::readPath(file));
  // Removed before the next assertion, which could end the test early and leave the file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(state);
  EXPECT_EQ((*state)["scene"], "scn_demo");
  EXPECT_EQ((*state)["popups"], Json::array());
  EXPECT_EQ((*state)["alert"]["buttons"], Json::array({"OK"}));
  ASSERT_EQ((*state)["elements"].size(), 2u);
  const auto& first = (*state)["elements"][0];
  EXPECT_EQ(first["id"], "spr_box");
  EXPECT_EQ(first["type"], "block");
  EXPECT_EQ(first["x"], 100);
  EXPECT_EQ(first["y"], 50);
  EXPECT_EQ(first["left"], 100);  // the box, whatever the anchor
  EXPECT_EQ(first["top"], 30);
  EXPECT_EQ(first["width"], 40);
  EXPECT_EQ(first["height"], 20);
  EXPECT_EQ(first["alpha"], 0.5);
  EXPECT_EQ((*state)["elements"][1]["visible"], false);  // hidden by its group
  EXPECT_EQ((*state)["sounds"], Json::array({"click"}));
  EXPECT_EQ((*state)["events"], Json::array());
}

TEST_F(ScriptTest, TheGameAddsItsOwnCommands) {
  ScriptCommands commands;
  std::string seen;
  // The handler reads the unsplit rest of the line, so JSON containing a space arrives whole; args
  // would hold it in two parts.
  commands.add("setting", {"setting KEY JSON", [&](Driver&, const ScriptLine& l) {
                             seen = l.rest;
                             return Outcome::fine();
                           }});
  std::ostringstream out;
  EXPECT_EQ(runScript(driver, "setting round {\"a\": 1}", "s", out, commands), 0);
  EXPECT_EQ(seen, "round {\"a\": 1}");
}

}  // namespace
