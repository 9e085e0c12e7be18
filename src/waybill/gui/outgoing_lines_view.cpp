/*
 * Fills, edits, totals and deletes the lines of an outgoing document in a grid, leaving the money
 * rules to an OutgoingDocument that works through the window's header. A typed code or a picked
 * batch is written into the record in edit; the cell rules then recalculate the line, and a saved
 * line leads to the header totals, the footers and the computed columns. The line set, the
 * document and the batch drop-down are linked by raw pointers, so every new reading has to be
 * bound again and detached before its owner lets it go. A suspension flag holds back the totals
 * and the computed values while it is set.
 */
#include "waybill/gui/outgoing_lines_view.h"

#include "common/documents/doc_totals.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "ui/gui/grid_columns.h"
#include "ui/sort_text.h"
#include "waybill/gui/waybill_line_aids.h"
#include "waybill/outgoing_document.h"
#include "waybill/outgoing_line_edits.h"
#include "waybill/outgoing_lines.h"
#include "waybill/outgoing_lines_columns.h"
#include "waybill/outgoing_totals.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv {

namespace {

// The fields the computed columns read, in the order of OutgoingLineSource.
constexpr const char* kSourceFields[] = {"articul", "tovar_bar_code", "tovar_code_number", "cena_rozn", "cena_dol", "kol", "new_rest"};

} // namespace

// The document takes m_header by reference, so m_header has to stay declared before m_document:
// members are built in declaration order and destroyed in reverse.
OutgoingLinesView::OutgoingLinesView(WaybillFrame& frame, QWidget* parent)
    : LinesPane(frame,
                {QStringLiteral("nakl_rashod"), outgoingLineColumns(), kSourceFields, kOutgoingRefetchedColumns, OutgoingColumn::Code,
                 OutgoingColumn::GoodsName},
                parent),
      m_header(frame),
      m_document(std::make_unique<OutgoingDocument>(frame.context(), m_header))
{
    m_picker.setTarget(this);
    m_grid->setAlternatingRowStyle(true);
    m_partyDropDown = new DataDropDown(this);
    m_partyDropDown->setObjectName(QStringLiteral("party_list"));
    m_partyDropDown->setListField(QStringLiteral("list_number"));
    m_grid->column(OutgoingColumn::IncomingLine)->setDropDown(m_partyDropDown);
    connect(m_partyDropDown->grid(), &DataGrid::headClick, this, &OutgoingLinesView::partyHeadClick);
    // Each opening reads the batch's receipt lines as they are now.
    connect(m_partyDropDown, &DataDropDown::aboutToDrop, this, &OutgoingLinesView::DoPartyFilter);
    // The aids get a function instead of a pointer because no lines are open yet here, and a later
    // reading puts another set into m_lines.
    attachOutgoingLineAids(*this, frame, *m_grid, [this] { return m_lines.get(); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() == OutgoingColumn::GoodsName)
            guarded(m_frame.context(), QStringLiteral("perech_DblClick"), [&] { selectGoods(); });
    });
}

OutgoingLinesView::~OutgoingLinesView()
{
    // m_party is destroyed with this class's members, while the drop-down, a child widget, lives
    // on until the QObject base goes. Unbinding it here keeps it from holding a pointer to a dead
    // recordset in between.
    m_partyDropDown->setDataSource(nullptr);
}

// A line may also be found by its serial number.
bool OutgoingLinesView::typedWithoutGoods(int column) const
{
    return LinesPane::typedWithoutGoods(column) ||
           m_grid->column(column)->dataField().compare(QLatin1String("serial_number"), Qt::CaseInsensitive) == 0;
}

RecordsetPtr OutgoingLinesView::openLines() { return openOutgoingLines(m_frame.context(), m_frame.documentNumber()); }

// The document keeps working on the set it was given, so each set that replaces m_lines has to be
// handed over here.
void OutgoingLinesView::linesOpened() { m_document->setLines(m_lines.get()); }

void OutgoingLinesView::release()
{
    m_partyDropDown->setDataSource(nullptr);
    m_party.reset();
    LinesPane::release();
}

void OutgoingLinesView::setApproved(bool approved)
{
    LinesPane::setApproved(approved);
    // The switch is set directly, not through setZeroBalanceShown, which would read the lines a
    // second time.
    m_noNull = approved;
    m_shopMode = setting::read(m_frame.context(), setting::ShopMode);
    if (approved)
        m_grid->setAllowDelete(false);
    else if (m_shopMode) {
        const auto& defs = outgoingLineColumns();
        for (int c = 0; c < OutgoingColumn::Count; ++c)
            m_grid->column(c)->setVisible(outgoingShopColumn(c, defs[size_t(c)].field));
    }
}

void OutgoingLinesView::setZeroBalanceShown(bool shown)
{
    // The approval already set the switch as a document is read: its lines are read once.
    if (m_noNull == shown)
        return;
    // Set before the requery, because DoPartyFilter passes the switch on when the current line's
    // incoming lines are read again.
    m_noNull = shown;
    requery();
}

QVariant OutgoingLinesView::computedValue(int row, int column) const
{
    // A hidden column or a suspended pane yields an empty value before any source field is read,
    // which spares the work during bulk changes.
    if (m_suspended || !m_grid->column(column)->visible())
        return {};
    auto at = [&](size_t i) { return sourceValue(row, i); };
    // The positions follow kSourceFields: at(0) is articul and at(5) is kol. Reordering that array
    // without this call would feed the wrong fields into the calculation.
    return outgoingComputedValue(column, {at(0), at(1), at(2), at(3), at(4), at(5), at(6)});
}

// ---- totals ----

void OutgoingLinesView::writeTotals()
{
    for (const BottomLineRow& r : outgoingBottomLineRows(m_header, m_frame.bottomLine()))
        m_frame.setItemValueByCaption(r.baseWord, r.value);
}

void OutgoingLinesView::writeFooters()
{
    const auto selected = m_grid->selBookmarks();
    OutgoingFooter f;
    // One selected line counts as no selection: with one mark the footers show the document's
    // totals, with three they show the sums of those three lines.
    if (selected.size() > 1 && m_lines) {
        QList<int> marks;
        for (const auto b : selected)
            marks << int(b);
        f = outgoingSelectionFooter(*m_lines, marks);
    } else {
        f = outgoingDocumentFooter(m_header, m_frame.bottomLine());
    }
    const auto format = [](const FooterCell& cell) { return cell.formatted ? FooterFormat::Money : FooterFormat::Plain; };
    setFooterCaption(f.captionWord);
    setFooter(OutgoingColumn::SummaRozn, f.sumRozn.value, format(f.sumRozn));
    setFooter(OutgoingColumn::SummaDol, f.sumDol.value, format(f.sumDol));
    setFooter(OutgoingColumn::RestSumma, f.restRozn.value, format(f.restRozn));
    setFooter(OutgoingColumn::RestSummaDol, f.restDol.value, format(f.restDol));
    setFooterOf("kol", f.kol.value, format(f.kol));
    setFooterOf("kol_pak", f.kolPak.value, format(f.kolPak));
    setFooterOf("weight", f.weight.value, format(f.weight));
    setFooterOf("volume", f.volume.value, format(f.volume));
}

void OutgoingLinesView::afterUpdate()
{
    inProcedure("perech_AfterUpdate", [&] {
        if (m_suspended)
            return;
        // The document is given the frame's present bottom line record before it works on the
        // totals, here as well as after a rate change and before a deletion.
        m_document->setBottomLineRecord(m_frame.bottomLine());
        if (!m_document->afterLineSaved()) {
            m_frame.refresh();
            return;
        }
        // The record is read again before readTotals, since writeTotals and the footers take their
        // figures from it.
        m_frame.rereadBottomLine();
        readTotals();
        refetchColumns();
    });
}

void OutgoingLinesView::rateChanged()
{
    inProcedure("kurs_AfterUpdate", [&] {
        // A value still being typed is stored first, so that the lines the new rate is applied to
        // already include it.
        commitPendingEdit();
        m_document->setBottomLineRecord(m_frame.bottomLine());
        if (!m_document->kursAfterUpdate())
            return;
        requery();
        m_frame.rereadBottomLine();
        readTotals();
    });
}

bool OutgoingLinesView::RashRecordFill(int reestrNumber)
{
    // The fill writes into the current record, so the row must be in edit first; without lines, or
    // when the grid refuses the edit, nothing is written.
    if (!m_lines || !m_grid->beginRowEdit())
        return false;
    // The orv:: prefix is needed: the member of the same name hides the free function that does
    // the filling.
    return orv::RashRecordFill(m_frame.context(), m_header, *m_lines, reestrNumber, looseUnitsShown());
}

void OutgoingLinesView::fillRow(const SelectedGoods& item)
{
    fillSelectorLine(SelectorKeys::Batch, item, [&] {
        // A batch that went while the picker was open makes no line.
        if (!orv::RashRecordFill(m_frame.context(), m_header, *m_lines, item.reestrNumber, looseUnitsShown()))
            throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("The batch %1 is no longer in stock.").arg(item.reestrNumber));
    });
}

bool OutgoingLinesView::fillPastedLine(const PastedLine& line) { return RashRecordFill(line.reestrNumber); }

void OutgoingLinesView::removeLines(const QList<int>& listNumbers)
{
    m_document->setBottomLineRecord(m_frame.bottomLine());
    m_document->deleteLines(listNumbers);
    requery();
    m_frame.rereadBottomLine();
    readTotals();
}

void OutgoingLinesView::DoPartyFilter()
{
    inProcedure("DoPartyFilter", [&] {
        // The sort is taken from the old list before it is replaced, so a heading the user clicked
        // still orders the list of the next batch.
        const QString sort = m_party ? m_party->sort() : QString();
        const int reestr = int(nz(currentField(QStringLiteral("reestr_number"))));
        RecordsetPtr fresh = openPartyList(m_frame.context(), reestr, m_noNull, sort);
        // The fresh set is bound before the move destroys the old one, so the drop-down never
        // points at a freed recordset.
        m_partyDropDown->setDataSource(fresh.get());
        m_party = std::move(fresh);
    });
}

void OutgoingLinesView::partyHeadClick(int column)
{
    guarded(m_frame.context(), QStringLiteral("party_list_HeadClick"), [&] {
        if (column <= 0 || !m_party)
            return;
        DataGrid& list = *m_partyDropDown->grid();
        const QString field = list.column(column)->dataField();
        if (field.isEmpty())
            return;
        // SortReverse works on m_party itself, whose sort DoPartyFilter reads back at the next
        // refill.
        ListHeadClick(list, column, SortReverse(*m_party, field));
    });
}

// ---- grid events ----

void OutgoingLinesView::beforeColEdit(int column, int key, bool& cancel)
{
    if (column == OutgoingColumn::GoodsName) {
        // The key is stored before the picker opens, so the character that started the edit is
        // waiting there; the cell itself never gets an editor.
        m_picker.setNewTovarKey(key);
        cancel = true;
        guarded(m_frame.context(), QStringLiteral("CallReestrSelector"), [&] { selectGoods(); });
    }
    // On a new line tovar_number counts as 0, so typing into kol is refused while serial_number is
    // let through.
    if (nz(currentField(QStringLiteral("tovar_number"))) <= 0 && !typedWithoutGoods(column))
        cancel = true;
}

void OutgoingLinesView::beforeColUpdate(int column, bool& cancel)
{
    Context& ctx = m_frame.context();
    const bool ok = guarded(ctx, QStringLiteral("perech_BeforeColUpdate"), [&] {
        if (documentApproved()) {
            cancel = true;
            return;
        }
        if (column == OutgoingColumn::Code) {
            if (!m_grid->beginRowEdit() || !m_lines) {
                cancel = true;
                return;
            }
            // The line is filled from the typed text before the grid accepts the value; when no
            // line can be made of it, the cell's update is cancelled.
            if (!fillLineFromCode(ctx, m_header, *m_lines, m_grid->typedValue().toString(), looseUnitsShown()))
                cancel = true;
            return;
        }
    });
    // A failure inside the guarded block may come before cancel was set, so it is turned into a
    // refusal here.
    if (!ok)
        cancel = true;
}

void OutgoingLinesView::afterColUpdate(int column)
{
    Context& ctx = m_frame.context();
    guarded(ctx, QStringLiteral("perech_AfterColUpdate"), [&] {
        if (!m_lines)
            return;
        if (column == OutgoingColumn::Code) {
            const int r = m_grid->row();
            // The fill has already written the whole line, so a code skips the cell rules below.
            // It is saved only with a batch: reestr_number 0 leaves the row unsaved.
            if (r >= 0 && nz(m_grid->fieldValue(r, QStringLiteral("reestr_number"))) > 0)
                saveLineMadeByCode();
            return;
        }
        // The receipt line typed or chosen, as it now stands in the line: one of the batch's, or
        // none (the line is then told so and bound to none).
        if (column == OutgoingColumn::IncomingLine) {
            // The check below compares against the batch's list, which is absent until it is first
            // read and again after release().
            if (!m_party)
                DoPartyFilter();
            checkTypedIncomingLine(ctx, *m_lines, m_lines->value(QStringLiteral("list_prih_number")).toString(), m_party.get());
        }
        // Runs after the incoming line check, so the recalculation sees the line as that check
        // left it.
        const LineCellOutcome out = afterLineCellEdit(ctx, m_header, *m_lines, m_grid->column(column)->dataField(), looseUnitsShown());
        if (out.commitRow)
            m_grid->commitRow();
    });
}

// At the shop desk lines come from the scanner, into the code column: a line with neither a code
// nor a batch that the cursor takes to its quantity sends the cursor back to the code, so that
// the next scanned code fills the line (in the goods name it would open the stock picker).
void OutgoingLinesView::placeCursor()
{
    if (!m_shopMode || m_grid->row() < 0 || m_grid->col() == OutgoingColumn::Code)
        return;
    const GridColumn* kol = m_grid->columnByField(QStringLiteral("kol"));
    if (!kol || m_grid->col() != m_grid->indexOf(kol))
        return;
    const bool noCode = m_grid->cellText(m_grid->row(), OutgoingColumn::Code).trimmed().isEmpty();
    // With a blank code and reestr_number 0 the cursor goes back; with batch 12 it stays in the
    // quantity. Should the move call this method again, the test for the code column at the top
    // ends it.
    if (noCode && nz(currentField(QStringLiteral("reestr_number"))) <= 0)
        m_grid->setCol(OutgoingColumn::Code);
}

// The drop-down of the incoming lines follows the current line's batch.
void OutgoingLinesView::currentLineChanged() { DoPartyFilter(); }

} // namespace orv
