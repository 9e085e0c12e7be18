/*
 * Builds a small set of approved documents, order lines and one goods batch for settlement queries
 * to find, and turns query results into string lists that are easy to compare. SetUp inserts the
 * rows once the base fixture is ready and keeps the numbers that tests need in fields. Documents
 * carry their label as doc_number, so an expected result reads as a list of names.
 */
#pragma once
#include <QDateTime>
#include <QStringList>

#include "cash/cash_order_data.h"
#include "cash/settlements.h"
#include "db/query_runner.h"
#include "support/posting_fixture.h"

namespace orv::test {

// A client's documents around a period in March: one at each edge, one of a department where the
// user has no rights, one of another partner, an approved client order, and reservations.
class SettlementsFixture : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        hidden = department(QStringLiteral("Hidden"));
        other = partner(QStringLiteral("Other"));
        const auto at = [](int day, int hour) { return QDateTime(QDate(2024, 3, day), QTime(hour, 0)); };
        named("before", DocType::SalesInvoice, 100, {{QStringLiteral("date_utv"), at(9, 18)}, {QStringLiteral("sum_vzr_dol"), 4.0}});
        named("first day", DocType::PayInSlip, 30, {{QStringLiteral("date_utv"), at(10, 0)}, {QStringLiteral("sum_vzr_dol"), 1.0}});
        // At 23:00 this sale is lost if the period's end is compared as midnight of the 20th.
        named("last day late", DocType::SalesInvoice, 50, {{QStringLiteral("date_utv"), at(20, 23)}, {QStringLiteral("sum_vzr_dol"), 2.0}});
        named("after", DocType::SalesInvoice, 7, {{QStringLiteral("date_utv"), at(21, 0)}});
        named("hidden department", DocType::SalesInvoice, 20, {{QStringLiteral("date_utv"), at(12, 9)}, {QStringLiteral("point1_number"), hidden}});
        named("other partner", DocType::SalesInvoice, 5, {{QStringLiteral("date_utv"), at(12, 9)}, {QStringLiteral("point2_number"), other}});
        order = named("order", DocType::ClientOrder, 10, {{QStringLiteral("date_utv"), at(11, 9)}, {QStringLiteral("order_rezerved"), 1}});
        tea = goods(QStringLiteral("Tea"), {{QStringLiteral("kol_in_pak"), 12}});
        teaBatch = batch(tea, 40, 3, 0.5, {{QStringLiteral("comment"), QStringLiteral("shelf 2")}, {QStringLiteral("rezerv2"), QStringLiteral("red")},
                                           {QStringLiteral("rezerv5"), QStringLiteral("big")}});
        // Here 25 of the 30 are still open, while the next line has 0 left and must not be listed
        // as a reservation.
        reserved = line(order, tea, 30, 3, {{QStringLiteral("kol_current"), 25}, {QStringLiteral("reestr_number"), teaBatch}, {QStringLiteral("cena_dol"), 0.5}});
        line(order, tea, 5, 3, {{QStringLiteral("kol_current"), 0}, {QStringLiteral("reestr_number"), teaBatch}});
        // The amount of 0 keeps this order from moving the balances, while its line is still there
        // for a user of that department.
        const int hiddenOrder = named("hidden order", DocType::ClientOrder, 0,
                                      {{QStringLiteral("date_utv"), at(11, 9)}, {QStringLiteral("order_rezerved"), 1}, {QStringLiteral("point1_number"), hidden}});
        line(hiddenOrder, tea, 2, 3, {{QStringLiteral("kol_current"), 2}, {QStringLiteral("reestr_number"), teaBatch}});
    }
    int named(const char* number, DocType type, double amount, QVariantMap more)
    {
        more.insert(QStringLiteral("doc_number"), QLatin1String(number));
        return approvedDocument(type, amount, more);
    }
    QStringList numbers(const CashStatement& s, const char* field = "doc_number")
    {
        // Rows keep the order the statement gives them, so comparisons depend on it unless the
        // caller sorts; no rows give an empty list.
        RecordsetPtr rows = OpenRecordset(db(), s.sql, s.params);
        QStringList out;
        for (; !rows->eof(); rows->moveNext())
            out << rows->value(QLatin1String(field)).toString();
        return out;
    }

    const QDate start{2024, 3, 10}, end{2024, 3, 20};
    int hidden = 0, other = 0, order = 0, tea = 0, teaBatch = 0, reserved = 0;
};

} // namespace orv::test
