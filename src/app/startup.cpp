#include "app/startup.h"

#include <cstdint>
#include <optional>
#include <span>

#include "app/fps.h"
#include "app/lifecycle.h"
#include "app/registry.h"
#include "common/cfg.h"
#include "common/enc.h"
#include "common/log.h"
#include "common/mgr_ads.h"
#include "common/mgr_analytics.h"
#include "common/mgr_audio.h"
#include "common/mgr_facebook.h"
#include "common/mgr_lang.h"
#include "common/mgr_popup.h"
#include "common/mgr_remindercheck.h"
#include "common/mgr_res.h"
#include "common/mgr_settings.h"
#include "common/mgr_share.h"
#include "common/mgr_tui.h"
#include "common/mgr_update.h"
#include "game/focus_start.h"
#include "game/mgr_appshare.h"
#include "game/model/mgr_game.h"
#include "game/names.h"
#include "platform/device.h"
#include "platform/loop.h"
#include "platform/process_state.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/testing/state_dump.h"

namespace {

// One step of the sequence: what stops start-up when it fails, nothing when it worked.
using Step = std::optional<std::string> (*)();

struct NamedStep {
  std::string_view name;
  Step run;
};

// Creating a manager only defines it: the accessor's first call makes the instance.
template <auto& Accessor>
std::optional<std::string> create() {
  static_cast<void>(Accessor());
  return std::nullopt;
}

std::optional<std::string> createCfg() {
  // The configuration is read as it is created: every manager after it may ask it.
  if (!cfg().load()) return cfg().problem();
  return std::nullopt;
}

std::optional<std::string> createLog() {
  log().initInFileEnd();
  // The configuration was read before there was a log: its line on the store target comes now,
  // as a debug line (the console's output is for what went wrong).
  LOG_DEBUG("M.targetappstore", platform::device().storeTarget());
  return std::nullopt;
}

std::optional<std::string> createSptools() {
  return std::nullopt;  // the toolkit has no state: its functions exist from the start
}

// In the order of creation: the scrambler before the configuration it decodes, the configuration
// before the logger it switches, the toolkit before the layout loader that asks it.
constexpr NamedStep kCreations[] = {
    {"enc", create<enc>},
    {"cfg", createCfg},
    {"log", createLog},
    {"fps", create<fps>},
    {"sptools", createSptools},
    {"mgr_settings", create<mgr_settings>},
    {"mgr_audio", create<mgr_audio>},
    {"mgr_lang", create<mgr_lang>},
    {"mgr_res", create<mgr_res>},
    {"mgr_tui", create<mgr_tui>},
    {"mgr_popup", create<mgr_popup>},
    {"mgr_update", create<mgr_update>},
    {"mgr_remindercheck", create<mgr_remindercheck>},
    {"mgr_facebook", create<mgr_facebook>},
    {"mgr_game", create<mgr_game>},
    {"mgr_analytics", create<mgr_analytics>},
    {"mgr_ads", create<mgr_ads>},
    {"mgr_share", create<mgr_share>},
    {"mgr_appshare", create<mgr_appshare>},
};

template <auto& Accessor>
std::optional<std::string> init() {
  Accessor().init();
  return std::nullopt;
}

std::optional<std::string> initGame() {
  if (!mgr_game().init()) return mgr_game().problem();
  return std::nullopt;
}

// In the order of initialisation: the settings first, since the language choice, the game's
// progress and the counted openings all read them.
constexpr NamedStep kInits[] = {
    {"mgr_settings", init<mgr_settings>}, {"mgr_lang", init<mgr_lang>},
    {"mgr_audio", init<mgr_audio>},       {"mgr_game", initGame},
    {"mgr_update", init<mgr_update>},     {"mgr_analytics", init<mgr_analytics>},
    {"mgr_ads", init<mgr_ads>},           {"mgr_facebook", init<mgr_facebook>},
};

// Runs the steps in order and records each; stops at the first that fails, keeping its problem.
bool runSteps(std::span<const NamedStep> steps, std::string_view verb,
              std::vector<std::string>& done, std::string& problem) {
  for (const auto& step : steps) {
    done.push_back(std::string(verb) + " " + std::string(step.name));
    if (auto failed = step.run()) {
      problem = std::move(*failed);
      return false;
    }
  }
  return true;
}

}  // namespace

bool Startup::run() {
  problem_.clear();
  steps_.clear();
  if (!runSteps(kCreations, "create", steps_, problem_)) return false;
  platform::random().seed(static_cast<std::uint64_t>(platform::loop().clock().wallSeconds()));
  if (cfg().flag("debugfps")) fps().create();
  // Every visit to a screen builds its view anew from its layout and the model.
  platform::scenes().setDiscardOnChange(true);
  // What the start writes (a first run's defaults, the counted openings, the menu's own states)
  // reaches the file in one save, not in one per step: each save is a flushed replace.
  MgrSettings::Batch oneSave(mgr_settings());
  LOG_DEBUG("init begin");
  if (!runSteps(kInits, "init", steps_, problem_)) return false;
  LOG_DEBUG("init finished");
  registerScreensAndPopups();
  game::setUpFocusRing();
  platform::stateDump().setSettings([] { return mgr_settings().settings(); });
  platform::stateDump().setSaveStatus([] { return mgr_settings().saveStatusAsJson(); });
  openMainMenu();
  systemEventHandler().registerWithLoop();
  steps_.emplace_back("register onSystem");
  return true;
}

void Startup::openMainMenu() {
  // No transition effect: the menu is there with the first frame.
  if (!platform::scenes().goTo(scene_names::kMainMenu)) {
    LOG_ERROR("startup: there is no scene", std::string(scene_names::kMainMenu));
  }
  steps_.push_back("scene " + std::string(scene_names::kMainMenu));
}

Startup& startup() {
  static platform::ProcessInstance<Startup> instance("startup", platform::Layer::App);
  return *instance;
}
