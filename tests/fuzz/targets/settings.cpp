// The player's settings file through MgrSettings::load: a file that decodes to an object is
// taken and saved back so that it loads to the same values; any other file is kept aside byte
// for byte, never overwritten. Inputs of odd length save in the "zzz" form, the others plain.
#include "common/mgr_settings.h"
#include "fuzz/fuzz_target.h"
#include "platform/files.h"

WORDPIC_FUZZ_TARGET(settings) {
  ws.writeRes(MgrSettings::kDefaultsFile, R"({"round": 1, "skip": 3, "sound": true})");
  fuzz::Workspace::configure({{"settings_compressed", bytes.size() % 2 == 1}});
  ws.writeDoc(MgrSettings::kFile, bytes);
  MgrSettings& store = mgr_settings();
  store.load();
  if (store.keptAside()) {
    const auto aside = platform::Files::readPath(ws.docs() / *store.keptAside());
    fuzz::require(aside && *aside == bytes, "an undecodable settings file is kept aside whole");
    fuzz::require(store.settings().empty(), "the player starts empty after a broken file");
  }
  for (const char* key : {"round", "skip", "sound", "lang", "roundObj", "roundData"}) {
    (void)store.get(key);
    (void)store.getNumber(key);
    (void)store.getInt(key);
    (void)store.getText(key);
    (void)store.getBool(key);
    (void)store.getObject(key);
  }
  if (!store.set("fuzzed", true)) return;  // the file could not be written: nothing to reread
  const auto written = platform::Files::readPath(ws.docs() / MgrSettings::kFile);
  fuzz::require(written.has_value(), "a saved settings file exists");
  store.load();
  fuzz::require(!store.keptAside(), "a saved settings file decodes");
  fuzz::require(store.getBool("fuzzed") == true, "a saved value loads back");
  fuzz::require(store.encodedText() == *written, "a saved settings file loads back unchanged");
}
