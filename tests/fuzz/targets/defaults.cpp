// The shipped default settings (dat/defsettings.jsn) through MgrSettings::load and the typed
// readers, which must never throw whatever type a default has.
#include "common/mgr_settings.h"
#include "fuzz/fuzz_target.h"

WORDPIC_FUZZ_TARGET(defaults) {
  ws.writeRes(MgrSettings::kDefaultsFile, bytes);
  MgrSettings& store = mgr_settings();
  store.load();
  fuzz::require(store.defaults().is_object(), "the defaults are an object, empty when broken");
  for (const auto& [key, value] : store.defaults().items()) {
    fuzz::require(store.get(key) == value, "a default shows while the player has no value");
    (void)store.getNumber(key);
    (void)store.getInt(key);
    (void)store.getText(key);
    (void)store.getBool(key);
    (void)store.getObject(key);
  }
}
