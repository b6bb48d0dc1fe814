// Frames drawn from their damage (only where the draws changed) are the frames a full redraw
// draws, pixel for pixel, through the real screens: the main menu with its masked bar, the
// transition to the guess screen, key and cell presses, a wrong full grid's shake, a hint popup
// opening and closing and the round-complete popup coming in. Offscreen, and in a real window
// under a virtual X server (the window keeps its frame in a texture and shows what changed, a
// small change by itself; the full redraw draws straight onto a second window), where what is
// compared is what the X server shows in the two windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_script_commands.h"
#include "game/screens/guess_attention.h"
#include "game/screens/screen_env.h"
#include "platform/loop.h"
#include "platform/native/native_layer.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/testing/driver.h"
#include "support/frame_pixels.h"
#include "support/window_pixels.h"

namespace {

using platform::Damage;

constexpr std::int64_t kFrameMs = 33;

using testsupport::differingPixels;

std::string describe(const Damage& damage) {
  std::ostringstream text;
  switch (damage.kind) {
    case Damage::Kind::None:
      return "nothing redrawn";
    case Damage::Kind::Whole:
      return "redrawn whole";
    case Damage::Kind::Area:
      text << "redrawn in " << damage.area.x0 << "," << damage.area.y0 << " - " << damage.area.x1
           << "," << damage.area.y1;
  }
  return text.str();
}

class DamageFrames : public ScreenEnv {
 protected:
  void SetUp() override {
    ScreenEnv::SetUp();
    platform::Renderer* game = platform::screen().renderer();
    ASSERT_TRUE(game);
    const SDL_Point size = game->outputSize();
    full_ = platform::Renderer::offscreen(size.x, size.y);
    ASSERT_TRUE(full_);
    full_->setContentSize(game->contentSize());
    full_->setFullRedraw(true);
  }
  void TearDown() override {
    full_.reset();
    ScreenEnv::TearDown();
  }

  void playTheStretch();

  platform::Renderer& game() { return *platform::screen().renderer(); }

  // The frame drawn from its damage and drawn whole, each as it is seen.
  virtual std::pair<platform::SurfacePtr, platform::SurfacePtr> drawBoth() {
    platform::SurfacePtr drawn = platform::screen().captureFrame();
    full_->drawFrame(platform::frameRoot(), platform::screen().background);
    return {std::move(drawn), full_->capture()};
  }
  // Draws the frame from its damage and again whole, and compares them.
  void checkFrame(const std::string& step) {
    const auto [drawn, whole] = drawBoth();
    ASSERT_TRUE(drawn && whole);
    ASSERT_EQ(differingPixels(*drawn, *whole), 0)
        << step << " at " << platform::loop().clock().millis() << " ms, "
        << describe(game().lastDamage());
  }
  // Plays ms of the clock a frame at a time, checking every frame.
  void play(std::int64_t ms, const std::string& step) {
    for (std::int64_t t = 0; t < ms; t += kFrameMs) {
      wait(kFrameMs);
      ASSERT_NO_FATAL_FAILURE(checkFrame(step));
    }
  }

  void shakeTheHintButtons();

  std::unique_ptr<platform::Renderer> full_;
};

void DamageFrames::playTheStretch() {
  presetSettings({{"remove", 0}});  // the remove hint then opens its popup
  ASSERT_TRUE(startGame());
  ASSERT_NO_FATAL_FAILURE(checkFrame("the first frame"));
  ASSERT_NO_FATAL_FAILURE(play(2000, "the main menu"));

  struct Step {
    const char* name;
    std::function<void()> act;
    std::int64_t ms;
    bool small = false;  // redraws only a small part of the frame
  };
  const std::vector<Step> steps = {
      {"going to the guess screen", [&] { tap("btn_start"); }, 3500},
      {"a key press", [&] { tap("btn_key1"); }, 600, true},
      {"a cell press", [&] { tap("btn_grid1"); }, 600, true},
      {"a revealed letter", [&] { tap("btn_reveal"); }, 900},
      {"a hint popup opening", [&] { tap("btn_remove"); }, 900},
      {"the hint popup closing", [&] { tap("btn_close"); }, 900},
      {"a wrong full grid", [&] { EXPECT_TRUE(app::solveWrong(driver).ok()); }, 2000},
      {"the answer", [&] { EXPECT_TRUE(app::solve(driver).ok()); }, 3000},
  };
  for (const Step& step : steps) {
    step.act();
    ASSERT_NO_FATAL_FAILURE(checkFrame(step.name));
    const Damage& damage = game().lastDamage();
    if (step.small) {
      const SDL_Point size = game().outputSize();
      EXPECT_EQ(damage.kind, Damage::Kind::Area) << step.name;
      EXPECT_LT(static_cast<long>(damage.area.width()) * damage.area.height(),
                static_cast<long>(size.x) * size.y / 4)
          << step.name << ": " << describe(damage);
    }
    ASSERT_NO_FATAL_FAILURE(play(step.ms, step.name));
  }
}

TEST_F(DamageFrames, EveryFrameDrawnFromItsDamageIsTheFullRedraw) {
  playTheStretch();
}

// The hint buttons' attention shake on a still guess screen redraws the shaking button and
// nothing else.
void DamageFrames::shakeTheHintButtons() {
  ASSERT_TRUE(startGame());
  tap("btn_start");
  wait(5000);  // the round has come in and settled
  ASSERT_NO_FATAL_FAILURE(checkFrame("the still guess screen"));
  ASSERT_NO_FATAL_FAILURE(checkFrame("the still guess screen again"));
  ASSERT_EQ(game().lastDamage().kind, Damage::Kind::None);
  // Where the buttons may go: their boxes at home, grown by the shake's reach (and a few pixels:
  // a picture's draw reaches over its transparent border and the pixels its edges touch).
  const platform::ContentMapping map = game().mapping();
  const double reach = AttentionAnimation::kOffset * map.scaleX() + 4;
  platform::PixelBox buttons;
  for (const char* id : {"btn_reveal", "btn_remove", "btn_skip"}) {
    const auto button = platform::Driver::findVisible(id);
    ASSERT_TRUE(button) << id;
    const platform::Bounds box = button->contentBounds();
    const platform::Point a = map.toPixels({box.xMin, box.yMin});
    const platform::Point b = map.toPixels({box.xMax, box.yMax});
    buttons.add({static_cast<int>(a.x - reach), static_cast<int>(a.y - reach),
                 static_cast<int>(b.x + reach) + 1, static_cast<int>(b.y + reach) + 1});
  }
  int redrawn = 0;
  for (std::int64_t t = 0; t < AttentionAnimation::kPeriodMs; t += kFrameMs) {
    wait(kFrameMs);
    ASSERT_NO_FATAL_FAILURE(checkFrame("the attention shake"));
    const Damage& damage = game().lastDamage();
    if (damage.kind == Damage::Kind::None) continue;
    ++redrawn;
    ASSERT_EQ(damage.kind, Damage::Kind::Area) << t << " ms into the rest";
    EXPECT_EQ(damage.area.intersection(buttons), damage.area)
        << t << " ms into the rest, " << describe(damage) << ", the buttons within "
        << describe({Damage::Kind::Area, buttons});
    // One button at a time: no more than a third of the column.
    EXPECT_LE(damage.area.height(), buttons.height() / 3 + 2 * reach) << describe(damage);
  }
  // Three buttons, each out and back, 70 ms a move: a frame or more a move.
  EXPECT_GE(redrawn, 6);
}

TEST_F(DamageFrames, TheHintButtonsShakeRedrawsOnlyTheShakingButton) {
  shakeTheHintButtons();
}

struct WindowCloser {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

// The same stretch in two X windows of a size that leaves bars beside the content: the game's
// drawn from its damage, the other whole.
class WindowDamageFrames : public DamageFrames {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) {
      skipped_ = true;
      GTEST_SKIP()
          << "needs an X display: ctest runs it on a virtual one (WindowDamageFrames.UnderXvfb)";
    }
    DamageFrames::SetUp();
    headless_ = platform::screen().renderer();
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    video_ = true;
    const platform::Size content = headless_->contentSize();
    gameWindow_.reset(SDL_CreateWindow("damage", 0, 0, 400, 680, SDL_WINDOW_SHOWN));
    fullWindow_.reset(SDL_CreateWindow("full", 420, 0, 400, 680, SDL_WINDOW_SHOWN));
    ASSERT_TRUE(gameWindow_ && fullWindow_) << SDL_GetError();
    window_ = platform::Renderer::forWindow(gameWindow_.get(), false);
    full_ = platform::Renderer::forWindow(fullWindow_.get(), false);
    ASSERT_TRUE(window_ && full_);
    for (platform::Renderer* r : {window_.get(), full_.get()}) {
      r->setContentSize(content);
      r->setKeepAspect(true);
    }
    full_->setFullRedraw(true);
    platform::screen().attach(window_.get());
  }
  void TearDown() override {
    if (skipped_) return;
    if (headless_) platform::screen().attach(headless_);
    window_.reset();
    full_.reset();
    gameWindow_.reset();
    fullWindow_.reset();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    DamageFrames::TearDown();
  }
  // Each shown in its window; what the X server shows in the two.
  std::pair<platform::SurfacePtr, platform::SurfacePtr> drawBoth() override {
    platform::screen().drawFrame();
    game().present();
    full_->drawFrame(platform::frameRoot(), platform::screen().background);
    full_->present();
    return {testsupport::windowPixels(gameWindow_.get()),
            testsupport::windowPixels(fullWindow_.get())};
  }

  bool skipped_ = false;
  platform::Renderer* headless_ = nullptr;
  bool video_ = false;
  std::unique_ptr<SDL_Window, WindowCloser> gameWindow_, fullWindow_;
  std::unique_ptr<platform::Renderer> window_;
};

TEST_F(WindowDamageFrames, TheHintButtonsShakeShowsOnlyTheShakingButton) {
  const std::uint64_t before = window_->partsShown();
  shakeTheHintButtons();
  EXPECT_GE(window_->partsShown() - before, 6u);  // each frame of it by itself
}

TEST_F(WindowDamageFrames, EveryFrameShownFromItsDamageIsTheFullRedraw) {
  // Mesa's GL under X shows part of a window: small changes are then shown by themselves.
  ASSERT_TRUE(window_->showsParts());
  playTheStretch();
  EXPECT_GT(window_->partsShown(), 0u);
}

}  // namespace
