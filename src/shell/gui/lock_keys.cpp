/*
 * Reads the lock keys from the X server's named keyboard indicators. readLockKeys needs both a
 * display from Qt and two functions resolved from the X library; lacking either, it returns the
 * default state with known false.
 */
#include "shell/gui/lock_keys.h"

#include <QGuiApplication>
#include <QLibrary>

namespace orv {

namespace {

// The X keyboard extension is asked through the X library the display already uses, looked
// up when first needed, so the program does not depend on it where there is no X display.
using Display = void;
using Atom = unsigned long;
using XInternAtomFn = Atom (*)(Display*, const char*, int);
using XkbGetNamedIndicatorFn = int (*)(Display*, Atom, int*, int*, void*, int*);

struct XkbCalls {
    XInternAtomFn internAtom = nullptr;
    XkbGetNamedIndicatorFn namedIndicator = nullptr;
    bool ready() const { return internAtom && namedIndicator; }
};

// Looked up once per process: a failed load is remembered as null pointers and not tried again.
// The pointers outlive the QLibrary object, whose destructor does not unload the library.
const XkbCalls& xkbCalls()
{
    static const XkbCalls calls = [] {
        XkbCalls c;
        QLibrary x11(QStringLiteral("X11"), 6);
        if (!x11.load())
            return c;
        c.internAtom = reinterpret_cast<XInternAtomFn>(x11.resolve("XInternAtom"));
        c.namedIndicator = reinterpret_cast<XkbGetNamedIndicatorFn>(x11.resolve("XkbGetNamedIndicator"));
        return c;
    }();
    return calls;
}

Display* xDisplay()
{
#if QT_CONFIG(xcb)
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->display();
#endif
    return nullptr;
}

// Sets known but never clears it, so one indicator found is enough. On a keyboard without "Scroll
// Lock" the state stays known from the other two, and scrollLock reads false.
bool indicatorOn(const XkbCalls& calls, Display* display, const char* name, bool& known)
{
    const Atom atom = calls.internAtom(display, name, 0);
    int index = 0;
    int on = 0;
    int real = 0;
    if (!atom || !calls.namedIndicator(display, atom, &index, &on, nullptr, &real))
        return false;
    known = true;
    return on != 0;
}

} // namespace

LockKeyState readLockKeys()
{
    LockKeyState state;
    Display* display = xDisplay();
    if (!display)
        return state;
    const XkbCalls& calls = xkbCalls();
    if (!calls.ready())
        return state;
    state.capsLock = indicatorOn(calls, display, "Caps Lock", state.known);
    state.numLock = indicatorOn(calls, display, "Num Lock", state.known);
    state.scrollLock = indicatorOn(calls, display, "Scroll Lock", state.known);
    return state;
}

} // namespace orv
