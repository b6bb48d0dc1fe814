#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/enc.h"
#include "platform/device.h"

namespace {

struct ResolveCase {
  const char* what;
  const char* entry;
  const char* target;
  // Typed JSON, so the boolean true and the text "true" are different results.
  Json expected;
};

TEST(CfgResolve, ValuesResolvePerStoreTarget) {
  // The store's own member comes first, then the default if that member is missing or empty, then
  // empty text, or false for a bool. Only the bool type converts: an int entry with the default
  // "640" gives the text "640", not a number.
  const ResolveCase cases[] = {
      {"empty apple member takes the bool default on a store-less device",
       R"({"type":"bool","default":"true","apple":""})", "none", true},
      {"type and value compared without regard to case", R"({"type":"BOOL","google":"True"})",
       "google", true},
      {"any other word is false", R"({"type":"bool","google":"yes"})", "google", false},
      {"a digit is false", R"({"type":"bool","google":"1"})", "google", false},
      {"empty bool without default is false", R"({"type":"bool","google":""})", "google", false},
      {"other types keep the default's text", R"({"type":"int","default":"640","amazon":""})",
       "amazon", "640"},
      {"empty member and no default give the empty text", R"({"type":"string","apple":""})",
       "apple", ""},
      {"the store's own member wins", R"({"default":"a","apple":"b","google":"c"})", "google", "c"},
      {"numbers stay numbers", R"({"type":"number","apple":65})", "apple", 65},
      {"a missing store member takes the default", R"({"default":"x","apple":"y"})", "amazon", "x"},
      {"a missing bool member takes the default", R"({"type":"bool","default":"TRUE"})", "google",
       true},
      {"a JSON boolean in a bool entry stays itself", R"({"type":"bool","apple":true})", "apple",
       true},
  };
  for (const auto& c : cases) {
    // A fresh object for each case keeps a value from an earlier one from showing through.
    Cfg config;
    config.loadFrom(Json{{"value", Json::parse(c.entry)}}, c.target);
    EXPECT_EQ(config.get("value"), c.expected) << c.what;
  }
}

TEST(CfgResolve, StoreLessDeviceCountsAsApple) {
  Cfg config;
  config.loadFrom(Json::parse(R"({"x":{"apple":"a","google":"g"}})"), "none");
  // The target "none" is read as apple, so the apple member is chosen.
  EXPECT_EQ(config.targetappstore(), "apple");
  EXPECT_EQ(config.get("x"), "a");
}

TEST(CfgResolve, TypedReadsNeverThrow) {
  Cfg config;
  config.loadFrom(Json::parse(R"({
    "on": {"type": "bool", "apple": "true"},
    "cellY": {"type": "number", "apple": "65.5"},
    "cid": {"type": "number", "apple": 12},
    "appId": {"type": "string", "apple": 123456789012345678},
    "ver": {"type": "number", "apple": 1.5},
    "word": {"type": "string", "apple": "riddle"},
    "empty": {"type": "string", "apple": ""},
    "broken": "not an entry"
  })"),
                  "apple");
  EXPECT_TRUE(config.flag("on"));
  EXPECT_FALSE(config.flag("word"));  // only a resolved boolean is on
  EXPECT_FALSE(config.flag("absent"));
  // Text that holds a number is converted on reading, whereas the word "riddle" gives no value.
  EXPECT_EQ(config.number("cellY"), 65.5);
  EXPECT_EQ(config.number("cid"), 12);
  EXPECT_EQ(config.number("word"), std::nullopt);
  EXPECT_EQ(config.text("cid"), "12");
  // This number lies above 2^53, so a detour through a double would change its last digits.
  EXPECT_EQ(config.text("appId"), "123456789012345678");  // whole numbers keep every digit
  EXPECT_EQ(config.text("ver"), "1.5");
  EXPECT_EQ(config.text("absent"), "");
  EXPECT_TRUE(config.isSet("word"));
  EXPECT_FALSE(config.isSet("empty"));
  EXPECT_FALSE(config.isSet("broken"));  // an entry that is not an object is skipped
  EXPECT_TRUE(config.get("absent").is_null());
  config.set("debug", true);
  EXPECT_TRUE(config.flag("debug"));
  // Setting null takes the entry back to unset.
  config.set("debug", nullptr);
  EXPECT_FALSE(config.isSet("debug"));
}

TEST(CfgGlobals, BeginWith) {
  EXPECT_TRUE(Cfg::beginWith("zzzabc", "zzz"));
  // The text is shorter than the prefix, so a comparison must not run past its end.
  EXPECT_FALSE(Cfg::beginWith("zz", "zzz"));
  EXPECT_TRUE(Cfg::beginWith("anything", ""));
  EXPECT_TRUE(Cfg::beginWith("", ""));
}

TEST(CfgGlobals, SafeCallGivesFirstResultOrRunsFallback) {
  // Only the first member of the returned pair comes back. The fallback may be null here because
  // the call succeeds.
  EXPECT_EQ(Cfg::safe_call("two", nullptr, [] { return std::pair{1, 2}; }), 1);
  int fallbacks = 0;
  // The 3 after the function is passed on to it. The exception is swallowed, the fallback runs
  // once and the result is empty.
  const auto failed = Cfg::safe_call(
      "throws", [&] { ++fallbacks; }, [](int) -> int { throw std::runtime_error("bad"); }, 3);
  EXPECT_EQ(failed, std::nullopt);
  EXPECT_EQ(fallbacks, 1);
}

TEST(CfgGlobals, SafeJsnDecodeDropsByteOrderMark) {
  EXPECT_EQ(Cfg::safeJsnDecode("\xEF\xBB\xBF{\"a\":1}"), Json::parse(R"({"a":1})"));
  EXPECT_EQ(Cfg::safeJsnDecode("{\"a\":"), std::nullopt);
  // A missing text passes through as a missing result, so a failed read can be handed straight to
  // the decoder.
  EXPECT_EQ(Cfg::safeJsnDecode(std::nullopt), std::nullopt);
  EXPECT_EQ(Cfg::loadStringfromFile(std::nullopt), std::nullopt);
}

class CfgLoad : public CommonEnv {};

TEST_F(CfgLoad, ByteOrderMarkAndZzzFormReadLikePlainText) {
  // The google member is empty and the other stores have none, so the default applies whichever
  // device is active.
  const std::string plain = R"({"gametype":{"type":"string","default":"4pic","google":""}})";
  // The last form has the byte order mark inside the encoded text, so it can be dropped only after
  // decoding.
  for (const std::string& stored :
       {plain, "\xEF\xBB\xBF" + plain, enc().toZzz(plain), enc().toZzz("\xEF\xBB\xBF" + plain)}) {
    writeRes("dat/cfgex.jsn", stored);
    Cfg config;
    ASSERT_TRUE(config.load()) << config.problem();
    EXPECT_EQ(config.get("gametype"), "4pic");
    // The raw entries stay available beside the resolved values.
    EXPECT_EQ(config.cfgex(), Json::parse(plain));
  }
}

TEST_F(CfgLoad, ResolvesForTheDevicesStoreTarget) {
  writeRes("dat/cfgex.jsn", R"({"enableAds":{"type":"bool","apple":"true","amazon":"false"}})");
  // The device has to be chosen before load, which resolves the entries for its store.
  platform::device().use(*platform::findProfile("kindle"));
  Cfg config;
  ASSERT_TRUE(config.load());
  EXPECT_EQ(config.targetappstore(), "amazon");
  EXPECT_FALSE(config.flag("enableAds"));
}

TEST_F(CfgLoad, ValuesGivenForTheRunGoOverTheFilesAsAStoreMemberWould) {
  writeRes("dat/cfgex.jsn", R"({
    "enableAds": {"type": "bool", "default": "true", "apple": ""},
    "debug": {"type": "Bool", "default": "false", "apple": ""},
    "updateCheckUrl": {"type": "string", "default": "https://studio.example/u?", "apple": ""},
    "shortUrl": {"type": "string", "default": "https://studio.example/g", "apple": ""},
    "xadbar_cid": {"type": "number", "default": 1, "apple": ""}})");
  struct Case {
    const char* name;
    const char* given;
    Json resolved;
  } cases[] = {
      {"enableAds", "FALSE", false},
      {"debug", "True", true},
      {"debug", "yes", false},  // a "bool" entry reads only "true" as true
      {"updateCheckUrl", "http://127.0.0.1:4000/u?", "http://127.0.0.1:4000/u?"},
      {"shortUrl", "", ""},  // given empty: not set, although the file has a default
      {"xadbar_cid", "7", "7"},
      {"xadbarUrl", "http://127.0.0.1:4000/ad/", "http://127.0.0.1:4000/ad/"},  // not in the file
  };
  for (const auto& c : cases) {
    Cfg config;
    config.setForRun(c.name, c.given);
    ASSERT_TRUE(config.load()) << config.problem();
    EXPECT_EQ(config.get(c.name), c.resolved) << c.name << "=" << c.given;
  }
  Cfg config;
  config.setForRun("shortUrl", "");
  ASSERT_TRUE(config.load());
  EXPECT_FALSE(config.isSet("shortUrl"));
  EXPECT_EQ(config.text("updateCheckUrl"),
            "https://studio.example/u?");  // the rest as the file has it
}

TEST_F(CfgLoad, BadFilesGiveOneLineNamingTheFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "is empty"},
      {"{\"gametype\": {\"type\": \"str", "is not JSON"},
      {"not json at all", "is not JSON"},
      {"[1, 2]", "is not a JSON object"},
  };
  // Each pass overwrites the same file, and a new Cfg makes sure that the problem text belongs to
  // this content.
  for (const auto& [content, why] : cases) {
    writeRes("dat/cfgex.jsn", content);
    Cfg config;
    EXPECT_FALSE(config.load()) << content;
    EXPECT_NE(config.problem().find("res/dat/cfgex.jsn"), std::string::npos) << config.problem();
    EXPECT_NE(config.problem().find(why), std::string::npos) << config.problem();
    // The problem has to stay on a single line, even for broken input.
    EXPECT_EQ(config.problem().find('\n'), std::string::npos);
  }
  // With the file gone the reason must be the failed read, not one of the content problems above.
  std::filesystem::remove(res / "dat/cfgex.jsn");
  Cfg config;
  EXPECT_FALSE(config.load());
  EXPECT_NE(config.problem().find("cannot read"), std::string::npos);
}

}  // namespace
