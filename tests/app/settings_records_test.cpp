// The settings records change only through Calculator: a save writes the file and then the
// record, a failed one leaves both; a reload drops what was not saved and says when the file
// cannot be read. The dialogs rely on exactly these outcomes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/calculator.h"
#include "support/recording_notifier.h"
#include "support/temp_workdir.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing_support::RecordingNotifier;
using testing_support::TempWorkdir;

// One record: how to edit it, save it, reload it and tell whether the record shows the edit.
struct RecordRow {
  const char* name;
  const char* file;  // the file whose failure is tried
  std::string unreadable;
  std::function<FileOutcome(Calculator&)> save_edited;
  std::function<FileOutcome(Calculator&)> reload;
  std::function<bool(const Calculator&)> edited;
};

std::vector<RecordRow> Rows() {
  return {
      {"General", "bin/general.ini", "Quorvex could not find or open 'bin/general.ini'",
       [](Calculator& c) {
         GeneralSettings edited = c.general();
         edited.numbersys = kBinary;
         return c.SaveGeneral(edited);
       },
       [](Calculator& c) { return c.ReloadGeneral(); },
       [](const Calculator& c) { return c.general().numbersys == kBinary; }},
      {"Mask", "bin/mask.ini", "Quorvex could not find or open 'bin/mask.ini'",
       [](Calculator& c) {
         MaskSettings edited = c.mask();
         edited.suffix = " m";
         return c.SaveMask(edited);
       },
       [](Calculator& c) { return c.ReloadMask(); },
       [](const Calculator& c) { return c.mask().suffix == " m"; }},
      {"Graph", "bin/graph.ini", "Quorvex could not find or open 'bin/graph.ini'",
       [](Calculator& c) {
         GraphSettings edited = c.graph();
         edited.stop = "20";
         return c.SaveGraph(edited);
       },
       [](Calculator& c) { return c.ReloadGraph(); },
       [](const Calculator& c) { return c.graph().stop == "20"; }},
      {"Variables", "bin/vara.ini",
       "Quorvex could not find or open 'bin/vara.ini' or 'bin/vard.ini'",
       [](Calculator& c) {
         VariableStore edited = c.variables();
         edited.declarations.push_back("rate");
         edited.assignments.push_back("0,5");
         return c.SaveVariables(edited);
       },
       [](Calculator& c) { return c.ReloadVariables(); },
       [](const Calculator& c) {
         return !c.variables().declarations.empty() && c.variables().declarations.back() == "rate";
       }},
  };
}

struct Started {
  TempWorkdir dir;
  Calculator calculator{dir.root()};
  Started() {
    RecordingNotifier notifier;
    EXPECT_TRUE(calculator.StartUp(notifier));
  }
  // A directory in the file's place: reading it fails, and so does replacing it.
  void Block(const char* file) const {
    fs::remove(dir.File(file));
    fs::create_directories(dir.File(file) / "blocked");
  }
};

TEST(SettingsRecords, ASaveReachesFileAndRecordAndSurvivesAReload) {
  for (const RecordRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    Started s;
    const std::string before = s.dir.Read(row.file);
    const FileOutcome saved = row.save_edited(s.calculator);
    EXPECT_TRUE(saved.done()) << saved.message.text;
    EXPECT_TRUE(row.edited(s.calculator));
    EXPECT_NE(s.dir.Read(row.file), before);
    EXPECT_TRUE(row.reload(s.calculator).done());
    EXPECT_TRUE(row.edited(s.calculator)) << "the file holds the edit";
  }
}

TEST(SettingsRecords, AFailedSaveLeavesTheRecordAndSaysWhy) {
  for (const RecordRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    Started s;
    s.Block(row.file);
    const FileOutcome saved = row.save_edited(s.calculator);
    EXPECT_EQ(saved.kind, FileOutcome::kWriteFailed);
    EXPECT_FALSE(saved.message.text.empty());
    EXPECT_FALSE(row.edited(s.calculator)) << "the record took an edit its file does not hold";
  }
}

TEST(SettingsRecords, AReloadDropsUnsavedChangesOrReportsTheUnreadableFile) {
  for (const RecordRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    Started s;
    ASSERT_TRUE(row.save_edited(s.calculator).done());
    // An edit in memory only, as a run without windows makes.
    GeneralSettings general = s.calculator.general();
    general.numbersys = kOctal;
    s.calculator.UseForThisSession(general);
    MaskSettings mask = s.calculator.mask();
    mask.suffix = "unsaved";
    s.calculator.UseForThisSession(mask);
    GraphSettings graph = s.calculator.graph();
    graph.stop = "99";
    s.calculator.UseForThisSession(graph);
    VariableStore variables = s.calculator.variables();
    variables.declarations.push_back("unsaved");
    s.calculator.UseForThisSession(variables);
    ASSERT_TRUE(row.reload(s.calculator).done());
    EXPECT_TRUE(row.edited(s.calculator));

    s.dir.Remove(row.file);
    const FileOutcome reloaded = row.reload(s.calculator);
    EXPECT_EQ(reloaded.kind, FileOutcome::kUnreadable);
    EXPECT_EQ(reloaded.message.text, row.unreadable);
  }
}

// The expression log: Insert log, the viewer and its Clear button read and write through the
// calculator, with the same outcomes.
TEST(ExpressionLog, InsertReadAndClearGoThroughTheCalculator) {
  Started s;
  s.dir.Write("bin/log.ini", "2*3\r\n\r\npi\r\n");
  std::vector<std::string> items;
  ASSERT_TRUE(s.calculator.InsertLog(items).done());
  EXPECT_EQ(items, (std::vector<std::string>{"2*3", "pi"}));

  std::vector<std::string> viewer;
  ASSERT_TRUE(s.calculator.ReadLog(viewer).done());
  EXPECT_EQ(viewer, (std::vector<std::string>{"2*3", "", "pi"}));
  ASSERT_TRUE(s.calculator.ClearLog(viewer).done());
  EXPECT_TRUE(viewer.empty());
  EXPECT_EQ(s.dir.Read("bin/log.ini"), "");

  viewer = {"kept"};
  s.Block("bin/log.ini");
  const FileOutcome cleared = s.calculator.ClearLog(viewer);
  EXPECT_EQ(cleared.kind, FileOutcome::kWriteFailed);
  EXPECT_EQ(viewer, std::vector<std::string>{"kept"});
  EXPECT_EQ(s.calculator.ReadLog(viewer).kind, FileOutcome::kUnreadable);
  EXPECT_EQ(s.calculator.InsertLog(items).message.text,
            "Quorvex could not find or open 'bin/log.ini'");
}

}  // namespace
}  // namespace quorvex
