#pragma once

// Sizes of the ribbon's parts, in pixels.
namespace orv::ribbon::metrics {

constexpr int TitleRowHeight = 26;   // system button, quick access, context headers
constexpr int TabRowHeight = 24;
constexpr int HeaderHeight = TitleRowHeight + TabRowHeight;
constexpr int OrbSize = 40;
constexpr int TabsLeft = 54;         // tabs start right of the system button

constexpr int SmallRowHeight = 22;   // a small control
constexpr int RowsPerColumn = 3;
constexpr int GroupBodyHeight = SmallRowHeight * RowsPerColumn + 2;
constexpr int GroupCaptionHeight = 17;
constexpr int GroupPadding = 3;
constexpr int GroupHeight = GroupPadding + GroupBodyHeight + 2 + GroupCaptionHeight;
constexpr int PageMargin = 3;
constexpr int PageHeight = GroupHeight + 2 * PageMargin + 2;

constexpr int LargeIcon = 32;
constexpr int SmallIcon = 16;
constexpr int LargeButtonMinWidth = 42;

} // namespace orv::ribbon::metrics
