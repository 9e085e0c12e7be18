#pragma once
#include <QString>
#include <optional>

#include "documents/clipboard/clipboard_paste.h"

namespace orv {

// What the copy and paste commands ask of the windows they find active.

// A window that copies what it shows: the grid copy of its focused line or document grid, or
// the records of its report; nothing when its focus is elsewhere (the clipboard then keeps its
// text).
class CopiesToClipboard {
public:
    virtual ~CopiesToClipboard() = default;
    virtual std::optional<QString> clipboardCopyText() = 0;
    // Whether there is anything to copy at all (Copy is greyed otherwise).
    virtual bool offersCopy() const { return true; }
};

// A document window that takes pasted goods as new lines: the document it shows, its kind, and
// one new line filled by its own line fill, the act values set, committed through its grid
// (its totals deferred while the line says so).
class TakesPastedLines {
public:
    virtual ~TakesPastedLines() = default;
    virtual int pastedLinesDocument() const = 0;
    virtual LinePasteWindow pastedLinesKind() const = 0;
    virtual void addPastedLine(const PastedLine& line) = 0;
};

// The report wizard's working filter: one goods-item row (included) per name.
class TakesFilterGoods {
public:
    virtual ~TakesFilterGoods() = default;
    virtual void addGoodsFilterRow(const QString& tovarName) = 0;
};

} // namespace orv
