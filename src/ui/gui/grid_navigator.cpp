/*
 * Drives moving, sorting, searching and display settings for one grid and its recordset.
 * NavigatorCreate attaches the grid and builds the bar; NavigatorRequery then binds the recordset
 * and sorts, and until it has run, commands do nothing. Bar entries go through execute, which
 * moves the recordset and lets the grid follow; grid signals come back through rowColChange, which
 * refreshes the number box. NavigatorCreate resets the sort column and direction, so
 * restoreSorting belongs between it and NavigatorRequery. release detaches everything and ends the
 * navigator's work.
 */
#include "ui/gui/grid_navigator.h"

#include "common/text/leading_number.h"
#include "db/error.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/ribbon/icon_store.h"
#include "session/guarded.h"
#include "ui/color_work.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/palette_colors.h"
#include "ui/sort_text.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "db/best_effort.h"
#include "workstation/local_setting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>
#include <cmath>

namespace orv {

namespace {

const QString kTranslationForm = QStringLiteral("GridNavigator");
// The boxes the navigator puts on the grid's window, in twips.
constexpr int kBoxWidthTwips = 1485;
constexpr int kBoxHeightTwips = 330;
constexpr int kSettingsComboWidth = 180;
constexpr int kSliderWidth = 120;
constexpr int kLightnessMax = 255;
// The heading height is set in tenths of a line, up to four lines.
constexpr int kHeadLinesSteps = 10;
constexpr int kHeadLinesMax = 40;

// The window a grid belongs to: the child window inside the workspace, or its top window.
QWidget* formOf(QWidget* widget)
{
    QWidget* w = widget;
    // The climb stops below the QMdiSubWindow, because the form's object name, not that of its
    // frame, goes into the setting keys. The widget must not be null.
    while (w->parentWidget() && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

// A colour scheme's picture is decoration: one that is not there is left out, as an empty path.
QPixmap pictureOf(const QString& path)
{
    QPixmap picture;
    if (!path.isEmpty())
        picture.load(path);
    return picture;
}

// Unlike a scheme picture, a button's icon is required: a missing file raises and ends the
// building of the bar at that button.
QIcon iconOf(const QString& fileName)
{
    const QString file = ribbon::IconStore::findFile(ribbon::IconStore::shippedFolder(), fileName);
    if (file.isEmpty())
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("The picture %1 is missing.").arg(fileName));
    return QIcon(file);
}

} // namespace

GridNavigator::GridNavigator(Context& ctx, QObject* parent) : QObject(parent), m_ctx(ctx) {}

// A window may have called release already; the second call returns at once.
GridNavigator::~GridNavigator()
{
    release();
}

DataGrid* GridNavigator::grid() const
{
    return m_grid;
}

QToolBar* GridNavigator::bar() const
{
    return m_bar;
}

QLineEdit* GridNavigator::recordNumberBox() const
{
    return m_recordNumber;
}

QLineEdit* GridNavigator::findBox() const
{
    return m_findBox;
}

QComboBox* GridNavigator::settingsCombo() const
{
    return m_settings;
}

QSlider* GridNavigator::slider() const
{
    return m_slider;
}

// Finds a bar entry by the command number stored in its data when it was added. Null until the bar
// is built, so callers test the result.
QAction* GridNavigator::action(NavigatorCommand command) const
{
    if (!m_bar)
        return nullptr;
    for (QAction* a : m_bar->actions())
        if (a->data().toInt() == int(command))
            return a;
    return nullptr;
}

GridColumn* GridNavigator::selectorColumn() const
{
    // The index is -1 in a grid without selector column, and it is checked against the present
    // column count before use.
    if (!m_grid || m_selectorColumn < 0 || m_selectorColumn >= m_grid->columnCount())
        return nullptr;
    return m_grid->column(m_selectorColumn);
}

setting::Key<setting::Store::Local, bool> GridNavigator::filterBarKey() const
{
    // The key joins form and grid names, as in "Form>Grid", so two grids of one window keep
    // separate states. The grid's name is read live, so release must use the key before it lets go
    // of the grid.
    return setting::FilterBar(m_formName + QLatin1Char('>') + (m_grid ? m_grid->objectName() : QString()));
}

void GridNavigator::setCloneRecordset(Recordset* clone)
{
    // The old listener is removed before the pointer changes, since its number means something
    // only to the recordset that gave it. A listener number of -1 stands for none.
    if (m_clone && m_cloneListener >= 0)
        m_clone->removeListener(m_cloneListener);
    m_clone = clone;
    m_cloneListener = -1;
    if (m_clone)
        m_cloneListener = m_clone->addListener([this](RowChange change, Recordset::Bookmark) {
            // A recordset that goes away clears the pointer and the number, so no later call tries
            // to remove a listener from a destroyed object.
            if (change == RowChange::Gone) {
                m_clone = nullptr;
                m_cloneListener = -1;
            }
        });
}

// The recordsets belong to the window, which may let them go at any time.
void GridNavigator::bindRecordset(Recordset* recordset)
{
    // Binding the same recordset again keeps its listener, so repeated requeries do not pile up
    // registrations.
    if (m_rst == recordset)
        return;
    if (m_rst && m_rstListener >= 0)
        m_rst->removeListener(m_rstListener);
    m_rst = recordset;
    m_rstListener = -1;
    if (m_rst)
        m_rstListener = m_rst->addListener([this](RowChange change, Recordset::Bookmark) {
            if (change == RowChange::Gone) {
                m_rst = nullptr;
                m_rstListener = -1;
            }
        });
}

bool GridNavigator::hasRows() const
{
    // The open test comes before the count, so a closed recordset is never asked for its rows.
    return m_rst && m_rst->isOpen() && m_rst->recordCount() > 0;
}

void GridNavigator::loadPictures()
{
    const GridPictures& s = m_ctx.gridPictures();
    m_headerSelectorPicture = pictureOf(s.HeaderSelectorPicturePath);
    m_headerPicture = pictureOf(s.HeaderPicturePath);
    m_footerPicture = pictureOf(s.FooterPicturePath);
    m_headerActivePicture = pictureOf(s.HeaderActivePicturePath);
    m_footerActivePicture = pictureOf(s.FooterActivePicturePath);
}

QAction* GridNavigator::addButton(NavigatorCommand command, const QString& word, const QString& field, const QString& icon)
{
    QAction* a = m_bar->addAction(TranslateWord(m_ctx, word, kTranslationForm, field));
    // The command number lets action() find the button later; the field name serves both as object
    // name and as translation key.
    a->setData(int(command));
    a->setObjectName(field);
    if (!icon.isEmpty())
        a->setIcon(iconOf(icon));
    // The navigator is the connection's context object, so the connection ends when the navigator
    // is destroyed.
    connect(a, &QAction::triggered, this, [this, command] { execute(command); });
    return a;
}

// Display-only steps (BestEffort): the bar's buttons, the boxes, the first-row bookmark and the
// release go on with their next step.
void GridNavigator::NavigatorCreate(DataGrid* grid, QWidget* frame)
{
    m_skipFind = false;
    // Drops the recordset of an earlier grid; execute and Sort stay idle until NavigatorRequery
    // binds the new one.
    bindRecordset(nullptr);
    m_grid = grid;
    m_frame = frame;
    m_formName = grid ? formOf(grid)->objectName() : QString();
    // Everything up to the selector column is reported; an editor grid builds the rest as far
    // as it can.
    const bool built = guarded(m_ctx, QStringLiteral("NavigatorCreate"), [&] {
        // Checked inside the guarded block, so that a missing grid is reported like the other
        // failures of this step.
        if (!grid)
            throw errors::invalidArgument(QStringLiteral("The navigator needs a grid."));
        loadPictures();
        m_sortingColumn = 0;
        m_sortingReverse = false;
        // The marquee style decides the mode: a floating editor brings the selector column and the
        // find box, other styles bring the filter bar.
        m_editorGrid = grid->marqueeStyle() == MarqueeStyle::FloatingEditor;
        if (m_editorGrid && !frame)
            throw errors::invalidArgument(QStringLiteral("An editor grid's navigator needs a frame for its bar."));
        m_withBar = frame != nullptr;
        m_selectorColumn = -1;
        if (m_editorGrid)
            addSelectorColumn();
    });
    // After a failure no grid signal is connected, so the grid works without the navigator.
    if (!built)
        return;
    if (m_withBar && m_editorGrid) {
        // A bar that fails halfway does not stop an editor grid: its signals are connected below
        // all the same.
        BestEffort([&] { buildBar(frame); });
    } else if (m_withBar) {
        guarded(m_ctx, QStringLiteral("NavigatorCreate"), [&] { buildBar(frame); });
    }

    // Connected after the bar is built, so a signal the grid sends while the bar sets it up, for
    // instance when the filter bar is switched on, does not reach these slots.
    connect(grid, &DataGrid::headClick, this, &GridNavigator::headClick);
    connect(grid, &DataGrid::rowColChange, this, &GridNavigator::rowColChange);
    connect(grid, &DataGrid::scrolled, this, &GridNavigator::SaveFirstRow);
    connect(grid, &DataGrid::mouseDown, this, &GridNavigator::mouseDown);
    connect(grid, &DataGrid::selChange, this, &GridNavigator::selChange);
    connect(grid, &DataGrid::filterChange, this, &GridNavigator::filterChanged);
}

void GridNavigator::buildBar(QWidget* frame)
{
    DataGrid& grid = *m_grid;
    QWidget* form = formOf(&grid);
    // At 96 dpi a pixel is 15 twips, so 1485 by 330 twips give a box of 99 by 22 pixels.
    const QSize boxSize(toPixels(&grid, kBoxWidthTwips), toPixels(&grid, kBoxHeightTwips));

    m_recordNumber = new QLineEdit(form);
    m_recordNumber->setObjectName(grid.objectName() + QStringLiteral("_RecordNumber"));
    m_recordNumber->setAlignment(Qt::AlignCenter);
    m_recordNumber->setFixedSize(boxSize);
    connect(m_recordNumber, &QLineEdit::textChanged, this, &GridNavigator::recordNumberChanged);
    connect(m_recordNumber, &QLineEdit::returnPressed, this, [this] { execute(NavigatorCommand::RecordNumber); });

    m_bar = new QToolBar(frame);
    m_bar->setObjectName(QStringLiteral("NavigatorBar"));
    m_bar->setIconSize(QSize(16, 16));
    m_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto* layout = qobject_cast<QBoxLayout*>(frame->layout());
    // A widget holds one layout at a time, so one that is not a box layout must be deleted before
    // a new one can be installed.
    if (!layout) {
        delete frame->layout();
        layout = new QHBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->insertWidget(0, m_bar);

    addButton(NavigatorCommand::MoveFirst, QStringLiteral("Move First"), QStringLiteral("MoveFirstCmd"), QStringLiteral("RecordFirst16.png"));
    addButton(NavigatorCommand::MovePrevious, QStringLiteral("Move Previous"), QStringLiteral("MovePreviousCmd"),
              QStringLiteral("RecordBackward16.png"));
    // addWidget moves the box into the bar and returns its entry; release later finds that entry
    // by its widget.
    m_bar->addWidget(m_recordNumber)->setData(int(NavigatorCommand::RecordNumber));
    addButton(NavigatorCommand::MoveNext, QStringLiteral("Move Next"), QStringLiteral("MoveNextCmd"), QStringLiteral("RecordForward16.png"));
    addButton(NavigatorCommand::MoveLast, QStringLiteral("Move Last"), QStringLiteral("MoveLastCmd"), QStringLiteral("RecordLast16.png"));
    addButton(NavigatorCommand::NewRecord, QStringLiteral("New Record"), QStringLiteral("MoveNewCmd"), QStringLiteral("RecordNew16.png"))
        ->setEnabled(grid.allowAddNew());

    m_bar->addSeparator();
    QAction* filter = addButton(NavigatorCommand::Filter, QStringLiteral("Filter"), QStringLiteral("Filter"), QStringLiteral("filter32.png"));
    filter->setCheckable(true);
    if (m_editorGrid) {
        filter->setVisible(false);
        m_findPrompt = TranslateWord(m_ctx, QStringLiteral("Find"), kTranslationForm, QStringLiteral("FindCmd"));
        m_findBox = new QLineEdit(form);
        m_findBox->setObjectName(grid.objectName() + QStringLiteral("_FindBox"));
        m_findBox->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_findBox->setFixedSize(boxSize);
        // The prompt is set before textChanged is connected, so showing it does not start a
        // search.
        m_findBox->setText(m_findPrompt);
        // The navigator watches the box's events itself; release removes the filter again.
        m_findBox->installEventFilter(this);
        connect(m_findBox, &QLineEdit::textChanged, this, &GridNavigator::findTextChanged);
        m_bar->addWidget(m_findBox)->setData(int(NavigatorCommand::FindBox));
        addButton(NavigatorCommand::FindNext, QStringLiteral("Find Next"), QStringLiteral("FindNextCmd"), QStringLiteral("Find16.png"));
    } else {
        // Restores the state that release stored under the same key. The button takes its check
        // mark from the grid, so both start alike.
        grid.setFilterBar(setting::read(m_ctx, filterBarKey()));
        filter->setChecked(grid.filterBar());
    }

    m_bar->addSeparator();
    m_settings = new QComboBox(m_bar);
    m_settings->setObjectName(QStringLiteral("ParameterCmd"));
    m_settings->setToolTip(TranslateWord(m_ctx, QStringLiteral("Settings"), kTranslationForm, QStringLiteral("ParameterCmd")));
    m_settings->addItem(TranslateWord(m_ctx, QStringLiteral("Even Row Brightness"), kTranslationForm, QStringLiteral("ParameterCmd")));
    m_settings->addItem(TranslateWord(m_ctx, QStringLiteral("Head Lines"), kTranslationForm, QStringLiteral("ParameterCmd")));
    // Item indexes are read as NavigatorSetting values, so the items must be added in the order of
    // that enum.
    m_settings->setCurrentIndex(int(NavigatorSetting::EvenRowBrightness));
    m_settings->setFixedWidth(kSettingsComboWidth);
    connect(m_settings, &QComboBox::currentIndexChanged, this, [this] { execute(NavigatorCommand::Settings); });
    m_bar->addWidget(m_settings)->setData(int(NavigatorCommand::Settings));

    m_bar->addSeparator();
    m_slider = new QSlider(Qt::Horizontal, m_bar);
    m_slider->setObjectName(QStringLiteral("NavigatorSlider"));
    m_slider->setFixedWidth(kSliderWidth);
    // The range must be set before the value, because a slider clips to its range: with the
    // default 0 to 99, a brightness of 230 would become 99.
    m_slider->setRange(0, kLightnessMax);
    m_slider->setValue(GetLuminance(toWinColor(grid.evenRowColor())));
    // Connected after the starting value is set, so building the bar does not recolour the grid.
    connect(m_slider, &QSlider::valueChanged, this, [this] { execute(NavigatorCommand::Slider); });
    m_bar->addWidget(m_slider)->setData(int(NavigatorCommand::Slider));

    QAction* dividers = addButton(NavigatorCommand::RowDividers, QStringLiteral("Row Deviders"), QStringLiteral("HorizLinesCmd"),
                                  QStringLiteral("RowDeviders16.png"));
    dividers->setCheckable(true);
    dividers->setChecked(grid.rowDividerStyle() == DividerStyle::CustomColor);
}

// A column after the last one, bound to nothing: a click on it or its heading selects rows.
void GridNavigator::addSelectorColumn()
{
    DataGrid& grid = *m_grid;
    GridColumn* selector = grid.addColumn(QString(), QString());
    // The index is asked of the grid after adding; headClick compares clicked columns with it.
    m_selectorColumn = grid.indexOf(selector);
    selector->setCanFocus(false);
    selector->setVisible(true);
    // 374.7402 twips at 15 per pixel are 24.98, rounded to 25 pixels.
    selector->setWidth(toPixels(&grid, kSelectorColumnTwips));
    selector->setCanResize(false);
    selector->setHeadingBackground(m_headerPicture);
    selector->setHeadingPicture(m_headerSelectorPicture);
    selector->setBackColor(grid.palette().color(QPalette::Button));
}

void GridNavigator::execute(NavigatorCommand command)
{
    // Commands can arrive before the first requery, after the recordset has gone or during
    // release; all of these are ignored.
    if (!m_rst || !m_grid || m_released)
        return;
    DataGrid& grid = *m_grid;
    Recordset& rs = *m_rst;
    BestEffort([&] {
        switch (command) {
        case NavigatorCommand::RecordNumber: {
            const double n = leadingNumber(m_recordNumber ? m_recordNumber->text() : QString());
            // Zero and negative numbers name no row and leave the grid where it is.
            if (n > 0)
                positionAt(int(std::lround(n)));
            break;
        }
        case NavigatorCommand::MoveFirst:
            if (!rs.bof())
                rs.moveFirst();
            grid.followRecordset();
            break;
        case NavigatorCommand::MovePrevious:
            if (!rs.bof()) {
                rs.movePrevious();
                // Stepping back from the first row lands before the rows, so the cursor is put on
                // the first row again. An empty recordset is already at its beginning and is not
                // moved.
                if (rs.bof())
                    rs.moveFirst();
            }
            grid.followRecordset();
            break;
        case NavigatorCommand::MoveNext:
            if (!rs.eof()) {
                rs.moveNext();
                // The same at the other end: a step past the last row returns to the last row, so
                // the cursor does not stay behind the rows.
                if (rs.eof())
                    rs.moveLast();
            }
            grid.followRecordset();
            break;
        case NavigatorCommand::MoveLast:
            if (!rs.eof())
                rs.moveLast();
            grid.followRecordset();
            break;
        case NavigatorCommand::NewRecord:
            // With rows present, the grid goes to the last one and then one further, onto the line
            // for a new record. An empty recordset gets no move.
            if (rs.recordCount() > 0) {
                grid.moveLast();
                grid.setRow(grid.row() + 1);
            }
            break;
        case NavigatorCommand::Settings:
            settingChanged();
            break;
        case NavigatorCommand::Slider:
            sliderMoved();
            break;
        case NavigatorCommand::RowDividers:
            toggleRowDividers();
            break;
        case NavigatorCommand::Filter:
            toggleFilterBar();
            break;
        case NavigatorCommand::FindNext:
            FindRecord(true);
            break;
        case NavigatorCommand::FindBox:
            // The find box needs no command of its own: typing in it reaches findTextChanged
            // directly.
            break;
        }
    });
}

void GridNavigator::settingChanged()
{
    if (!m_settings || !m_slider)
        return;
    // One slider serves both settings, and changing its range can clip its value. Unblocked, going
    // from brightness 230 to the range 0 to 40 would send 40 to sliderMoved, which already sees
    // HeadLines selected and would make the heading 4 lines high.
    const QSignalBlocker quiet(m_slider);
    switch (NavigatorSetting(m_settings->currentIndex())) {
    case NavigatorSetting::EvenRowBrightness:
        m_slider->setRange(0, kLightnessMax);
        m_slider->setValue(GetLuminance(toWinColor(m_grid->evenRowColor())));
        break;
    case NavigatorSetting::HeadLines:
        m_slider->setRange(0, kHeadLinesMax);
        // Tenths of a line: a heading of 1.5 lines puts the slider at 15, and sliderMoved divides
        // by 10 to get 1.5 back.
        m_slider->setValue(int(std::lround(m_grid->headLines() * kHeadLinesSteps)));
        break;
    }
}

void GridNavigator::sliderMoved()
{
    if (!m_settings || !m_slider)
        return;
    switch (NavigatorSetting(m_settings->currentIndex())) {
    case NavigatorSetting::EvenRowBrightness:
        // The colour is computed from the palette and the wanted brightness, not from the present
        // row colour, so repeated moves do not add up.
        m_grid->setEvenRowColor(toQColor(EvenRowColor(PaletteColors(m_grid->palette()), m_slider->value())));
        break;
    case NavigatorSetting::HeadLines:
        // The cast keeps the division fractional; with whole numbers, 15 / 10 would give one line.
        m_grid->setHeadLines(double(m_slider->value()) / kHeadLinesSteps);
        break;
    }
}

void GridNavigator::toggleRowDividers()
{
    DataGrid& grid = *m_grid;
    grid.setRowDividerStyle(grid.rowDividerStyle() == DividerStyle::LightGrayLine ? DividerStyle::None : DividerStyle::LightGrayLine);
    if (QAction* a = action(NavigatorCommand::RowDividers))
        a->setChecked(grid.rowDividerStyle() == DividerStyle::LightGrayLine);
}

// ---- the record-number box ----

void GridNavigator::updateRecordNumber()
{
    if (!m_recordNumber || !m_rst)
        return;
    const Recordset& rs = *m_rst;
    // Without rows there is no number to go to, so the box is disabled and its text is left as it
    // was.
    if (rs.recordCount() < 1) {
        m_recordNumber->setEnabled(false);
        return;
    }
    m_recordNumber->setEnabled(true);
    QString text = QString::number(rs.absolutePosition());
    // At either end the recordset is on no row, so the nearest one is shown: past the end the row
    // count, before the start 1.
    if (rs.eof())
        text = QString::number(rs.recordCount());
    if (rs.bof())
        text = QStringLiteral("1");
    // The box shows where the grid is; that is no request to move it (on the new-line row it
    // would take the grid back to a line).
    const QSignalBlocker quiet(m_recordNumber);
    m_recordNumber->setText(text);
}

void GridNavigator::recordNumberChanged()
{
    // The flag swallows one text change and clears itself, so code that sets it must do so right
    // before the change it wants ignored.
    if (dontRecordNumberUpdate) {
        dontRecordNumberUpdate = false;
        return;
    }
    if (!m_rst || !m_grid || m_released)
        return;
    const double n = leadingNumber(m_recordNumber->text());
    // An emptied box or a zero is a number still being typed; the grid waits for a usable one.
    if (n <= 0)
        return;
    // The limit is applied while the value is still a double, because converting a double too
    // large for an int is undefined. Typing 99999999999 gives the largest int, which the row count
    // then cuts down.
    int position = int(std::min<double>(std::floor(n), std::numeric_limits<int>::max()));
    const int count = m_rst->recordCount();
    // With 12 rows, typing 120 shows 12 in the box and goes to row 12.
    if (position > count) {
        // The box shows the last number there is; the move below is the one this edit makes.
        const QSignalBlocker quiet(m_recordNumber);
        m_recordNumber->setText(QString::number(count));
        position = count;
    }
    positionAt(position);
}

// Moves the recordset first and the grid after it. Both pointers must be set; the callers have
// checked them.
void GridNavigator::positionAt(int position)
{
    try {
        // A move to the present row is skipped, but the grid follows in either case, as it may
        // show another row than the recordset is on.
        if (m_rst->absolutePosition() != position)
            m_rst->setAbsolutePosition(position);
        m_grid->followRecordset();
    } catch (const std::exception&) {
        // A number that names no row: the box shows the first one, where the grid stays.
        const QSignalBlocker quiet(m_recordNumber);
        m_recordNumber->setText(QStringLiteral("1"));
    }
}

// ---- sorting ----

void GridNavigator::Sort()
{
    // Nothing is sorted until sorting is enabled, which restoreSorting does.
    if (!m_rst || !m_grid || !sortEnable)
        return;
    DataGrid& grid = *m_grid;
    guarded(m_ctx, QStringLiteral("Sort"), [&] {
        // A stored column number may not fit this grid: with 6 columns, 9 is reported as not found
        // before the grid is asked for it.
        if (m_sortingColumn < 0 || m_sortingColumn >= grid.columnCount())
            throw errors::itemNotFound(QStringLiteral("column %1").arg(m_sortingColumn));
        const QString field = grid.column(m_sortingColumn)->dataField();
        // An unbound column, such as the selector, has no field to sort by, and the present order
        // stays.
        if (field.isEmpty())
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor restores the cursor on every way out, including an exception from the
        // sort, so the wait cursor cannot stick.
        struct RestoreCursor {
            ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
        } restoreCursor;
        // Position and scroll are noted before the sort reorders the rows, and put back after it.
        const int leftCol = grid.leftCol();
        const bool rows = m_rst->recordCount() > 0;
        const std::optional<Recordset::Bookmark> bookmark = rows ? grid.bookmark() : std::nullopt;
        const int col = grid.col();
        m_rst->setSort(sortTextOf(field, m_sortingReverse, sortingExtension));
        // The heading is marked after setSort, so a sort that raises leaves the marker on the
        // former column.
        ListHeadClick(grid, m_sortingColumn, m_sortingReverse);
        if (rows) {
            if (bookmark)
                grid.setBookmark(*bookmark);
            // Only an editor grid gets its current column back; the other grids regain the row
            // alone.
            if (m_editorGrid)
                grid.setCol(col);
        }
        if (grid.columnCount() >= leftCol)
            grid.setLeftCol(leftCol);
    });
}

void GridNavigator::NavigatorRequery(Recordset* clone)
{
    if (!m_grid || m_released)
        return;
    guarded(m_ctx, QStringLiteral("NavigatorRequery"), [&] {
        // A bookmark saved from the former rows may name no row of the new ones, so it is dropped
        // first.
        firstRowBookmark.reset();
        Recordset* source = m_grid->dataSource();
        if (!source)
            return;
        // Must come before Sort, which works on the bound recordset and not on the grid's source.
        bindRecordset(source);
        setCloneRecordset(clone);
        Sort();
        // Whether lines may be added can differ after a requery, so the button is brought up to
        // date. There is no button without a bar.
        if (QAction* a = action(NavigatorCommand::NewRecord))
            a->setEnabled(m_grid->allowAddNew());
    });
}

void GridNavigator::headClick(int column)
{
    BestEffort([&] {
        // In an editor grid the selector's heading selects the rows; having no field, it gives
        // Sort nothing to order by.
        if (m_editorGrid && column == m_selectorColumn)
            selectAllRows();
        if (!sortEnable)
            return;
        // The direction is worked out while m_sortingColumn still holds the former column. Sorted
        // ascending by column 2, a click on 2 makes it descending, and a click on 3 then starts
        // ascending by 3.
        m_sortingReverse = column == m_sortingColumn ? !m_sortingReverse : false;
        m_sortingColumn = column;
        Sort();
    });
}

// ---- the first visible row ----

void GridNavigator::SaveFirstRow()
{
    // A grid that has no first row stores an empty value, which RestoreFirstRow takes as nothing
    // to restore.
    if (m_grid)
        BestEffort([&] { firstRowBookmark = m_grid->firstRow(); });
}

void GridNavigator::RestoreFirstRow()
{
    if (!firstRowBookmark || !m_grid || !m_rst)
        return;
    BestEffort([&] {
        // The bookmark is used only while the recordset has rows to scroll to.
        if (m_rst->recordCount() > 0)
            m_grid->setFirstRow(*firstRowBookmark);
    });
}

// The selection follows the cursor: a row moved to while rows are chosen is chosen too, except
// under a Ctrl click, which marks or unmarks the clicked row itself.
void GridNavigator::rowColChange(int lastRow, int lastCol)
{
    (void)lastRow;
    // Saving the row, the number box, the selection and the heading are separate steps, so a
    // failure in one does not hold up the next.
    SaveFirstRow();
    BestEffort([&] { updateRecordNumber(); });
    BestEffort([&] {
        // An empty selection stays empty: plain cursor moves select nothing until some row has
        // been chosen.
        if (hasRows() && !m_grid->selBookmarks().isEmpty() && !m_grid->markingByCtrlClick())
            if (const auto b = m_grid->bookmark())
                m_grid->addSelBookmark(*b);
    });
    BestEffort([&] { highlightHeading(lastCol); });
}

// ---- release ----

void GridNavigator::release()
{
    if (m_released)
        return;
    // Set before the teardown, so that commands and number changes arriving during it find the
    // navigator released and return.
    m_released = true;
    if (m_grid) {
        BestEffort([&] {
            // Written while the grid is still held, because both the key and the value are read
            // from it. Editor grids, whose filter button is hidden, store nothing.
            if (m_withBar && m_grid->marqueeStyle() != MarqueeStyle::FloatingEditor)
                setting::write(m_ctx, filterBarKey(), m_grid->filterBar());
        });
        // A box shown in the bar goes with its bar entry, heard no more: what its teardown sends
        // it reaches a box no longer whole.
        for (QLineEdit* box : {m_recordNumber.data(), m_findBox.data()}) {
            if (box) {
                box->removeEventFilter(this);
                box->disconnect(this);
            }
            QAction* entry = nullptr;
            if (m_bar && box)
                for (QAction* a : m_bar->actions())
                    if (m_bar->widgetForAction(a) == box)
                        entry = a;
            // Deleting a bar entry made by addWidget also deletes its box, so exactly one of the
            // two is deleted here. A box that never reached the bar is deleted directly, and a
            // null one does no harm.
            if (entry)
                delete entry;
            else
                delete box;
        }
        m_grid->disconnect(this);
    }
    // Removes the listeners, which hold this navigator, from recordsets that may outlive it.
    bindRecordset(nullptr);
    setCloneRecordset(nullptr);
    m_grid = nullptr;
}

void GridNavigator::restoreSorting(const QString& prefix, int defaultColumn, bool withDirection)
{
    // Without a stored direction to use, sorting starts ascending. The values are only loaded
    // here; the next Sort or NavigatorRequery applies them.
    m_sortingReverse = withDirection && setting::read(m_ctx, setting::SortingReverse(prefix));
    m_sortingColumn = setting::read(m_ctx, setting::SortingColumn.withDefault(prefix, defaultColumn));
    sortEnable = true;
}

void GridNavigator::storeSorting(const QString& prefix, bool withDirection) const
{
    setting::write(m_ctx, setting::SortingColumn(prefix), m_sortingColumn);
    // When the direction is not asked for, a value stored earlier under the prefix stays as it is.
    if (withDirection)
        setting::write(m_ctx, setting::SortingReverse(prefix), m_sortingReverse);
}

} // namespace orv
