// A language file (lang/lang_en.jsn, merged over the shipped ones) through MgrLang::init, then
// every text it holds with named, listed and positional values filled in.
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "fuzz/fuzz_target.h"

WORDPIC_FUZZ_TARGET(language) {
  ws.writeRes("lang/lang_en.jsn", bytes);
  mgr_settings().init();
  MgrLang& lang = mgr_lang();
  lang.init();
  fuzz::require(lang.strings().is_object(), "the string table is an object");
  const Json named = {{"level", 3}, {"round", "12"}, {"name", nullptr}};
  const Json listed = Json::array({"A", 2, 0.5});
  for (const auto& [key, text] : lang.strings().items()) {
    fuzz::require(lang.stringExists(key) == (text.is_string() || text.is_number()),
                  "texts and numbers are the strings of a table");
    (void)lang.getString(key);
    (void)lang.getString(key, named);
    (void)lang.getString(key, listed);
    (void)lang.getString(key, "one", 2, 3.5, true, nullptr, "six", "seven");
    (void)lang.getString({key, "no_such_key"});
  }
}
