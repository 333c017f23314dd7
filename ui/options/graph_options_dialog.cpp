/*
 * Builds the graph options dialog on three pages and moves GraphSettings between its controls and
 * the Calculator through the kGraphFields table. Checked state drives the enabling. An Automatic
 * box greys out its axis's min and max edits, and View 3D greys out the percent box and its
 * arrows. These handlers run on every toggle and once more at the end of each ShowSettings.
 * Colours come from the stored ColorChooser, which defaults to QColorDialog. The percent arrows
 * move percent_position_ in steps of 5 and keep it within 0 to 100.
 */
#include "ui/options/graph_options_dialog.h"

#include <QCheckBox>
#include <QColor>
#include <QColorDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "ui/graph/chart_painter.h"
#include "ui/options/color_swatch.h"
#include "ui/options/dialog_support.h"
#include "ui/options/setting_controls.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/press_on_enter.h"
#include "ui/widgets/text_convert.h"

namespace quorvex {
namespace {

constexpr int kPercentStep = 5;
constexpr int kPercentMin = 0;
constexpr int kPercentMax = 100;

QToolButton* MakeArrow(const char* name, Qt::ArrowType arrow) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setArrowType(arrow);
  button->setFixedSize(18, 12);
  PressOnEnter(button);
  return button;
}

QWidget* MakePage(std::initializer_list<QWidget*> groups) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  for (QWidget* group : groups) layout->addWidget(group);
  // The stretch keeps the groups at the top of the page however tall the tab widget becomes.
  layout->addStretch();
  return page;
}

// One axis group: the three check boxes beside the max edit above the min edit.
QGroupBox* MakeAxisBox(const char* caption, QCheckBox* autocheck, QCheckBox* invcheck,
                       QCheckBox* logcheck, const char* maxcaption, QLineEdit* max,
                       const char* mincaption, QLineEdit* min) {
  auto* box = new QGroupBox(QString::fromLatin1(caption));
  auto* checks = new QVBoxLayout;
  checks->addWidget(autocheck);
  checks->addWidget(invcheck);
  checks->addWidget(logcheck);
  auto* limits = new QFormLayout;
  limits->addRow(QString::fromLatin1(maxcaption), max);
  limits->addRow(QString::fromLatin1(mincaption), min);
  auto* layout = new QHBoxLayout(box);
  layout->addLayout(checks);
  layout->addSpacing(12);
  // Stretch 1 gives any extra width to the min and max edits rather than to the check boxes.
  layout->addLayout(limits, 1);
  return box;
}

}  // namespace

std::optional<GraphColor> ChooseColorWithDialog(GraphColor current, QWidget* parent) {
  const QColor chosen = QColorDialog::getColor(ToQColor(current), parent);
  // getColor returns an invalid colour when the user cancels; that maps to nullopt, so the caller
  // keeps its colour.
  if (!chosen.isValid()) return std::nullopt;
  return FromQColor(chosen);
}

// Any callable of the ColorChooser shape can replace the desktop dialog; it is moved into chooser_
// and called by swatchClick.
GraphOptionsDialog::GraphOptionsDialog(Calculator& calculator, Notifier& notifier,
                                       ColorChooser chooser, QWidget* parent)
    : SettingsDialog(parent),
      calculator_(calculator),
      notifier_(notifier),
      chooser_(std::move(chooser)) {
  setObjectName(QStringLiteral("TForm7"));
  setWindowTitle(QStringLiteral("Graph options"));

  // Calculations
  QLineEdit* start = MakeEdit("start", "Type in the start value for x");
  QLineEdit* stop = MakeEdit("stop", "Type in the stop value for x");
  QLineEdit* inc = MakeEdit("inc", "Type in the increment rate for x");
  auto* calcbox = new QGroupBox(QStringLiteral("Graph calculations"));
  auto* calcform = new QFormLayout(calcbox);
  calcform->addRow(QStringLiteral("x var start:"), start);
  calcform->addRow(QStringLiteral("x var stop:"), stop);
  calcform->addRow(QStringLiteral("x var inc:"), inc);

  // Scales
  xautocheck_ = MakeCheck("xautocheck", "Automatic");
  QCheckBox* xinvcheck = MakeCheck("xinvcheck", "Inverted");
  QCheckBox* xlogcheck = MakeCheck("xlogcheck", "Logarithmic");
  xmax_ = MakeEdit("xmax", "Type in the x axis max");
  xmin_ = MakeEdit("xmin", "Type in the x axis min");
  yautocheck_ = MakeCheck("yautocheck", "Automatic");
  QCheckBox* yinvcheck = MakeCheck("yinvcheck", "Inverted");
  QCheckBox* ylogcheck = MakeCheck("ylogcheck", "Logarithmic");
  ymax_ = MakeEdit("ymax", "Type in the y axis max");
  ymin_ = MakeEdit("ymin", "Type in the y axis min");
  QGroupBox* xbox = MakeAxisBox("x axis scales", xautocheck_, xinvcheck, xlogcheck, "x max:", xmax_,
                                "x min:", xmin_);
  QGroupBox* ybox = MakeAxisBox("y axis scales", yautocheck_, yinvcheck, ylogcheck, "y max:", ymax_,
                                "y min:", ymin_);

  // Visuals
  QCheckBox* scheck = MakeCheck("scheck", "View stairs");
  pcheck_ = MakeCheck("pcheck", "View points");
  hgcheck_ = MakeCheck("hgcheck", "View horizontal grid");
  vgcheck_ = MakeCheck("vgcheck", "View vertical grid");
  auto* viewbox = new QGroupBox(QStringLiteral("View options"));
  auto* viewgrid = new QGridLayout(viewbox);
  viewgrid->addWidget(scheck, 0, 0);
  viewgrid->addWidget(pcheck_, 1, 0);
  viewgrid->addWidget(hgcheck_, 0, 1);
  viewgrid->addWidget(vgcheck_, 1, 1);

  // Kept in the order of the Swatch enum, because index i is cast to Swatch below to say which
  // swatch was clicked.
  const std::array<std::pair<const char*, const char*>, 4> swatchnames = {{
      {"gcolor", "Graph color:"},
      {"bcolor", "Back color:"},
      {"grcolor", "Grid color:"},
      {"pcolor", "Point color:"},
  }};
  auto* colorbox = new QGroupBox(QStringLiteral("Color options"));
  auto* colorgrid = new QGridLayout(colorbox);
  for (int i = 0; i < 4; ++i) {
    auto* swatch = new ColorSwatch;
    swatch->setObjectName(QString::fromLatin1(swatchnames[i].first));
    swatch->setFixedSize(40, 20);
    swatch->setCursor(Qt::PointingHandCursor);
    swatches_[i] = swatch;
    // Two columns of label and swatch: graph and back colour left, grid and point right.
    const int row = i % 2;
    // The column steps by 3 so that each pair has a label, a swatch and a gap. For example, i=2
    // (grid) gives row 0 with the label in column 3 and the swatch in column 4. Column 2 is the
    // 16-pixel gap between the pairs.
    const int column = (i / 2) * 3;
    auto* swatchlabel = new QLabel(QString::fromLatin1(swatchnames[i].second));
    swatchlabel->setBuddy(swatch);
    colorgrid->addWidget(swatchlabel, row, column);
    colorgrid->addWidget(swatch, row, column + 1);
    const auto which = static_cast<Swatch>(i);
    // which is captured by value, so each swatch's click reaches swatchClick with its own index.
    connect(swatch, &QPushButton::clicked, this, [this, which] { swatchClick(which); });
  }
  colorgrid->setColumnMinimumWidth(2, 16);
  // Column 5, past the right-hand swatches, takes the extra width so both pairs stay to the left.
  colorgrid->setColumnStretch(5, 1);

  dcheck_ = MakeCheck("dcheck", "View 3D");
  percent_ = MakeEdit("percent", nullptr);
  // Read-only, so typing cannot change the number; the arrows set it through udpercentClick.
  percent_->setReadOnly(true);
  percent_->setFixedWidth(48);
  udpercent_ = new QWidget;
  udpercent_->setObjectName(QStringLiteral("udpercent"));
  QToolButton* up = MakeArrow("udpercentup", Qt::UpArrow);
  QToolButton* down = MakeArrow("udpercentdown", Qt::DownArrow);
  up->setAccessibleName(QStringLiteral("Increase 3D percent"));
  down->setAccessibleName(QStringLiteral("Decrease 3D percent"));
  auto* arrows = new QVBoxLayout(udpercent_);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  arrows->addWidget(up);
  arrows->addWidget(down);
  auto* threedbox = new QGroupBox(QStringLiteral("3D options"));
  auto* threedrow = new QHBoxLayout(threedbox);
  threedrow->addWidget(dcheck_);
  threedrow->addSpacing(24);
  auto* percentlabel = new QLabel(QStringLiteral("3D%:"));
  percentlabel->setBuddy(percent_);
  percent_->setAccessibleName(QStringLiteral("3D percent"));
  threedrow->addWidget(percentlabel);
  threedrow->addWidget(percent_);
  threedrow->addWidget(udpercent_);
  threedrow->addStretch();

  auto* tabs = new QTabWidget;
  tabs->setObjectName(QStringLiteral("pages"));
  tabs->addTab(MakePage({calcbox}), QStringLiteral("Calculations"));
  tabs->addTab(MakePage({xbox, ybox}), QStringLiteral("Scales"));
  tabs->addTab(MakePage({viewbox, colorbox, threedbox}), QStringLiteral("Visuals"));

  auto* buttons = MakeButtonRow([this] { default2Click(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs, 1);
  layout->addLayout(buttons);

  // toggled also fires when a loaded file changes a box, so the enabling follows every load.
  connect(xautocheck_, &QCheckBox::toggled, this, &GraphOptionsDialog::xautocheckClick);
  connect(yautocheck_, &QCheckBox::toggled, this, &GraphOptionsDialog::yautocheckClick);
  // dcheckClick reads only dcheck_, so a toggle of any of these four boxes re-applies the 3D
  // enabling rule.
  for (QCheckBox* box : {dcheck_, hgcheck_, vgcheck_, pcheck_}) {
    connect(box, &QCheckBox::toggled, this, &GraphOptionsDialog::dcheckClick);
  }
  // Each arrow passes a signed step; udpercentClick does the clamping.
  connect(up, &QToolButton::clicked, this, [this] { udpercentClick(kPercentStep); });
  connect(down, &QToolButton::clicked, this, [this] { udpercentClick(-kPercentStep); });

  ShowSettings(calculator_.graph());
  NameControls(this);
}

void GraphOptionsDialog::ShowRecord() { ShowSettings(calculator_.graph()); }

bool GraphOptionsDialog::ReloadRecord() { return ReloadDone(notifier_, calculator_.ReloadGraph()); }

bool GraphOptionsDialog::SaveEdited() {
  return SaveDone(notifier_, calculator_.SaveGraph(EditedSettings()));
}

// Only the controls change; the Calculator's record stays as it was until a save.
void GraphOptionsDialog::default2Click() { ShowSettings(GraphSettings{}); }

void GraphOptionsDialog::swatchClick(Swatch swatch) {
  // The chooser starts from the swatch's current colour; nullopt, a cancel, leaves the swatch
  // unchanged.
  if (const auto chosen = chooser_(swatches_[swatch]->Color(), this)) {
    swatches_[swatch]->SetColor(*chosen);
  }
}

void GraphOptionsDialog::xautocheckClick() {
  // The edits are enabled only while Automatic is unchecked; their text is left as it is either
  // way.
  const bool fixed = !xautocheck_->isChecked();
  xmin_->setEnabled(fixed);
  xmax_->setEnabled(fixed);
}

void GraphOptionsDialog::yautocheckClick() {
  const bool fixed = !yautocheck_->isChecked();
  ymin_->setEnabled(fixed);
  ymax_->setEnabled(fixed);
}

void GraphOptionsDialog::dcheckClick() {
  // The up and down arrows sit inside udpercent_, so disabling that widget disables both.
  percent_->setEnabled(dcheck_->isChecked());
  udpercent_->setEnabled(dcheck_->isChecked());
}

void GraphOptionsDialog::udpercentClick(int step) {
  // The arrows start from the shown number when it is one, else from where they last stood.
  bool whole = false;
  const int shown = percent_->text().toInt(&whole);
  // For example, with 95 shown a step of +5 gives 100; with 100 shown it stays 100. With text that
  // is not a whole number, the step starts from the last position instead, which is initially 10.
  if (whole) percent_position_ = std::clamp(shown, kPercentMin, kPercentMax);
  percent_position_ = std::clamp(percent_position_ + step, kPercentMin, kPercentMax);
  percent_->setText(QString::number(percent_position_));
}

void GraphOptionsDialog::ShowSettings(const GraphSettings& settings) {
  ShowSettingFields<GraphSettings>(this, kGraphFields, settings);
  // The rules already ran for every box that changed; running them again covers the rest.
  xautocheckClick();
  yautocheckClick();
  dcheckClick();
}

// Starts from a default GraphSettings, so any field that ReadSettingFields does not set keeps its
// default value.
GraphSettings GraphOptionsDialog::EditedSettings() const {
  GraphSettings settings;
  ReadSettingFields<GraphSettings>(this, kGraphFields, settings);
  return settings;
}

}  // namespace quorvex
