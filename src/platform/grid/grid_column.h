#pragma once
#include <optional>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/grid/grid_types.h"

namespace orv {

class DataGrid;
class DataDropDown;

// One column of a data grid: the field it shows and how. Its display position, width and
// visibility are the grid's heading's, so what the user does with the mouse is what is read
// and stored.
class GridColumn {
public:
    GridColumn(DataGrid& grid, QString dataField, QString caption);

    // Index in the grid's columns (the column layout keys use it).
    int index() const;

    QString dataField() const { return m_dataField; }
    void setDataField(const QString& field);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // Display position among the columns (0 is leftmost).
    int order() const;
    void setOrder(int position);
    // Width in pixels; a hidden column answers the width it shows with once shown again (the
    // header reads a hidden section as 0 wide, which a stored layout must never take).
    int width() const;
    void setWidth(int pixels);
    bool visible() const;
    void setVisible(bool visible);

    // A column that cannot take the focus is skipped by the keyboard and never edited; one that
    // cannot be resized keeps its width. Both off marks a technical column (the selector).
    bool canFocus() const { return m_canFocus; }
    void setCanFocus(bool on) { m_canFocus = on; }
    bool canResize() const { return m_canResize; }
    void setCanResize(bool on);
    bool locked() const { return m_locked; }
    void setLocked(bool on) { m_locked = on; }
    // The least number the column takes from the keyboard, above what its field holds (a price
    // is never below 0); none leaves the field's own range. A typed number below it is refused
    // as out of range, the cell kept with the text.
    std::optional<double> lowest() const { return m_lowest; }
    void setLowest(std::optional<double> lowest) { m_lowest = lowest; }

    // "Standard", "0.00", "#,##0.00;-#,##0.00", "0.00%", ...
    QString numberFormat() const { return m_numberFormat; }
    void setNumberFormat(const QString& format);
    // A column whose cells the window formats itself: the text shown for the value of a row (a
    // format that raises shows the number format's text instead). None shows the number format's.
    using TextFormat = std::function<QString(int row, const QVariant& value)>;
    const TextFormat& textFormat() const { return m_textFormat; }
    void setTextFormat(TextFormat format);

    // Stored codes and the texts shown for them; with translation on a cell shows the text of
    // its code instead of the code.
    QList<GridValueItem> valueItems() const { return m_valueItems; }
    void setValueItems(const QList<GridValueItem>& items);
    void clearValueItems() { setValueItems({}); }
    void addValueItem(const QVariant& value, const QString& displayValue);
    bool translateValueItems() const { return m_translate; }
    void setTranslateValueItems(bool on) { m_translate = on; }
    // A flag column: 0 shows "No", any other stored flag (1, or -1 from a boolean) "Yes".
    void showYesNo();
    // The shown text of a stored value: its value item's when it has one.
    QString displayOf(const QVariant& value, bool* found = nullptr) const;

    // A flag column shown as a check box (its filter-bar text reads as true or false).
    bool checkBox() const { return m_checkBox; }
    void setCheckBox(bool on);

    // Whether the cell-style callback is asked for this column's cells.
    bool fetchStyle() const { return m_fetchStyle; }
    void setFetchStyle(bool on) { m_fetchStyle = on; }

    // The heading acts as a button (a click raises the grid's headClick).
    bool buttonHeader() const { return m_buttonHeader; }
    void setButtonHeader(bool on) { m_buttonHeader = on; }

    // The heading's foreground picture (the sort marker) and bold font.
    QPixmap headingPicture() const { return m_headingPicture; }
    void setHeadingPicture(const QPixmap& picture);
    bool headingBold() const { return m_headingBold; }
    void setHeadingBold(bool on);
    // Pictures behind this column's heading and footer; none uses the grid's.
    QPixmap headingBackground() const { return m_headingBackground; }
    void setHeadingBackground(const QPixmap& picture);
    QPixmap footerBackground() const { return m_footerBackground; }
    void setFooterBackground(const QPixmap& picture);
    QString footerText() const { return m_footerText; }
    void setFooterText(const QString& text);

    // The line at the right of the column.
    DividerStyle dividerStyle() const { return m_dividerStyle; }
    void setDividerStyle(DividerStyle style);
    QColor dividerColor() const { return m_dividerColor; }
    void setDividerColor(const QColor& color);

    // The cell background of the column's cells (the selector column's button face); unset
    // keeps the grid's.
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& color);

    // A column without a data field (its values come from the grid's unbound fetch) that the
    // user may still type into: the typed value goes to beforeColUpdate (DataGrid::typedValue)
    // and afterColUpdate, and is written nowhere by the grid.
    bool typedInput() const { return m_typedInput; }
    void setTypedInput(bool on) { m_typedInput = on; }

    // A "..." button over the right edge of the cell editor while it is open and wider than the
    // button; a click raises the grid's editorButtonClicked.
    bool editorButton() const { return m_editorButton; }
    void setEditorButton(bool on) { m_editorButton = on; }

    // A drop-down list the column's cell editor opens.
    DataDropDown* dropDown() const { return m_dropDown; }
    void setDropDown(DataDropDown* dropDown) { m_dropDown = dropDown; }

private:
    void changed();
    void headingChanged();

    DataGrid& m_grid;
    QString m_dataField;
    QString m_caption;
    bool m_canFocus = true;
    bool m_canResize = true;
    bool m_locked = false;
    std::optional<double> m_lowest;
    QString m_numberFormat;
    TextFormat m_textFormat;
    QList<GridValueItem> m_valueItems;
    bool m_translate = false;
    bool m_checkBox = false;
    bool m_fetchStyle = false;
    bool m_buttonHeader = true;
    QPixmap m_headingPicture;
    bool m_headingBold = false;
    QPixmap m_headingBackground;
    QPixmap m_footerBackground;
    QString m_footerText;
    DividerStyle m_dividerStyle = DividerStyle::LightGrayLine;
    QColor m_dividerColor;
    QColor m_backColor;
    DataDropDown* m_dropDown = nullptr;
    bool m_typedInput = false;
    bool m_editorButton = false;
    // The width of the column while it is hidden; -1 until it has been hidden or sized hidden.
    int m_hiddenWidth = -1;
};

} // namespace orv
