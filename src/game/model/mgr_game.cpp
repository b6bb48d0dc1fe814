#include "game/model/mgr_game.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_lang.h"
#include "common/mgr_res.h"
#include "common/mgr_settings.h"
#include "common/sptools_json.h"
#include "game/build_language.h"
#include "game/model/answer_rows.h"
#include "game/model/arabic_numbers.h"
#include "game/model/beat_figure.h"
#include "game/model/key_pad.h"
#include "game/model/round_data.h"
#include "game/model/round_text.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/notify.h"
#include "platform/process_state.h"
#include "platform/random.h"
#include "platform/utf8.h"

namespace {

constexpr std::int64_t kMaxSeed = 99'999'999;
constexpr double kReminderDelaySeconds = 86'400;             // one day
constexpr double kDebugReminderDelaySeconds = 86'400 / 288;  // five minutes

std::int64_t nowSeconds() {
  return platform::loop().clock().wallSeconds();
}

// A configured text, or the fallback when it is absent or empty.
std::string configuredText(std::string_view name, std::string_view fallback) {
  const Json value = cfg().get(name);
  if (value.is_string() && !value.get<std::string>().empty()) return value.get<std::string>();
  return std::string(fallback);
}

std::string resourceName(std::string_view path) {
  return mgr_res().getFileName(path);
}

// Why a resource file gave nothing, in one line: what it is, its name, the reason and where it
// was looked for.
std::string resourceProblem(std::string_view path, std::string_view what, const std::string& why) {
  const auto where = mgr_res().fullPath(path);
  const std::string named = std::string(what) + " " + resourceName(path);
  const std::string folder = where ? " (" + where->string() + ")" : "";
  return why == "missing" ? "cannot read " + named + folder : named + " " + why + folder;
}

// A resource JSON file, plain or "zzz"; with the reason in `problem` when it is missing or does
// not decode.
std::optional<Json> readResourceJson(std::string_view path, std::string_view what,
                                     std::string_view fallback, std::string& problem) {
  std::string why;
  auto value = mgr_res().readObjfromFile(path, fallback, &why);
  if (!value) problem = resourceProblem(path, what, why);
  return value;
}

// The level catalogue, read from its text as readResourceJson reads a file.
std::optional<LevelCatalogue> readCatalogue(std::string& problem) {
  constexpr std::string_view kWhat = "the level catalogue", kFallback = "the game has no levels";
  std::string why;
  auto text = mgr_res().readJsonText(MgrGame::kLevelsFile, kFallback, &why);
  std::optional<LevelCatalogue> catalogue;
  if (text) {
    platform::JsonProblem undecoded;
    catalogue = LevelCatalogue::read(std::move(*text), &undecoded);
    if (!catalogue) {
      sptools::reportUndecodedJson(undecoded, resourceName(MgrGame::kLevelsFile), kFallback, &why);
    }
  }
  if (!catalogue) problem = resourceProblem(MgrGame::kLevelsFile, kWhat, why);
  return catalogue;
}

// Members newRoundObj adds to a catalogue entry, pictures of four included.
constexpr std::size_t kRoundMembersAdded = 16;

// A copy of an object with room for `more` members: adding them moves nothing, where each time
// the members' vector grew every member would be copied (their keys are constant).
Json withRoomFor(const Json& object, std::size_t more) {
  Json copy = Json::object();
  auto& members = static_cast<Json::object_t::Container&>(copy.get_ref<Json::object_t&>());
  const auto& from = object.get_ref<const Json::object_t&>();
  members.reserve(from.size() + more);
  for (const auto& member : from) members.push_back(member);
  return copy;
}

Json emptyList() {
  return Json::array();
}

void ensureList(Json& record, std::string_view key) {
  const auto it = record.find(key);
  if (it == record.end() || !it->is_array()) record[std::string(key)] = emptyList();
}

}  // namespace

// ---- Catalogue and round generation ------------------------------------------------------------

bool MgrGame::init() {
  problem_.clear();
  curRoundObj_.reset();
  key_count = kKeyCount;
  grid_count = kGridCount;
  grid_col = static_cast<int>(kGridColumns);
  letters = configuredText("guess_letters", kDefaultLetters);
  choice_letters = configuredText("choice_letters", "");
  beatTable_.reset();  // read again when a figure is next asked for
  auto catalogue = readCatalogue(problem_);
  if (catalogue && !catalogue->isObject()) {
    problem_ = "the level catalogue " + resourceName(kLevelsFile) +
               " is not a JSON object of levels \"1\", \"2\", ...";
  }
  if (!problem_.empty()) {
    LOG_ERROR("mgr_game.init", problem_);
    catalogue_ = LevelCatalogue();
    gamelevelcount = 0;
    return false;
  }
  catalogue_ = std::move(*catalogue);
  gamelevelcount = catalogue_.levelCount();
  for (const auto& line : catalogue_.problems()) LOG_ERROR(resourceName(kLevelsFile), line);
  return true;
}

const Json& MgrGame::beatTable() {
  if (beatTable_) return *beatTable_;
  std::string problem;
  auto percent =
      readResourceJson(kPercentFile, "the beat table", "no beat figure is shown", problem);
  if (!percent || !percent->is_array()) {
    // A file that is there but cannot be read or decoded was said where it was read.
    if (percent) {
      LOG_ERROR("mgr_game.beat", resourceName(kPercentFile) + " is not a list");
    } else if (!platform::files().exists(kPercentFile, platform::Folder::Resource)) {
      LOG_ERROR("mgr_game.beat", problem);
    }
    percent = Json::array();
  }
  if (percent->size() < static_cast<std::size_t>(getTotalRound())) {
    LOG_ERROR(resourceName(kPercentFile), "has", percent->size(), "entries for", getTotalRound(),
              "rounds");
  }
  return beatTable_.emplace(std::move(*percent));
}

std::pair<int, int> MgrGame::getLevelandRound(long long round) const {
  return catalogue_.levelAndRound(round);
}

long long MgrGame::getTotalRound() const {
  return catalogue_.totalRounds();
}

void MgrGame::beginStaticRand() {
  auto seed = mgr_settings().getInt("rand");
  if (!seed) {
    // The clock serves only to draw the seed. The source is then seeded again with the stored
    // value, so the first run and later runs with the same `rand` start from the same sequence.
    platform::random().seed(static_cast<std::uint64_t>(nowSeconds()));
    seed = platform::random().range(0, kMaxSeed);
    mgr_settings().set("rand", *seed);
  }
  platform::random().seed(static_cast<std::uint64_t>(*seed));
}

void MgrGame::endStaticRand() {
  platform::random().seed(static_cast<std::uint64_t>(nowSeconds()));
}

// A stored order is only used when it still fits the level: one member per round, each naming a
// playable entry. A catalogue changed under a stored order gets a new shuffle instead of a
// lookup that finds nothing. Checked for every round, so in one pass over the members: n members
// (keys of an object differ) that each name a position from 1 to n as "1", "2", ... name every
// position once.
bool MgrGame::orderFitsLevel(const Json& order, int level) const {
  const auto& playable = catalogue_.playable(level);
  if (!order.is_object() || order.size() != playable.size()) return false;
  for (const auto& [key, value] : order.get_ref<const Json::object_t&>()) {
    std::size_t position = 0;
    const char* end = key.data() + key.size();
    const auto [stop, error] = std::from_chars(key.data(), end, position);
    if (error != std::errc() || stop != end || key.starts_with('0') || position < 1 ||
        position > playable.size()) {
      return false;
    }
    // The positions of the playable entries rise, so a search by halves finds any of them.
    if (!value.is_number() ||
        !std::binary_search(playable.begin(), playable.end(), value.get<double>())) {
      return false;
    }
  }
  return true;
}

// Swaps two random places n times. Swapping only moves values, so each playable position stays in
// the order exactly once, also when both draws name the same place.
Json MgrGame::shuffledOrder(int level) {
  const auto& playable = catalogue_.playable(level);
  std::vector<int> order(playable.begin(), playable.end());
  const auto n = static_cast<std::int64_t>(order.size());
  for (std::int64_t i = 0; i < n; ++i) {
    const auto a = platform::random().upTo(n) - 1;
    const auto b = platform::random().upTo(n) - 1;
    std::swap(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
  }
  Json out = Json::object();
  for (std::size_t i = 0; i < order.size(); ++i) out[std::to_string(i + 1)] = order[i];
  return out;
}

Json MgrGame::getSeqofLevel(int level) {
  return storedSeqofLevel(level);
}

const Json& MgrGame::storedSeqofLevel(int level) {
  if (!mgr_settings().peek("levelSeq").is_object()) beginStaticRand();  // may store the seed
  const Json& stored = mgr_settings().peek("levelSeq");
  const auto storedLevel = mgr_settings().getNumber("levelSeqLevel");
  if (storedLevel && *storedLevel == level && orderFitsLevel(stored, level)) return stored;
  Json order = shuffledOrder(level);
  MgrSettings::Batch batch(mgr_settings());  // an order is stored with its level
  mgr_settings().set("levelSeq", order);
  mgr_settings().set("levelSeqLevel", level);
  LOG_DEBUG("getSeqofLevel======", level, order);
  endStaticRand();
  return mgr_settings().peek("levelSeq");
}

std::string MgrGame::getLetters(std::string_view answerNoSpace) const {
  return decoyAlphabet(answerNoSpace, letters, choice_letters);
}

void MgrGame::addPictureNames(Json& roundObj) const {
  const std::string gametype = cfg().text("gametype");
  if (gametype == "riddle") return;
  // Names use the catalogue position, not the place in the play order, so a picture stays with its
  // entry after a shuffle. Level 2, position 5 with the ftype ".jpg" gives "level/2/5.jpg", the
  // zoom picture "level/2/5_f.jpg" and the four pictures "level/2/5_1.jpg" to "level/2/5_4.jpg".
  // The caller must have set `level` and `indexofLevel` before.
  const std::string base = "level/" + std::to_string(roundObj["level"].get<int>()) + "/" +
                           std::to_string(roundObj["indexofLevel"].get<int>());
  const std::string ftype = platform::textAt(roundObj, "ftype").value_or("");
  roundObj["imageFile"] = base + ftype;
  if (gametype == "zoomin") roundObj["imageFileZoom"] = base + "_f" + ftype;
  if (gametype == "4pic") {
    for (int pic = 1; pic <= 4; ++pic) {
      roundObj["imageFilePic" + std::to_string(pic)] = base + "_" + std::to_string(pic) + ftype;
    }
  }
}

std::optional<Json> MgrGame::newRoundObj(long long round) {
  const auto [level, position] = getLevelandRound(round);
  if (level > gamelevelcount) return std::nullopt;
  const Json& order = storedSeqofLevel(level);
  const int index =
      static_cast<int>(platform::numberAt(order, std::to_string(position)).value_or(0));
  const Json& entry = catalogue_.entry(level, index);
  if (!entry.is_object()) return std::nullopt;  // cannot happen for a fitting order

  Json roundObj = withRoomFor(entry, kRoundMembersAdded);
  roundObj["level"] = level;
  roundObj["roundofLevel"] = position;
  roundObj["indexofLevel"] = index;
  roundObj["v"] = 1;
  roundObj["round"] = round;
  const std::string answer = roundObj["answer"].get<std::string>();
  const std::string answernospace = platform::utf8::without(answer, " ");
  roundObj["answernospace"] = answernospace;
  addPictureNames(roundObj);
  roundObj["keys"] = fillKeyPad(answernospace, getLetters(answernospace), platform::random());
  const auto rows = answerRows(answer);
  roundObj["answerLayout"] = Json::array({rows[0], rows[1]});
  return roundObj;
}

// The settings round as a whole number from 1; a value of the wrong type reads as round 1, and
// one too large for a whole number is held at a round far past any catalogue.
long long MgrGame::settingsRound() const {
  constexpr double kPastEveryRound = 1e18;
  const auto round = mgr_settings().getNumber("round");
  // Infinity and NaN read as round 1 too. Fractions are cut, so 2.7 is round 2. The cap of 1e18
  // still fits a long long, where a larger double might not convert.
  if (!round || !std::isfinite(*round) || *round < 1) return 1;
  return static_cast<long long>(std::floor(std::min(*round, kPastEveryRound)));
}

const Json* MgrGame::getCurRoundObj() {
  const long long round = settingsRound();
  // The cache is checked against the settings on each call, so changing `round` there is enough to
  // move on to another round.
  if (curRoundObj_ && platform::numberAt(*curRoundObj_, "round") == static_cast<double>(round)) {
    return &*curRoundObj_;
  }
  std::optional<Json> roundObj = newRoundObj(round);
  if (roundObj) {
    const Json stored = mgr_settings().getObject("roundObj");
    // The answer is compared as well as the number, since a changed catalogue or a new shuffle can
    // put another entry at the same round.
    const bool sameRound =
        platform::numberAt(stored, "round") == static_cast<double>(round) &&
        platform::textAt(stored, "answer") == platform::textAt(*roundObj, "answer");
    const Json storedKeys = stored.is_object() ? stored.value("keys", Json()) : Json();
    // A pad that cannot spell the answer (damaged, or edited) would make the round unwinnable.
    const std::string answerNoSpace = platform::textAt(*roundObj, "answernospace").value_or("");
    // Only the keys are taken over, so the player sees the same pad after a start, while
    // everything else comes fresh from the catalogue.
    if (sameRound && keyPadSpells(storedKeys, answerNoSpace)) (*roundObj)["keys"] = storedKeys;
  }
  curRoundObj_ = std::move(roundObj);
  // Once all rounds are done a null is stored, which clears the last round object.
  mgr_settings().set("roundObj", curRoundObj_ ? *curRoundObj_ : Json());
  return curRoundObj_ ? &*curRoundObj_ : nullptr;
}

// ---- Hint state and restart --------------------------------------------------------------------

Json MgrGame::loadCurRoundData() {
  const long long round = settingsRound();
  Json record = mgr_settings().getObject("roundData");
  // This reads the cached round and does not build one, so getCurRoundObj should run first.
  // Without a cached round, only a record that has no answer is taken as matching.
  const std::optional<std::string> answer =
      curRoundObj_ ? platform::textAt(*curRoundObj_, "answer") : std::nullopt;
  // The answer alone decides whether a record belongs to the round; its round number is not
  // compared.
  if (record.is_null() || platform::textAt(record, "answer") != answer) {
    record = {{"round", round}};
    if (answer) record["answer"] = *answer;
    // `rounddata` and `roundData` are two different keys that differ only in case. The older one
    // is looked at only when no fitting record exists. It is cleared even if it does not decode,
    // so the migration is tried once.
    const Json older = mgr_settings().get("rounddata");
    if (!older.is_null()) {
      record["keys_remove"] = emptyList();
      record["grid_reveal"] = emptyList();
      const auto decoded = older.is_string()
                               ? sptools::safeJsnDecode(older.get_ref<const std::string&>())
                               : std::nullopt;
      if (decoded && curRoundObj_) migrateOlderRoundData(record, *decoded, round, *curRoundObj_);
      mgr_settings().set("rounddata", nullptr);
      // The result is stored at once because its source has just been cleared. A fresh record
      // without an older one is not stored until saveCurRoundData is called.
      mgr_settings().set("roundData", record);
    }
  }
  // A stored record may lack these lists or hold another type there, and callers count on finding
  // both.
  ensureList(record, "keys_remove");
  ensureList(record, "grid_reveal");
  return record;
}

void MgrGame::saveCurRoundData(const Json& record) {
  MgrSettings::Batch batch(mgr_settings());
  mgr_settings().set("rounddata", nullptr);
  mgr_settings().set("roundData", record);
}

void MgrGame::reset() {
  MgrSettings::Batch batch(mgr_settings());  // a restart is saved whole or not at all
  mgr_settings().set("round", 1);
  // Clearing the seed along with the order makes the next shuffle draw a new one; with the old
  // seed kept, it would start from the same sequence again.
  mgr_settings().set("rand", nullptr);
  mgr_settings().set("roundData", nullptr);
  mgr_settings().set("levelSeq", nullptr);
  mgr_settings().set("levelSeqLevel", 0);
  mgr_settings().set("roundObj", nullptr);
  // The cache must be emptied before the record is loaded, or the record would carry the old
  // round's answer. The one saved here has no answer, so loadCurRoundData replaces it once round 1
  // is built.
  curRoundObj_.reset();
  Json record = loadCurRoundData();
  record["keys_remove"] = emptyList();
  record["grid_reveal"] = emptyList();
  saveCurRoundData(record);
}

// ---- Texts from a round ------------------------------------------------------------------------

std::string MgrGame::getRoundText(const Json& roundObj) const {
  if (cfg().text("gametype") == "riddle") return platform::textAt(roundObj, "riddle").value_or("");
  const Json keys = roundObj.contains("keys") ? roundObj["keys"] : Json::object();
  std::string joined;
  // Keys are fetched by number, so the text follows the slots and not the order of the members. An
  // empty slot adds no letter but keeps its separating blank.
  for (std::size_t slot = 1; slot <= keys.size(); ++slot) {
    if (slot > 1) joined += ' ';
    joined += platform::textAt(keys, std::to_string(slot)).value_or("");
  }
  const std::string answer = platform::textAt(roundObj, "answer").value_or("");
  const std::string pattern = isArabicBuild() ? utf8gusb(answer, "_ ") : blankPattern(answer);
  const auto letterCount = platform::utf8::length(platform::utf8::without(answer, " "));
  return mgr_lang().getString("round_text", pattern, letterCount, joined);
}

std::string MgrGame::utf8gusb(std::string_view text, std::string_view filler) {
  return mirroredBlankPattern(text, filler);
}

double MgrGame::getBeat() {
  const Json* roundObj = getCurRoundObj();
  const long long total = getTotalRound();
  const long long completed =
      roundObj ? static_cast<long long>(platform::numberAt(*roundObj, "round").value_or(1)) - 1
               : total;
  if (completed <= 0) return 0;  // nothing beaten yet: the table need not be read
  return beatFigure(beatTable(), completed, total, platform::random());
}

void MgrGame::makeNotification() {
  // When either switch turns reminders off, the method leaves before cancelAll, so pending
  // reminders are not touched here.
  if (!cfg().flag("notification")) return;
  if (mgr_settings().getBool("notification") == false) return;
  LOG_DEBUG("notification begin");
  // Cancelling comes before the test for a round, so a finished game keeps no reminder of its last
  // one.
  platform::notifications().cancelAll();
  const Json* roundObj = getCurRoundObj();
  if (roundObj == nullptr) return;
  const double delay =
      cfg().flag("debugnotification") ? kDebugReminderDelaySeconds : kReminderDelaySeconds;
  const std::string answer = platform::textAt(*roundObj, "answer").value_or("");
  // The first reminder gives away the first letter after one delay, the second the whole answer
  // after two. That is 86,400 and 172,800 seconds, or 300 and 600 with the debug flag.
  platform::notifications().schedule(
      delay, mgr_lang().getString("guessNotification", platform::utf8::sub(answer, 1, 1)),
      std::string(kNotificationSound));
  platform::notifications().schedule(2 * delay, mgr_lang().getString("answerNotification", answer),
                                     std::string(kNotificationSound));
}

std::optional<std::string> MgrGame::convertNumsToArabic(double number, std::string_view kind) {
  // Any kind other than "ordinal", a misspelt one included, gives cardinal words.
  return arabicNumberWords(number, kind == "ordinal" ? ArabicKind::Ordinal : ArabicKind::Cardinal);
}

std::string MgrGame::convertNumsToArabicNumber(const Json& value) const {
  return arabicDigits(value, cfg().text("number_letters"));
}

MgrGame& mgr_game() {
  static platform::ProcessInstance<MgrGame> instance("mgr_game", platform::Layer::Game);
  return *instance;
}
