// The real binary meets a game file that is something else than a regular file: a FIFO (which a
// plain open waits on for ever), a folder, a link to nothing or a link loop, in place of each
// file it reads or writes while a player starts it and solves a round. It never waits, says
// what it found in one line naming the file, and play goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/binary_run.h"
#include "support/http_server.h"

namespace {

namespace fs = std::filesystem;

enum class Form { Fifo, Folder, LinkToNothing, LinkLoop };

const char* formName(Form form) {
  switch (form) {
    case Form::Fifo:
      return "FIFO";
    case Form::Folder:
      return "folder";
    case Form::LinkToNothing:
      return "link to nothing";
    case Form::LinkLoop:
      return "link loop";
  }
  return "";
}

void plant(const fs::path& path, Form form) {
  fs::create_directories(path.parent_path());
  switch (form) {
    case Form::Fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Form::Folder:
      fs::create_directory(path);
      break;
    case Form::LinkToNothing:
      fs::create_symlink(path.parent_path() / "gone", path);
      break;
    case Form::LinkLoop:
      fs::create_symlink(path.filename(), path);
      break;
  }
}

// One file the game meets, and where.
struct GameFile {
  const char* name;
  const char* where;  // "docs", "caches" or "layer" (a resource folder in front of res)
  // What the game says of each form ("" where the form is no fault: a link to nothing in the
  // player's folder names the file a write makes).
  const char* fifo;
  const char* folder;
  const char* linkToNothing;
  const char* linkLoop;
  const char* before = "";   // what the run needs beside it (an error to log)
  bool toldByAlert = false;  // a link loop keeps the settings unread: the player is told
  // Read only when the main menu shows the beat figure after a finished round.
  bool readOnTheMenuAfterARound = false;

  const char* reason(Form form) const {
    switch (form) {
      case Form::Fifo:
        return fifo;
      case Form::Folder:
        return folder;
      case Form::LinkToNothing:
        return linkToNothing;
      case Form::LinkLoop:
        return linkLoop;
    }
    return "";
  }
};

// The picture of the first round, which the game shuffles: asked of the game before the run.
constexpr const char* kFirstPicture = "the first round's picture";
constexpr const char* kNotRegular = "is not a regular file";
constexpr const char* kFolder = "is a folder, not a file";
constexpr const char* kDangling = "is a link to a missing file";
constexpr const char* kLoopRead = "cannot be read: Too many levels of symbolic links";
constexpr const char* kLoopWrite = "cannot be written: Too many levels of symbolic links";
constexpr const char* kNotFollowed = "is a link, which is not followed here";

const std::vector<GameFile>& gameFiles() {
  static const std::vector<GameFile> all = {
      {"analytics.jsonl", "docs", kNotRegular, kFolder, "", kLoopWrite},
      // A settings file that does not decode makes the error line the log must take.
      {"error.log", "docs", kNotRegular, kFolder, "", kLoopWrite, "broken settings"},
      {"settings.jsn", "docs", kNotRegular, kFolder, "", kLoopRead, "", true},
      {"xadbar.jsn", "caches", kNotRegular, kFolder, kNotFollowed, kNotFollowed},
      {kFirstPicture, "layer", kNotRegular, kFolder, kDangling, kLoopRead},
      {"audio/s_key.mp3", "layer", kNotRegular, kFolder, kDangling, kLoopRead},
      {"fonts/DejaVuSans-Bold.ttf", "layer", kNotRegular, kFolder, kDangling, kLoopRead},
      {"dat/percent.jsn", "layer", kNotRegular, kFolder, kDangling, kLoopRead, "", false, true},
  };
  return all;
}

struct Case {
  std::size_t file;
  Form form;
};

std::vector<Case> cases() {
  std::vector<Case> all;
  for (std::size_t i = 0; i < gameFiles().size(); ++i) {
    for (Form form : {Form::Fifo, Form::Folder, Form::LinkToNothing, Form::LinkLoop}) {
      all.push_back({i, form});
    }
  }
  return all;
}

std::vector<std::string> linesWith(const std::string& output, const std::string& a,
                                   const std::string& b) {
  std::vector<std::string> found;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) {
      found.push_back(line);
    }
    start = end + 1;
  }
  return found;
}

class FileForms : public BinaryEnv, public testing::WithParamInterface<Case> {
 protected:
  // The picture the first round shows a new player, from a run of its own.
  std::string firstPicture() {
    run("wait 500\ntap btn_start\nwait 2500\ndump probe.json\n");
    const auto text = platform::Files::readPath(dir / "probe.json").value_or("");
    fs::remove_all(docs);
    fs::create_directories(docs);
    const std::size_t at = text.find("\"level/");
    const std::size_t end = text.find('"', at + 1);
    return at == std::string::npos || end == std::string::npos ? ""
                                                               : text.substr(at + 1, end - at - 1);
  }
};

TEST_P(FileForms, NothingWaitsAndPlayGoesOn) {
  const GameFile& file = gameFiles()[GetParam().file];
  const std::string name =
      std::string_view(file.name) == kFirstPicture ? firstPicture() : std::string(file.name);
  ASSERT_FALSE(name.empty());
  const Form form = GetParam().form;
  const fs::path layer = dir / "layer";
  fs::create_directories(layer);
  resources = {layer.string(), "res"};
  // The promotion bar reads its cached feed only in a game that names a feed (none listens here).
  options = {"--config", "xadbarUrl=" + testsupport::HttpServer::refusingUrl("/ad/")};
  plant(dir / file.where / name, form);
  if (std::string(file.before) == "broken settings") {
    ASSERT_TRUE(platform::Files::writePath(dir / "docs/settings.jsn", "not JSON"));
  }

  const bool alert = file.toldByAlert && form == Form::LinkLoop;
  const BinaryRun result =
      run(std::string("wait 500\n") + (alert ? "alert 1\n" : "") +
          "tap btn_start\nwait 2500\nsolve\nwait 1500\ntap btn_continue\n"
          "wait 2500\n" +
          (file.readOnTheMenuAfterARound ? "tap btn_back\nwait 1500\n" : "") + "dump state.json\n");
  const std::string what = name + " as a " + formName(form);
  ASSERT_EQ(result.exitCode, 0) << what << "\n" << result.output;  // 124: it hung
  // The round was solved and the next one is up, saved or not.
  EXPECT_EQ(state("state.json")["settings"]["round"], 2) << what;

  const std::string reason = file.reason(form);
  const std::string shortName = fs::path(name).filename().string();
  if (reason.empty()) {
    EXPECT_TRUE(linesWith(result.output, shortName, " link").empty()) << what << result.output;
    EXPECT_TRUE(fs::is_regular_file(dir / file.where / "gone")) << what << ": made where it points";
    return;
  }
  const auto said = linesWith(result.output, shortName, reason);
  EXPECT_EQ(said.size(), 1u) << what << ": one line naming it and why\n" << result.output;
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  std::string name =
      std::string(gameFiles()[info.param.file].name) + "_" + formName(info.param.form);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, FileForms, testing::ValuesIn(cases()), caseName);

}  // namespace
