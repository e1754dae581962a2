#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine_problem.h"

namespace {

typedef std::vector<std::string> Log;

// Objects of every kind that note their calls in one shared log.
struct LogStat : vyStatBase<Bits> {
  LogStat(Log& l, std::string n) : log(l), name(n) {}
  void operator()(const vyPop<Bits>&) override { log.push_back(name); }
  void lastCall(const vyPop<Bits>&) override { log.push_back("last " + name); }
  // A reference, so that objects of different kinds write into the same log and their relative
  // order is kept. The log must outlive them.
  Log& log;
  std::string name;
};
struct LogSorted : vySortedStatBase<Bits> {
  LogSorted(Log& l, std::string n) : log(l), name(n) {}
  void operator()(const std::vector<const Bits*>& v) override {
    log.push_back(name);
    // Takes the first element without searching, so the test can tell whether the vector arrives
    // best first. An empty vector gives -1.
    best = v.empty() ? -1 : v[0]->fitness();
  }
  void lastCall(const std::vector<const Bits*>& v) override {
    log.push_back("last " + name + (v.empty() ? " empty" : ""));
  }
  Log& log;
  std::string name;
  double best = 0;
};
struct LogUpdater : vyUpdater {
  LogUpdater(Log& l, std::string n) : log(l), name(n) {}
  void operator()() override { log.push_back(name); }
  void lastCall() override { log.push_back("last " + name); }
  Log& log;
  std::string name;
};
struct LogMonitor : vyMonitor {
  LogMonitor(Log& l, std::string n) : log(l), name(n) {}
  vyMonitor& operator()() override {
    log.push_back(name);
    return *this;
  }
  void lastCall() override { log.push_back("last " + name); }
  Log& log;
  std::string name;
};
struct LogCont : vyContinue<Bits> {
  LogCont(Log& l, std::string n, int stopAt) : log(l), name(n), stopAt(stopAt) {}
  bool operator()(const vyPop<Bits>&) override {
    log.push_back(name);
    // False on exactly one call: with stopAt 2 the answers are true, false, true. The count starts
    // at 1, so a stopAt of -1 is not met and the answer stays true.
    return ++calls != stopAt;
  }
  Log& log;
  std::string name;
  int stopAt;
  int calls = 0;
};

TEST(CheckPoint, FixedOrderNoShortCircuitAndOneLastCall) {
  Log log;
  // Only c1 ever says stop, on the second call. The first call therefore shows a generation that
  // goes on, the second one that ends.
  LogCont c1(log, "c1", 2), c2(log, "c2", -1);
  LogSorted s1(log, "sorted1"), s2(log, "sorted2");
  LogStat t1(log, "stat1"), t2(log, "stat2");
  LogUpdater u1(log, "upd1"), u2(log, "upd2");
  LogMonitor m1(log, "mon1"), m2(log, "mon2");
  vyCheckPoint<Bits> cp(c1);
  // Added in an order unlike the call order.
  cp.add(m1);
  cp.add(u1);
  cp.add(t1);
  cp.add(s1);
  cp.add(c2);
  cp.add(m2);
  cp.add(u2);
  cp.add(t2);
  cp.add(s2);
  vyPop<Bits> pop = makeBits({2, 9, 4});
  // Grouped by kind, and within a kind in the order of adding. c1 leads the criteria because it
  // was given to the constructor.
  const Log generation = {"sorted1", "sorted2", "stat1", "stat2", "upd1", "upd2", "mon1", "mon2", "c1", "c2"};

  EXPECT_TRUE(cp(pop));
  EXPECT_EQ(log, generation) << "no last call while all go on";
  EXPECT_EQ(s1.best, 9) << "sorted statistics see the best first";

  log.clear();
  EXPECT_FALSE(cp(pop));
  Log expected = generation;
  // The last calls follow the whole normal round, in the same order of kinds. The criteria
  // themselves get none.
  for (const char* n : {"last sorted1", "last sorted2", "last stat1", "last stat2", "last upd1", "last upd2",
                        "last mon1", "last mon2"})
    expected.push_back(n);
  EXPECT_EQ(log, expected);
  EXPECT_EQ(c2.calls, 2) << "the second criterion is asked even after the first said stop";
  EXPECT_EQ(pop[0].fitness(), 2) << "the population itself is not reordered";
  EXPECT_EQ(cp.className(), "vyCheckPoint");
}

TEST(CheckPoint, WithoutSortedStatisticsNothingIsSorted) {
  Log log;
  // Stops on its first call, so a single round covers both the normal and the last call without
  // sorted statistics.
  LogCont c(log, "c", 1);
  LogStat t(log, "stat");
  vyCheckPoint<Bits> cp(c);
  cp.add(t);
  vyPop<Bits> pop = makeBits({1, 2});
  pop[1].invalidate();  // sorting would throw "invalid fitness"
  EXPECT_FALSE(cp(pop));
  EXPECT_EQ(log, Log({"stat", "c", "last stat"}));
}

TEST(Statistics, ValuesOverAPopulation) {
  vyPop<Bits> pop = makeBits({1, 2, 3});
  vyAverageStat<Bits> avg;
  vySecondMomentStats<Bits> moments;
  vyBestFitnessStat<Bits> best;
  avg(pop);
  moments(pop);
  best(pop);
  EXPECT_DOUBLE_EQ(avg.value(), 2.0);
  EXPECT_DOUBLE_EQ(moments.value().first, 2.0);
  // The deviations from 2 are -1, 0 and 1, so the squares sum to 2. Dividing by n - 1 = 2 gives 1,
  // while dividing by n would give about 0.816.
  EXPECT_DOUBLE_EQ(moments.value().second, 1.0);
  EXPECT_DOUBLE_EQ(best.value(), 3.0);
  EXPECT_EQ(avg.longName(), "Average Fitness");
  EXPECT_EQ(moments.longName(), "Average & Stdev");
  EXPECT_EQ(best.longName(), "Best ");
  EXPECT_EQ(best.getValue(), "3");
  EXPECT_EQ(avg.className(), "vyAverageStat");
  EXPECT_EQ(moments.className(), "vySecondMomentStats");
  EXPECT_EQ(best.className(), "vyBestFitnessStat");
  EXPECT_EQ(best.description(), "No description");
}

TEST(Statistics, ConvergedPopulationHasZeroDeviationNotNan) {
  // Seven times 0.7: rounding leaves the computed variance slightly below 0.
  vyPop<Bits> pop = makeBits(std::vector<double>(7, 0.7));
  vySecondMomentStats<Bits> moments;
  moments(pop);
  // The square root of a negative number is NaN, so a variance just below 0 has to come out as
  // exactly 0, in the value and in the text.
  EXPECT_FALSE(std::isnan(moments.value().second));
  EXPECT_EQ(moments.value().second, 0.0);
  EXPECT_EQ(moments.getValue().find("nan"), std::string::npos) << moments.getValue();
}

TEST(Statistics, MinimisedBestAndInvalidFitness) {
  typedef vyVector<vyScalarFitness<double, std::greater<double>>, int> MinBits;
  vyPop<MinBits> pop;
  pop.resize(3);
  // With std::greater as the order, smaller is better, so the best is 1 and not 4. The tie for
  // best must do no harm.
  const double f[] = {4, 1, 1};
  for (int i = 0; i < 3; ++i) pop[i].fitness(f[i]);
  vyBestFitnessStat<MinBits> best;
  best(pop);
  EXPECT_DOUBLE_EQ(static_cast<double>(best.value()), 1.0);

  vyPop<Bits> bad = makeBits({1, 2});
  bad[0].invalidate();
  vyAverageStat<Bits> avg;
  // One invalid fitness is enough: an average over the remaining individuals would be misleading.
  EXPECT_THROW(avg(bad), std::runtime_error);
  vyPop<MinBits> none;
  // An empty population has no best value to report, so this must throw as well.
  EXPECT_THROW(best(none), std::runtime_error);
}

TEST(Statistics, SortedPopulationText) {
  vyPop<Bits> pop = makeBits({2, 3, 1});
  std::vector<const Bits*> sorted;
  // Fills sorted with pointers into pop, which stays in its own order 2, 3, 1. Best first is
  // therefore pop[1], pop[0], pop[2], and pop must not be resized while the pointers are in use.
  pop.sort(sorted);
  auto textOf = [](const Bits& b) {
    std::ostringstream os;
    b.printOn(os);
    return os.str() + "\n";
  };
  struct Case {
    unsigned shown;
    std::string expected;
  };
  // A limit of 0 means everyone, 1 only the best, and 7 is more than the three there are, so it
  // also shows all.
  const Case cases[] = {{0, textOf(pop[1]) + textOf(pop[0]) + textOf(pop[2])},
                        {1, textOf(pop[1])},
                        {7, textOf(pop[1]) + textOf(pop[0]) + textOf(pop[2])}};
  for (const Case& c : cases) {
    vySortedPopStat<Bits> stat(c.shown);
    stat(sorted);
    EXPECT_EQ(stat.value(), c.expected) << c.shown;
    EXPECT_EQ(stat.className(), "vySortedStat");
  }
  vySortedPopStat<Bits> stat;
  stat(std::vector<const Bits*>());
  EXPECT_EQ(stat.value(), "");
}

TEST(Updaters, CountersAndClock) {
  vyIncrementorParam<unsigned> gen("Gen.");
  for (int i = 1; i <= 3; ++i) {
    gen();
    EXPECT_EQ(gen.value(), static_cast<unsigned>(i));
  }
  EXPECT_EQ(gen.getValue(), "3");
  EXPECT_EQ(gen.className(), "vyIncrementorParam");

  unsigned outside = 5;
  // Works on the caller's variable by reference with a step of 2: 5 becomes 7, then 9.
  vyIncrementor<unsigned> inc(outside, 2);
  inc();
  inc();
  EXPECT_EQ(outside, 9u);
  EXPECT_EQ(inc.className(), "vyIncrementor");

  vyTimeCounter time;
  EXPECT_EQ(time.longName(), "Time");
  time();
  // Hardly any time passes between construction and this call, so 0 must be allowed and no upper
  // bound is checked.
  EXPECT_GE(time.value(), 0.0);
  EXPECT_EQ(time.className(), "vyUpdater");
}

// Returns the whole file as one string. A file that can't be opened also gives an empty string.
std::string slurp(const std::string& file) {
  std::ifstream is(file.c_str());
  std::stringstream ss;
  ss << is.rdbuf();
  return ss.str();
}

TEST(Monitors, FileMonitorEmptiesOrKeepsAndWritesLines) {
  const std::string file = "engine_monitor_test.xg";
  {
    std::ofstream os(file.c_str());
    os << "old\n";
  }
  // The third argument decides at construction whether old content stays: true keeps it, false
  // empties the file. Both are checked before anything is written.
  vyFileMonitor kept(file, " ", true, false);
  EXPECT_EQ(slurp(file), "old\n");
  vyFileMonitor fresh(file, " ", false, false);
  EXPECT_EQ(slurp(file), "");

  vyIncrementorParam<unsigned> gen("Gen.");
  vyValueParam<double> best(2.5, "Best ");
  fresh.add(gen);
  fresh.add(best);
  gen();
  fresh();
  gen();
  // Changed after the monitor was given the parameter. The second line shows 3, so the monitor
  // reads the current value at each call instead of a copy taken by add.
  best.value() = 3;
  fresh();
  // Read while the monitor still exists, so each line must have reached the file by the time its
  // call returns.
  EXPECT_EQ(slurp(file), "1 2.5\n2 3\n");

  // Empties the file again, dropping the two earlier lines. The header must appear once, before
  // the first line, although the monitor is called twice.
  vyFileMonitor headed(file, ",", false, true);
  headed.add(gen);
  headed.add(best);
  headed();
  headed();
  EXPECT_EQ(slurp(file), "Gen.,Best \n2,3\n2,3\n");
  std::remove(file.c_str());
}

// The monitor's file is never reached through a link nor opened as a FIFO
// or a device (which would block the run or take its lines nowhere), when
// built or at a later line; the refusal names the file and says why.
TEST(Monitors, FileMonitorThatCannotOpenSaysWhich) {
  char tmpl[] = "/tmp/vy-monitor-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  std::ofstream(dir + "/victim") << "victim\n";
  ASSERT_EQ(symlink("victim", (dir + "/link").c_str()), 0);
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
  struct Row {
    std::string file, why;
  } rows[] = {
      {dir + "/no_such_dir/best.xg", "No such file or directory"},
      {dir + "/link", "a link is refused"},
      {dir + "/fifo", "not a regular file"},
      {"/dev/full", "not a regular file"},
  };
  for (const Row& r : rows) {
    for (bool keep : {false, true}) {
      SCOPED_TRACE(r.file + (keep ? " kept" : " emptied"));
      try {
        vyIncrementorParam<unsigned> gen("Gen.");
        vyFileMonitor m(r.file, " ", keep, false);
        m.add(gen);
        m();
        FAIL();
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "vyFileMonitor: Could not open " + r.file + " (" + r.why + ")");
      }
    }
  }
  EXPECT_EQ(slurp(dir + "/victim"), "victim\n");
  ASSERT_EQ(std::system(("rm -rf " + dir).c_str()), 0);
}

// A line that does not reach the file (here a file-size limit, its signal
// ignored) is seen once the stream is flushed.
TEST(Monitors, FileMonitorThatCannotWriteSaysWhich) {
  const std::string file = "engine_monitor_limited.xg";
  std::remove(file.c_str());
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit;
        limit.rlim_cur = limit.rlim_max = 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        vyValueParam<std::string> wide(std::string(2000, 'x'), "wide");
        vyFileMonitor m(file, " ", false, false);
        m.add(wide);
        try {
          m();
        } catch (const std::runtime_error& e) {
          std::cerr << e.what() << std::endl;
          std::_Exit(3);
        }
        std::_Exit(0);
      },
      testing::ExitedWithCode(3), "^vyFileMonitor: Could not write to " + file + "\n$");
  std::remove(file.c_str());
}

TEST(Monitors, StdoutMonitorWritesWatchedValuesInOrder) {
  vyIncrementorParam<unsigned> gen("Gen.");
  vyValueParam<double> best(2.5, "Best ");
  vyStdoutMonitor mon(false, "\t", true);
  mon.add(gen);
  mon.add(best);
  gen();
  testing::internal::CaptureStdout();
  mon();
  gen();
  mon();
  // best isn't changed between the calls, yet it is written on both lines: a monitor prints its
  // values whether or not they are new.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Gen.\tBest \n1\t2.5\n2\t2.5\n");
  EXPECT_EQ(mon.className(), "vyStdoutMonitor");
}

TEST(PlotStub, DoesNothing) {
  vyGnuplot plot("title", "extra");
  // No plotting program is needed, and the window count checked below must still be 0 after these
  // calls.
  plot.gnuplotCommand("plot x");
  plot.initGnuPlot("a", "b");
  EXPECT_EQ(plot.className(), "vyGnuplot");
  EXPECT_EQ(vyGnuplot::numWindow, 0);
}

}  // namespace
