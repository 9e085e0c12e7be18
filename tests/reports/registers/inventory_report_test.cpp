/*
 * Runs report 7, the movement of stock between an opening and a closing value, and checks it in
 * two ways: against figures worked by hand from the inventory books, and against the stock
 * calculations of the program itself. The fixture owns the engine and the recorder it prints into;
 * a test stores its filter, runs a variant over a period, and reads the recorded document through
 * helpers that turn it into strings. The filter has to be stored before the run, and a document
 * has to be read before the next one.
 */
#include <gtest/gtest.h>

#include "common/stock/stock_value.h"
#include "reports/registers/inventory_books.h"
#include "reports/registers/inventory_report.h"
#include "reports/report_filter_store.h"

namespace orv::test {
namespace {

// The row text is the document type, the department, the other party, the sum at purchase price
// and the sum at sale price. In a transfer the department is the side whose stock moves: the
// receipt reads Shop 2 then Store, the issue Store then Shop 2.
const QStringList kInventoryRowControls{QStringLiteral("NaklTypeCaption"), QStringLiteral("Field1"), QStringLiteral("Field2"), QStringLiteral("Field3"),
                               QStringLiteral("Field4")};
// Purchase value before sale value, for the opening, the closing and the difference. The tests
// count on these positions: the first four are the stock values, and index 4 is the purchase
// difference.
const QStringList kInventoryValueControls{QStringLiteral("start_sum_opt"), QStringLiteral("start_sum_rozn"), QStringLiteral("end_sum_opt"),
                                 QStringLiteral("end_sum_rozn"), QStringLiteral("diff_sum_opt"), QStringLiteral("diff_sum_rozn")};

class InventoryReportRun : public InventoryBooks {
protected:
    void SetUp() override
    {
        InventoryBooks::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked again here before the engine is built on the context.
        if (IsSkipped() || HasFatalFailure())
            return;
        engine = std::make_unique<ReportEngine>(ctx(), output);
    }
    // Answers the one document shown, or null when none was. The pointer is borrowed from the
    // recorder, whose list is cleared at the start of each run, so it must not be kept past the
    // next call.
    const report::ReportDocument* run(int variant, const QDate& first, const QDate& last)
    {
        output.shown.clear();
        ReportParams p;
        p.number = 7;
        p.variant = variant;
        p.start = QDateTime(first, QTime(0, 0));
        // The books' documents are timed at 10:00, so the period has to reach beyond midnight of
        // its last day to take that day's documents in.
        p.end = endOf(last);
        engine->ReportOnAir(p);
        EXPECT_EQ(output.shown.size(), 1) << ui().messages.value(0).text.toStdString();
        return output.shown.isEmpty() ? nullptr : output.shown.last().document.get();
    }
    // Replaces the stored filter as a whole; an empty list therefore clears it and leaves both
    // departments and all goods in.
    void filter(const QList<FilterRow>& rows)
    {
        ReportFilterStore store(ctx().local(LocalDatabase::Filter));
        store.emptyCurrent();
        for (const FilterRow& r : rows)
            store.addCurrent(r);
    }
    // The values the report prints at the top and the bottom; the difference empty when hidden.
    QStringList values(const report::ReportDocument& doc)
    {
        // A control that was not printed comes out as an empty string, so the list has six entries
        // in every case and index 4 can be read without a check.
        const QMap<QString, QString> texts = controlTexts(doc, kInventoryValueControls);
        QStringList out;
        for (const QString& c : kInventoryValueControls)
            out << texts.value(c);
        return out;
    }

    // Declared before the engine, which writes into it, so that it is destroyed after the engine.
    RecordedRun output;
    std::unique_ptr<ReportEngine> engine;
};

// The group headings with their colour and the group totals.
QStringList inventoryGroups(const report::ReportDocument& doc)
{
    // Takes the items in page order, so a group gives its coloured heading, its total caption and
    // then its two sums: "Receipt blue", "Receipt Total", "41.00", "71.00". A direction without
    // documents gives nothing, as the goods filter case expects for receipts.
    QStringList out;
    for (const report::ReportPage& page : doc.pages)
        for (const report::DisplayItem& item : page.items) {
            if (item.control == QLatin1String("GroupName"))
                out << item.text + (item.foreColor == QColor(Qt::red) ? QStringLiteral(" red") : item.foreColor == QColor(Qt::blue) ? QStringLiteral(" blue") : QString());
            if (item.control == QLatin1String("TotalGroup") || item.control.endsWith(QLatin1String("_itog")))
                out << item.text;
        }
    return out;
}

// (variant, period, filter) -> the documents by direction with their group totals, the opening
// and closing values and the difference line, worked by hand from the books.
TEST_P(InventoryReportRun, DocumentsByDirectionBetweenTheOpeningAndClosingValues)
{
    const QString two = d2.toString(QStringLiteral("dd.MM.yyyy"));
    const QString three = d3.toString(QStringLiteral("dd.MM.yyyy"));
    // The row that limits a run to Store; two cases share it, and both expect the same documents
    // and values.
    const FilterRow store{int(FilterKind::Location), QStringLiteral("Store"), 0};
    struct Case {
        const char* what;
        int variant;
        QDate first;
        QList<FilterRow> filter;
        QStringList rows;
        QStringList groups;
        QStringList values;   // opening, closing, difference (empty: the line is hidden)
    };
    // The difference is opening plus receipts less issues less closing. Over both departments, 56
    // + 41 - 47 - 50 = 0 and 140 + 71 - 109 - 102 = 0, so the line is hidden. With Tea alone there
    // are no receipts: 56 - 32 - 50 = -26 and 140 - 80 - 102 = -42. With the cash, 140 + 10 opens
    // and 102 + 30 closes: 150 + 71 - 109 - 132 = -20. Within a direction the rows run by day,
    // with Shop 2 ahead of Store on the same day.
    const QList<Case> cases{
        {"both departments over D2 and D3: the values add up, no difference line", 1, d2, {},
         {QStringLiteral("PI|Shop 2|Partner|4.00|8.00"), QStringLiteral("PI|Store|Partner|20.00|36.00"), QStringLiteral("PI|Store|Partner|12.00|18.00"),
          QStringLiteral("GTN (Receipt)|Shop 2|Store|5.00|9.00"), QStringLiteral("SI|Store|Alpha|24.00|60.00"), QStringLiteral("SI|Shop 2|Epsilon|10.00|20.00"),
          QStringLiteral("SI|Store|Beta|8.00|20.00"), QStringLiteral("GTN (Issue)|Store|Shop 2|5.00|9.00")},
         {QStringLiteral("Receipt blue"), QStringLiteral("Receipt Total"), QStringLiteral("41.00"), QStringLiteral("71.00"), QStringLiteral("Issue red"),
          QStringLiteral("Issue Total"), QStringLiteral("47.00"), QStringLiteral("109.00")},
         {QStringLiteral("56.00"), QStringLiteral("140.00"), QStringLiteral("50.00"), QStringLiteral("102.00"), {}, {}}},
        {"one day, D3: the stock at the end of D2 opens", 1, d3, {},
         {QStringLiteral("GTN (Receipt)|Shop 2|Store|5.00|9.00"), QStringLiteral("SI|Shop 2|Epsilon|10.00|20.00"), QStringLiteral("SI|Store|Beta|8.00|20.00"),
          QStringLiteral("GTN (Issue)|Store|Shop 2|5.00|9.00")},
         {QStringLiteral("Receipt blue"), QStringLiteral("Receipt Total"), QStringLiteral("5.00"), QStringLiteral("9.00"), QStringLiteral("Issue red"),
          QStringLiteral("Issue Total"), QStringLiteral("23.00"), QStringLiteral("49.00")},
         {QStringLiteral("68.00"), QStringLiteral("142.00"), QStringLiteral("50.00"), QStringLiteral("102.00"), {}, {}}},
        {"the department filter limits the values and the documents", 1, d2, {store},
         {QStringLiteral("PI|Store|Partner|20.00|36.00"), QStringLiteral("PI|Store|Partner|12.00|18.00"), QStringLiteral("SI|Store|Alpha|24.00|60.00"),
          QStringLiteral("SI|Store|Beta|8.00|20.00"), QStringLiteral("GTN (Issue)|Store|Shop 2|5.00|9.00")},
         {QStringLiteral("Receipt blue"), QStringLiteral("Receipt Total"), QStringLiteral("32.00"), QStringLiteral("54.00"), QStringLiteral("Issue red"),
          QStringLiteral("Issue Total"), QStringLiteral("37.00"), QStringLiteral("89.00")},
         {QStringLiteral("56.00"), QStringLiteral("140.00"), QStringLiteral("51.00"), QStringLiteral("105.00"), {}, {}}},
        // The department query takes only the department rows of the filter: a client row
        // beside them (here one that leaves nobody out) neither breaks it nor empties the values.
        {"a client row beside the department row", 1, d2, {store, {int(FilterKind::Client), QStringLiteral("Nobody"), 1}},
         {QStringLiteral("PI|Store|Partner|20.00|36.00"), QStringLiteral("PI|Store|Partner|12.00|18.00"), QStringLiteral("SI|Store|Alpha|24.00|60.00"),
          QStringLiteral("SI|Store|Beta|8.00|20.00"), QStringLiteral("GTN (Issue)|Store|Shop 2|5.00|9.00")},
         {QStringLiteral("Receipt blue"), QStringLiteral("Receipt Total"), QStringLiteral("32.00"), QStringLiteral("54.00"), QStringLiteral("Issue red"),
          QStringLiteral("Issue Total"), QStringLiteral("37.00"), QStringLiteral("89.00")},
         {QStringLiteral("56.00"), QStringLiteral("140.00"), QStringLiteral("51.00"), QStringLiteral("105.00"), {}, {}}},
        // A goods filter limits the documents but not the stock values of the departments: the
        // difference is the movement of the goods the filter left out.
        {"a goods filter", 1, d2, {{int(FilterKind::GoodsItem), QStringLiteral("Tea"), 0}},
         {QStringLiteral("SI|Store|Alpha|24.00|60.00"), QStringLiteral("SI|Store|Beta|8.00|20.00")},
         {QStringLiteral("Issue red"), QStringLiteral("Issue Total"), QStringLiteral("32.00"), QStringLiteral("80.00")},
         {QStringLiteral("56.00"), QStringLiteral("140.00"), QStringLiteral("50.00"), QStringLiteral("102.00"), QStringLiteral("-26.00"),
          QStringLiteral("-42.00")}},
        // With the cash: Store held 10 at the end of D1, Store and Shop 2 15 each at the end of
        // D3; the documents do not move it, so it shows as a difference.
        {"variant 3 adds the cash to the sale-price values", 3, d2, {},
         {QStringLiteral("PI|Shop 2|Partner|4.00|8.00"), QStringLiteral("PI|Store|Partner|20.00|36.00"), QStringLiteral("PI|Store|Partner|12.00|18.00"),
          QStringLiteral("GTN (Receipt)|Shop 2|Store|5.00|9.00"), QStringLiteral("SI|Store|Alpha|24.00|60.00"), QStringLiteral("SI|Shop 2|Epsilon|10.00|20.00"),
          QStringLiteral("SI|Store|Beta|8.00|20.00"), QStringLiteral("GTN (Issue)|Store|Shop 2|5.00|9.00")},
         {QStringLiteral("Receipt blue"), QStringLiteral("Receipt Total"), QStringLiteral("41.00"), QStringLiteral("71.00"), QStringLiteral("Issue red"),
          QStringLiteral("Issue Total"), QStringLiteral("47.00"), QStringLiteral("109.00")},
         {QStringLiteral("56.00"), QStringLiteral("150.00"), QStringLiteral("50.00"), QStringLiteral("132.00"), QStringLiteral("0.00"), QStringLiteral("-20.00")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        filter(c.filter);
        // Every case ends on D3, so the closing value changes only with the filter and the cash,
        // while the first day moves the opening value.
        const report::ReportDocument* doc = run(c.variant, c.first, d3);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(inventoryLines(detailRows(*doc, kInventoryRowControls)), inventoryLines(c.rows));
        EXPECT_EQ(inventoryLines(inventoryGroups(*doc)), inventoryLines(c.groups));
        EXPECT_EQ(inventoryLines(values(*doc)), inventoryLines(c.values));
        // The label must be there exactly when a difference is expected. One nonzero difference is
        // enough to print both: variant 3 shows 0.00 at purchase price beside -20.00.
        EXPECT_EQ(controlTexts(*doc, {QStringLiteral("Label95")}).isEmpty(), c.values.at(4).isEmpty());
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

// The opening and closing values are the stock values the stock calculations give for the
// eve of the period and its last day, summed over the departments the filter leaves.
TEST_P(InventoryReportRun, ValuesAgreeWithTheStockValue)
{
    // The order matters for the last check of this test, which compares the lists element by
    // element.
    const QList<int> both{m_department, m_shop2};
    for (const QDate& first : {d2, d3, d4}) {
        SCOPED_TRACE(first.toString().toStdString());
        filter({});
        // D4 lies after D3, so that pass takes D4 as both ends of the period instead of running
        // backwards; the sale of 1 Tea on that day then falls inside it.
        const report::ReportDocument* doc = run(1, first, d3 < first ? first : d3);
        ASSERT_NE(doc, nullptr);
        // The opening value is the stock at the last second of the day before. For a period that
        // starts on D3 this is the end of D2, where the first test expects 68.00 and 142.00.
        const QDateTime eve(first.addDays(-1), QTime(23, 59, 59));
        const QDateTime last = endOf(d3 < first ? first : d3);
        double startOpt = 0, startRozn = 0, endOpt = 0, endRozn = 0;
        // Shop 2 lowers the sums at the end of D3, because its Candy is at -3: it is worth 5 - 6 =
        // -1 at purchase price and 9 - 12 = -3 at sale price, which brings Store's 51 and 105 down
        // to 50 and 102.
        for (int department : both) {
            startOpt += RestOptOnDate(ctx(), department, eve, false);
            startRozn += RestRoznOnDateNew(ctx(), department, eve, false);
            endOpt += RestOptOnDate(ctx(), department, last, false);
            endRozn += RestRoznOnDateNew(ctx(), department, last, false);
        }
        const QStringList printed = values(*doc);
        // The sums are written with two decimals to compare them as printed text; the two
        // difference values are left out, since the stock calculations have no counterpart for
        // them.
        EXPECT_EQ(printed.mid(0, 4), (QStringList{QString::number(startOpt, 'f', 2), QString::number(startRozn, 'f', 2), QString::number(endOpt, 'f', 2),
                                                  QString::number(endRozn, 'f', 2)}));
    }
    // The filter was cleared in the last pass of the loop, and with no department row the report
    // has to cover both departments.
    EXPECT_EQ(InventoryReport::filteredDepartments(ctx()), both);
}

// Variant 1 prints every column; 0 hides the number, 2 the date and the number; the hidden
// cells leave their place and the others do not move.
TEST_P(InventoryReportRun, VariantColumns)
{
    struct Case {
        int variant;
        bool date, number;
    };
    // Each column is checked together with its heading, so a variant that hid only one of the two
    // would fail.
    for (const Case& c : {Case{1, true, true}, Case{0, true, false}, Case{2, false, false}}) {
        SCOPED_TRACE(c.variant);
        filter({});
        const report::ReportDocument* doc = run(c.variant, d2, d3);
        ASSERT_NE(doc, nullptr);
        // The reference keeps the page alive for this pass, and with it the items that find points
        // to.
        const report::ReportPage& page = doc->pages.value(0);
        EXPECT_EQ(page.find(QStringLiteral("date_utv")) != nullptr, c.date);
        EXPECT_EQ(page.find(QStringLiteral("Label91")) != nullptr, c.date);
        EXPECT_EQ(page.find(QStringLiteral("doc_number")) != nullptr, c.number);
        EXPECT_EQ(page.find(QStringLiteral("doc_number_caption")) != nullptr, c.number);
        const report::DisplayItem* rozn = page.find(QStringLiteral("Field4"));
        const report::DisplayItem* type = page.find(QStringLiteral("NaklTypeCaption"));
        ASSERT_TRUE(rozn && type);
        // Measured from the type cell, so the position of the row on the page does not matter: the
        // distance has to be the same in all three variants, whether or not the date and the
        // number are printed.
        EXPECT_DOUBLE_EQ(rozn->rect.left() - type->rect.left(), 7228);
        // The cell is read only where it was printed, as find answers null for a hidden one. The
        // date expected is D2, the day of the first receipts in the period.
        if (c.date) {
            EXPECT_EQ(page.find(QStringLiteral("date_utv"))->text, d2.toString(QStringLiteral("dd.MM.yyyy")));
        }
    }
}

ORV_ON_BOTH_ENGINES(InventoryReportRun);

} // namespace
} // namespace orv::test
