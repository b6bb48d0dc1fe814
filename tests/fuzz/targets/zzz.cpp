// The "zzz" form: scrambling is reversible for any bytes, and a file in the form reads back as
// its plain text through the loaders' file reader and JSON decoder.
#include "common/cfg.h"
#include "common/enc.h"
#include "common/sptools_json.h"
#include "fuzz/fuzz_target.h"

WORDPIC_FUZZ_TARGET(zzz) {
  Enc& scrambler = enc();
  const std::string plain = scrambler.decode(bytes);
  fuzz::require(plain.size() == bytes.size(), "decoding keeps the length");
  fuzz::require(scrambler.encode(plain) == bytes, "encoding undoes decoding");
  const std::string stored = scrambler.toZzz(bytes);
  fuzz::require(stored.starts_with(Enc::kMarker), "the zzz form begins with its marker");
  fuzz::require(scrambler.fromZzz(stored) == bytes, "any text survives the zzz form");

  // The fuzzed bytes as a file: read as the loaders read it, the form undone at most once.
  ws.writeRes("dat/fuzz.jsn", bytes);
  const auto text = Cfg::loadStringfromFile(ws.res() / "dat/fuzz.jsn");
  fuzz::require(text.has_value(), "a written file reads back");
  fuzz::require(*text == scrambler.fromZzz(bytes), "the file reader undoes the form");
  const auto viaCfg = Cfg::safeJsnDecode(*text);
  const auto viaToolkit = sptools::decodeJsonFile(std::string(bytes));
  fuzz::require(viaCfg.has_value() == viaToolkit.has_value(),
                "both decoders of the zzz form agree on what decodes");
}
