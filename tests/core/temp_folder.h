#ifndef TESTS_TEMP_FOLDER_H
#define TESTS_TEMP_FOLDER_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

// A fresh folder under /tmp for each test, removed afterwards.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vy-files-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf " + dir).c_str()), 0); }

  std::string dir;
};

#endif
