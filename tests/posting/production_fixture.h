/*
 * Sets up a small bakery with stock, recipe and receipts that agree with one another, and gives
 * tests the means to write acts, post them, take them back and describe the rows expected. Stock
 * is held at two levels, the batch's quantity in reestr and the remainder of each receipt line in
 * list, with jrn recording the moves between them. The setup writes all three directly, without
 * posting, so quantities must be kept in step by hand. approve() and rollBack() go through the
 * real posting transaction, and the snapshot helpers compare what it did.
 */
#pragma once
#include "lang/message_ids.h"
#include "posting/expected_rows.h"
#include "posting/production/production.h"
#include "session/global_params.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

#include <QMap>

namespace orv::test {

// A workshop (the fixture's department) that bakes bread: 2 loaves take 3 of flour and 1 of
// yeast. Flour lies in a batch of 24 that two receipts brought in, the older A 4 bought at 8,
// the newer B 20 at 12; yeast in a batch of 10 from receipt Y at 5. The bread batch holds 1
// loaf from an earlier purchase P, sold at 50.
class ProductionTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip or a fatal failure in the base SetUp() only returns from that function. Without
        // this test the inserts below would run on against a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_bread = goods(QStringLiteral("Bread"), {{QStringLiteral("tovar_type"), 1}});
        m_flour = goods(QStringLiteral("Flour"), {{QStringLiteral("tovar_type"), 0}});
        m_yeast = goods(QStringLiteral("Yeast"), {{QStringLiteral("tovar_type"), 0}});
        // The quantities are for the whole size of 2, so one loaf takes 1.5 of flour and 0.5 of
        // yeast. The shares add up to 1.
        m_recipe = recipe(m_bread, 2, {{m_flour, 3, 0.75}, {m_yeast, 1, 0.25}});
        // Batches come before receipts because a receipt line and its journal row carry the batch
        // number. Each batch quantity must equal the sum of its receipts, as 24 = 4 + 20 for
        // flour, since receipt() does not add to it.
        m_flourBatch = batch(m_flour, 24, 15, 15);
        m_yeastBatch = batch(m_yeast, 10, 7, 7);
        m_breadBatch = batch(m_bread, 1, 50, 50);
        m_a = receipt(m_flourBatch, m_flour, 4, 8, today().addDays(-8), QStringLiteral("S-A"));
        m_b = receipt(m_flourBatch, m_flour, 20, 12, today().addDays(-1), QStringLiteral("S-B"));
        m_y = receipt(m_yeastBatch, m_yeast, 10, 5, today().addDays(-3), QStringLiteral("S-Y"));
        m_p = receipt(m_breadBatch, m_bread, 1, 30, today().addDays(-5), QStringLiteral("S-P"));
    }

    // One ingredient: kol is the amount for the recipe's full size, not for one unit, and share is
    // a fraction of 1 although it goes into a column named as a percentage.
    struct Part {
        int tovar;
        double kol;
        double share;
    };
    int recipe(int product, double size, const QList<Part>& parts, bool active = true)
    {
        const int r = insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"),
                             {{QStringLiteral("tovar_number"), product}, {QStringLiteral("size"), size}, {QStringLiteral("active"), active ? 1 : 0}});
        for (const Part& p : parts)
            insert(QStringLiteral("recipe_list"), QStringLiteral("recipe_list_number"),
                   {{QStringLiteral("recipe_number"), r},
                    {QStringLiteral("tovar_number"), p.tovar},
                    {QStringLiteral("kol"), p.kol},
                    {QStringLiteral("self_cost_percent"), p.share}});
        return r;
    }

    // An approved receipt line holding `kol` of the batch, bought at `price`, with its incoming
    // journal row.
    int receipt(int reestr, int tovar, double kol, double price, const QDateTime& date, const QString& serial)
    {
        // The document is written as already approved, so nothing posts it and the line and
        // journal row are made to look as posting would leave them: kol_current equals kol, as
        // nothing has been issued yet.
        const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), date}});
        const int l = line(doc, tovar, kol, price,
                           {{QStringLiteral("kol_current"), kol},
                            {QStringLiteral("cena_opt"), price},
                            {QStringLiteral("cena_opt_dol"), price},
                            {QStringLiteral("reestr_number"), reestr},
                            {QStringLiteral("serial_number"), serial}});
        // The row names its own document and line as the source too, since a receipt is where its
        // goods come from. Issue rows name the receipt line they draw on in the same columns.
        addMove({{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("nakl_number"), doc},   {QStringLiteral("list_number"), l},
                 {QStringLiteral("nakl_prih_number"), doc}, {QStringLiteral("list_prih_number"), l}, {QStringLiteral("date_move"), date},
                 {QStringLiteral("kol"), kol},              {QStringLiteral("cena_opt"), price},    {QStringLiteral("cena_opt_dol"), price},
                 {QStringLiteral("rash_prih"), 1},          {QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice)},
                 {QStringLiteral("serial_number"), serial}, {QStringLiteral("reestr2_number"), 0}});
        return l;
    }

    // A production act of the workshop with one product line of bread at 50.
    int act(double kol, const QVariantMap& lineColumns = {}, DocType type = DocType::ProductionAct)
    {
        // The workshop is given as point2_number, the receiving side of the act.
        const int doc = document(type, {{QStringLiteral("point2_number"), m_department}});
        QVariantMap v{{QStringLiteral("serial_number"), QStringLiteral("S-L")}};
        // QVariantMap::insert() replaces an existing key, so the caller's columns win over the
        // default serial number.
        for (auto it = lineColumns.cbegin(); it != lineColumns.cend(); ++it)
            v.insert(it.key(), it.value());
        // Overwritten by each call: after two acts m_line is the line of the second, and the first
        // one's number is lost.
        m_line = line(doc, m_bread, kol, 50, v);
        return doc;
    }

    bool approve(int doc)
    {
        // Old messages are dropped here, so after the call ui().numbers() holds only what this
        // posting raised.
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("MainProdUtv"), [&] { return MainProdUtv(ctx(), doc, m_user, true); });
    }
    bool rollBack(int doc)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("MainProdOtk"), [&] { return MainProdOtk(ctx(), doc, true); });
    }
    // Names the columns to leave out when a production act is rolled back, together with those of
    // AktPerOtk, for the revaluation act that may be attached. Give both snapshots of a comparison
    // the same list.
    static QList<Leftover> rollBackLeaves() { return leftoversOf({QStringLiteral("MainProdOtk"), QStringLiteral("AktPerOtk")}); }

    // The posting tables without the columns the server's clock and the counters fill.
    Snapshot rows()
    {
        return snap({{QStringLiteral("reestr"), {QStringLiteral("last_edit_date")}, QStringLiteral("the server's clock")},
                     {QStringLiteral("point"), {QStringLiteral("last_edit_date")}, QStringLiteral("the server's clock")},
                     {QStringLiteral("jrn"), {QStringLiteral("jrn_number")}, QStringLiteral("a counter")}});
    }
    QStringList columnsOf(const QString& table, const QString& counter)
    {
        QStringList out;
        for (const QString& c : db().tableColumns(table)) {
            // Only the table's column name is lowered, so the counter has to be passed in lower
            // case; "JRN_NUMBER" as an argument would match nothing and stay in the list.
            if (c.toLower() != counter)
                out << c.toLower();
        }
        return out;
    }
    // A stock-journal row of the act as captured: the values given over a row of nothing.
    void addJournalRow(Snapshot& s, const QVariantMap& values)
    {
        QVariantMap v{{QStringLiteral("reestr2_number"), 0},  {QStringLiteral("kurs"), 0.0},           {QStringLiteral("date_move"), today()},
                      {QStringLiteral("fiscal_document"), 0}, {QStringLiteral("nakl_type"), code(DocType::ProductionAct)}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            v.insert(it.key(), it.value());
        addCapturedRow(s, QStringLiteral("jrn"), columnsOf(QStringLiteral("jrn"), QStringLiteral("jrn_number")), v);
    }
    // A consumption row of the act's line `l` from receipt line `from` of `reestr`.
    void addConsumption(Snapshot& s, int doc, int l, int reestr, int from, double kol, double opt, double rozn, const QString& serial)
    {
        // The receipt's document number is looked up in the database, so the line `from` must
        // exist when this is called. One price serves both currency columns, which holds only at
        // rate 1.
        addJournalRow(s, {{QStringLiteral("reestr_number"), reestr},
                          {QStringLiteral("nakl_number"), doc},
                          {QStringLiteral("list_number"), l},
                          {QStringLiteral("nakl_prih_number"), field(QStringLiteral("list"), QStringLiteral("list_number"), from, QStringLiteral("nakl_number"))},
                          {QStringLiteral("list_prih_number"), from},
                          {QStringLiteral("rash_prih"), 0},
                          {QStringLiteral("kol"), kol},
                          {QStringLiteral("cena_opt"), opt},
                          {QStringLiteral("cena_opt_dol"), opt},
                          {QStringLiteral("cena_rozn"), rozn},
                          {QStringLiteral("cena_dol"), rozn},
                          {QStringLiteral("serial_number"), serial}});
    }

    // kolOf() reads the batch's total and rest() what is left of a single receipt line. With flour
    // untouched that is 24 for the batch, but 4 for A and 20 for B.
    double kolOf(int reestr) { return field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), reestr, QStringLiteral("kol")).toDouble(); }
    double rest(int l) { return field(QStringLiteral("list"), QStringLiteral("list_number"), l, QStringLiteral("kol_current")).toDouble(); }
    QVariant lineField(int l, const QString& column) { return field(QStringLiteral("list"), QStringLiteral("list_number"), l, column); }
    void setUser(const QString& column, const QVariant& value)
    {
        // A column name cannot be bound as a parameter, so it is put into the text while the value
        // is bound. The quotes are needed because user is a reserved word.
        db().execute(QStringLiteral("update \"user\" set %1=? where user_number=?").arg(column), {value, m_user});
    }
    // The act's stock-journal rows as "goods kol@opt>" for issues and "goods kol@opt<" for
    // receipts, in the order they were written.
    QStringList moves(int doc)
    {
        QStringList out;
        Recordset rs;
        rs.open(db(),
                QStringLiteral("select tovar.tovar_name, jrn.kol, jrn.cena_opt, jrn.rash_prih from jrn inner join reestr on jrn.reestr_number=reestr.reestr_number"
                               " inner join tovar on reestr.tovar_number=tovar.tovar_number where jrn.nakl_number=? order by jrn.jrn_number"),
                {doc});
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2@%3%4")
                       .arg(rs.value(0).toString())
                       .arg(rs.value(1).toDouble())
                       .arg(rs.value(2).toDouble())
                       .arg(rs.value(3).toInt() != 0 ? QLatin1Char('<') : QLatin1Char('>'));
        return out;
    }

    int m_bread = 0, m_flour = 0, m_yeast = 0, m_recipe = 0;
    int m_flourBatch = 0, m_yeastBatch = 0, m_breadBatch = 0;
    // These are numbers of lines in list, not of documents, and so can be passed to rest() and
    // lineField().
    int m_a = 0, m_b = 0, m_y = 0, m_p = 0, m_line = 0;
};

} // namespace orv::test
