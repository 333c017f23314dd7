/*
 * Completes an X11 startup notification for another start: it interns the two startup-info atoms,
 * then sends a "remove: ID=…" message to the root window as a series of 20-byte client messages
 * from a short-lived input-only window of its own. Atom handles one name at a time, and
 * CompleteStartupNotification does everything else in a single pass with no state kept between
 * calls.
 */
#include "ui/program/startup_notification.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace quorvex {
namespace {

// Asks the server for the atom with only_if_exists 0, so a missing name is created, and waits for
// the reply. A failed request gives XCB_ATOM_NONE, which makes the caller give up; the reply is
// allocated by xcb, so it is released with std::free.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

void CompleteStartupNotification(const QByteArray& startup_id) {
  // Off X11, or before a QGuiApplication exists, there is no connection and nothing is sent.
  const auto* x11 =
      qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 == nullptr ? nullptr : x11->connection();
  if (connection == nullptr || startup_id.isEmpty()) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (screen == nullptr) return;
  const xcb_atom_t begin = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
  if (begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE) return;

  // The message goes to the root window in pieces of 20 bytes, from a window of the sender's
  // own; its final NUL ends it.
  const xcb_window_t sender = xcb_generate_id(connection);
  // Override-redirect keeps the window manager from managing or showing the hidden sender window.
  const uint32_t override_redirect = 1;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, sender, screen->root, -100, -100, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                    &override_redirect);
  // Example: id "abc" gives "remove: ID=abc" plus the NUL, 15 bytes, sent as one begin event. A
  // 45-byte message goes as 20 bytes with begin, then 20 and 5 with _NET_STARTUP_INFO, and the
  // memset leaves the unused bytes zero.
  const QByteArray message = QByteArrayLiteral("remove: ID=") + startup_id + '\0';
  for (qsizetype offset = 0; offset < message.size(); offset += 20) {
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = sender;
    event.type = offset == 0 ? begin : more;
    std::memcpy(event.data.data8, message.constData() + offset,
                static_cast<size_t>(std::min<qsizetype>(20, message.size() - offset)));
    xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                   reinterpret_cast<const char*>(&event));
  }
  xcb_destroy_window(connection, sender);
  // Pushes the queued requests to the server now instead of leaving them in the client's buffer.
  xcb_flush(connection);
}

}  // namespace quorvex
