#pragma once
#include "posting/waybills/transfer.h"
#include "reports/registers/register_books.h"
#include "support/scripted_ui.h"

namespace orv::test {

// The register books with more goods, in two categories, over both departments, for the stock
// reports. Tea (kg) and Juice (pcs) are "Drinks", Candy (pcs) "Sweets". Added to the register
// books' documents (all at 10:00):
//
//   D2  receipt No. 2 of 4 Juice into Store from Partner, bought at 5, sold at 9     Partner +20
//       receipt No. 3 of 6 Candy into Store from Partner, bought at 2, sold at 3     Partner +12
//       receipt No. 4 of 2 Candy into Shop 2 from Partner, bought at 2, sold at 4    Partner +4
//   D3  transfer of 1 Juice from Store to Shop 2 at 9
//       sale of 5 Candy from Shop 2 to Epsilon at 4 (negative stock allowed: Candy at Shop 2 goes to -3)
//   D4  (after the period) sale of 1 Tea from Store to Alpha at 20
//
// Worked by hand, the stock at the end of D3 (quantity at sale price; purchase price):
//   Store:  Tea 3 at 20 (8), Juice 3 at 9 (5), Candy 6 at 3 (2)
//   Shop 2: Juice 1 at 9 (5), Candy -3 at 4 (2)
// and at the end of D1: Store Tea 7 at 20 (8), Shop 2 nothing.
class InventoryBooks : public RegisterBooks {
protected:
    void SetUp() override
    {
        RegisterBooks::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A top category's path, which the category filter reads, is its name.
        auto category = [&](const QString& name) {
            return insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), name}, {QStringLiteral("ext_kat_name"), name}});
        };
        const int drinks = category(QStringLiteral("Drinks"));
        const int sweets = category(QStringLiteral("Sweets"));
        const int kg = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("kg")}});
        const int pcs = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("pcs")}});
        db().execute(QStringLiteral("update tovar set kat_number=?, izmer_number=? where tovar_number=?"), {drinks, kg, m_tea});
        m_juice = goods(QStringLiteral("Juice"), {{QStringLiteral("kat_number"), drinks}, {QStringLiteral("izmer_number"), pcs}});
        m_candy = goods(QStringLiteral("Candy"), {{QStringLiteral("kat_number"), sweets}, {QStringLiteral("izmer_number"), pcs}});
        m_epsilon = partner(QStringLiteral("Epsilon"));
        d4 = today().date().addDays(-1);

        m_juiceBatch = receipt(m_department, m_juice, 4, 5, 9, d2);
        m_candyBatch = receipt(m_department, m_candy, 6, 2, 3, d2);
        m_shopCandyBatch = receipt(m_shop2, m_candy, 2, 2, 4, d2);

        QVariantMap transfer = on(d3);
        transfer.insert(QStringLiteral("point2_number"), m_shop2);
        const int note = document(DocType::TransferIssue, transfer);
        line(note, m_juice, 1, 9, {{QStringLiteral("reestr_number"), m_juiceBatch}, {QStringLiteral("cena_zak"), 5}, {QStringLiteral("cena_zak_dol"), 5}});
        ASSERT_TRUE(post(QStringLiteral("NaklPeredUtv"), [&] { return NaklPeredUtv(ctx(), {note, m_user, false, false}); }));

        db().execute(QStringLiteral("update \"user\" set negative_rests=1 where user_number=?"), {m_user});
        ui().answers.enqueue(vbOK);
        QVariantMap sale = on(d3);
        sale.insert(QStringLiteral("point1_number"), m_shop2);
        sale.insert(QStringLiteral("point2_number"), m_epsilon);
        const int doc = document(DocType::SalesInvoice, sale);
        line(doc, m_candy, 5, 4, {{QStringLiteral("reestr_number"), m_shopCandyBatch}});
        // Asked whether to sell beyond the batch, the user goes on.
        ASSERT_TRUE(post(QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {doc, m_user, true, false}); }));

        ASSERT_TRUE(this->sale(m_alpha, 1, d4));
        ui().clear();
    }

    // A receipt of the goods into the department from the partner, approved; answers its batch.
    // The receipts are numbered from 2 (the register books' one is 1).
    int receipt(int departmentNumber, int goodsNumber, double kol, double bought, double sold, const QDate& date)
    {
        QVariantMap header = on(date);
        header.insert(QStringLiteral("point1_number"), departmentNumber);
        header.insert(QStringLiteral("doc_number"), QString::number(++m_receipts + 1));
        const int doc = document(DocType::PurchaseInvoice, header);
        const int l = line(doc, goodsNumber, kol, sold,
                           {{QStringLiteral("cena_zak"), bought}, {QStringLiteral("cena_zak_dol"), bought}});
        if (!post(QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {doc, m_user, false, false}); }))
            return 0;
        return field(QStringLiteral("list"), QStringLiteral("list_number"), l, QStringLiteral("reestr_number")).toInt();
    }

    // Certificates: Tea's (all digits) ends on D2, Juice's on D4, Candy's has no end date (the
    // stored zero date); the register books' goods have none. The certified goods cost 25.
    void certificates()
    {
        const auto certify = [&](int goodsNumber, const QString& number, const QDateTime& end) {
            db().execute(QStringLiteral("update tovar set certificate=?, cert_end_date=?, cena_rozn_sprav=? where tovar_number=?"),
                         {number, end, 25, goodsNumber});
        };
        certify(m_tea, QStringLiteral("12345"), QDateTime(d2, QTime(0, 0)));
        certify(m_juice, QStringLiteral("J-9"), QDateTime(d4, QTime(0, 0)));
        certify(m_candy, QStringLiteral("Z-1"), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    }

    // Two sales to Alpha of D4 at Store (11:00) carrying more than one item: Tea 1 with Juice 2,
    // and Tea 1 with Juice 1 and Candy 1 (besides the one-line sale of Tea the books make that day).
    void salesTogether()
    {
        struct Line {
            int goods, batch;
            double kol, price;
        };
        const auto saleOf = [&](const QList<Line>& lines) {
            QVariantMap header = on(d4, QTime(11, 0));
            header.insert(QStringLiteral("point2_number"), m_alpha);
            const int doc = document(DocType::SalesInvoice, header);
            for (const Line& l : lines)
                line(doc, l.goods, l.kol, l.price, {{QStringLiteral("reestr_number"), l.batch}});
            EXPECT_TRUE(post(QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {doc, m_user, false, false}); }));
        };
        saleOf({{m_tea, m_batch, 1, 20}, {m_juice, m_juiceBatch, 2, 9}});
        saleOf({{m_tea, m_batch, 1, 20}, {m_juice, m_juiceBatch, 1, 9}, {m_candy, m_candyBatch, 1, 3}});
    }

    int m_receipts = 0;
    int m_juice = 0, m_candy = 0, m_epsilon = 0, m_juiceBatch = 0, m_candyBatch = 0, m_shopCandyBatch = 0;
    QDate d4;
};

// Rows as one text, a line each, as a failure prints them.
inline std::string inventoryLines(const QStringList& rows)
{
    return rows.join(QLatin1Char('\n')).toStdString();
}

} // namespace orv::test
