// vyReplaceFile: a file replaced whole or not at all, never through a link.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "temp_folder.h"
#include "vyRegularFile.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path.c_str());
  std::ostringstream os;
  os << in.rdbuf();
  return os.str();
}

class ReplaceFile : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    std::ofstream(dir + "/victim") << "victim\n";
    std::ofstream(dir + "/plain") << "old\n";
    ASSERT_EQ(symlink("victim", (dir + "/link").c_str()), 0);
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0755), 0);
    // The fixed temporary name of old: a link there must not be followed.
    ASSERT_EQ(symlink("victim", (dir + "/plain.part").c_str()), 0);
  }

  // Temporaries left in the folder.
  std::vector<std::string> temporaries() const {
    std::vector<std::string> left;
    DIR* d = opendir(dir.c_str());
    while (const dirent* e = d ? readdir(d) : nullptr)
      if (vyIsTemporaryName(e->d_name)) left.push_back(e->d_name);
    if (d) closedir(d);
    return left;
  }
};

void writeNew(std::ostream& os) { os << "new\n"; }

TEST_F(ReplaceFile, ReplacesTheEntryNeverWritesThroughIt) {
  struct Row {
    const char* name;
    bool replaced;  // else the entry stays as it was
    const char* why;
  } rows[] = {
      {"absent", true, ""},
      {"plain", true, ""},
      {"link", true, ""},  // the link itself is replaced, not its target
      {"fifo", true, ""},  // replaced at once, never opened
      {"sub", false, "Is a directory"},
  };
  for (const Row& r : rows) {
    for (bool durable : {true, false}) {
      SCOPED_TRACE(std::string(r.name) + (durable ? " durable" : " not durable"));
      const std::string file = dir + "/" + r.name;
      std::string why;
      bool lost = true;
      EXPECT_EQ(vyReplaceFile(file, writeNew, durable, why, &lost), r.replaced) << why;
      if (r.replaced) {
        struct stat st;
        ASSERT_EQ(lstat(file.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(slurp(file), "new\n");
      } else {
        EXPECT_EQ(why, r.why);
        EXPECT_FALSE(lost) << "nothing was lost: the file could not be put in place";
      }
    }
  }
  EXPECT_EQ(slurp(dir + "/victim"), "victim\n");
  EXPECT_TRUE(temporaries().empty());
}

// A text that does not reach the disk whole (a size limit, its signal
// ignored) or whose writer throws leaves the previous file and no temporary.
TEST_F(ReplaceFile, AFailedWriteLeavesThePreviousFileWhole) {
  EXPECT_EXIT(
      {
        limitFileSize(4096);
        std::string why;
        bool lost = false;
        const bool ok = vyReplaceFile(
            dir + "/plain", [](std::ostream& os) { os << std::string(10000, 'x'); }, true, why, &lost);
        std::exit(!ok && lost && why == "File too large" ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(slurp(dir + "/plain"), "old\n");
  EXPECT_TRUE(temporaries().empty());

  std::string why;
  EXPECT_THROW(vyReplaceFile(
                   dir + "/plain",
                   [](std::ostream& os) {
                     os << "half";
                     throw std::runtime_error("writer failed");
                   },
                   true, why),
               std::runtime_error);
  EXPECT_EQ(slurp(dir + "/plain"), "old\n");
  EXPECT_TRUE(temporaries().empty());
  EXPECT_EQ(slurp(dir + "/victim"), "victim\n");
}

TEST_F(ReplaceFile, AFolderThatTakesNoFileSaysWhy) {
  std::string why;
  bool lost = true;
  EXPECT_FALSE(vyReplaceFile(dir + "/none/file", writeNew, true, why, &lost));
  EXPECT_EQ(why, "No such file or directory");
  EXPECT_FALSE(lost);
}

}  // namespace
