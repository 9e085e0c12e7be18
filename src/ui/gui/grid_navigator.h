#pragma once
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <optional>

#include "db/recordset.h"
#include "workstation/setting_key.h"

class QAction;
class QComboBox;
class QLineEdit;
class QSlider;
class QToolBar;
class QWidget;

namespace orv {

class Context;
class DataGrid;
class GridColumn;

// The commands of the navigation bar, by the ids windows and the ribbon know them by.
enum class NavigatorCommand {
    MoveFirst = 1,
    MovePrevious = 2,
    MoveNext = 3,
    MoveLast = 4,
    NewRecord = 5,
    RecordNumber = 6,
    Settings = 7,
    Slider = 8,
    RowDividers = 9,
    FindBox = 11,
    Filter = 12,
    FindNext = 13,
};

// What the slider of the bar adjusts, by the settings combo's item.
enum class NavigatorSetting { EvenRowBrightness = 0, HeadLines = 1 };

// The bar under a list or document-line grid and what goes with it: moving through the rows,
// the record-number box, sorting by a heading click, the first visible row kept across
// reloads, the filter bar of list grids (its shown state stored per window and grid), and for
// editor grids (the floating editor) the find box, a selector column that switches between
// cell editing and row selection, and the highlighted heading of the current column.
//
// The navigator never opens or closes a recordset: the window binds one to the grid and calls
// NavigatorRequery; until then the bar, the boxes, sorting and the search do nothing.
// The grid kind is decided once, when NavigatorCreate runs.
class GridNavigator : public QObject {
    Q_OBJECT
public:
    explicit GridNavigator(Context& ctx, QObject* parent = nullptr);
    // Releases the navigator (see release()).
    ~GridNavigator() override;

    // Builds the bar in the frame (its layout takes it) and the boxes on the grid's window.
    // A list grid given no frame gets no bar: it still sorts by a heading click, filters by its
    // filter bar and keeps its first row, but the filter bar is the window's to show, and its
    // state is neither read nor stored here. Called once, before any recordset is bound. A failure is reported under NavigatorCreate;
    // for an editor grid the steps after the selector column go on past a failure.
    void NavigatorCreate(DataGrid* grid, QWidget* frame);
    // Takes the grid's recordset and the window's clone of it (not owned: the window keeps
    // both) and applies the sort to it. A grid without a recordset leaves the previous one.
    void NavigatorRequery(Recordset* clone);
    // Sorts the recordset by the sorting column (its data field, descending when reverse, the
    // extension after it), keeping the current row and the leftmost column. Reported under Sort.
    void Sort();
    // The first visible row, kept across a reload (a row that has gone changes nothing).
    void SaveFirstRow();
    void RestoreFirstRow();
    // Searches the current column for the find box's text, from the first row (or after the
    // current row for "Find Next"), wrapping once; the row found (or the row the search began
    // on) becomes current and the only selected row, and the find box keeps the focus.
    void FindRecord(bool findNext);
    // Runs a bar command as a click on it does.
    void execute(NavigatorCommand command);
    // Stores a list grid's filter-bar state and removes the boxes from the window. Runs once;
    // the navigator does nothing afterwards.
    void release();

    int sortingColumn() const { return m_sortingColumn; }
    void setSortingColumn(int column) { m_sortingColumn = column; }
    bool sortingReverse() const { return m_sortingReverse; }
    void setSortingReverse(bool reverse) { m_sortingReverse = reverse; }
    // The sort a list keeps in the workstation parameters "<prefix>.SortingColumn" and
    // "<prefix>.SortingReverse" (prefix "<window>!<grid>"): read (and sorting switched on) when
    // the list loads, written when it unloads. A list that keeps its column alone
    // (`withDirection` off) neither reads nor writes the direction and opens ascending.
    void restoreSorting(const QString& prefix, int defaultColumn, bool withDirection = true);
    void storeSorting(const QString& prefix, bool withDirection = true) const;
    // Shows or hides the grid's filter bar as the Filter button does (the button follows).
    void showFilterBar(bool on);
    // Heading clicks and Sort act only when on.
    bool sortEnable = false;
    // Further sort keys after the sorting column ("tovar_name").
    QString sortingExtension;
    // The next change of the record-number box is not acted on (set by editors that fill a
    // line's goods column).
    bool dontRecordNumberUpdate = false;
    std::optional<Recordset::Bookmark> firstRowBookmark;
    // The window's clone; it gets the same filter as the grid's recordset.
    Recordset* cloneRecordset() const { return m_clone; }
    void setCloneRecordset(Recordset* clone);

    DataGrid* grid() const;
    Recordset* recordset() const { return m_rst; }
    bool isEditorGrid() const { return m_editorGrid; }
    QToolBar* bar() const;
    QAction* action(NavigatorCommand command) const;
    QLineEdit* recordNumberBox() const;
    QLineEdit* findBox() const;
    QComboBox* settingsCombo() const;
    QSlider* slider() const;
    GridColumn* selectorColumn() const;
    // The find box's idle text.
    QString findPrompt() const { return m_findPrompt; }
    // The workstation key a list grid's filter-bar state is stored under.
    setting::Key<setting::Store::Local, bool> filterBarKey() const;
    QString filterBarParamName() const { return filterBarKey().name; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBar(QWidget* frame);
    void addSelectorColumn();
    void loadPictures();
    QAction* addButton(NavigatorCommand command, const QString& word, const QString& field, const QString& icon);
    void bindRecordset(Recordset* recordset);
    bool hasRows() const;
    void updateRecordNumber();
    void recordNumberChanged();
    void positionAt(int position);
    void settingChanged();
    void sliderMoved();
    void toggleRowDividers();
    void toggleFilterBar();
    void filterChanged();
    void headClick(int column);
    void selectAllRows();
    void rowColChange(int lastRow, int lastCol);
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& position);
    void selChange();
    void highlightHeading(int lastCol);
    void findBoxFocus(bool in);
    void findTextChanged();

    Context& m_ctx;
    QPointer<DataGrid> m_grid;
    QPointer<QWidget> m_frame;
    QPointer<QToolBar> m_bar;
    QPointer<QLineEdit> m_recordNumber;
    QPointer<QLineEdit> m_findBox;
    QPointer<QComboBox> m_settings;
    QPointer<QSlider> m_slider;
    Recordset* m_rst = nullptr;
    Recordset* m_clone = nullptr;
    int m_rstListener = -1;
    int m_cloneListener = -1;
    int m_selectorColumn = -1;
    int m_sortingColumn = 0;
    bool m_sortingReverse = false;
    bool m_editorGrid = false;
    bool m_withBar = false;
    bool m_skipFind = false;
    bool m_released = false;
    int m_selectedBefore = 0;
    QString m_findPrompt;
    QString m_formName;
    QPixmap m_headerSelectorPicture;
    QPixmap m_headerPicture;
    QPixmap m_footerPicture;
    QPixmap m_headerActivePicture;
    QPixmap m_footerActivePicture;
};

} // namespace orv
