// The close button of an X window, pressed from outside: the window manager's delete message.
#include <X11/Xlib.h>

#include <string>

bool PressCloseButton(const std::string& display, unsigned long windowId) {
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = windowId;
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(x, windowId, False, NoEventMask, &event);
  XCloseDisplay(x);
  return true;
}
