#pragma once

namespace orv {

// The state of the three lock keys of the keyboard, where the display tells it (the X
// keyboard extension); `known` is false elsewhere (offscreen, Wayland).
struct LockKeyState {
    bool known = false;
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

LockKeyState readLockKeys();

} // namespace orv
