// A fixture for the round-complete and level-up popups: the real start-up on the sample game, a
// stand-in guess screen (the popups only see it through GuessView) made current, and helpers to
// swap the build configuration, the catalogue or a layout of the per-test resource folder.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/guess_view.h"
#include "game/screens/screen_env.h"
#include "platform/display/display_object.h"
#include "platform/scene.h"

// Records what the popups ask of the guess screen, with the counter each refresh would show.
class FakeGuessScreen : public platform::Scene, public GuessView {
 public:
  static constexpr std::array<double, 4> kToolPos = {150, 1050, 490, 1050};

  std::array<double, 4> getToolPos() const override { return kToolPos; }
  void updateReveal() override;
  void updateRemove() override;
  void updateSkip() override { asked.push_back("updateSkip"); }
  void buyremoveComplete() override { asked.push_back("buyremoveComplete"); }
  void buyrevealComplete() override { asked.push_back("buyrevealComplete"); }
  void buyskipComplete() override { asked.push_back("buyskipComplete"); }

  std::vector<std::int64_t> revealShown;
  std::vector<std::int64_t> removeShown;
  std::vector<std::string> asked;  // the hint calls, in order
};

class PopupEnv : public ScreenEnv {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Build configuration values that replace the shipped ones for every store target.
  void useBuild(const Json& values) const;
  // A level catalogue in place of the shipped one.
  void useCatalogue(const Json& levels) const;
  // The shipped layout with `add` appended to its panel and the elements `drop` taken out.
  void useLayout(std::string_view file, const Json& add,
                 const std::vector<std::string>& drop = {}) const;

  // Stores the settings, starts the game and makes the stand-in guess screen current.
  void openGuess(const Json& settings);
  // Shows a popup as the guess screen does (modal, no effect) and lets it settle.
  void show(std::string_view popup, double bgalpha);

  FakeGuessScreen& guess() const;
  // The display object with that id (top-most), or null.
  static std::shared_ptr<platform::DisplayObject> object(std::string_view id);
  std::int64_t setting(std::string_view key) const;
  // The names of the sounds played so far.
  std::vector<std::string> sounds() const;
};
