#ifndef VY_GNUPLOT_H
#define VY_GNUPLOT_H

#include <string>

// Placeholder for plotting: this build has no plotting back end, so every
// call does nothing.
class vyGnuplot {
 public:
  vyGnuplot(std::string title, std::string extra = "");
  virtual ~vyGnuplot() {}

  virtual std::string className() const { return "vyGnuplot"; }
  void gnuplotCommand(const char* command);
  void initGnuPlot(std::string title, std::string extra);

  static int numWindow;

 protected:
  bool firstTime;
};

#endif
