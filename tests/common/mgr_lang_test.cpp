/*
 * Checks how the language manager picks a language, lays up to four string files over each other
 * and fills placeholders in the texts. The choice and the loading happen in init(), so tests
 * change settings, device, configuration or files first and call the fixture's init() afterwards.
 * A file that cannot be used loses only its own texts and leaves a line in the error log, and
 * lookups go on with what the other files gave.
 */
#include <gtest/gtest.h>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/enc.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "platform/device.h"

namespace {

class Strings : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    logErrorsToFile();
    writeRes("dat/defsettings.jsn", "{}");
    writeRes("lang/lang.jsn", R"({"title":"base","only_base":"b","greeting":"Hi {1} and {2}"})");
    writeRes("lang/clang.jsn", R"({"title":"client"})");
    // This one file is stored encoded while the others are plain, so the loader has to accept both
    // forms.
    writeRes("lang/lang_fr.jsn", enc().toZzz(R"({"title":"titre","hello":"bonjour"})"));
    writeRes("lang/clang_fr.jsn",
             R"({"hello":"salut","share":"Joue à {app_name} niveau {level}"})");
    mgr_settings().load();
  }
  MgrLang& init() {
    mgr_lang().init();
    return mgr_lang();
  }
};

TEST_F(Strings, LanguageComesFromSettingsThenDeviceAndConfigurationOverrides) {
  EXPECT_EQ(init().getLang(), "en");  // the device's locale
  auto profile = platform::device().profile();
  profile.locale = "";
  profile.language = "DE";
  platform::device().use(profile);
  EXPECT_EQ(init().getLang(), "de");  // the interface language when there is no locale
  // The setting wins over the device, and the configuration below wins over the setting.
  // Upper-case codes come out in lower case, as FR becomes fr.
  mgr_settings().set("lang", "FR");
  EXPECT_EQ(init().getLang(), "fr");
  // The list is in loading order: general files before those of the language, and within each pair
  // the clang file last.
  EXPECT_EQ(init().files(), (std::vector<std::string>{"lang/lang.jsn", "lang/clang.jsn",
                                                      "lang/lang_fr.jsn", "lang/clang_fr.jsn"}));
  configure({{"lang", "arabic"}});
  EXPECT_EQ(init().getLang(), "arabic");
  configure({{"lang", ""}});  // an empty configuration value forces nothing
  EXPECT_EQ(init().getLang(), "fr");
}

TEST_F(Strings, LaterFilesOverrideEarlierOnesKeyByKey) {
  mgr_settings().set("lang", "FR");
  auto& lang = init();
  // The title goes from "base" to "client" to "titre"; clang_fr has no title, so the last value
  // stays.
  EXPECT_EQ(lang.getString("title"), "titre");  // lang_fr over clang over lang
  EXPECT_EQ(lang.getString("hello"), "salut");  // clang_fr over lang_fr
  EXPECT_EQ(lang.getString("only_base"), "b");
  EXPECT_TRUE(lang.stringExists("hello"));
  EXPECT_FALSE(lang.stringExists("nothing"));
}

TEST_F(Strings, FilesThatAreNotObjectsAreSkipped) {
  // This file is valid JSON of the wrong kind, the next one is not JSON, and clang_en.jsn is not
  // written at all, so three different reasons for skipping meet in one load.
  writeRes("lang/clang.jsn", R"(["title","list"])");
  writeRes("lang/lang_en.jsn", R"({"title": broken)");
  auto& lang = init();
  EXPECT_EQ(lang.getString("title"), "base");
  // The decoder's two lines for the broken file, then one line for each file left out, naming it.
  const auto lines = errorLines();
  ASSERT_EQ(lines.size(), 5u);
  const std::pair<const char*, const char*> named[] = {
      {"res/lang/clang.jsn is not a JSON object", "clang.jsn"},
      {"res/lang/lang_en.jsn is not JSON: ", "lang_en.jsn"},
      {"res/lang/clang_en.jsn missing", "clang_en.jsn"},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& line = lines[i == 0 ? 0 : i + 2];
    EXPECT_NE(line.find(std::string("mgr_lang.load ") + named[i].first), std::string::npos) << line;
    EXPECT_NE(line.find("; its texts are left out"), std::string::npos) << line;
  }
}

TEST_F(Strings, MissingKeysAndKeyLists) {
  auto& lang = init();
  EXPECT_EQ(lang.getString("abc"), "!!MISSING!![abc]");
  ASSERT_FALSE(errorLines().empty());
  EXPECT_TRUE(errorLines().back().ends_with(" mgr_lang  !!MISSING!![abc]\t"));
  const auto before = errorLines().size();
  // A list of keys gives the text of the first key that exists; if none does, the result is empty
  // rather than the missing marker a single key gives.
  EXPECT_EQ(lang.getString({"x_round_facebook", "x_round", "title"}), "client");
  EXPECT_EQ(lang.getString({"x", "y", "z"}), "");
  EXPECT_EQ(errorLines().size(), before);  // lists fall back without error lines
}

TEST_F(Strings, PositionalPlaceholders) {
  auto& lang = init();
  // A null argument leaves its placeholder in the text, as does the empty optional below. A whole
  // number held as a double is written without decimals, so 3.0 gives "3".
  EXPECT_EQ(lang.getString("greeting", 3, nullptr), "Hi 3 and {2}");
  EXPECT_EQ(lang.getString("greeting", 45.5, 3.0), "Hi 45.5 and 3");
  EXPECT_EQ(lang.getString("greeting", "{2}", "x"), "Hi {2} and x");  // values are not refilled
  EXPECT_EQ(lang.getString("greeting", true, std::optional<int>()), "Hi true and {2}");
}

TEST_F(Strings, NamedPlaceholders) {
  mgr_settings().set("lang", "fr");
  auto& lang = init();
  EXPECT_EQ(lang.getString("share", Json{{"app_name", "Wordpic"}, {"level", 4}}),
            "Joue à Wordpic niveau 4");
  // A name without a value in the table keeps its braces, so a forgotten value is visible in the
  // text.
  EXPECT_EQ(lang.getString("share", Json{{"app_name", "W"}}), "Joue à W niveau {level}");
  EXPECT_EQ(lang.getString("greeting", Json{{"app_name", "W"}}), "Hi {1} and {2}");
  EXPECT_EQ(lang.getString("greeting", Json{{"1", "one"}}), "Hi one and {2}");
  // A list is a table too: its members are named by their positions.
  EXPECT_EQ(lang.getString("greeting", Json::array({"one", "two"}), "ignored"), "Hi one and two");
}

TEST(FillPlaceholders, EdgesOfTheText) {
  EXPECT_EQ(MgrLang::fill("{1}", {7}), "7");
  EXPECT_EQ(MgrLang::fill("{1}{1}", {7}), "77");
  // Only the inner pair forms a placeholder; the outer braces are ordinary text and remain.
  EXPECT_EQ(MgrLang::fill("{{1}}", {7}), "{7}");
  EXPECT_EQ(MgrLang::fill("open { only", {7}), "open { only");
  EXPECT_EQ(MgrLang::fill("{7}", {1, 2, 3, 4, 5, 6, 7}), "{7}");  // six positions at most
}

}  // namespace
