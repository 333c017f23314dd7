#pragma once

#include <cstdint>

namespace quorvex {

struct MaskSettings;

// The 32-bit millisecond tick of a graph run. Tests use a fake one.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t TickCount() = 0;
};

// The progress of a running graph: the one way a run reaches the windows while it calculates.
// The window program shows the reminder dialog and the main window's gauge; the command line
// and tests use their own hosts. The run's result goes back to its caller, not through here.
class GraphHost {
 public:
  virtual ~GraphHost() = default;
  // The modal long-operation reminder: true for Continue (or closing it), false for Stop.
  virtual bool ConfirmLongRun() = 0;
  virtual void SetGaugeMaximum(int maximum) = 0;
  // The gauge limits the position to its maximum itself.
  virtual void SetGaugePosition(int position) = 0;
  virtual void ShowGauge() = 0;
  // Called now and then while a run calculates, on the thread that runs it: the window program
  // handles its events there except the user's input (paint, the window manager's ping, the
  // gauge), so the window stays alive but takes no other command until the run returns.
  virtual void KeepAlive() {}
  // The milliseconds of calculation between two reminders.
  virtual uint32_t ReminderInterval() const { return kDefaultReminderInterval; }

  static constexpr uint32_t kDefaultReminderInterval = 10000;
};

// Where the table rows of a run go as they are calculated, when they are not kept (quorvex-cli
// writes them out). A row reads as PointRow(x, y, mask) would.
class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void AddRow(const long double& x, const long double& y, const MaskSettings& mask) = 0;
  // Whether the statistics lists are read after the run; without them the table keeps nothing
  // per row at all.
  virtual bool WantsStatisticsLists() const { return true; }
};

}  // namespace quorvex
