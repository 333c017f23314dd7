#pragma once

#include <QUrl>

#include "common/messages.h"
#include "ui/program/project_info.h"

namespace quorvex {

// Every link of the program goes to one of the project's two addresses (ui/program/project_info.h).
inline constexpr char kBugReportSubject[] = "Quorvex: Report a bug";

// mailto: link to the bug address with the subject filled in.
QUrl BugReportUrl();
QUrl HomepageUrl();

// Hand the link to the desktop's default mail program or web browser.
bool OpenBugReport();
bool OpenHomepage();

// What to tell the user when the desktop has no handler, so the address is not lost.
Message BugReportFailedMessage();
Message HomepageFailedMessage();

}  // namespace quorvex
