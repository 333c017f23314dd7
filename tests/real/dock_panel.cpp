// A desktop panel for the real-window tests: a dock window along one edge of the screen that
// reserves its strip with _NET_WM_STRUT_PARTIAL, as a taskbar does, so the window manager's
// work area (_NET_WORKAREA) leaves it out. Usage: dock_panel top|bottom HEIGHT. It stays until
// it is killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void SetCardinals(Display* display, Window window, const char* property, const long* values,
                  int count) {
  XChangeProperty(display, window, XInternAtom(display, property, False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(values), count);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "top") != 0 && std::strcmp(argv[1], "bottom") != 0)) {
    std::fprintf(stderr, "usage: dock_panel top|bottom HEIGHT\n");
    return 2;
  }
  const bool top = std::strcmp(argv[1], "top") == 0;
  const int height = std::atoi(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || height <= 0) {
    std::fprintf(stderr, "dock_panel: no display or no height\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen);
  const int y = top ? 0 : DisplayHeight(display, screen) - height;
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, y, width,
                                            height, 0, BlackPixel(display, screen), 0x404040);

  const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
  // left, right, top, bottom, then the start and end of each strip along its edge.
  long partial[12] = {};
  partial[top ? 2 : 3] = height;
  partial[top ? 9 : 11] = width - 1;
  SetCardinals(display, window, "_NET_WM_STRUT_PARTIAL", partial, 12);
  SetCardinals(display, window, "_NET_WM_STRUT", partial, 4);
  XSizeHints hints = {};
  hints.flags = PPosition | PSize;
  hints.x = 0;
  hints.y = y;
  hints.width = width;
  hints.height = height;
  XSetWMNormalHints(display, window, &hints);
  XStoreName(display, window, "dock_panel");
  XMapWindow(display, window);
  XFlush(display);
  std::printf("docked\n");
  std::fflush(stdout);
  for (;;) pause();
}
