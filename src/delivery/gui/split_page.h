#pragma once

class QSplitter;
class QWidget;

namespace orv {

// Lays a page of the client card out as two panes side by side with an upright bar between
// them that the user drags. The bar stays at least 1500 twips from either edge of the page,
// however far it is dragged, and keeps its place when the page is resized: the right pane
// takes the change. Each pane carries its own caption and buttons, so they follow its edges.
QSplitter* splitPage(QWidget* page, QWidget* left, QWidget* right);

// The least distance of the bar from either edge of the page.
inline constexpr double kSplitMarginTwips = 1500;

} // namespace orv
