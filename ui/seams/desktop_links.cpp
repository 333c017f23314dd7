/*
 * Builds the program's two outgoing links from the project_info constants and hands them to the
 * desktop. When no handler accepts one, the failure messages carry the same address, and the bug
 * link's subject, so the user can still use it by hand.
 */
#include "ui/seams/desktop_links.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace quorvex {

QUrl BugReportUrl() {
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(QString::fromLatin1(kBugReportAddress));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(kBugReportSubject));
  url.setQuery(query);
  return url;
}

QUrl HomepageUrl() { return QUrl(QString::fromLatin1(kHomepageAddress)); }

// False when the desktop could not open the link; callers answer that with the matching
// FailedMessage.
bool OpenBugReport() { return QDesktopServices::openUrl(BugReportUrl()); }

bool OpenHomepage() { return QDesktopServices::openUrl(HomepageUrl()); }

Message BugReportFailedMessage() {
  return MakeMessage(MessageKind::kNoEmailProgram, {kBugReportAddress, kBugReportSubject});
}

Message HomepageFailedMessage() {
  return MakeMessage(MessageKind::kNoWebBrowser, {kHomepageAddress});
}

}  // namespace quorvex
