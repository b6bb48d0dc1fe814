/*
 * Checks the files layer against real folders on disk, and the JSON reader and writer in memory.
 * The file tests share a fixture that gives each test its own folder tree and a files object
 * pointed at it, so every read, write or append goes through folder lookup as in the game. The
 * JSON tests take nlohmann's own parser as the reference for shape and order, then cover what is
 * particular to this reader: size caps, top-level members handed to a callback, and refusal by an
 * empty result instead of an exception.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/json.h"

namespace {

namespace fs = std::filesystem;
using platform::Files;
using platform::Folder;

// Any ".." path step is refused, even in "a/.." which would not climb out, while dots inside a
// longer name, as in "a..b", are fine.
TEST(SafeName, RefusesNamesThatLeaveTheirFolder) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {
      {"settings.jsn", true}, {"dat/levels.jsn", true}, {"", false},     {"/etc/passwd", false},
      {"../x", false},        {"a/../../x", false},     {"a/..", false}, {"..", false},
      {"a..b", true}};
  for (const auto& c : cases) EXPECT_EQ(Files::safeName(c.name), c.safe) << c.name;
  // The explicit length keeps the zero byte in the string; built from the literal alone it would
  // be just "a".
  EXPECT_FALSE(Files::safeName(std::string("a\0b", 3)));
}

class FilesTest : public testing::Test {
 protected:
  // "docs" is set but not created here, so the first atomic write succeeds only if the files layer
  // makes the folder itself.
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("wordpic-files-" + std::to_string(::getpid()) + "-" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted run with the same process id may have left, which would otherwise
    // upset the entry count below.
    fs::remove_all(root);
    fs::create_directories(root / "res1");
    fs::create_directories(root / "res2");
    // The order is the search order: res1 hides a file of the same name in res2.
    files.setResourceFolders({root / "res1", root / "res2"});
    files.setFolder(Folder::Documents, root / "docs");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
  Files files;
};

TEST_F(FilesTest, FirstResourceFolderThatHoldsANameWins) {
  ASSERT_TRUE(Files::writePath(root / "res1/a.txt", "variant"));
  ASSERT_TRUE(Files::writePath(root / "res2/a.txt", "default"));
  ASSERT_TRUE(Files::writePath(root / "res2/b.txt", "only default"));
  EXPECT_EQ(files.read("a.txt", Folder::Resource), "variant");
  EXPECT_EQ(files.read("b.txt", Folder::Resource), "only default");
  // Resource folders are read-only through this call, even for a name that exists there.
  EXPECT_FALSE(files.write("a.txt", Folder::Resource, "x"));
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryBehind) {
  ASSERT_TRUE(files.writeAtomic("settings.jsn", Folder::Documents, "old"));
  ASSERT_TRUE(files.writeAtomic("settings.jsn", Folder::Documents, "new and longer"));
  EXPECT_EQ(files.read("settings.jsn", Folder::Documents), "new and longer");
  // A single entry shows that both writes ended in the same file and that no temporary file stayed
  // beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(root / "docs")) ++entries;
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(files.append("settings.jsn", Folder::Documents, "!"));
  EXPECT_EQ(files.read("settings.jsn", Folder::Documents), "new and longer!");
  EXPECT_FALSE(files.read("../escape", Folder::Documents).has_value());
}

TEST(Json, ParseRefusesBadInputWithoutThrowing) {
  EXPECT_EQ(platform::parseJson("\xEF\xBB\xBF{\"a\":1}")->at("a"), 1);
  EXPECT_FALSE(platform::parseJson("{\"a\":").has_value());
  EXPECT_FALSE(platform::parseJson("").has_value());
  // The brackets balance, so this is valid JSON; it is the default depth cap that refuses 100
  // levels.
  EXPECT_FALSE(platform::parseJson(std::string(100, '[') + std::string(100, ']')).has_value());
  EXPECT_FALSE(platform::parseJson("[1,2]", {.maxBytes = 3}).has_value());
}

// Members keep the order of the text; a repeated key keeps its first place and takes its last
// value, as nlohmann's own parser does, in small objects and in large (indexed) ones alike.
TEST(Json, ObjectsKeepMemberOrderAndTheLastOfARepeatedKey) {
  for (int members : {3, 40}) {
    std::string text = "{";
    // Keys go in from highest to lowest, so a reader that sorted them would fail. With 3 members
    // the text starts k3, k2, k1, then repeats k2 and k1: still three members, with k1 last.
    for (int i = members; i >= 1; --i) {
      const std::string n = std::to_string(i);
      text.append("\"k").append(n).append("\":").append(n).append(",");
    }
    // The inner "k2" belongs to another object and must not count as a repeat of the outer one.
    text += "\"k2\":{\"inner\":[1,{\"k2\":5}]},\"k1\":\"last\"}";
    const auto value = platform::parseJson(text);
    ASSERT_TRUE(value.has_value()) << members;
    ASSERT_EQ(value->size(), static_cast<std::size_t>(members));
    EXPECT_EQ(value->begin().key(), std::string("k").append(std::to_string(members)));
    EXPECT_EQ((--value->end()).key(), "k1");
    EXPECT_EQ(value->at("k1"), "last");
    EXPECT_EQ(value->at("k2"), Json::parse(R"({"inner":[1,{"k2":5}]})"));
    EXPECT_EQ(*value, Json::parse(text)) << "the same document as nlohmann builds";
  }
}

// Containers are gathered per depth while they are open: siblings, containers inside arrays and
// empty ones at every depth must come out as nlohmann's own parser builds them.
TEST(Json, NestedContainersComeOutAsNlohmannBuildsThem) {
  for (const char* text : {
           R"([[1,[2,[3,{}]],[]],{"a":[[],[{}]],"b":{"c":[4,5]}},[6]])",
           R"({"x":[{"y":[1,2]},{"y":[]},{"z":{}}],"w":[[[[]]]],"v":"s"})",
           R"([[],[],[[],[1]],{},{"":[{}]}])",
       }) {
    const auto value = platform::parseJson(text);
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_EQ(*value, Json::parse(text)) << text;
    EXPECT_EQ(value->dump(), Json::parse(text).dump()) << text;
  }
}

// Members of a top-level object come one by one with the text of their arrays and objects, as
// each closes; the result keeps only the keys. Other documents come whole.
TEST(Json, MembersAreHandedOverWithTheirText) {
  const std::string text =
      "\xEF\xBB\xBF { \"1\" : [ {\"a\":[1,2]}, 3 ] ,\"s\":\"x\", \"n\": 12,"
      "\"o\":{\"k\":{}} , \"1\":[[]] ,\"e\":[]}  ";
  std::vector<platform::JsonMember> members;
  const auto keys = platform::parseJsonMembers(
      text, [&](platform::JsonMember&& member) { members.push_back(std::move(member)); });
  ASSERT_TRUE(keys.has_value());
  // The repeated "1" appears once, in its first place, though the callback receives it twice: six
  // calls, five keys.
  EXPECT_EQ(keys->dump(), R"({"1":null,"s":null,"n":null,"o":null,"e":null})");
  struct Expected {
    const char* key;
    const char* value;
    const char* text;
  } expected[] = {
      {"1", R"([{"a":[1,2]},3])", R"([ {"a":[1,2]}, 3 ])"},
      {"s", R"("x")", ""},
      {"n", "12", ""},
      {"o", R"({"k":{}})", R"({"k":{}})"},
      {"1", "[[]]", "[[]]"},  // the later value counts: it comes later
      {"e", "[]", "[]"},
  };
  ASSERT_EQ(members.size(), std::size(expected));
  for (std::size_t i = 0; i < members.size(); ++i) {
    EXPECT_EQ(members[i].key, expected[i].key) << i;
    EXPECT_EQ(members[i].value.dump(), expected[i].value) << i;
    EXPECT_EQ(members[i].text, expected[i].text) << i;
    // Only arrays and objects carry their text, with its inner spacing; a string or number has an
    // empty one.
    if (!members[i].text.empty()) {
      EXPECT_EQ(Json::parse(members[i].text), members[i].value);
    }
  }

  int handed = 0;
  const auto count = [&](platform::JsonMember&&) { ++handed; };
  // A document that is not an object has no members to hand over, so it is returned whole and the
  // counter stays at 0.
  EXPECT_EQ(platform::parseJsonMembers(R"([{"a":1},2])", count)->dump(), R"([{"a":1},2])");
  EXPECT_EQ(platform::parseJsonMembers("7", count), 7);
  EXPECT_EQ(handed, 0);
  // A member is handed over when it closes: text broken after it still gives no document.
  platform::JsonProblem problem;
  // Member "1" closes before the text breaks off, so it has already been handed over when the
  // parse fails. A caller must be ready to drop what it received.
  EXPECT_FALSE(platform::parseJsonMembers(R"({"1":[1],"2":[)", count, {}, &problem));
  EXPECT_EQ(handed, 1);
  EXPECT_NE(problem.what.find("parse error"), std::string::npos) << problem.what;
  // The caps hold over the whole text, not member by member.
  EXPECT_FALSE(
      platform::parseJsonMembers(R"({"1":[1,2],"2":[3,4]})", count, {.maxValues = 6}, &problem));
  // Either member alone holds 3 values, but the whole text holds 7: the object, two arrays and
  // four numbers.
  EXPECT_TRUE(problem.overLimit);
}

TEST(Json, CapsNameWhatTheyRefuse) {
  struct Case {
    std::string text;
    platform::JsonLimits limits;
    const char* what;
  } cases[] = {
      {"[1,2]", {.maxBytes = 3}, "is larger than 3 bytes (the cap)"},
      {"[[[1]]]", {.maxDepth = 2}, "nests deeper than 2 (the cap)"},
      {R"({"a":1,"b":2,"a":3})", {.maxMembers = 2}, ""},  // a repeated key is no new member
      {R"({"a":1,"b":2,"c":3})",
       {.maxMembers = 2},
       "has an object of more than 2 members (the cap)"},
      {"[1,[2,3]]", {.maxValues = 5}, ""},  // the document itself is a value
      {"[1,[2,3],4]", {.maxValues = 5}, "holds more than 5 values (the cap)"},
  };
  // An empty reason means the text is accepted. In "[1,[2,3]]" the two arrays and three numbers
  // make exactly 5 values, which the cap still allows; one more number is refused.
  for (const auto& c : cases) {
    platform::JsonProblem problem;
    const auto value = platform::parseJson(c.text, c.limits, &problem);
    EXPECT_EQ(problem.what, c.what) << c.text;
    EXPECT_EQ(value.has_value(), std::string_view(c.what).empty()) << c.text;
    // Every refusal in the table comes from a cap, so the flag must match refusal exactly; the
    // syntax error below leaves it unset, which lets a caller tell the two apart.
    EXPECT_EQ(problem.overLimit, !value.has_value()) << c.text;
  }
  platform::JsonProblem syntax;
  EXPECT_FALSE(platform::parseJson("{\"a\":", {}, &syntax).has_value());
  EXPECT_FALSE(syntax.overLimit);
  EXPECT_NE(syntax.what.find("parse error"), std::string::npos) << syntax.what;
}

// In doubles 0.1 + 0.2 is 0.30000000000000004; rounded to 14 digits it is written as 0.3, and the
// integer 12 gains no decimal point.
TEST(Json, NumbersUseFourteenSignificantDigitsAndWholeStayWhole) {
  EXPECT_EQ(platform::numberToText(3), "3");
  EXPECT_EQ(platform::numberToText(0.5), "0.5");
  EXPECT_EQ(platform::numberToText(1.0 / 3), "0.33333333333333");
  Json doc = {{"round", 12}, {"ratio", 0.1 + 0.2}};
  EXPECT_EQ(platform::dumpJson(doc), R"({"round":12,"ratio":0.3})");
}

}  // namespace
