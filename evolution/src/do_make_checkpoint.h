#ifndef DO_MAKE_CHECKPOINT_H
#define DO_MAKE_CHECKPOINT_H

#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "utils/testDirRes.h"
#include "utils/vyResDirPreparer.h"
#include "utils/vyBestFitnessStat.h"
#include "utils/vyAverageStat.h"
#include "utils/vyCountedStateSaver.h"
#include "utils/vyFileMonitor.h"
#include "utils/vyIncrementorParam.h"
#include "utils/vyParser.h"
#include "utils/vySecondMomentStats.h"
#include "utils/vySortedPopStat.h"
#include "utils/vyStdoutMonitor.h"
#include "utils/vyTimeCounter.h"
#include "utils/vyTimedStateSaver.h"
#include "vyCheckPoint.h"
#include "vyEvalFuncCounter.h"
#include "vyState.h"

// Builds the checkpoint over the given criterion from the output and
// persistence options: the "Gen." counter, the statistics the outputs need,
// the standard-output monitor, the "best.xg" file monitor and the state
// savers ("generations<n>.sav", "time<s>.sav" in resDir). The result
// directory is used only when a disk output is asked for: then a folder that
// cannot take the results (and, with eraseDir, the working directory, a
// folder holding it or the home folder) is refused here with
// std::runtime_error, and the folder is held for the run and prepared (with
// eraseDir, emptied, sparing the file the state was loaded from and the "@"
// file) at the run's first checkpoint call. Everything made is owned by the
// state.
template <class Individual>
vyCheckPoint<Individual>& do_make_checkpoint(vyParser& parser, vyState& state,
                                             vyEvalFuncCounter<Individual>& counter,
                                             vyContinue<Individual>& criterion)
{
  vyCheckPoint<Individual>& checkpoint = state.store(new vyCheckPoint<Individual>(criterion));

  const bool useEval =
    parser.createParam(true, "useEval", "Use nb of eval. as counter (vs nb of gen.)", 0, "Output")
      .value();
  const bool useTime =
    parser.createParam(true, "useTime", "Display time (s) every generation", 0, "Output").value();

  vyIncrementorParam<unsigned>& generation =
    state.store(new vyIncrementorParam<unsigned>("Gen.", 1));
  checkpoint.add(generation);

  vyValueParam<std::string>& resDirParam = parser.createParam(
    std::string("Res"), "resDir", "Directory to store DISK outputs", 0, "Output - Disk");
  // "--resDir=" (a script's unset variable) would mean Res, and empty it.
  parser.refuseEmptyName(resDirParam);
  const std::string resDir = resDirParam.value();
  const bool eraseDir =
    parser.createParam(true, "eraseDir", "erase files in dirName if any", 0, "Output - Disk").value();
  const bool printBest =
    parser.createParam(true, "printBestStat", "Print Best/avg/stdev every gen.", 0, "Output").value();
  const bool plotBest =
    parser.createParam(false, "plotBestStat", "Plot Best/avg Stat", 0, "Output - Graphical").value();
  const bool fileBest =
    parser.createParam(false, "fileBestStat", "Output bes/avg/std to file", 0, "Output - Disk")
      .value();

  vyBestFitnessStat<Individual>* best = nullptr;
  if (printBest || plotBest || fileBest)
  {
    best = &state.store(new vyBestFitnessStat<Individual>("Best "));
    checkpoint.add(*best);
  }
  if (plotBest)
    checkpoint.add(state.store(new vyAverageStat<Individual>("Average Fitness")));
  vySecondMomentStats<Individual>* moments = nullptr;
  if (printBest || fileBest)
  {
    moments = &state.store(new vySecondMomentStats<Individual>("Average & Stdev"));
    checkpoint.add(*moments);
  }

  const bool printPop =
    parser.createParam(false, "printPop", "Print sorted pop. every gen.", 0, "Output").value();
  vySortedPopStat<Individual>* sortedPop = nullptr;
  if (printPop)
  {
    sortedPop = &state.store(new vySortedPopStat<Individual>(0, ""));
    checkpoint.add(*sortedPop);
  }

  const bool plotHisto =
    parser.createParam(false, "plotHisto", "Plot histogram of fitnesses", 0, "Output - Graphical")
      .value();

  vyTimeCounter* timeCounter = nullptr;
  if (printBest || printPop)
  {
    vyStdoutMonitor& monitor = state.store(new vyStdoutMonitor(false, "\t", true));
    checkpoint.add(monitor);
    monitor.add(generation);
    if (useEval)
      monitor.add(counter);
    if (useTime)
    {
      timeCounter = &state.store(new vyTimeCounter);
      checkpoint.add(*timeCounter);
      monitor.add(*timeCounter);
    }
    if (printBest)
    {
      monitor.add(*best);
      monitor.add(*moments);
    }
    if (printPop)
      monitor.add(*sortedPop);
  }

  // The folder is checked here, so that a folder that cannot take the
  // results stops the program before the run, and prepared by the run's
  // first checkpoint call, so that nothing is lost when the run does not go
  // ahead.
  vyResDirPreparer* preparer = nullptr;
  auto resultFolder = [&]() -> vyResDirPreparer& {
    if (!preparer)
    {
      const std::string problem = resDirProblem(resDir, eraseDir);
      if (!problem.empty())
        throw std::runtime_error("do_make_checkpoint: --resDir=" + resDir + ": " + problem);
      const std::vector<std::string> keep{parser.paramFileName(), state.loadedFrom()};
      preparer = &state.store(new vyResDirPreparer(resDir, eraseDir, keep));
      checkpoint.add(*preparer);
    }
    return *preparer;
  };

  if (fileBest || plotBest || plotHisto)
  {
    vyResDirPreparer& folder = resultFolder();
    if (fileBest)
    {
      // Kept at construction: the preparer empties it when the run starts.
      folder.addFreshFile("best.xg");
      vyFileMonitor& file = state.store(new vyFileMonitor(resDir + "/best.xg", " ", true, false));
      checkpoint.add(file);
      file.add(generation);
      file.add(counter);
      if (timeCounter)
        file.add(*timeCounter);
      file.add(*best);
      file.add(*moments);
    }
  }

  vyValueParam<unsigned>& saveFrequency = parser.createParam(
    unsigned(0), "saveFrequency", "Save every F generation (0 = only final state, absent = never)", 0,
    "Persistence");
  if (parser.isItThere(saveFrequency))
  {
    resultFolder().addStateFiles("generations", "sav", true);
    const unsigned interval = saveFrequency.value() == 0 ? 4294967295U : saveFrequency.value();
    checkpoint.add(state.store(
      new vyCountedStateSaver(state, interval, 0, true, resDir + "/generations", "sav")));
  }

  vyValueParam<unsigned>& saveTimeInterval = parser.createParam(
    unsigned(0), "saveTimeInterval", "Save every T seconds (0 or absent = never)", 0, "Persistence");
  if (parser.isItThere(saveTimeInterval) && saveTimeInterval.value() != 0)
  {
    resultFolder().addStateFiles("time", "sav", false);
    checkpoint.add(state.store(
      new vyTimedStateSaver(state, saveTimeInterval.value(), resDir + "/time", "sav")));
  }

  return checkpoint;
}

#endif
