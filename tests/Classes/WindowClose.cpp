#include "tests/Classes/WindowClose.h"
#include <X11/Xlib.h>

int CloseTopLevelWindows()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 0;
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    int asked = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0)
    {
        for (unsigned i = 0; i < count; ++i)
        {
            Atom* accepted = nullptr;
            int acceptedCount = 0;
            if (XGetWMProtocols(display, children[i], &accepted, &acceptedCount) == 0)
                continue;
            for (int k = 0; k < acceptedCount; ++k)
            {
                if (accepted[k] != deleteWindow)
                    continue;
                XEvent event = {};
                event.xclient.type = ClientMessage;
                event.xclient.window = children[i];
                event.xclient.message_type = protocols;
                event.xclient.format = 32;
                event.xclient.data.l[0] = long(deleteWindow);
                event.xclient.data.l[1] = CurrentTime;
                XSendEvent(display, children[i], False, NoEventMask, &event);
                ++asked;
            }
            XFree(accepted);
        }
        if (children != nullptr)
            XFree(children);
    }
    XFlush(display);
    XCloseDisplay(display);
    return asked;
}
