// What the files layer does when a game file is something else: a FIFO (which a plain open waits
// on for ever), a folder, a link to nothing or a link loop; and the temporary folder that is the
// game's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/open_file.h"
#include "support/scoped_env.h"

namespace {

namespace fs = std::filesystem;
using platform::Files;
using platform::Folder;
using platform::Links;
using platform::OpenFile;
using platform::OpenFor;

// One form a name can take in place of a regular file.
struct Form {
  const char* name;
  std::function<void(const fs::path&)> plant;
  const char* reason;  // what a following open says
};

const std::vector<Form>& forms() {
  static const std::vector<Form> all = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "is not a regular file"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file"},
      {"link to nothing",
       [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); },
       "is a link to a missing file"},
      {"link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
       "cannot be read: Too many levels of symbolic links"},
  };
  return all;
}

class FilesForms : public testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("wordpic-forms-" + std::to_string(::getpid()) + "-" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    for (const char* folder : {"front", "back", "docs", "caches", "tmp"}) {
      fs::create_directories(root / folder);
    }
    files.setResourceFolders({root / "front", root / "back"});
    files.setFolder(Folder::Documents, root / "docs");
    files.setFolder(Folder::Caches, root / "caches");
    files.setFolder(Folder::Temporary, root / "tmp");
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root;
  Files files;
};

// No open waits, whatever the name is; reading says why, and writing refuses all but the link to
// nothing, which it follows to make the file.
TEST_F(FilesForms, OpensNeitherWaitNorTouchWhatIsNotARegularFile) {
  for (const Form& form : forms()) {
    const fs::path path = root / "docs" / form.name;
    form.plant(path);
    std::string why;
    EXPECT_FALSE(OpenFile::open(path, OpenFor::Read, Links::Follow, &why)) << form.name;
    EXPECT_EQ(why, form.reason) << form.name;
    for (OpenFor what : {OpenFor::Replace, OpenFor::Append}) {
      why.clear();
      const bool opened = OpenFile::open(path, what, Links::Follow, &why).has_value();
      EXPECT_EQ(opened, form.name == std::string("link to nothing")) << form.name << ": " << why;
    }
  }
  EXPECT_TRUE(fs::is_regular_file(root / "docs/gone"));  // made through the link
}

// A FIFO that has a reader opens for writing at the system level: the check after the open
// refuses it all the same, before a byte is written.
TEST_F(FilesForms, AFifoWithAReaderIsRefusedAfterTheOpen) {
  const fs::path fifo = root / "docs/analytics.jsonl";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string why;
  EXPECT_FALSE(files.append("analytics.jsonl", Folder::Documents, "{}\n", &why));
  EXPECT_EQ(why, "is not a regular file");
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);  // nothing came through
  ::close(reader);
}

// Every whole-file operation of every writable folder, on every form: none waits, each says why.
TEST_F(FilesForms, WholeFileOperationsRefuseEveryFormWithAReason) {
  struct Operation {
    const char* name;
    std::function<bool(Files&, const std::string&, Folder, std::string*)> run;
  } operations[] = {
      {"read",
       [](Files& f, const std::string& n, Folder d, std::string* why) {
         return f.read(n, d, Files::kMaxReadBytes, why).has_value();
       }},
      {"write", [](Files& f, const std::string& n, Folder d,
                   std::string* why) { return f.write(n, d, "x", why); }},
      {"append", [](Files& f, const std::string& n, Folder d,
                    std::string* why) { return f.append(n, d, "x", why); }},
  };
  for (Folder folder : {Folder::Documents, Folder::Caches, Folder::Temporary}) {
    for (const Form& form : forms()) {
      for (const auto& operation : operations) {
        const std::string name = std::string(operation.name) + "-" + form.name;
        form.plant(files.folder(folder) / name);
        std::string why;
        const bool done = operation.run(files, name, folder, &why);
        const bool followsTheLink = folder == Folder::Documents &&
                                    form.name == std::string("link to nothing") &&
                                    operation.name != std::string("read");
        EXPECT_EQ(done, followsTheLink)
            << operation.name << " " << form.name << " in " << files.folder(folder);
        if (!done) {
          EXPECT_FALSE(why.empty()) << operation.name << " " << form.name;
        }
      }
    }
  }
}

// In the player's folder a link to nothing is a file not made yet; in the game's own folders a
// link is never followed, for reading or writing.
TEST_F(FilesForms, LinksAreFollowedOnlyInThePlayersFolders) {
  const fs::path victim = root / "victim.txt";
  ASSERT_TRUE(Files::writePath(victim, "the player's file"));
  std::string why;
  fs::create_symlink(root / "docs/not-yet", root / "docs/settings.jsn");
  EXPECT_FALSE(files.read("settings.jsn", Folder::Documents, Files::kMaxReadBytes, &why));
  EXPECT_EQ(why, "missing");
  for (Folder folder : {Folder::Caches, Folder::Temporary}) {
    const fs::path link = files.folder(folder) / "xadbar.jsn";
    fs::create_symlink(victim, link);
    EXPECT_FALSE(files.read("xadbar.jsn", folder, Files::kMaxReadBytes, &why));
    EXPECT_EQ(why, "is a link, which is not followed here");
    EXPECT_FALSE(files.write("xadbar.jsn", folder, "planted", &why));
    EXPECT_FALSE(files.append("xadbar.jsn", folder, "planted", &why));
    // An atomic write replaces the link itself with the game's own file.
    std::error_code error;
    ASSERT_TRUE(files.writeAtomic("xadbar.jsn", folder, "the feed", &error)) << error.message();
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(files.read("xadbar.jsn", folder), "the feed");
    EXPECT_EQ(Files::readPath(victim), "the player's file");
  }
}

// An atomic write never replaces a folder, and in the player's folder nothing but a file: a FIFO
// or a device there is refused; in the game's own folders anything but a folder is replaced.
TEST_F(FilesForms, AtomicWriteReplacesOnlyWhatMayBeReplaced) {
  struct Case {
    Folder folder;
    const char* form;
    bool replaced;
  } cases[] = {
      {Folder::Documents, "FIFO", false},     {Folder::Documents, "folder", false},
      {Folder::Documents, "link loop", true}, {Folder::Caches, "FIFO", true},
      {Folder::Caches, "folder", false},      {Folder::Caches, "link loop", true},
      {Folder::Temporary, "FIFO", true},      {Folder::Temporary, "link to nothing", true},
  };
  for (const auto& c : cases) {
    const std::string name = std::string("place-") + c.form;
    for (const Form& form : forms()) {
      if (form.name == std::string(c.form)) form.plant(files.folder(c.folder) / name);
    }
    std::error_code error;
    EXPECT_EQ(files.writeAtomic(name, c.folder, "{}", &error), c.replaced)
        << c.form << " in " << files.folder(c.folder) << ": " << error.message();
    if (!c.replaced) {
      EXPECT_TRUE(error) << c.form;
    }
  }
}

// A name a front resource folder holds in any form is that folder's: it is broken there, and the
// folder behind it is not searched.
TEST_F(FilesForms, ABrokenFileInAFrontFolderStandsForThatFolder) {
  for (const Form& form : forms()) {
    const std::string name = std::string("pic-") + form.name + ".png";
    ASSERT_TRUE(Files::writePath(root / "back" / name, "the default game's picture"));
    form.plant(root / "front" / name);
    EXPECT_EQ(files.path(name, Folder::Resource), root / "front" / name) << form.name;
    EXPECT_TRUE(files.exists(name, Folder::Resource)) << form.name;
    std::string why;
    EXPECT_FALSE(files.read(name, Folder::Resource, Files::kMaxReadBytes, &why)) << form.name;
    EXPECT_EQ(why, form.reason) << form.name;
  }
  // So does a broken folder on the way to it.
  fs::create_directories(root / "back/level");
  ASSERT_TRUE(Files::writePath(root / "back/level/1.jpg", "default"));
  fs::create_symlink(root / "nowhere", root / "front/level");
  EXPECT_EQ(files.path("level/1.jpg", Folder::Resource), root / "front/level/1.jpg");
  // What the front folder lacks still comes from behind.
  ASSERT_TRUE(Files::writePath(root / "back/only-here.png", "default"));
  EXPECT_EQ(files.read("only-here.png", Folder::Resource), "default");
}

// The temporary folder: made fresh on first use under $TMPDIR, private to this user, never one
// that was there before, and removed with what it holds (links never followed) at the end.
TEST(TemporaryFolder, IsFreshPrivateAndRemovedAtTheEnd) {
  const fs::path base =
      fs::temp_directory_path() / ("wordpic-tmpdir-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base);
  const ScopedEnv tmpdir("TMPDIR", base.string());
  // Planted before the start, as another user would: the folder name the game once used, with a
  // link inside to a file of the player's.
  const fs::path victim = base / "victim.txt";
  ASSERT_TRUE(Files::writePath(victim, "the player's file"));
  const fs::path planted = base / ("wordpic-" + std::to_string(::getpid()));
  fs::create_directories(planted);
  fs::create_symlink(victim, planted / "shot.jpg");
  if (::geteuid() == 0) {
    ASSERT_EQ(::lchown(planted.c_str(), 65534, 65534), 0);
  }

  fs::path made;
  {
    Files files;
    made = files.folder(Folder::Temporary);
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.parent_path(), base);
    EXPECT_NE(made, planted);
    struct stat info {};
    ASSERT_EQ(::lstat(made.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(files.folder(Folder::Temporary), made);    // one folder for the whole run
    EXPECT_NE(Files().folder(Folder::Temporary), made);  // another run, another folder
    ASSERT_TRUE(files.writeAtomic("shot.jpg", Folder::Temporary, "snapshot"));
    fs::create_symlink(victim, made / "link");
  }
  EXPECT_FALSE(fs::exists(made));
  EXPECT_EQ(Files::readPath(victim), "the player's file");
  EXPECT_TRUE(fs::is_symlink(planted / "shot.jpg"));

  // The end of the process removes every folder it made.
  Files leftOpen;
  const fs::path another = leftOpen.folder(Folder::Temporary);
  ASSERT_TRUE(fs::is_directory(another));
  platform::removeTemporaryFolders();
  EXPECT_FALSE(fs::exists(another));

  fs::remove_all(base);
}

}  // namespace
