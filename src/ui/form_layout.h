#pragma once
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace orv {

class Workstation;

// How a window is placed among the program's windows: the main window and the child windows
// inside it always open maximised; the others (dialogs, pop-up windows) where they were left.
enum class FormKind { Main, MdiChild, Other };
enum class FormState { Normal = 0, Minimized = 1, Maximized = 2 };

// The name the main window is stored under.
inline constexpr char kMainFormName[] = "orv";
// Sizes a window opens with before anything is stored, in twips.
inline constexpr QSize kDefaultMainFormSize{11895, 8460};
inline constexpr QSize kDefaultFormSize{11730, 7095};

// Where a window opens: its state, and for a normal window its frame in twips.
struct FormPlacement {
    FormState state = FormState::Normal;
    std::optional<QRect> geometry;
};

// The placement of a window at load from its stored keys (name + ".Width", ".Height", ".Left",
// ".Top"; a missing key takes the default: the default size, centred on the screen for the main
// window and on the main window's size for others). `current` is the window's state and
// designed size now, `container` the screen or main window size, all in twips. Raises when a
// stored value cannot be read.
FormPlacement planFormLayout(Workstation& workstation, const QString& formName, FormKind kind, FormState current,
                             const QSize& currentSize, const QSize& container);

// Stores a window's frame (twips) under name + suffix when it is in the normal state, and the
// state of the main window ("ORV.WindowsState") or of the child window closed last
// ("MDIChild.WindowsState"). Raises when the parameters cannot be written.
void storeFormLayout(Workstation& workstation, const QString& formName, const QString& suffix, FormKind kind, FormState state,
                     const QRect& geometry);

// Whether a window name is the main window's (letter case ignored).
bool isMainFormName(const QString& formName);

} // namespace orv
