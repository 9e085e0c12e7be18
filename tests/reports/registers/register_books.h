#pragma once
#include <QDate>
#include <QMap>
#include <QStringList>

#include "platform/report/display_list.h"
#include "posting/settlements/cash_order.h"
#include "posting/waybills/receipt_approval.h"
#include "posting/waybills/shipment.h"
#include "reports/report_on_air.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

namespace orv::test {

// A small set of books made by the real postings, over three days: D1 before the reported
// period, D2 its first day, D3 its last. Two departments (the fixture's "Store" and "Shop 2"),
// one supplier ("Partner"), four clients. Every document is at 10:00 but the cash transfer
// (11:00), so rows of one day keep one order on both engines.
//
//   D1  receipt of 10 Tea from Partner into Store, bought at 8 (sold at 20)   Partner +80 / +80
//       sale of 2 Tea to Alpha                                                Alpha -40 / -40
//       sale of 1 Tea to Delta                                                Delta -20 / -20
//       pay-in slip from Alpha at Store, 10 home currency                     Alpha +10 /  0    cash Store +10
//   D2  sale of 3 Tea to Alpha                                                Alpha -60 / -60
//       pay-in slip from Alpha at Store, 70 home currency                     Alpha +70 /  0    cash Store +70
//   D3  sale of 1 Tea to Beta                                                 Beta  -20 / -20
//       pay-in slip from Beta at Shop 2, 0.50 second currency                 Beta    0 / +0.5  cash Shop 2 +0.5 (second)
//       payment order to Partner at Store, 50 home currency                   Partner -50 / 0   cash Store -50
//       cash transfer of 15 home currency from Store to Shop 2 (11:00)                          cash Store -15, Shop 2 +15
//   Gamma has no documents. The cash documents settle the partner's oldest open documents: Alpha's
//   10 and 70 pay its sale of D1 (40) and 40 of its sale of D2; Beta's second-currency slip
//   brings nothing in the home currency to settle; the payment order settles 50 of the receipt.
//
// Worked by hand, home currency (second currency after the slash):
//   balance at the end of D1 (the eve of the period): Alpha -30/-40, Beta 0/0, Delta -20/-20, Partner 80/80, Gamma 0/0
//   turnover D2..D3: Alpha in 70/0 out 60/60; Beta in 0/0.5 out 20/20; Partner in 0/0 out 50/0
//   balance at the end of D3: Alpha -20/-100, Beta -20/-19.5, Delta -20/-20, Partner 30/80, Gamma 0/0
//   debts at the end of D3 -60/-139.5, credits 30/80
//   cash (all cash points): end of D1 10/0, end of D2 80/0, end of D3 30/0.5
//   cash at Store: end of D1 10, end of D3 15; at Shop 2: end of D1 0, end of D3 15/0.5
class RegisterBooks : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_shop2 = department(QStringLiteral("Shop 2"));
        grantAll(m_user, m_shop2);
        m_alpha = partner(QStringLiteral("Alpha"));
        m_beta = partner(QStringLiteral("Beta"));
        m_gamma = partner(QStringLiteral("Gamma"));
        m_delta = partner(QStringLiteral("Delta"));
        m_tea = goods(QStringLiteral("Tea"));
        if (m_onDay)
            m_onDay(ctx());
        d1 = today().date().addDays(-10);
        d2 = today().date().addDays(-5);
        d3 = today().date().addDays(-2);

        const int receipt = document(DocType::PurchaseInvoice, on(d1));
        const int receiptLine = line(receipt, m_tea, 10, 20, {{QStringLiteral("cena_zak"), 8}, {QStringLiteral("cena_zak_dol"), 8}});
        ASSERT_TRUE(post(QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {receipt, m_user, false, false}); }));
        m_batch = field(QStringLiteral("list"), QStringLiteral("list_number"), receiptLine, QStringLiteral("reestr_number")).toInt();

        ASSERT_TRUE(sale(m_alpha, 2, d1));
        ASSERT_TRUE(sale(m_delta, 1, d1));
        ASSERT_TRUE(cash(DocType::PayInSlip, m_department, m_alpha, 10, 0, d1));
        ASSERT_TRUE(sale(m_alpha, 3, d2));
        ASSERT_TRUE(cash(DocType::PayInSlip, m_department, m_alpha, 70, 0, d2));
        ASSERT_TRUE(sale(m_beta, 1, d3));
        ASSERT_TRUE(cash(DocType::PayInSlip, m_shop2, m_beta, 0, 0.5, d3));
        ASSERT_TRUE(cash(DocType::PaymentOrder, m_department, m_partner, 50, 0, d3));
        ASSERT_TRUE(cash(DocType::CashTransferIssue, m_department, m_shop2, 15, 0, d3, QTime(11, 0)));
        ui().clear();
    }

    QVariantMap on(const QDate& date, const QTime& time = QTime(10, 0)) const
    {
        return {{QStringLiteral("date_nakl"), QDateTime(date, time)}, {QStringLiteral("date_utv"), QDateTime(date, time)}};
    }
    bool post(const QString& name, const std::function<bool()>& approve)
    {
        const bool ok = RunPostingTransaction(ctx(), name, approve);
        if (!ok)
            ADD_FAILURE() << name.toStdString() << " refused: " << ui().messages.value(0).text.toStdString();
        return ok;
    }
    bool sale(int client, double kol, const QDate& date)
    {
        QVariantMap header = on(date);
        header.insert(QStringLiteral("point2_number"), client);
        const int doc = document(DocType::SalesInvoice, header);
        line(doc, m_tea, kol, 20, {{QStringLiteral("reestr_number"), m_batch}});
        return post(QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {doc, m_user, false, false}); });
    }
    bool cash(DocType type, int cashPoint, int counterpart, double home, double second, const QDate& date, const QTime& time = QTime(10, 0))
    {
        QVariantMap header = on(date, time);
        header.insert(QStringLiteral("point1_number"), cashPoint);
        header.insert(QStringLiteral("point2_number"), counterpart);
        header.insert(QStringLiteral("sum_rozn"), home);
        header.insert(QStringLiteral("sum_dol"), second);
        header.insert(QStringLiteral("r_dol"), second != 0 ? 1 : 0);
        header.insert(QStringLiteral("auto_payment"), 1);
        const int doc = document(type, header);
        return post(QStringLiteral("CashOrderUtv"), [&] { return CashOrderUtv(ctx(), doc, m_user); });
    }

    QDateTime endOf(const QDate& date) const { return QDateTime(date, QTime(23, 59, 59)); }

    // The partners' payment terms the debt ageing reads: Alpha 7 days and Beta 0 days (on),
    // Delta 3 days with its switch not set (Null), Gamma and Partner off.
    void paymentTerms()
    {
        const QList<std::tuple<int, int, QVariant>> terms{{m_alpha, 7, 1}, {m_beta, 0, 1}, {m_delta, 3, QVariant()}, {m_gamma, 0, 0}, {m_partner, 0, 0}};
        for (const auto& [point, days, on] : terms)
            db().execute(QStringLiteral("update point set DayZad=?, DayZadOn=? where point_number=?"), {days, on, point});
    }

    int m_shop2 = 0, m_alpha = 0, m_beta = 0, m_gamma = 0, m_delta = 0, m_tea = 0, m_batch = 0;
    QDate d1, d2, d3;
    // Set by a fixture whose books must fall on the same days whatever day it runs: called
    // before the first document to set the workstation's clock.
    std::function<void(Context&)> m_onDay;
};

// A report run's result as the tests read it.
struct RecordedRun : ReportOutput {
    QList<ReportShown> shown;
    QList<report::ReportDocument> printed;
    void show(const ReportShown& s) override { shown << s; }
    bool print(const report::ReportDocument& d, const QString&) override
    {
        printed << d;
        return true;
    }
    void compareRests(const SqlStatement&, int) override {}
};

// The books with a report engine whose shown documents are kept: runReport runs a report over
// a period and answers the document it showed (null, and a failure naming the first message,
// when it showed none).
template <class Books>
class ReportRunOn : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        engine = std::make_unique<ReportEngine>(this->ctx(), output);
    }
    const report::ReportDocument* runReport(int number, int variant, const QDate& from, const QDate& to, std::optional<bool> second = {})
    {
        output.shown.clear();
        ReportParams p;
        p.number = number;
        p.variant = variant;
        p.start = QDateTime(from, QTime(0, 0));
        p.end = QDateTime(to, QTime(23, 59, 59));
        p.secondCurrency = second;
        engine->ReportOnAir(p);
        EXPECT_EQ(output.shown.size(), 1) << this->ui().messages.value(0).text.toStdString();
        return output.shown.isEmpty() ? nullptr : output.shown.last().document.get();
    }

    RecordedRun output;
    std::unique_ptr<ReportEngine> engine;
};

// The Detail rows of a document, each the texts of the named controls joined by "|"; a text
// printed in its own background colour (or white on nothing) reads as blank.
inline QStringList detailRows(const report::ReportDocument& doc, const QStringList& controls)
{
    QStringList out;
    for (const report::ReportPage& page : doc.pages) {
        QList<QMap<QString, QString>> rows;
        double lastTop = -1;
        for (const report::DisplayItem& item : page.items) {
            if (item.section != QLatin1String("Detail") || !controls.contains(item.control))
                continue;
            if (item.rect.top() != lastTop) {
                rows << QMap<QString, QString>();
                lastTop = item.rect.top();
            }
            const QColor back = item.backColor.isValid() ? item.backColor : QColor(Qt::white);
            rows.last().insert(item.control, item.foreColor == back ? QString() : item.text);
        }
        for (const auto& r : rows) {
            QStringList cells;
            for (const QString& c : controls)
                cells << r.value(c);
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

// The text of each named control in the document (the first it prints).
inline QMap<QString, QString> controlTexts(const report::ReportDocument& doc, const QStringList& controls)
{
    QMap<QString, QString> out;
    for (const report::ReportPage& page : doc.pages)
        for (const report::DisplayItem& item : page.items)
            if (controls.contains(item.control) && !out.contains(item.control))
                out.insert(item.control, item.text);
    return out;
}

} // namespace orv::test
