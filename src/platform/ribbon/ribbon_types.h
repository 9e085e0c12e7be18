#pragma once

namespace orv::ribbon {

// The kinds of command-bar control. The numbers are the ones every builder and the
// control-state walk use, so they are kept as they are.
enum class ControlKind {
    Button = 1,
    Popup = 2,        // a caption that opens its sub-bar
    ButtonPopup = 3,  // a button whose click opens its sub-bar
    SplitButton = 4,  // a button with a separate arrow that opens its sub-bar
    ComboBox = 5,
    Edit = 6,
    Custom = 7,       // hosts a window of its own
    Label = 8,
    CheckBox = 9,
    Gallery = 10,
    RadioButton = 11,
};

// What a control is beyond its kind: the application menu has a caption over its list
// area and a row of buttons at its bottom, made as controls of their own sort.
enum class ControlRole {
    Normal,
    SystemMenuListCaption,
    SystemMenuBottomButton,
};

// Where a command bar stands. Only the pop-up bar (a context menu shown at the mouse)
// is used by the windows; the number is the one they pass.
enum class BarPosition {
    Top = 0,
    Popup = 5,
};

// Modifier flags of a key binding: 8 for Ctrl, 4 for Shift, 16 for Alt, combined by
// adding them; 0 means the key alone.
namespace KeyFlag {
constexpr int None = 0;
constexpr int Shift = 4;
constexpr int Ctrl = 8;
constexpr int Alt = 16;
}

// Colours of the header over a context tab, by the numbers the windows pass.
enum class ContextColor {
    None = 0,
    Blue = 1,
    Yellow = 2,
    Green = 3,
    Red = 4,
    Purple = 5,
    Cyan = 6,
    Orange = 7,
};

// The id of the picture a control's tooltip shows is the control's own id plus this.
constexpr int ToolTipPictureOffset = 10000;

} // namespace orv::ribbon
