/*
 * Holds the shared groundwork of the posting tests: it builds a small trading world in a database
 * and judges whether a roll-back undid its approval. A test takes keyed rows of the posting tables
 * before and after the approval and before and after the roll-back, leaving out the columns that a
 * table of known leftovers lists for the roll-backs involved. The comparison then walks those four
 * states row by row and cell by cell and collects every difference it cannot excuse. The fixture's
 * builders write rows straight into the tables and run no posting, so a test's starting state
 * depends on no approval code. SetUp has to run first, because the builders fall back on the
 * department, partner and article it stores.
 */
#include "support/posting_fixture.h"

#include "db/recordset.h"
#include "db/value.h"
#include "session/global_params.h"
#include "support/posting_invariants.h"

#include <QMap>
#include <cmath>

namespace orv::test {

namespace {

// What each roll-back, and each shared step of the roll-backs, leaves behind. A later posting
// adds its roll-back here with what its design leaves, and names the shared steps it runs.
const QMap<QString, QList<Leftover>>& leftoverTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A column listed here drops out of the comparison altogether, so list no more than the
    // roll-back really leaves: RollbackOpl names last_edit_date of point but not saldo, and a
    // wrong balance therefore still shows.
    static const QMap<QString, QList<Leftover>> table{
        {QStringLiteral("RollbackFrame"),
         {{QStringLiteral("nakl"), {QStringLiteral("user_number")}, QStringLiteral("the header names the user who rolled it back")},
          {QStringLiteral("nakl"), {QStringLiteral("sys_kurs"), QStringLiteral("fiscal_document")},
           QStringLiteral("the system rate and the fiscal flag of the approval stay")}}},
        {QStringLiteral("RollbackOpl"),
         {{QStringLiteral("nakl"), {QStringLiteral("sum_opl"), QStringLiteral("sum_opl_dol")},
           QStringLiteral("a document never posted holds no open amount (Null); rolled back it holds 0")},
          {QStringLiteral("point"), {QStringLiteral("last_edit_date")}, QStringLiteral("the balance is recomputed at the server's time")}}},
        {QStringLiteral("AktPerOtk"),
         {{QStringLiteral("nakl"), {QStringLiteral("sys_kurs"), QStringLiteral("user_number")},
           QStringLiteral("the act keeps the rate it was approved at and its approving user")},
          {QStringLiteral("reestr"), {QStringLiteral("last_edit_date")}, QStringLiteral("the batch's former prices are written back at the server's time")}}},
        {QStringLiteral("AktCorrOtk"),
         {{QStringLiteral("nakl"),
           {QStringLiteral("sum_opt"), QStringLiteral("sum_opt_dol"), QStringLiteral("sum_rozn"), QStringLiteral("sum_dol"), QStringLiteral("sum_vzr"),
            QStringLiteral("sum_vzr_dol"), QStringLiteral("sum_opl"), QStringLiteral("sum_opl_dol"), QStringLiteral("sys_kurs"), QStringLiteral("user_number")},
           QStringLiteral("the act keeps the sums, rate and user of its approval")},
          {QStringLiteral("list"), {QStringLiteral("cena_opt"), QStringLiteral("cena_opt_dol"), QStringLiteral("cena_zak"), QStringLiteral("cena_zak_dol")},
           QStringLiteral("the act's lines keep the purchase price of their change")},
          {QStringLiteral("reestr"), {QStringLiteral("last_edit_date")}, QStringLiteral("the batch's quantity is written back at the server's time")}}},
        {QStringLiteral("NaklRashodOtk"),
         {{QStringLiteral("nakl"),
           {QStringLiteral("sum_opt"), QStringLiteral("sum_opt_dol"), QStringLiteral("sum_rozn"), QStringLiteral("sum_dol"), QStringLiteral("sum_volume"),
            QStringLiteral("sum_weight")},
           QStringLiteral("the header keeps the retail totals the approval wrote; the purchase sums, never written before, become 0")},
          {QStringLiteral("list"),
           {QStringLiteral("cena_opt"), QStringLiteral("cena_opt_dol"), QStringLiteral("cena_zak"), QStringLiteral("cena_zak_dol"), QStringLiteral("new_rest")},
           QStringLiteral("the lines keep the purchase prices; their rests are what the batches keep after them once the stock is back")},
          {QStringLiteral("reestr"), {QStringLiteral("last_edit_date")}, QStringLiteral("the batch is written back at the server's time")}}},
        {QStringLiteral("NaklPeredOtk"),
         {{QStringLiteral("nakl"), {QStringLiteral("sum_rozn"), QStringLiteral("sum_dol"), QStringLiteral("sum_volume"), QStringLiteral("sum_weight")},
           QStringLiteral("the header keeps the retail totals the approval wrote")},
          {QStringLiteral("list"),
           {QStringLiteral("cena_opt"), QStringLiteral("cena_opt_dol"), QStringLiteral("cena_zak"), QStringLiteral("cena_zak_dol"), QStringLiteral("new_rest")},
           QStringLiteral("the lines keep the purchase prices of what was moved; their rests are what the batches keep after them once the stock is back")},
          {QStringLiteral("reestr"), {QStringLiteral("comment"), QStringLiteral("last_edit_date")},
           QStringLiteral("the receiving batches keep the comments they took; batches are written back at the server's time")}}},
        {QStringLiteral("CashOrderOtk"),
         {{QStringLiteral("nakl"), {QStringLiteral("user_number")}, QStringLiteral("the header names the user who rolled it back")}}},
        {QStringLiteral("OrderOtk"),
         {{QStringLiteral("nakl"),
           {QStringLiteral("sum_opt"), QStringLiteral("sum_opt_dol"), QStringLiteral("perc_skid"), QStringLiteral("sum_rozn"), QStringLiteral("sum_dol"),
            QStringLiteral("sum_volume"), QStringLiteral("sum_weight"), QStringLiteral("sum_vzr"), QStringLiteral("sum_vzr_dol"), QStringLiteral("sum_opl"),
            QStringLiteral("sum_opl_dol"), QStringLiteral("user_number")},
           QStringLiteral("only the approval is cleared: the order keeps the totals and the user of its approval")},
          {QStringLiteral("point"), {QStringLiteral("last_edit_date")}, QStringLiteral("the partner is stamped at the server's time")}}},
        {QStringLiteral("OrderRezervOtk"),
         {{QStringLiteral("nakl"), {QStringLiteral("user_number"), QStringLiteral("order_rezerved")},
           QStringLiteral("the order names the user who reserved it; an order never reserved holds no mark (Null), released it holds 0")},
          {QStringLiteral("list"), {QStringLiteral("reestr_number"), QStringLiteral("kol_current")},
           QStringLiteral("the lines keep the batch and the quantity they were reserved on")},
          {QStringLiteral("reestr"), {QStringLiteral("kol_rezerv"), QStringLiteral("last_edit_date")},
           QStringLiteral("a batch never reserved on holds no reservation (Null), released it holds 0; it is written back at the server's time")}}},
        {QStringLiteral("MainProdOtk"),
         {{QStringLiteral("nakl"), {QStringLiteral("sum_rozn"), QStringLiteral("sum_dol"), QStringLiteral("sys_kurs"), QStringLiteral("user_number")},
           QStringLiteral("the act keeps the retail totals and rate of its approval and names the user who rolled it back")},
          {QStringLiteral("list"),
           {QStringLiteral("cena_opt"), QStringLiteral("cena_opt_dol"), QStringLiteral("cena_zak"), QStringLiteral("cena_zak_dol"), QStringLiteral("list_prih_number")},
           QStringLiteral("the product lines keep the cost they were made at and stay their own incoming line")},
          {QStringLiteral("reestr"), {QStringLiteral("last_edit_date")}, QStringLiteral("batches are written back at the server's time")}}},
        {QStringLiteral("MainReverseProdOtk"),
         {{QStringLiteral("nakl"), {QStringLiteral("sum_rozn"), QStringLiteral("sum_dol"), QStringLiteral("sys_kurs"), QStringLiteral("user_number")},
           QStringLiteral("the act keeps the retail totals and rate of its approval and names the user who rolled it back")},
          {QStringLiteral("list"), {QStringLiteral("cena_opt"), QStringLiteral("cena_opt_dol")}, QStringLiteral("the product lines keep the cost they were taken apart at")},
          {QStringLiteral("reestr"), {QStringLiteral("last_edit_date")},
           QStringLiteral("batches are written back at the server's time; a component batch the posting made stays, empty")}}},
        {QStringLiteral("AktKursOtk"),
         {{QStringLiteral("reestr"), {QStringLiteral("last_edit_date")},
           QStringLiteral("the batches' former prices are written back at the server's time; the acts go with their lines")},
          {QStringLiteral("point"), {QStringLiteral("last_edit_date")},
           QStringLiteral("a debt correction of the revaluation goes with its partner's balance recomputed at the server's time")}}},
        {QStringLiteral("NaklPrihodOtk"),
         {{QStringLiteral("nakl"),
           {QStringLiteral("sum_opt"), QStringLiteral("sum_opt_dol"), QStringLiteral("sum_rozn"), QStringLiteral("sum_dol"), QStringLiteral("sum_volume"),
            QStringLiteral("sum_weight")},
           QStringLiteral("the header keeps the totals the approval wrote")},
          {QStringLiteral("list"), {QStringLiteral("cena_opt"), QStringLiteral("cena_opt_dol")}, QStringLiteral("the lines keep their landed purchase prices")},
          {QStringLiteral("reestr"), {QStringLiteral("last_edit_date")}, QStringLiteral("a batch that stays is written back at the server's time")}}},
    };
    return table;
}

} // namespace

QStringList postingTables()
{
    // The comparison reaches no further than these tables. A posting that writes to another one
    // needs it added here, or a roll-back that forgets that table goes unnoticed; leftovers listed
    // for a table missing here have no effect.
    return {QStringLiteral("nakl"), QStringLiteral("list"), QStringLiteral("reestr"), QStringLiteral("jrn"), QStringLiteral("jrn_opl"),
            QStringLiteral("point"), QStringLiteral("jrn_rezerv")};
}

// Looks up just the names passed. An entry does not pull in the shared steps its roll-back runs,
// so the caller passes those names as well.
QList<Leftover> leftoversOf(const QStringList& rollbacks)
{
    QList<Leftover> out;
    for (const QString& name : rollbacks) {
        // QMap::value gives an empty list for an unknown key, so without this check a misspelt
        // name would surface later as puzzling differences in columns that are meant to be left.
        if (!leftoverTable().contains(name))
            throw std::runtime_error("no leftovers are listed for " + name.toStdString());
        out += leftoverTable().value(name);
    }
    return out;
}

namespace {

// Entries for the same table add up: RollbackFrame alone has two for nakl, which together give
// user_number, sys_kurs and fiscal_document.
QStringList leftoverColumns(const QList<Leftover>& leftovers, const QString& table)
{
    QStringList ignored;
    for (const Leftover& l : leftovers) {
        if (l.table == table)
            ignored += l.columns;
    }
    return ignored;
}

} // namespace

// Takes one table at a time because leftovers belong to a table: a last_edit_date left in reestr
// must not hide a change of the same column in point.
Snapshot postingSnapshot(Connection& connection, const QList<Leftover>& leftovers)
{
    Snapshot out;
    for (const QString& table : postingTables())
        out.insert(table, snapshot(connection, {table}, leftoverColumns(leftovers, table)).value(table));
    return out;
}

// The four states handed to undoesItsApproval have to be taken with the same leftovers. A column
// present in one state and left out of another would read as empty there and be reported as a
// change.
KeyedRows postingRows(Connection& connection, const QList<Leftover>& leftovers)
{
    KeyedRows out;
    for (const QString& table : postingTables())
        out.insert(table, keyedSnapshot(connection, {table}, leftoverColumns(leftovers, table)).value(table));
    return out;
}

namespace {

// Quantities that postings add to and take from, each by its own amount.
bool movedByAmounts(const QString& table, const QString& column)
{
    // Listing a column here loosens its check from "back to the old value" to "moved back by the
    // same amount". That suits running totals, which other postings may move in between; a column
    // that a posting simply overwrites does not belong here.
    static const QStringList columns{QStringLiteral("reestr.kol"), QStringLiteral("reestr.kol_rezerv"), QStringLiteral("list.kol_current"),
                                     QStringLiteral("point.saldo"), QStringLiteral("point.saldo_dol")};
    return columns.contains(table + QLatin1Char('.') + column);
}

// What settles documents against each other: a roll-back releases every settlement of its
// document, those made later against it too.
bool settling(const QString& table, const QString& column)
{
    // In jrn_opl the column plays no part, so an empty column name asks about the row as a whole.
    // For nakl an empty name gives false: open amounts may differ, but a document row that appears
    // or vanishes is still a fault.
    return table == QLatin1String("jrn_opl") || (table == QLatin1String("nakl") && (column == QLatin1String("sum_opl") || column == QLatin1String("sum_opl_dol")));
}

// Null counts as zero, so a quantity going from Null to 5 is a move of 5, and a roll-back that
// ends at 0 instead of Null still balances.
double numberIn(const QString& text)
{
    return text == QLatin1String("NULL") ? 0.0 : text.toDouble();
}

} // namespace

::testing::AssertionResult undoesItsApproval(const KeyedRows& a0, const KeyedRows& a1, const KeyedRows& r0, const KeyedRows& r1, bool latest)
{
    // Nothing stood on the posting: its settlements and batches are as the approval left them.
    const auto settles = [&](const QString& table, const QString& column) { return !latest && settling(table, column); };
    // Faults are collected rather than returned at the first one, so a failing test shows the
    // whole pattern of what the roll-back missed.
    QStringList faults;
    QStringList tables = a0.keys() + a1.keys() + r0.keys() + r1.keys();
    // A table, like a key further down, can occur in all four states; without this each of its
    // faults would be reported once per state.
    tables.removeDuplicates();
    for (const QString& table : tables) {
        const auto& A0 = a0.value(table);
        const auto& A1 = a1.value(table);
        const auto& R0 = r0.value(table);
        const auto& R1 = r1.value(table);
        QStringList keys = A0.keys() + A1.keys() + R0.keys() + R1.keys();
        keys.removeDuplicates();
        // Batches get their leeway only while later postings stand. For the latest posting a batch
        // that the approval added must be gone like any other row.
        const bool batches = !latest && table == QLatin1String("reestr");
        for (const QString& key : keys) {
            const QString row = table + QLatin1Char(' ') + key;
            const bool added = !A0.contains(key) && A1.contains(key);
            const bool removed = A0.contains(key) && !A1.contains(key);
            // True when the approval made, deleted or altered the row. It later excuses a vanished
            // batch, but only one the approval had a hand in.
            const bool touched = added || removed || (A0.contains(key) && A0.value(key) != A1.value(key));
            if (added && R1.contains(key) && !batches)
                faults << row + QStringLiteral(": the approval added it, the roll-back left it");
            // A key missing from r1 yields an empty map, which differs from the old row, so this
            // catches both a row that never came back and one that came back altered. The whole
            // row is compared here, because a row absent from r0 never reaches the cell checks
            // below.
            if (removed && R1.value(key) != A0.value(key))
                faults << row + QStringLiteral(": the approval removed it, the roll-back did not put it back as it was");
            // Three cases are excused: the approval added the row, it is a batch the approval
            // touched while later postings stand, or it is a settlement released along with the
            // document.
            if (R0.contains(key) && !R1.contains(key) && !added && !(batches && touched) && !settles(table, QString()))
                faults << row + QStringLiteral(": the roll-back removed it, the approval had not made it");
            if (!R0.contains(key) && R1.contains(key) && !removed && !settles(table, QString()))
                faults << row + QStringLiteral(": the roll-back made it, the approval had not removed it");
            // Rows that came or went in the roll-back have been judged as a whole above; only a
            // row present on both sides of it has cells to compare.
            if (!R0.contains(key) || !R1.contains(key))
                continue;
            // For a row the approval added this map is empty, since it did not exist yet. Such a
            // row therefore needs the separate handling below instead of a comparison with its
            // former values.
            const QMap<QString, QString>& before = A0.value(key);
            const QMap<QString, QString>& after = A1.value(key);
            const QMap<QString, QString>& from = R0.value(key);
            const QMap<QString, QString>& to = R1.value(key);
            for (auto it = to.cbegin(); it != to.cend(); ++it) {
                const QString& column = it.key();
                const QString cell = row + QLatin1Char('.') + column;
                if (settles(table, column))
                    continue;
                // A batch the approval made and something else still names stays: what the
                // approval brought into it goes, the rest of it stays as it is.
                if (added && movedByAmounts(table, column)) {
                    // Example: the approval made a batch with kol 10 and a later posting added 5,
                    // so the roll-back finds 15 and must leave 5. Undone is 5 - 15 = -10, and -10
                    // + 10 = 0 passes.
                    const double undone = numberIn(it.value()) - numberIn(from.value(column));
                    if (std::fabs(undone + numberIn(after.value(column))) > 1e-6)
                        faults << cell + QStringLiteral(": the approval made it with %1, the roll-back moved it by %2").arg(after.value(column)).arg(undone);
                    // Without this the cell would fall through to the check for columns the
                    // approval had not changed, which allows no movement at all.
                    continue;
                }
                // False for a row the approval added, so its remaining columns, such as a batch's
                // prices, must come through the roll-back unchanged.
                const bool approvalChanged = A0.contains(key) && A1.contains(key) && before.value(column) != after.value(column);
                if (!approvalChanged) {
                    if (from.value(column) != it.value())
                        faults << cell + QStringLiteral(": the roll-back changed it from %1 to %2, the approval had not").arg(from.value(column), it.value());
                } else if (movedByAmounts(table, column)) {
                    // Example: the approval took a balance from 100 to 150 and later postings
                    // brought it to 180, so the roll-back must leave 130. Undone is -50 and done
                    // is 50, which cancel out although 130 is neither earlier value. The tolerance
                    // absorbs rounding in the doubles.
                    const double undone = numberIn(it.value()) - numberIn(from.value(column));
                    const double done = numberIn(after.value(column)) - numberIn(before.value(column));
                    if (std::fabs(undone + done) > 1e-6)
                        faults << cell + QStringLiteral(": the approval moved it by %1, the roll-back by %2").arg(done).arg(undone);
                } else if (it.value() != before.value(column)) {
                    // The reference is the value before the approval, not the one just before the
                    // roll-back, so a later posting's change to this column does not excuse a
                    // different result.
                    faults << cell + QStringLiteral(": %1 before the approval, %2 after the roll-back").arg(before.value(column), it.value());
                }
            }
        }
    }
    // Four empty states also end here as a success, so a test should make sure its approval really
    // wrote something.
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.join(QLatin1Char('\n')).toStdString();
}

// The order matters: user() grants rights at m_department, so the department must exist before it,
// and the active user can be set only once its number is known.
void PostingTest::SetUp()
{
    CalcsTest::SetUp();
    // A skip or fatal failure inside the base SetUp ends only that function. Without this check
    // the lines below would go on to use a database that may not have been set up.
    if (IsSkipped() || HasFatalFailure())
        return;
    m_department = department(QStringLiteral("Store"));
    m_partner = partner(QStringLiteral("Partner"));
    m_article = article(QStringLiteral("Goods"));
    m_user = user(QStringLiteral("poster"));
    ctx().setActiveUser(m_user);
}

// The fixed hour makes calls on the same day return the same moment, so documents built without
// dates of their own share one date_nakl and date_utv.
QDateTime PostingTest::today() const
{
    return QDateTime(m_ws->ctx->now().date(), QTime(10, 0));
}

int PostingTest::article(const QString& name, bool passive)
{
    return insert(QStringLiteral("articl"), QStringLiteral("articl_number"),
                  {{QStringLiteral("articl_name"), name}, {QStringLiteral("act_pass"), passive ? 1 : 0}});
}

// Values in `more` are laid over the defaults and win, even over user_name. The rights row comes
// last because it needs the number of the new user.
int PostingTest::user(const QString& name, const QVariantMap& more)
{
    QVariantMap v{{QStringLiteral("user_name"), name}, {QStringLiteral("days_backward"), 3650}, {QStringLiteral("days_forward"), 3650}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    const int number = insert(QStringLiteral("user"), QStringLiteral("user_number"), v);
    grantAll(number, m_department);
    return number;
}

// Reads the column list from the database and sets each column whose name starts with a digit to
// 1, so a right added to the schema is granted without a change here. Each call inserts a new row
// without looking for an existing one; user() has already made the row for the fixture's
// department.
void PostingTest::grantAll(int userNumber, int point)
{
    QVariantMap rights{{QStringLiteral("user_number"), userNumber}, {QStringLiteral("point_number"), point}};
    for (const QString& column : db().tableColumns(QStringLiteral("user_rights"))) {
        if (column.front().isDigit())
            rights.insert(column, 1);
    }
    insert(QStringLiteral("user_rights"), QStringLiteral("user_rights_number"), rights);
}

int PostingTest::document(DocType type, const QVariantMap& more)
{
    // Types listed here get rash_prih 1, all others 0. A new incoming type has to be added, or its
    // documents count as outgoing and approvedDocument moves the balance the wrong way.
    static const QList<DocType> incoming{DocType::PurchaseInvoice, DocType::TransferReceipt, DocType::PayInSlip,
                                         DocType::CashTransferReceipt, DocType::ReturnReport, DocType::ProductionAct};
    QVariantMap v{{QStringLiteral("nakl_type"), code(type)},
                  {QStringLiteral("doc_number"), QStringLiteral("1")},
                  {QStringLiteral("point1_number"), m_department},
                  {QStringLiteral("point2_number"), m_partner},
                  {QStringLiteral("articl_number"), m_article},
                  {QStringLiteral("kurs"), 1.0},
                  {QStringLiteral("date_nakl"), today()},
                  {QStringLiteral("date_utv"), today()},
                  {QStringLiteral("rash_prih"), incoming.contains(type) ? 1 : 0},
                  {QStringLiteral("utv"), 0}};
    // The direction was already derived from `type`, so overriding nakl_type alone leaves
    // rash_prih as it was; a test that changes one this way sets the other too.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    return addDoc(v);
}

// Runs no posting: it writes the approved state directly and then moves the balance itself. As
// sum_opl equals sum_vzr by default, nothing counts as settled and no jrn_opl rows are needed for
// the settlement invariant; a test that lowers sum_opl has to add matching rows.
int PostingTest::approvedDocument(DocType type, double amount, const QVariantMap& more)
{
    QVariantMap v{{QStringLiteral("utv"), 1},
                  {QStringLiteral("sum_rozn"), amount},
                  {QStringLiteral("sum_dol"), amount},
                  {QStringLiteral("sum_vzr"), amount},
                  {QStringLiteral("sum_vzr_dol"), amount},
                  {QStringLiteral("sum_opl"), amount},
                  {QStringLiteral("sum_opl_dol"), amount}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    const int doc = document(type, v);
    // The partner's running balance moves as the posting would have moved it.
    const int partnerNumber = docField(doc, QStringLiteral("point2_number")).toInt();
    // Direction, partner and sums are read back from the stored row because `more` may have
    // replaced them. With an amount of 100, a PurchaseInvoice adds 100 to the partner's saldo and
    // a type outside the incoming list takes 100 off. A point whose post is 0 keeps its balance,
    // as the update skips it.
    const bool in = docField(doc, QStringLiteral("rash_prih")).toInt() != 0;
    db().execute(QStringLiteral("update point set saldo=saldo+?, saldo_dol=saldo_dol+? where point_number=? and post<>0"),
                 {in ? docField(doc, QStringLiteral("sum_vzr")).toDouble() : -docField(doc, QStringLiteral("sum_vzr")).toDouble(),
                  in ? docField(doc, QStringLiteral("sum_vzr_dol")).toDouble() : -docField(doc, QStringLiteral("sum_vzr_dol")).toDouble(),
                  partnerNumber});
    return doc;
}

// The one price fills all four price columns, which fits the default rate of 1. A test that has to
// tell the prices or currencies apart passes them in `more`.
int PostingTest::line(int doc, int goodsNumber, double kol, double price, const QVariantMap& more)
{
    QVariantMap v{{QStringLiteral("nakl_number"), doc},       {QStringLiteral("tovar_number"), goodsNumber},
                  {QStringLiteral("kol"), kol},               {QStringLiteral("cena_zak"), price},
                  {QStringLiteral("cena_zak_dol"), price},    {QStringLiteral("cena_rozn"), price},
                  {QStringLiteral("cena_dol"), price}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    return addLine(v);
}

// Puts stock in place without a document or an incoming line behind it, and leaves post_number at
// 0. Only the sale prices are set, so a test that checks purchase prices supplies those itself.
int PostingTest::batch(int goodsNumber, double kol, double price, double priceDol, const QVariantMap& more)
{
    QVariantMap v{{QStringLiteral("point_number"), m_department}, {QStringLiteral("tovar_number"), goodsNumber},
                  {QStringLiteral("kol"), kol},                   {QStringLiteral("cena_rozn"), price},
                  {QStringLiteral("cena_dol"), priceDol},         {QStringLiteral("post_number"), 0}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    return addBatch(v);
}

void PostingTest::setParam(const QString& name, int type, const QVariant& value)
{
    SetORVParam(ctx(), name, type, value);
}

// Table and column pass through sqlIdentifier, which matters for a name such as user, a reserved
// word in PostgreSQL. The key column goes into the statement as written, so pass a plain column
// name; the number is bound as a parameter.
QVariant PostingTest::field(const QString& table, const QString& key, int number, const QString& column)
{
    return scalar(QStringLiteral("select %1 from %2 where %3=?").arg(sqlIdentifier(column), sqlIdentifier(table), key), {number});
}

// A Null balance reads as 0 here, so use field() where a test must tell the two apart.
double PostingTest::saldo(int point, bool second)
{
    return field(QStringLiteral("point"), QStringLiteral("point_number"), point, second ? QStringLiteral("saldo_dol") : QStringLiteral("saldo"))
        .toDouble();
}

// A settlement of 250.5 between documents 12 and 15 reads "12>15:250.5/250.5". Amounts are printed
// with six significant digits, so 1234567 would come out as "1.23457e+06"; keep amounts small in
// tests that compare these texts.
QStringList PostingTest::settlements()
{
    QStringList out;
    Recordset rs;
    rs.open(db(), QStringLiteral("select nakl1_number, nakl2_number, sum_opl, sum_opl_dol from jrn_opl order by jrn_opl_number"));
    for (; !rs.eof(); rs.moveNext()) {
        out << QStringLiteral("%1>%2:%3/%4")
                   .arg(rs.value(0).toInt())
                   .arg(rs.value(1).toInt())
                   .arg(rs.value(2).toDouble())
                   .arg(rs.value(3).toDouble());
    }
    return out;
}

::testing::AssertionResult PostingTest::settlementInvariantHolds()
{
    return settlementsHold(ctx());
}

} // namespace orv::test
