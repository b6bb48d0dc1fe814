/*
 * Turns a share type, a target and a record of values into a post for mgr_share, or into a chooser
 * popup when no target is settled. shareRound first reduces a round to such a record, then takes
 * the same path through share. The texts are looked up only once the target is known, because the
 * target is part of the most specific key.
 */
#include "game/mgr_appshare.h"

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_lang.h"
#include "common/mgr_popup.h"
#include "common/mgr_share.h"
#include "game/model/mgr_game.h"
#include "game/names.h"
#include "platform/process_state.h"
#include "platform/utf8.h"

namespace {

// For "title", "levelup" and "facebook" the keys are share_title_levelup_facebook,
// share_title_levelup and share_title, in that order.
std::string lookup(const char* field, const std::string& shareType, const std::string& target,
                   const Json& values) {
  const std::string base = std::string("share_") + field;
  return mgr_lang().getString(
      StringKeys({base + "_" + shareType + "_" + target, base + "_" + shareType, base}), values);
}

}  // namespace

// Blanks are removed before letter_nums is counted in characters, not bytes: "ab cd" gives 4. A
// missing answer or picture becomes an empty text, a missing level null.
Json MgrAppshare::roundValues(const Json& round) {
  const std::string answer = platform::textAt(round, "answer").value_or("");
  return {{"round_text", mgr_game().getRoundText(round)},
          {"fn", platform::textAt(round, "imageFile").value_or("")},
          {"answer", answer},
          {"level", round.value("level", Json())},
          {"letter_nums", platform::utf8::length(platform::utf8::without(answer, " "))},
          {"app_name", cfg().text("appName")}};
}

// Image, title and message are looked up separately, so one may have a text for the target while
// another falls back to the general key. The link comes from the configuration.
Json MgrAppshare::shareRecord(const std::string& shareType, const std::string& target,
                              const Json& values) {
  return {{"link", cfg().text("shortUrl")},
          {"image", lookup("image", shareType, target, values)},
          {"title", lookup("title", shareType, target, values)},
          {"message", lookup("message", shareType, target, values)}};
}

void MgrAppshare::share(const std::string& target, const std::string& shareType, const Json& values,
                        Callback onComplete, Callback onError) {
  std::string chosen = target;
  // Only an empty target is replaced; a target named by the caller is kept without asking
  // canShare.
  if (chosen.empty() && !mgr_share().canShare("twitter") && !mgr_share().canShare("instagram")) {
    chosen = "facebook";
  }
  // Null or any other non-object becomes an empty record, so the member lookups below have an
  // object to work on.
  const Json record = values.is_object() ? values : Json::object();
  if (chosen.empty()) {
    openChooser(shareType, record, std::move(onComplete), std::move(onError));
    return;
  }
  Json analytics = Json::object();
  // Of all the values, only the answer is passed on as analytics, and only when the record has
  // one.
  if (record.contains("answer")) analytics["answer"] = record["answer"];
  mgr_share().share(chosen, shareRecord(shareType, chosen, record), std::move(analytics),
                    std::move(onComplete), std::move(onError));
}

void MgrAppshare::shareRound(const std::string& target, const std::string& shareType,
                             const Json& round, Callback onComplete, Callback onError) {
  const Json values = round.is_object() ? roundValues(round) : Json::object();
  share(target, shareType, values, std::move(onComplete), std::move(onError));
}

void MgrAppshare::openChooser(const std::string& shareType, const Json& values, Callback onComplete,
                              Callback onError) {
  PopupShowOptions options;
  // The chooser gets the raw type and values rather than finished texts, since those depend on the
  // target still to be picked.
  options.params.data = {{"shareType", shareType}, {"shareParams", values}};
  // An action is registered only for a callback that is set; calling an empty std::function would
  // throw.
  if (onComplete)
    options.params.actions["onComplete"] = [onComplete](const Json&) { onComplete(); };
  if (onError) options.params.actions["onError"] = [onError](const Json&) { onError(); };
  options.effect = "fromBottom";
  options.isModal = true;
  options.bgalpha = 0.5;
  mgr_popup().show(popup_names::kShare, std::move(options));
}

MgrAppshare& mgr_appshare() {
  static platform::ProcessInstance<MgrAppshare> instance("mgr_appshare", platform::Layer::Game);
  return *instance;
}
