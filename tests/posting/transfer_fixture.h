#pragma once
#include "posting/shipment_fixture.h"
#include "posting/waybills/transfer.h"
#include "support/posting_invariants.h"

namespace orv::test {

// The shipment fixture's tea (a Store batch of 24: receipt A holds 4 bought at 8, B 20 at 12)
// moved to a second department, Shop, where the user may work too.
class TransferTest : public ShipmentTest {
protected:
    void SetUp() override
    {
        ShipmentTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_shop = department(QStringLiteral("Shop"));
        grantAll(m_user, m_shop);
    }

    // A transfer from Store to Shop of one line of tea from the Store batch at 20.
    int transfer(double kol, const QVariantMap& lineColumns = {}, const QVariantMap& header = {})
    {
        QVariantMap h{{QStringLiteral("point2_number"), m_shop}};
        for (auto it = header.cbegin(); it != header.cend(); ++it)
            h.insert(it.key(), it.value());
        return invoice(kol, lineColumns, h, DocType::TransferIssue);
    }
    // A Shop batch of tea at `price` that a purchase three days ago brought in (bought at 9).
    int shopBatch(double kol, double price = 20)
    {
        const int reestr = batch(m_tea, kol, price, price, {{QStringLiteral("point_number"), m_shop}});
        const QDateTime date = today().addDays(-3);
        const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), date}, {QStringLiteral("point1_number"), m_shop}});
        const int l = line(doc, m_tea, kol, price,
                           {{QStringLiteral("kol_current"), kol}, {QStringLiteral("cena_opt"), 9.0}, {QStringLiteral("cena_opt_dol"), 9.0},
                            {QStringLiteral("reestr_number"), reestr}});
        incomingRow(reestr, doc, l, kol, 9, date);
        return reestr;
    }
    bool approve(int doc)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("NaklPeredUtv"), [&] { return NaklPeredUtv(ctx(), {doc, m_user, true, false}); });
    }
    bool rollBack(int doc)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("NaklPeredOtk"), [&] { return NaklPeredOtk(ctx(), doc, true); });
    }
    static QList<Leftover> rollBackLeaves()
    {
        return leftoversOf({QStringLiteral("RollbackFrame"), QStringLiteral("NaklPeredOtk"), QStringLiteral("AktPerOtk")});
    }
    // A journal row of the transfer line: an issue row from a receipt line (rashPrih 0, type 2)
    // or its receipt row (1, type 3, naming the line itself).
    void addTransferRow(Snapshot& s, int doc, int reestr, int reestr2, int receiptLine, double kol, double opt, bool receipt)
    {
        const int receiptDoc = field(QStringLiteral("list"), QStringLiteral("list_number"), receiptLine, QStringLiteral("nakl_number")).toInt();
        addCapturedRow(s, QStringLiteral("jrn"), columnsOf(QStringLiteral("jrn"), QStringLiteral("jrn_number")),
                       {{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("reestr2_number"), reestr2}, {QStringLiteral("nakl_number"), doc},
                        {QStringLiteral("list_number"), m_line}, {QStringLiteral("nakl_prih_number"), receiptDoc},
                        {QStringLiteral("list_prih_number"), receiptLine},
                        {QStringLiteral("nakl_type"), code(receipt ? DocType::TransferReceipt : DocType::TransferIssue)},
                        {QStringLiteral("rash_prih"), receipt ? 1 : 0}, {QStringLiteral("kol"), kol}, {QStringLiteral("date_move"), today()},
                        {QStringLiteral("cena_opt"), opt}, {QStringLiteral("cena_opt_dol"), opt}, {QStringLiteral("cena_rozn"), 20.0},
                        {QStringLiteral("cena_dol"), 20.0}, {QStringLiteral("kurs"), 0.0}, {QStringLiteral("serial_number"), QStringLiteral("S-1")},
                        {QStringLiteral("fiscal_document"), 0}});
    }
    // The Shop batches of tea as "kol@price", by number.
    QStringList shopBatches()
    {
        QStringList out;
        Recordset rs;
        rs.open(db(), QStringLiteral("select kol, cena_rozn from reestr where point_number=? order by reestr_number"), {m_shop});
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1@%2").arg(rs.value(0).toDouble()).arg(rs.value(1).toDouble());
        return out;
    }
    int attachedActs(int doc)
    {
        return scalar(QStringLiteral("select count(*) from nakl where bundle_nakl_number=? and nakl_type=?"), {doc, code(DocType::Revaluation)}).toInt();
    }

    int m_shop = 0;
};

} // namespace orv::test
