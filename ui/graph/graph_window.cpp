/*
 * Builds and runs the modal graph dialog: a top strip with the formula and a pointer readout, the
 * ChartView in the middle, and a bottom strip of buttons beside a status bar. Zoom requests from
 * the view go to the shared ChartModel, and the view's readout text goes straight to the readout
 * label. ShowModal loads the texts from the given state, places the window and blocks in exec
 * until it closes. Copying and saving render the chart through the view as SVG or PNG and confirm
 * in the status bar. The table button opens a TableStatsWindow that is built once in the
 * constructor.
 */
#include "ui/graph/graph_window.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "ui/graph/chart_view.h"
#include "ui/graph/table_stats_window.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/press_on_enter.h"
#include "ui/widgets/status_confirmation.h"
#include "ui/widgets/text_convert.h"
#include "ui/widgets/window_placement.h"

namespace quorvex {
namespace {

// Centres without resizing: the window keeps the size the user gave it.
void CentreKeepingSize(QWidget* window, const QWidget* over) {
  // With no visible window to centre on, the window stays where it is, and a maximized window is
  // never moved.
  if (over == nullptr || !over->isVisible() || window->isMaximized()) return;
  // frameGeometry includes the title bar, so the whole frame is centred, not just the client area.
  QRect frame = window->frameGeometry();
  frame.moveCenter(over->frameGeometry().center());
  window->move(frame.topLeft());
}

// Encodes the image as PNG into an in-memory buffer; both the clipboard copy and the PNG file take
// these bytes.
QByteArray PngBytes(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

}  // namespace

GraphWindow::GraphWindow(ChartModel& chart, const ValueTable& table, QWidget* centre_over,
                         QWidget* parent)
    : QDialog(parent), chart_(chart), centre_over_(centre_over) {
  setObjectName(QStringLiteral("TForm6"));
  setWindowTitle(QStringLiteral("Graph"));
  // CustomizeWindowHint turns off the default decorations, so only the hints listed here appear.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);

  auto* top = new QWidget(this);
  top->setObjectName(QStringLiteral("top"));
  // The strips have fixed heights of 25 and 41 pixels, and the chart, added with stretch 1, takes
  // all the rest of the height.
  top->setFixedHeight(25);
  // A long expression is cut with "..." so the window never outgrows the screen.
  formula_ = new ElidedLabel(top);
  formula_->setObjectName(QStringLiteral("formula"));
  readout_ = new QLabel(top);
  readout_->setObjectName(QStringLiteral("readout"));
  readout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  readout_->setAccessibleName(QStringLiteral("Point under the pointer"));
  auto* top_layout = new QHBoxLayout(top);
  top_layout->setContentsMargins(8, 0, 8, 0);
  top_layout->addWidget(formula_, 1);
  top_layout->addWidget(readout_);

  graph_ = new ChartView(chart_, this);
  graph_->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Each context-menu command is a name, a label and a slot, so one more row in the table adds one
  // more command.
  struct MenuCommand {
    const char* name;
    const char* text;
    void (GraphWindow::*slot)();
  };
  const MenuCommand commands[] = {{"copygraph", "Copy graph", &GraphWindow::copyClick},
                                  {"savepng", "Save as PNG...", &GraphWindow::savePngClick},
                                  {"savesvg", "Save as SVG...", &GraphWindow::saveSvgClick}};
  for (const MenuCommand& command : commands) {
    // The actions belong to graph_, and with ActionsContextMenu they make up its context menu.
    auto* action = new QAction(QString::fromLatin1(command.text), graph_);
    action->setObjectName(QString::fromLatin1(command.name));
    connect(action, &QAction::triggered, this, command.slot);
    graph_->addAction(action);
  }
  // Home anywhere in the window, as well as the context menu, returns to the whole view.
  auto* undo_zoom = new QAction(QStringLiteral("Undo zoom"), graph_);
  undo_zoom->setObjectName(QStringLiteral("undozoom"));
  undo_zoom->setShortcut(QKeySequence(Qt::Key_Home));
  undo_zoom->setShortcutVisibleInContextMenu(true);
  // update() schedules a repaint of the view so that the restored range is drawn.
  connect(undo_zoom, &QAction::triggered, this, [this] {
    chart_.UndoZoom();
    graph_->update();
  });
  graph_->addAction(undo_zoom);

  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("bottom"));
  bottom->setFixedHeight(41);
  table_ = new QPushButton(QStringLiteral("Table and stats"), bottom);
  table_->setObjectName(QStringLiteral("table"));
  table_->setToolTip(QStringLiteral("Open table and stats form"));
  KeepDefaultButton(table_);
  copy_ = new QPushButton(QStringLiteral("Copy graph"), bottom);
  copy_->setObjectName(QStringLiteral("copy"));
  copy_->setToolTip(QStringLiteral("Copy graph to clipboard as a metafile"));
  close_ = new QPushButton(QStringLiteral("Close"), bottom);
  close_->setObjectName(QStringLiteral("close"));
  close_->setToolTip(QStringLiteral("Close form"));
  auto* bottom_layout = new QHBoxLayout(bottom);
  bottom_layout->setContentsMargins(8, 0, 8, 0);
  bottom_layout->addWidget(table_);
  bottom_layout->addWidget(copy_);
  bottom_layout->addWidget(close_);
  // Beside the buttons, so the chart keeps its height: tells that a copy or save was done.
  status_ = new QStatusBar(bottom);
  status_->setObjectName(QStringLiteral("status"));
  status_->setSizeGripEnabled(false);
  bottom_layout->addWidget(status_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(top);
  layout->addWidget(graph_, 1);
  layout->addWidget(bottom);

  // Built once and reused for every showing; it centres on the same window as this one.
  table_window_ = new TableStatsWindow(table, centre_over_, this);

  connect(table_, &QPushButton::clicked, this, &GraphWindow::tableClick);
  connect(copy_, &QPushButton::clicked, this, &GraphWindow::copyClick);
  connect(close_, &QPushButton::clicked, this, &GraphWindow::closeClick);
  connect(graph_, &ChartView::zoomChosen, this,
          [this](const ZoomRect& rect) { chart_.Zoom(rect); });
  connect(graph_, &ChartView::zoomUndoChosen, this, [this] { chart_.UndoZoom(); });
  // The readout label shows whatever text the view reports for the pointer position.
  connect(graph_, &ChartView::readoutChanged, readout_, &QLabel::setText);
  // This is only the starting size; the size grip and the maximize button let the user change it.
  resize(508, 350);
  NameControls(this);
}

void GraphWindow::ShowModal(const GraphWindowState& state) {
  // The caption drawn into the chart takes the same text as the formula line.
  formula_->setText(ToQString(state.formula));
  graph_->setCaption(formula_->text());
  table_->setEnabled(state.table_enabled);
  // A readout and a status message from an earlier showing would describe the old chart.
  graph_->ClearReadout();
  status_->clearMessage();
  // Fitting comes first, so centring works from the final frame size.
  FitOnScreen(this);
  CentreKeepingSize(this, centre_over_);
  graph_->update();
  // exec blocks until accept, for example from the Close button, ends the dialog.
  exec();
}

void GraphWindow::tableClick() { table_window_->ShowModal(); }

void GraphWindow::copyClick() {
  // No enhanced metafile here: the vector picture goes as SVG, with a PNG for programs that
  // take images only.
  auto* data = new QMimeData;
  // One copy holds three formats: SVG, PNG bytes and a native image. The clipboard takes ownership
  // of the QMimeData.
  data->setData(QStringLiteral("image/svg+xml"), graph_->RenderSvg());
  // The image is rendered once and used for both the PNG bytes and the image data.
  const QImage image = graph_->RenderImage();
  data->setData(QStringLiteral("image/png"), PngBytes(image));
  data->setImageData(image);
  QGuiApplication::clipboard()->setMimeData(data);
  ConfirmInStatusBar(status_, MessageKind::kGraphCopied);
}

void GraphWindow::savePngClick() {
  // choose_save_path_ can be replaced through setSavePathChooser; an empty path from it ends the
  // command without a file.
  const QString path =
      WithDefaultSuffix(choose_save_path_(this, QStringLiteral("Save graph as PNG"),
                                          SuggestedPicturePath(QStringLiteral("graph.png")),
                                          QStringLiteral("PNG pictures (*.png)")),
                        QStringLiteral(".png"));
  // The confirmation only follows a save that SaveFileOrSay reports as done, and it names the file
  // without its folder.
  if (!path.isEmpty() && SaveFileOrSay(this, path, PngBytes(graph_->RenderImage()))) {
    ConfirmInStatusBar(status_, MessageKind::kFileSaved, QFileInfo(path).fileName());
  }
}

void GraphWindow::saveSvgClick() {
  const QString path =
      WithDefaultSuffix(choose_save_path_(this, QStringLiteral("Save graph as SVG"),
                                          SuggestedPicturePath(QStringLiteral("graph.svg")),
                                          QStringLiteral("SVG pictures (*.svg)")),
                        QStringLiteral(".svg"));
  // Same steps as the PNG save, with the SVG rendering as the file's bytes.
  if (!path.isEmpty() && SaveFileOrSay(this, path, graph_->RenderSvg())) {
    ConfirmInStatusBar(status_, MessageKind::kFileSaved, QFileInfo(path).fileName());
  }
}

// accept ends the exec in ShowModal.
void GraphWindow::closeClick() { accept(); }

}  // namespace quorvex
