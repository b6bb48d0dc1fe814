// A screen of labelled buttons for the tests of what presses them without a finger (the focus
// ring, gamepads): a scene that notes the keys that reach it, buttons on the stage that note
// their presses, and the test driver.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/display/group.h"
#include "platform/input/key_press.h"
#include "platform/scene.h"
#include "platform/testing/driver.h"
#include "platform/widget/button.h"

namespace enginetest {

// The scene "screen": notes every key that reaches it.
class KeyListener : public platform::Scene {
 public:
  void keyPressed(const platform::KeyPress& key) override { heard.push_back(key.kind); }
  std::vector<platform::KeyKind> heard;
};

class ButtonScreenTest : public EngineTest {
 protected:
  void SetUp() override {
    driver = std::make_unique<platform::Driver>();
    platform::scenes().define("screen", [] { return std::make_unique<KeyListener>(); });
    platform::scenes().goTo("screen");
  }
  // A text button at (left, top), named and labelled id, whose presses land in `pressed`.
  std::shared_ptr<platform::widget::Button> button(const std::string& id, double left, double top) {
    platform::widget::TextButtonOptions options;
    options.left = left;
    options.top = top;
    options.id = id;
    options.label = id;
    options.onEvent = [this, id](const platform::widget::ButtonEvent& e) {
      if (e.phase == platform::TouchPhase::Ended) pressed.push_back(id);
      return true;
    };
    auto made = platform::widget::Button::withLabel(options);
    made->id = id;
    platform::stage().insert(made);
    return made;
  }
  // The keys that reached the scene.
  std::vector<platform::KeyKind> heard() {
    return platform::scenes().find<KeyListener>("screen")->heard;
  }

  std::unique_ptr<platform::Driver> driver;
  std::vector<std::string> pressed;
};

}  // namespace enginetest
