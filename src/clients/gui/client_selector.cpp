/*
 * Runs the modal client picker in one of two modes, fixed by whether a filter target was passed:
 * without one, a single client is chosen and kept for the caller; with one, the selected clients
 * are added to the target's filter. Searching goes through DoMySelect, which refills the shared
 * recordset m_rows behind the grid, while the filter bar narrows those rows without a new query.
 * Apply reads the picked rows through a clone and closes the dialog only on success. Every closing
 * path ends in done, which stores the layout and the sort column for the next opening.
 */
#include "clients/gui/client_selector.h"

#include "clients/client_queries.h"
#include "common/documents/doc_header_lookups.h"
#include "db/best_effort.h"
#include "db/value.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_requery.h"
#include "ui/gui/list_picker.h"
#include "ui/gui/window_layout.h"
#include "ui/sort_text.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kForm = QStringLiteral("ClientSelector");
// The same key is used to read the sort column on opening and to write it on closing; the two must
// stay equal or the user's sorting is lost.
const QString kSortedGrid = QStringLiteral("ClientSelector!cli_list");
// Zero-based index into kColumns, used while no sort column is stored.
constexpr int kDefaultSortColumn = 4;

struct SelectorColumn {
    const char* field;
    const char* caption;
};
// The stored sort column is a position in this table, so reordering the entries makes saved
// settings point at another column.
constexpr SelectorColumn kColumns[] = {
    {"point_number", "point_number"}, {"name_point", "Client Name"}, {"cli_group_name", "cli_group_name"}, {"address", "address"},
    {"contact_person", "Contact Person"}, {"telefon", "telefon"}, {"email", "email"}, {"saldo", "saldo"}, {"saldo_u_e", "saldo_u_e"},
    {"DayZad", "DayZad"}, {"closed", "closed"}, {"special", "Special Info"}, {"point_comment", "Comment"},
    {"card_number", "Discount Card Number"},
};

} // namespace

// The target is kept as a plain pointer and used again on Apply, so it must outlive the dialog.
// Null selects the single-choice mode.
ClientSelector::ClientSelector(Context& ctx, ClientFilterTarget* target, int current, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_target(target), m_colours(palette())
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Client Selector"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    resize(900, 460);
    auto* layout = new QVBoxLayout(this);
    const NameFilterRow top = addNameFilterRow(this, layout);
    m_filter = top.filter;
    m_filterExt = new QCheckBox(QStringLiteral("Extended Filter"), this);
    m_filterExt->setObjectName(QStringLiteral("FilterExt"));
    top.row->addWidget(m_filterExt);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cli_list"));
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    // Several rows can be marked only when they go into a filter; this matches the argument
    // btnApply_Click gives to pickedRows.
    m_grid->setMultiSelect(m_target ? MultiSelect::Extended : MultiSelect::None);
    for (const SelectorColumn& c : kColumns) {
        GridColumn* column = m_grid->addColumn(QLatin1String(c.field), QLatin1String(c.caption));
        column->setButtonHeader(true);
        if (column->dataField() == QLatin1String("saldo"))
            column->setNumberFormat(QStringLiteral("Standard"));
        if (column->dataField() == QLatin1String("closed"))
            column->setCheckBox(true);
        if (column->dataField() == QLatin1String("special")) {
            column->addValueItem(0, QString());
            // Both 1 and -1 stand for a set flag here, so both show the same text.
            column->addValueItem(1, QStringLiteral("Driver"));
            column->addValueItem(-1, QStringLiteral("Driver"));
            column->setTranslateValueItems(true);
        }
    }
    m_grid->setFetchRowStyle(true);
    m_grid->setRowStyleCallback([this](int row, CellStyle& style) {
        // Display-only: the row's colours.
        BestEffort([&] {
            m_colours.apply(*m_grid, row, style);
        });
    });
    layout->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    QPushButton* apply = pickerButton(this, "btnApply", "Apply", true);
    QPushButton* cancel = pickerButton(this, "btnCancel", "Cancel");
    bottom->addStretch(1);
    bottom->addWidget(apply);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    connect(top.applyFilter, &QPushButton::clicked, this, [this] { btnApplyFilter_Click(); });
    connect(m_filter, &QLineEdit::returnPressed, this, [this] { btnApplyFilter_Click(); });
    connect(top.showAll, &QPushButton::clicked, this, [this] { btnShowAll_Click(); });
    connect(m_filterExt, &QCheckBox::toggled, this, [this](bool on) {
        guarded(m_ctx, QStringLiteral("FilterExt_Click"), [&] {
            // The bar is switched before GetMyFilter reads the grid, so the recordset filter
            // matches the new state. The name box is disabled while the bar is on, but its text
            // still goes into the next query.
            m_grid->setFilterBar(on);
            m_filter->setEnabled(!on);
            if (m_rows)
                m_rows->setFilter(GetMyFilter(*m_grid));
        });
    });
    connect(m_grid, &DataGrid::filterChange, this, [this] {
        guarded(m_ctx, QStringLiteral("cli_list_FilterChange"), [&] {
            if (m_rows)
                m_rows->setFilter(GetMyFilter(*m_grid));
        });
    });
    connect(m_grid, &DataGrid::headClick, this, [this](int column) { cli_list_HeadClick(column); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { btnApply_Click(); });
    enterLeadsToApply(m_grid, apply);
    connect(apply, &QPushButton::clicked, this, [this] { btnApply_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        const int sortColumn = setting::read(m_ctx, setting::SortingColumn.withDefault(kSortedGrid, kDefaultSortColumn));
        LoadFormLayout(m_ctx, this);
        // The caller's client supplies the first search text, by name. With a target, its current
        // value replaces that text, even when current is above 0.
        if (current > 0)
            m_filter->setText(GetNameOfPoint(m_ctx, current));
        if (m_target)
            m_filter->setText(m_target->currentValue());
        m_filter->selectAll();
        DoMySelect();
        // Has to follow DoMySelect: the header click does nothing while there are no rows, so the
        // stored sorting would not be applied.
        cli_list_HeadClick(sortColumn);
    });
}

// Members such as m_rows are destroyed before the base class deletes the child grid, so the grid
// is detached from the recordset first.
ClientSelector::~ClientSelector() { m_grid->setDataSource(nullptr); }

void ClientSelector::DoMySelect()
{
    guarded(m_ctx, QStringLiteral("DoMySelect"), [&] {
        const SqlStatement list = clientSelectorQuery(m_ctx, m_filter->text());
        // The filter bar's conditions and the previous sort are handed over so that a new search
        // keeps them; on the first read there is no recordset yet and the sort is empty. No other
        // place fills m_rows, so it can still be null if this fails, which is why the other
        // methods test it.
        m_clone = GridReqv(m_ctx.mainConnection(), *m_grid, m_rows, list.sql, GetMyFilter(*m_grid), m_rows ? m_rows->sort() : QString(), list.params);
    });
}

void ClientSelector::btnApplyFilter_Click()
{
    DoMySelect();
    // With no rows found the focus is left where it was, so the user can go on changing the search
    // text.
    if (m_rows && m_rows->recordCount() > 0)
        m_grid->setFocus();
}

void ClientSelector::btnShowAll_Click()
{
    // Only the search text is dropped. Conditions typed in the filter bar still apply, because
    // DoMySelect passes them on again.
    m_filter->clear();
    btnApplyFilter_Click();
}

void ClientSelector::cli_list_HeadClick(int column)
{
    guarded(m_ctx, QStringLiteral("cli_list_HeadClick"), [&] {
        // The column may come from the stored setting and not from a click, so it is checked
        // against the grid's range.
        if (!m_rows || m_rows->recordCount() == 0 || column < 0 || column >= m_grid->columnCount())
            return;
        // Taken before sorting and set again afterwards, so that the user stays on the same client
        // when the rows change order.
        const std::optional<Recordset::Bookmark> current = m_grid->bookmark();
        const bool descending = SortReverse(*m_rows, m_grid->column(column)->dataField());
        ListHeadClick(*m_grid, column, descending);
        if (current)
            m_grid->setBookmark(*current);
    });
}

// With selection true, returns the marked rows, or the current row when none is marked; with
// false, just the current row. Three marked rows thus give three clients in filter mode. The
// result is empty when there are no rows or no current one.
QList<PickedClient> ClientSelector::pickedRows(bool selection) const
{
    QList<PickedClient> out;
    if (!m_rows || m_rows->recordCount() == 0)
        return out;
    QList<Recordset::Bookmark> marks;
    if (selection)
        for (const DataGrid::Bookmark b : m_grid->selBookmarks())
            marks << b;
    if (marks.isEmpty() && m_grid->bookmark())
        marks << *m_grid->bookmark();
    // Bookmarks are visited on a clone so that the grid's own recordset keeps its position.
    RecordsetPtr clone = m_rows->clone();
    for (const Recordset::Bookmark b : marks) {
        clone->setBookmark(b);
        out << PickedClient{NzValue(clone->value(QStringLiteral("point_number")), 0).toInt(),
                            NzValue(clone->value(QStringLiteral("name_point")), QString()).toString(),
                            NzValue(clone->value(QStringLiteral("closed")), 0).toDouble() != 0};
    }
    return out;
}

// An empty choice or a failed filter update leaves the dialog open, so the user can pick again or
// cancel.
void ClientSelector::btnApply_Click()
{
    guarded(m_ctx, QStringLiteral("btnApply_Click"), [&] {
        if (!m_target) {
            m_chosen = pickClient(m_ctx, pickedRows(false));
            if (m_chosen)
                accept();
            return;
        }
        if (addClientsToFilter(m_ctx, *m_target, pickedRows(true)))
            accept();
    });
}

// Accept and reject both pass through here, so the layout is saved on Cancel as well as on Apply.
void ClientSelector::done(int result)
{
    if (!m_unloaded) {
        // Set before saving, so a repeated call skips the save and goes straight to closing.
        m_unloaded = true;
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
            SaveFormLayout(m_ctx, this);
            setting::write(m_ctx, setting::SortingColumn(kSortedGrid), GetSortingColumn(*m_grid));
        });
    }
    QDialog::done(result);
}

} // namespace orv
