// What the picture programs that drive a graph run share: a scratch working folder holding a
// copy of the program's bin/ files, saving a window as PNG, and acting on each modal window as
// it opens (a graph run holds the event loop until its window closes, so everything happens
// from timers).
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace quorvex::screenshots {

// Copies the files of bin into work/bin, so that the windows never write to the real folder.
inline void CopyBinFolder(const QDir& bin, const QTemporaryDir& work) {
  QDir(work.path()).mkdir(QStringLiteral("bin"));
  for (const QString& name : bin.entryList(QDir::Files)) {
    QFile::copy(bin.filePath(name), work.filePath(QStringLiteral("bin/") + name));
  }
}

inline bool Save(QWidget* window, const QString& file) {
  const bool saved = window->grab().save(file, "PNG");
  std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
  return saved;
}

// Hands each new modal window to the next step, checking for one every 100 ms.
class ModalSteps : public QObject {
 public:
  explicit ModalSteps(std::vector<std::function<void(QWidget*)>> steps) : steps_(std::move(steps)) {
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start();
  }

 private:
  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == last_ || steps_.empty()) {
      if (modal == nullptr) last_ = nullptr;
      return;
    }
    last_ = modal;
    auto step = std::move(steps_.front());
    steps_.erase(steps_.begin());
    step(modal);
  }

  QTimer timer_;
  QWidget* last_ = nullptr;
  std::vector<std::function<void(QWidget*)>> steps_;
};

// Clicks the window's button of that object name once the window has been drawn.
inline void ClickLater(QWidget* window, const char* name) {
  if (auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name))) {
    QTimer::singleShot(300, button, &QPushButton::click);
  }
}

}  // namespace quorvex::screenshots
