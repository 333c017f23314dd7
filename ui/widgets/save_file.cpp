/*
 * Suggests save paths in the user's folders, adds a default suffix, and writes through QSaveFile
 * so an existing file changes only on commit. Any failure in opening, writing or committing shows
 * one message naming the path. The byte-array overload wraps its bytes as a producer that writes
 * once.
 */
#include "ui/widgets/save_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

#include "common/messages.h"
#include "ui/seams/qt_notifier.h"
#include "ui/widgets/text_convert.h"

namespace quorvex {
namespace {

QString InLocation(QStandardPaths::StandardLocation location, const QString& name) {
  const QString folder = QStandardPaths::writableLocation(location);
  // When the platform reports no such folder, the bare name is suggested as it is.
  return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

}  // namespace

QString ChooseSavePathByDialog(QWidget* parent, const QString& caption, const QString& suggested,
                               const QString& filter) {
  return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

QString SuggestedPicturePath(const QString& suggested_name) {
  return InLocation(QStandardPaths::PicturesLocation, suggested_name);
}

QString SuggestedDocumentPath(const QString& suggested_name) {
  return InLocation(QStandardPaths::DocumentsLocation, suggested_name);
}

QString WithDefaultSuffix(const QString& path, const QString& suffix) {
  // "report" with ".txt" becomes "report.txt"; "report.csv" stays as it is, and an empty path from
  // a cancelled choice stays empty.
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + suffix;
}

bool SaveFileOrSay(QWidget* parent, const QString& path, const QByteArray& bytes) {
  return SaveFileOrSay(parent, path, [&](const ByteSink& write) { return write(bytes); });
}

bool SaveFileOrSay(QWidget* parent, const QString& path, const ByteProducer& produce) {
  QSaveFile file(path);
  // A short write counts as failure, so the producer stops and the result is false.
  const ByteSink write = [&](const QByteArray& bytes) { return file.write(bytes) == bytes.size(); };
  // Short-circuit order: without a successful open nothing is produced, and commit runs only after
  // every piece was written; an uncommitted QSaveFile leaves the old file untouched.
  const bool saved = file.open(QIODevice::WriteOnly) && produce(write) && file.commit();
  if (!saved) {
    // The path goes in as Qt text: a name outside Windows-1252 stays readable.
    const MessageKind kind = MessageKind::kCouldNotSave;
    QMessageBox box(QtNotifier::IconFor(kind), QStringLiteral("Quorvex"),
                    ToQString(MessageTemplate(kind)).arg(path), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("message"));
    box.exec();
  }
  return saved;
}

}  // namespace quorvex
