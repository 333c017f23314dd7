#pragma once

#include <QDialog>
#include <functional>

class QHBoxLayout;

namespace quorvex {

// What the options dialogs share. Each edits one settings record of the Calculator, which
// outside the dialog equals its file: opening shows the record; OK hands the edited controls to
// the Calculator, which saves them to the file and makes them the record; every close has the
// Calculator read the record back from the file and shows it, so edits that were not saved go.
class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  void setVisible(bool visible) override;
  void done(int result) override;

 Q_SIGNALS:
  // OK saved new settings: the main window refreshes what shows them.
  void applied();
  // A data file could not be read back; the program must end.
  void reloadFailed();

 protected:
  explicit SettingsDialog(QWidget* parent) : QDialog(parent) {}

  // The OK button: a failed write has been reported and keeps the dialog open.
  void okClick();
  // OK (the default button), Cancel and Default at the right; Default calls show_defaults.
  QHBoxLayout* MakeButtonRow(const std::function<void()>& show_defaults);

 private:
  // The record into the controls.
  virtual void ShowRecord() = 0;
  // The edited controls saved through the Calculator; false after a reported failure.
  virtual bool SaveEdited() = 0;
  // The record read back through the Calculator; false after the unreadable-file report.
  virtual bool ReloadRecord() = 0;
};

}  // namespace quorvex
