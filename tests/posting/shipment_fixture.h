/*
 * Builds the stock that shipment posting tests start from, and wraps approval and roll-back so
 * that a test can compare the database before and after. SetUp writes the receipts and their
 * journal rows straight into the tables; a test then adds an invoice, calls approve or rollBack,
 * and reads quantities and issue rows back. The members hold row numbers shared by the helpers, so
 * invoice() has to run before anything that reads m_line. Snapshots leave out columns that differ
 * from run to run, and both sides of a comparison need the same exclusions.
 */
#pragma once
#include "lang/message_ids.h"
#include "posting/expected_rows.h"
#include "posting/waybills/shipment.h"
#include "session/global_params.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

#include <QMap>

namespace orv::test {

// Tea sold at 20 from a batch of 24 that two receipts brought in: the older A holds 4 bought at
// 8, the newer B 20 bought at 12.
class ShipmentTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_tea = goods(QStringLiteral("Tea"));
        // The batch total is given by hand and has to equal the two receipts below, 4 + 20.
        m_batch = batch(m_tea, 24, 20, 20);
        // The dates decide which receipt is drawn on first: A, eight days old, goes before B, so a
        // sale of 10 takes 4 from A and 6 from B.
        m_a = receipt(m_batch, 4, 8, today().addDays(-8));
        m_b = receipt(m_batch, 20, 12, today().addDays(-1));
        m_names = {{m_a, QStringLiteral("A")}, {m_b, QStringLiteral("B")}};
    }

    // An approved receipt line holding `kol` of the batch, bought at `price`, with its
    // incoming journal row.
    int receipt(int reestr, double kol, double price, const QDateTime& date, const QVariantMap& row = {})
    {
        const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), date}});
        // kol_current is what the line still has to give; it starts equal to the full quantity and
        // goes down as shipments draw on the receipt.
        const int l = line(doc, m_tea, kol, 20,
                           {{QStringLiteral("kol_current"), kol}, {QStringLiteral("cena_opt"), price}, {QStringLiteral("cena_opt_dol"), price},
                            {QStringLiteral("reestr_number"), reestr}});
        incomingRow(reestr, doc, l, kol, price, date, row);
        return l;
    }
    void incomingRow(int reestr, int doc, int l, double kol, double price, const QDateTime& date, const QVariantMap& more = {})
    {
        // The row names the same document and line both as its own and as the source receipt,
        // because the goods enter here. rash_prih is 1 for incoming rows and 0 for the issue rows
        // of addIssueRow.
        QVariantMap v{{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("nakl_number"), doc},     {QStringLiteral("list_number"), l},
                      {QStringLiteral("nakl_prih_number"), doc}, {QStringLiteral("list_prih_number"), l},   {QStringLiteral("date_move"), date},
                      {QStringLiteral("kol"), kol},              {QStringLiteral("cena_opt"), price},      {QStringLiteral("cena_opt_dol"), price},
                      {QStringLiteral("rash_prih"), 1},          {QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice)}};
        // insert() replaces an existing key, so `more` can override a default as well as add a
        // column.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        addMove(v);
    }
    // A sales invoice to the fixture's partner of one line of tea from the batch at 20.
    int invoice(double kol, const QVariantMap& lineColumns = {}, const QVariantMap& header = {}, DocType type = DocType::SalesInvoice)
    {
        const int doc = document(type, header);
        // m_line is set here and not in addSale, so after further addSale calls it still points to
        // the invoice's first line.
        m_line = addSale(doc, kol, lineColumns);
        return doc;
    }
    int addSale(int doc, double kol, const QVariantMap& lineColumns = {})
    {
        QVariantMap v{{QStringLiteral("reestr_number"), m_batch}};
        // The caller's columns win over the batch set above; passing reestr_number 0 gives a line
        // without a batch.
        for (auto it = lineColumns.cbegin(); it != lineColumns.cend(); ++it)
            v.insert(it.key(), it.value());
        return line(doc, m_tea, kol, 20, v);
    }
    bool approve(int doc, bool fiscal = false)
    {
        // Messages of an earlier call are dropped, so a test that checks ui().numbers() sees what
        // this approval reported.
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {doc, m_user, true, fiscal}); });
    }
    bool rollBack(int doc)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("NaklRashodOtk"), [&] { return NaklRashodOtk(ctx(), doc, true); });
    }
    static QList<Leftover> rollBackLeaves()
    {
        return leftoversOf({QStringLiteral("RollbackFrame"), QStringLiteral("RollbackOpl"), QStringLiteral("NaklRashodOtk"), QStringLiteral("AktPerOtk")});
    }
    // The posting tables without the columns the server's clock and the counters fill, nor
    // those of `more`.
    Snapshot rows(const QList<Leftover>& more = {})
    {
        // Each entry gives a table, the columns to leave out and the reason.
        return snap(QList<Leftover>{{QStringLiteral("reestr"), {QStringLiteral("last_edit_date")}, QStringLiteral("the server's clock")},
                                    {QStringLiteral("point"), {QStringLiteral("last_edit_date")}, QStringLiteral("the server's clock")},
                                    {QStringLiteral("jrn"), {QStringLiteral("jrn_number")}, QStringLiteral("a counter")},
                                    {QStringLiteral("jrn_rezerv"), {QStringLiteral("jrn_rezerv_number")}, QStringLiteral("a counter")}}
                    + more);
    }
    // The columns of a table as captured, without its counter.
    QStringList columnsOf(const QString& table, const QString& counter)
    {
        QStringList out;
        for (const QString& c : db().tableColumns(table)) {
            // The table's column name is lowered but `counter` is not, so callers must pass it in
            // lower case.
            if (c.toLower() != counter)
                out << c.toLower();
        }
        return out;
    }
    // An issue row of the invoice line from a receipt line (0: a Job's row). (An empty serial
    // number is captured apart on the two engines: the worked cases carry one.)
    void addIssueRow(Snapshot& s, int doc, int receiptLine, double kol, double opt, const QString& serial)
    {
        // The receipt's document is looked up from its line; with receiptLine 0 there is no line
        // to look up and the document is 0 too.
        const int receiptDoc = receiptLine ? field(QStringLiteral("list"), QStringLiteral("list_number"), receiptLine, QStringLiteral("nakl_number")).toInt() : 0;
        // The row is tied to m_line, so it describes an issue for the line invoice() made. `opt`
        // fills both purchase price columns, while the sale price is the fixture's 20.
        addCapturedRow(s, QStringLiteral("jrn"), columnsOf(QStringLiteral("jrn"), QStringLiteral("jrn_number")),
                       {{QStringLiteral("reestr_number"), m_batch}, {QStringLiteral("reestr2_number"), 0}, {QStringLiteral("nakl_number"), doc},
                        {QStringLiteral("list_number"), m_line}, {QStringLiteral("nakl_prih_number"), receiptDoc},
                        {QStringLiteral("list_prih_number"), receiptLine}, {QStringLiteral("nakl_type"), docField(doc, QStringLiteral("nakl_type"))},
                        {QStringLiteral("rash_prih"), 0}, {QStringLiteral("kol"), kol}, {QStringLiteral("date_move"), today()},
                        {QStringLiteral("cena_opt"), opt}, {QStringLiteral("cena_opt_dol"), opt}, {QStringLiteral("cena_rozn"), 20.0},
                        {QStringLiteral("cena_dol"), 20.0}, {QStringLiteral("kurs"), 0.0}, {QStringLiteral("serial_number"), serial},
                        {QStringLiteral("fiscal_document"), 0}});
    }
    // Works for a receipt line and for a client order line alike, since both keep their remainder
    // in kol_current.
    double rest(int l) { return field(QStringLiteral("list"), QStringLiteral("list_number"), l, QStringLiteral("kol_current")).toDouble(); }
    double batchKol(int reestr = 0)
    {
        // 0 stands for the fixture's batch.
        return field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), reestr ? reestr : m_batch, QStringLiteral("kol")).toDouble();
    }
    double lineValue(const char* column) { return field(QStringLiteral("list"), QStringLiteral("list_number"), m_line, QLatin1String(column)).toDouble(); }
    // The invoice's journal rows as "receipt kol@opt", receipts named by m_names (A and B).
    QStringList issued(int doc)
    {
        QStringList out;
        Recordset rs;
        // Ordering by the counter lists rows as they were recorded. Lines of 3, 3 and 5 read "A
        // 3@8", "A 1@8", "B 2@12", "B 5@12". Revaluation rows under the same document are filtered
        // out.
        rs.open(db(), QStringLiteral("select list_prih_number, kol, cena_opt from jrn where nakl_number=? and nakl_type<>? order by jrn_number"),
                {doc, code(DocType::Revaluation)});
        for (; !rs.eof(); rs.moveNext()) {
            const int r = rs.value(0).toInt();
            // A receipt missing from m_names shows as its number, so an unexpected source is still
            // visible in a failed comparison.
            const QString name = m_names.value(r, QString::number(r));
            out << QStringLiteral("%1 %2@%3").arg(name).arg(rs.value(1).toDouble()).arg(rs.value(2).toDouble());
        }
        return out;
    }
    void setUser(const QString& column, const QVariant& value)
    {
        // A placeholder cannot stand for a column name, so it is put into the text and the values
        // are bound. The table name is quoted because user is a reserved word in SQL.
        db().execute(QStringLiteral("update \"user\" set %1=? where user_number=?").arg(column), {value, m_user});
    }

    int m_tea = 0, m_batch = 0, m_a = 0, m_b = 0, m_line = 0;
    // Tests also look numbers up by name with key(), which returns the first match, so names
    // should stay unique within a test.
    QMap<int, QString> m_names;
};

} // namespace orv::test
