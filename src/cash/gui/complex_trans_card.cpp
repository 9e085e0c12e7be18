/*
 * Edits one transaction template: a heading in text fields and its lines in a grid bound to an
 * updatable recordset. The shared state is m_number, where 0 means the heading is not stored yet;
 * entering the grid, writing a line or pressing Apply stores it and sets the number, which is then
 * stamped on each line written. The grid and the drop-down hold plain pointers to recordsets owned
 * by the card, so a recordset must stay alive until its control is given another source or none.
 * The database work started by the user runs inside guarded, under the name of the handler.
 */
#include "cash/gui/complex_trans_card.h"

#include "cash/complex_trans.h"
#include "cash/accounts_plan.h"
#include "cash/gui/account_windows.h"
#include "cash/gui/card_form.h"
#include "orvfield/shadow_label.h"
#include "ui/gui/placed_controls.h"
#include "windowkit/gui/widget_windows.h"
#include "common/lookup.h"
#include "db/query_runner.h"
#include "db/value.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/error_report.h"
#include "session/guarded.h"
#include "session/users.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

const QString ComplexTransCard::kName = QStringLiteral("ComplexTransCard");

namespace {
const QString kGrid = QStringLiteral("listCopmplexTrans");
} // namespace

ComplexTransCard::ComplexTransCard(Context& ctx, const AccountCardRequest& request, QWidget* parent)
    : WorkspaceListWindow(ctx, kName, parent), m_number(request.complexTransNumber)
{
    setWindowTitle(QStringLiteral("Complex Trans Card"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(placeCardTitle(this, QStringLiteral("shlCaption"), QStringLiteral("Complex Trans Card")), 1);
    auto* number = new QLineEdit(this);
    number->setObjectName(QStringLiteral("txtComplexTransNumber"));
    number->setReadOnly(true);
    number->setMaximumWidth(120);
    QFont bold = number->font();
    bold.setBold(true);
    number->setFont(bold);
    top->addWidget(number);
    layout->addLayout(top);
    auto* frame = new QGroupBox(QStringLiteral("ComplexTrans Properties:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QFormLayout(frame);
    const auto line = [&](const char* name, const char* caption, bool readOnly) { addCardLine(form, frame, name, caption, readOnly); };
    line("txtComplexTransName", "ComplexTrans name:", false);
    line("txtComplexTransAuthor", "ComplexTrans author:", true);
    line("txtComplexTransComment", "Comment:", false);
    layout->addWidget(frame);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(kGrid);
    m_grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    m_grid->setAllowUpdate(true);
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(false);
    m_grid->setMultiSelect(MultiSelect::Simple);
    // Each entry gives the recordset field, the caption to be translated and the width. Later code
    // finds the columns by these field names, so a renamed field must be changed there too.
    struct Column {
        const char* field;
        const char* caption;
        int width;
    };
    for (const Column& c : {Column{"complex_trans_list_number", "ComplexTransList Number", 110}, Column{"complex_trans_number", "ComplexTrans Number", 110},
                            Column{"account_plan1_number", "Account1", 110}, Column{"account_plan2_number", "Account2", 110},
                            Column{"percent_sum", "Percent Sum", 100}, Column{"comment", "Comment", 260}}) {
        GridColumn* column = m_grid->addColumn(QLatin1String(c.field), TranslateWord(m_ctx, QLatin1String(c.caption), kName, kGrid));
        column->setWidth(c.width);
    }
    // The numbers are the database's and the card's.
    m_grid->columnByField(QStringLiteral("complex_trans_list_number"))->setLocked(true);
    m_grid->columnByField(QStringLiteral("complex_trans_number"))->setLocked(true);
    m_drop = new DataDropDown(this);
    m_drop->setObjectName(QStringLiteral("tdbListAccount1"));
    m_drop->setListField(QStringLiteral("account_code"));
    m_drop->setDataField(QStringLiteral("account_plan_number"));
    m_drop->grid()->addColumn(QStringLiteral("account_plan_number"), TranslateWord(m_ctx, QStringLiteral("account_plan_number"), kName, QStringLiteral("tdbListAccount1")));
    m_drop->grid()->addColumn(QStringLiteral("account_code"), TranslateWord(m_ctx, QStringLiteral("Account Code"), kName, QStringLiteral("tdbListAccount1")));
    // Only the first account gets the drop-down and the code translation; the second column shows
    // and takes the plain account number.
    GridColumn* first = m_grid->columnByField(QStringLiteral("account_plan1_number"));
    first->setDropDown(m_drop);
    // The cell shows the code of the account whose number it holds.
    first->setTranslateValueItems(true);
    m_grid->setErrorHandler([this](const std::exception& e) { ReportError(m_ctx, kGrid + QStringLiteral("_Error"), -1, e); });
    connect(m_grid, &DataGrid::beforeUpdate, this, [this](bool& cancel) {
        // The third argument is the result guarded falls back on, so a check that ends in an error
        // cancels the write just as a refusal does. The line is written only when the lambda
        // reaches its final return true.
        cancel = !guarded(m_ctx, QStringLiteral("listCopmplexTrans_BeforeUpdate"), false, [&] {
            // A line belongs to a stored template, or is not written.
            if (m_number <= 0 && RefreshComplexTransData() <= 0)
                return false;
            if (!mayChangeAccounts(m_ctx))
                return false;
            // The template number column is locked for the user, so this is where a line gets its
            // owner. It is set at each write, after the heading is sure to have a number.
            m_lines->setValue(QStringLiteral("complex_trans_number"), m_number);
            return true;
        });
    });
    connect(m_grid, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            deleteSelectedLines();
    });
    // The filter lets the card see the grid receive the focus, which is the moment a new heading
    // is stored.
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    addButtonRow(buttons, this,
                 {{"btnApply", QStringLiteral("Apply"), [this] { btnApply_Click(); }}, {"btnCancel", QStringLiteral("Cancel"), [this] { closeWithFrame(this); }}},
                 QStringLiteral("Close"));
    layout->addLayout(buttons);

    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        LoadFormLayout(m_ctx, this);
        if (m_number > 0) {
            const std::optional<ComplexTransHeading> heading = readComplexTransHeading(m_ctx, m_number);
            // A number whose heading is no longer found turns the card into one for a new
            // template: with m_number back at 0 the number field stays empty and the next store
            // creates a heading.
            if (!heading) {
                m_number = 0;
            } else {
                field(QStringLiteral("txtComplexTransName"))->setText(heading->name);
                field(QStringLiteral("txtComplexTransComment"))->setText(heading->comment);
            }
        }
        field(QStringLiteral("txtComplexTransNumber"))->setText(m_number > 0 ? QString::number(m_number) : QString());
        // This is the user at work, not the author read with the heading.
        field(QStringLiteral("txtComplexTransAuthor"))->setText(GetUserName(m_ctx, m_ctx.activeUser()));
        // The recordset is kept in a member because the drop-down goes on reading from it after
        // the constructor ends.
        m_accounts = OpenRecordset(m_ctx.mainConnection(), chartCodesQuery());
        m_drop->setDataSource(m_accounts.get());
        QList<GridValueItem> codes;
        // Builds the pairs that let the first account column show a code for a stored number:
        // value 0 is what the cell holds, value 1 what it displays. A null code becomes an empty
        // text.
        for (m_accounts->moveFirst(); !m_accounts->eof(); m_accounts->moveNext())
            codes.append({m_accounts->value(0), NzValue(m_accounts->value(1), QString()).toString()});
        first->setValueItems(codes);
        linesRequery();
    });
}

// Destroyed without a close, the card stores its layout (as the base does at its end), not the
// line being typed.
ComplexTransCard::~ComplexTransCard()
{
    // Members are destroyed before the child widgets, which go with the QWidget base. Without
    // these two calls the drop-down and the grid would still point at recordsets already released.
    m_drop->setDataSource(nullptr);
    m_grid->setDataSource(nullptr);
}

// Searches the child widgets by object name and gives null for an unknown one. The callers here
// use the result unchecked, so the names must match those set in the constructor.
QLineEdit* ComplexTransCard::field(const QString& name) const
{
    return findChild<QLineEdit*>(name);
}

void ComplexTransCard::linesRequery()
{
    // A template without a number asks for the lines of -1, so the grid still gets a recordset
    // with its columns and can take new lines.
    RecordsetPtr fresh = OpenRecordset(m_ctx.mainConnection(),
                                       complexTransLinesQuery(),
                                       {m_number > 0 ? m_number : -1}, LockType::Optimistic);
    // Names the table and the key column through which edited rows are written back.
    fresh->setUpdateTable(QStringLiteral("complex_trans_list"), {QStringLiteral("complex_trans_list_number")});
    // The grid is moved to the new recordset first; the assignment below then releases the old
    // one, which the grid no longer uses.
    m_grid->setDataSource(fresh.get());
    m_lines = std::move(fresh);
}

// Entering the lines stores a new heading first, so the lines typed have a template to belong to.
bool ComplexTransCard::eventFilter(QObject* watched, QEvent* event)
{
    // Storing the heading or moving the focus can bring another focus event to the grid.
    // m_refreshing keeps such an event from starting a second store while the first is still
    // running.
    if (watched == m_grid && event->type() == QEvent::FocusIn && !m_refreshing && m_number <= 0) {
        m_refreshing = true;
        // When the heading is refused, the focus goes to the name field, so the user does not stay
        // in a grid whose lines have no template.
        if (RefreshComplexTransData() <= 0)
            field(QStringLiteral("txtComplexTransName"))->setFocus();
        m_refreshing = false;
    }
    return QWidget::eventFilter(watched, event);
}

int ComplexTransCard::RefreshComplexTransData()
{
    return guarded(m_ctx, QStringLiteral("RefreshComplexTransData"), 0, [&] {
        // A stored heading is left as it is, even if its name was edited since; only Apply writes
        // such changes. That makes the call cheap to repeat from the focus and write handlers.
        if (m_number > 0)
            return m_number;
        const int stored = storeComplexTransHeading(m_ctx, 0, field(QStringLiteral("txtComplexTransName"))->text(),
                                                    field(QStringLiteral("txtComplexTransComment"))->text());
        if (stored <= 0)
            return 0;
        // The lines are not reread here. The recordset opened for -1 stays in use, and the line
        // being typed gets the new number when it is written.
        m_number = stored;
        field(QStringLiteral("txtComplexTransNumber"))->setText(QString::number(m_number));
        return m_number;
    });
}

bool ComplexTransCard::btnApply_Click()
{
    return guarded(m_ctx, QStringLiteral("btnApply_Click"), false, [&] {
        // Passes the current number, so an existing heading is updated, while 0 creates one. On
        // refusal the card stays open and the typed line is left alone.
        const int stored = storeComplexTransHeading(m_ctx, m_number, field(QStringLiteral("txtComplexTransName"))->text(),
                                                    field(QStringLiteral("txtComplexTransComment"))->text());
        if (stored <= 0)
            return false;
        // Must be set before commitRow, whose write check looks at m_number. If a new heading is
        // stored as 57, the check finds 57 and stamps it on the line; with 0 still there it would
        // store a second heading.
        m_number = stored;
        // Must come before unload, since unloading cancels the row being typed.
        m_grid->commitRow();
        unload();
        closeWithFrame(this);
        return true;
    });
}

void ComplexTransCard::deleteSelectedLines()
{
    guarded(m_ctx, QStringLiteral("listCopmplexTrans_KeyUp"), [&] {
        if (!m_lines || m_lines->recordCount() == 0)
            return;
        // Writes the line being edited first, so that it has a number in the recordset and can be
        // deleted like the others.
        m_grid->commitRow();
        QList<int> lines;
        // With nothing selected, the current row is selected and becomes the one to delete.
        if (m_grid->selBookmarks().isEmpty())
            if (const auto current = m_grid->bookmark())
                m_grid->addSelBookmark(*current);
        // Bookmarks are followed on a clone, so the position of the recordset behind the grid does
        // not move while the numbers are collected.
        RecordsetPtr clone = m_lines->clone();
        for (const DataGrid::Bookmark b : m_grid->selBookmarks()) {
            clone->setBookmark(b);
            const int number = NzValue(clone->value(QStringLiteral("complex_trans_list_number")), 0).toInt();
            // Rows without a stored number are left out. If no row remains, the user is not asked
            // anything.
            if (number > 0)
                lines << number;
        }
        if (lines.isEmpty())
            return;
        // The right first: a user who may not delete is asked nothing.
        if (!mayChangeAccounts(m_ctx))
            return;
        if (ShowMessage(m_ctx, lines.size() == 1 ? Msg::DeleteRecordQuestion : Msg::DeleteRecordsQuestion, {}, vbOKCancel) == vbCancel)
            return;
        deleteComplexTransLines(m_ctx, m_number, lines);
        // The bookmarks belong to the recordset about to be replaced, so they are dropped before
        // the lines are read again.
        m_grid->clearSelBookmarks();
        linesRequery();
    });
}

// Cancel, Close and the close box keep only the lines already left; the line still being typed
// goes with the window. Apply has stored it before.
void ComplexTransCard::unloading() { m_grid->cancelRow(); }

} // namespace orv
