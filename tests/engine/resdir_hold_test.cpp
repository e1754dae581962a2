// Holds of one process on one result folder, taken from several threads as
// islands of one process would: one run, the folder emptied once.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "utils/testDirRes.h"

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

TEST(ResDirHold, ThreadsOfOneProcessShareTheFolder) {
  char name[] = "/tmp/vy-hold-XXXXXX";
  const std::string dir = mkdtemp(name);
  std::ofstream(dir + "/old.txt") << "old";
  const int threads = 4;
  std::vector<std::unique_ptr<vyResDirHold>> holds;
  std::vector<std::string> why(threads);
  for (int i = 0; i < threads; ++i) holds.emplace_back(new vyResDirHold);
  std::vector<std::thread> running;
  for (int i = 0; i < threads; ++i)
    running.emplace_back([&, i]() {
      vyResultNames names;
      names.fresh.push_back("island" + std::to_string(i) + ".xg");
      why[i] = holds[i]->prepare(dir, true, {}, names);
      // What this island writes once its folder is ready.
      std::ofstream(dir + "/island" + std::to_string(i) + ".sav") << i;
    });
  for (std::thread& t : running) t.join();
  for (int i = 0; i < threads; ++i) {
    EXPECT_EQ(why[i], "") << i;
    EXPECT_TRUE(exists(dir + "/island" + std::to_string(i) + ".xg")) << i;
    EXPECT_TRUE(exists(dir + "/island" + std::to_string(i) + ".sav")) << "removed by another's preparation: " << i;
  }
  EXPECT_FALSE(exists(dir + "/old.txt"));

  // Once every hold has ended, the next run empties the folder again.
  holds.clear();
  vyResDirHold next;
  EXPECT_EQ(next.prepare(dir, true, {}, vyResultNames()), "");
  EXPECT_FALSE(exists(dir + "/island0.sav"));
  std::filesystem::remove_all(dir);
}

}  // namespace
