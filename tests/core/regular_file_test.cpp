#include "vyRegularFile.h"

#include "file_size_limit.h"
#include "temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class RegularFile : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    std::ofstream(dir + "/plain") << "text\n";
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
    ASSERT_EQ(symlink("plain", (dir + "/link").c_str()), 0);
    ASSERT_EQ(symlink("fifo", (dir + "/link-to-fifo").c_str()), 0);
    ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0755), 0);
  }
};

TEST_F(RegularFile, ReadsOnlyRegularFilesWithoutBlocking) {
  struct Row {
    const char* name;
    const char* why;  // null: opens
  } rows[] = {
      {"plain", nullptr},
      {"link", nullptr},  // inputs may be linked in
      {"fifo", "not a regular file"},
      {"link-to-fifo", "not a regular file"},
      {"sub", "not a regular file"},
      {"missing", "No such file or directory"},
  };
  for (const Row& r : rows) {
    std::string why;
    std::unique_ptr<vyFdIStream> in = vyRegularInput(dir + "/" + r.name, why);
    if (r.why == nullptr) {
      ASSERT_TRUE(in) << r.name << ": " << why;
      std::string word;
      *in >> word;
      EXPECT_EQ(word, "text") << r.name;
    } else {
      EXPECT_FALSE(in) << r.name;
      EXPECT_EQ(why, r.why) << r.name;
    }
  }
  std::string why;
  EXPECT_FALSE(vyRegularInput("/dev/zero", why));
  EXPECT_EQ(why, "not a regular file");
}

TEST_F(RegularFile, WritesNeverThroughALinkNorIntoAFifo) {
  struct Row {
    const char* name;
    const char* why;
  } rows[] = {
      {"new", nullptr},
      {"plain", nullptr},
      {"link", "a link is refused"},
      {"fifo", "not a regular file"},
      {"link-to-fifo", "a link is refused"},
      {"sub", "Is a directory"},
  };
  for (const Row& r : rows) {
    std::string why;
    std::unique_ptr<vyFdOStream> out = vyRegularOutput(dir + "/" + r.name, O_TRUNC, why);
    if (r.why == nullptr) {
      ASSERT_TRUE(out) << r.name << ": " << why;
      *out << "new text\n";
      EXPECT_TRUE(out->close()) << r.name;
      std::ifstream back(dir + "/" + r.name);
      std::string line;
      std::getline(back, line);
      EXPECT_EQ(line, "new text") << r.name;
    } else {
      EXPECT_FALSE(out) << r.name;
      EXPECT_EQ(why, r.why) << r.name;
    }
  }
  // The link's target was never written.
  std::ifstream target(dir + "/plain");
  std::string line;
  std::getline(target, line);
  EXPECT_EQ(line, "new text");  // written once, by its own name above
  std::string why;
  EXPECT_FALSE(vyRegularOutput("/dev/full", 0, why));
  EXPECT_EQ(why, "not a regular file");
}

TEST_F(RegularFile, ExclusiveCreationRefusesAnExistingName) {
  std::string why;
  EXPECT_FALSE(vyRegularOutput(dir + "/plain", O_EXCL, why));
  EXPECT_EQ(why, "File exists");
  EXPECT_TRUE(vyRegularOutput(dir + "/fresh", O_EXCL, why));
}

TEST_F(RegularFile, CloseReportsAWriteBeyondTheFileSizeLimit) {
  EXPECT_EXIT(
      {
        limitFileSize(4096);
        std::string why;
        std::unique_ptr<vyFdOStream> out = vyRegularOutput(dir + "/big", O_TRUNC, why);
        if (!out) std::exit(2);
        *out << std::string(10000, 'x');
        std::exit(out->close() ? 3 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

TEST_F(RegularFile, TemporariesAreFreshAndRecognised) {
  std::string a, b, why;
  const int fa = vyCreateTemporary(dir + "/state.sav", a, why);
  const int fb = vyCreateTemporary(dir + "/state.sav", b, why);
  ASSERT_GE(fa, 0) << why;
  ASSERT_GE(fb, 0) << why;
  EXPECT_NE(a, b);
  close(fa);
  close(fb);
  const std::string base = a.substr(a.rfind('/') + 1);
  EXPECT_TRUE(vyIsTemporaryName(base)) << base;
  for (const char* name : {"state.sav", "state.sav.part", "state.sav.part.abc", ".part.abcdef", "x.part.ab-def"})
    EXPECT_FALSE(vyIsTemporaryName(name)) << name;
}

}  // namespace
