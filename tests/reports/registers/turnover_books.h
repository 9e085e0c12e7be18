#pragma once
#include "posting/waybills/transfer.h"
#include "reports/registers/register_books.h"

namespace orv::test {

// The register books with goods in two categories at both departments, for the reports that
// list stock movements. Added to the books (all at 10:00 but the transfer, at 12:00):
//
//   categories "Drinks" (Tea) and "Sweets" (Biscuits)
//   D1  receipt of 10 Biscuits from Partner into Store, bought at 5, sold at 12
//   D2  sale of 3 Biscuits from Store to Alpha at 12
//       transfer of 2 Tea from Store to Shop 2 at 20 (12:00)
//   D3  receipt of 4 Biscuits from Partner into Shop 2, bought at 6 (3 in the second currency),
//       sold at 12
//
// Worked by hand, quantities (start | receipt | issue | end) over D2..D3:
//   Shop 2  Biscuits  0 | 4 | 0 | 4      Tea 0 | 2 | 0 | 2      subtotal  0 | 6 | 0 | 6
//   Store   Biscuits 10 | 0 | 3 | 7      Tea 7 | 0 | 6 | 1      subtotal 17 | 0 | 9 | 8
//   grand total 17 | 6 | 9 | 14
// over D3 alone:
//   Shop 2  Biscuits  0 | 4 | 0 | 4      Tea 2 | 0 | 0 | 2
//   Store   Biscuits  7 | 0 | 0 | 7      Tea 2 | 0 | 1 | 1
// over D1 alone (Shop 2 holds nothing yet and is not listed):
//   Store   Biscuits  0 | 10 | 0 | 10    Tea 0 | 10 | 3 | 7
// The Tea batch at Store moves: D1 +10 from Partner at 8 / 20, -2 Alpha, -1 Delta; D2 -3 Alpha,
// -2 to Shop 2; D3 -1 Beta.
class TurnoverBooks : public RegisterBooks {
protected:
    void SetUp() override
    {
        RegisterBooks::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_drinks = insert(QStringLiteral("kat"), QStringLiteral("kat_number"),
                          {{QStringLiteral("kat_name"), QStringLiteral("Drinks")}, {QStringLiteral("ext_kat_name"), QStringLiteral("Drinks")}});
        m_sweets = insert(QStringLiteral("kat"), QStringLiteral("kat_number"),
                          {{QStringLiteral("kat_name"), QStringLiteral("Sweets")}, {QStringLiteral("ext_kat_name"), QStringLiteral("Sweets")}});
        db().execute(QStringLiteral("update tovar set kat_number=? where tovar_number=?"), {m_drinks, m_tea});
        m_biscuits = goods(QStringLiteral("Biscuits"), {{QStringLiteral("kat_number"), m_sweets}});

        m_storeBiscuits = receive(m_department, 10, 5, d1);
        ASSERT_NE(m_storeBiscuits, 0);
        {
            QVariantMap header = on(d2);
            header.insert(QStringLiteral("point2_number"), m_alpha);
            const int doc = document(DocType::SalesInvoice, header);
            line(doc, m_biscuits, 3, 12, {{QStringLiteral("reestr_number"), m_storeBiscuits}});
            ASSERT_TRUE(post(QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {doc, m_user, false, false}); }));
        }
        {
            QVariantMap header = on(d2, QTime(12, 0));
            header.insert(QStringLiteral("point2_number"), m_shop2);
            const int doc = document(DocType::TransferIssue, header);
            line(doc, m_tea, 2, 20, {{QStringLiteral("reestr_number"), m_batch}});
            ASSERT_TRUE(post(QStringLiteral("NaklPeredUtv"), [&] { return NaklPeredUtv(ctx(), {doc, m_user, false, false}); }));
        }
        m_shopBiscuits = receive(m_shop2, 4, 6, d3, 2);
        ASSERT_NE(m_shopBiscuits, 0);
        ui().clear();
    }

    // A receipt of Biscuits from the partner into the department, sold at 12; answers the batch
    // filled. The purchase price is `rate` (the document's rate) times its second-currency one.
    int receive(int into, double kol, double cost, const QDate& date, double rate = 1)
    {
        QVariantMap header = on(date);
        header.insert(QStringLiteral("point1_number"), into);
        header.insert(QStringLiteral("kurs"), rate);
        const int doc = document(DocType::PurchaseInvoice, header);
        const int l = line(doc, m_biscuits, kol, 12,
                           {{QStringLiteral("cena_zak"), cost}, {QStringLiteral("cena_zak_dol"), cost / rate}});
        if (!post(QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {doc, m_user, false, false}); }))
            return 0;
        return field(QStringLiteral("list"), QStringLiteral("list_number"), l, QStringLiteral("reestr_number")).toInt();
    }

    int m_drinks = 0, m_sweets = 0, m_biscuits = 0, m_storeBiscuits = 0, m_shopBiscuits = 0;
};

// The lines of a document in print order, one a printed row of a section: "<section>: " and
// the texts of the named controls it prints, joined by "|".
inline QStringList printedLines(const report::ReportDocument& doc, const QStringList& controls)
{
    QStringList out;
    for (const report::ReportPage& page : doc.pages) {
        QString section;
        double top = -1;
        QStringList cells;
        auto flush = [&] {
            if (!cells.isEmpty())
                out << section + QStringLiteral(": ") + cells.join(QLatin1Char('|'));
            cells.clear();
        };
        for (const report::DisplayItem& item : page.items) {
            if (!controls.contains(item.control))
                continue;
            if (item.section != section || item.rect.top() != top) {
                flush();
                section = item.section;
                top = item.rect.top();
            }
            cells << item.text;
        }
        flush();
    }
    return out;
}

} // namespace orv::test
