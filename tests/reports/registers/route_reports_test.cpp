#include <gtest/gtest.h>

#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/row_source.h"
#include "platform/report/value_format.h"
#include "reports/registers/route_books.h"
#include "reports/registers/route_list_reports.h"
#include "reports/report_filter_store.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

class RouteReportRun : public RouteBooks {
protected:
    void SetUp() override
    {
        RouteBooks::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        engine = std::make_unique<ReportEngine>(ctx(), output);
    }
    const report::ReportDocument* run(int number, int variant, const QString& addSql = {}, const QDateTime& end = {}, bool second = false,
                                      const QDate& start = {})
    {
        output.shown.clear();
        ReportParams p;
        p.number = number;
        p.variant = variant;
        p.start = QDateTime(start.isValid() ? start : d1, QTime(0, 0));
        p.end = end.isValid() ? end : endOf(d3);
        p.addSql = addSql;
        p.secondCurrency = second;
        engine->ReportOnAir(p);
        EXPECT_EQ(output.shown.size(), 1) << ui().messages.value(0).text.toStdString();
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
        return output.shown.isEmpty() ? nullptr : output.shown.last().document.get();
    }
    QString day(const QDate& d, const char* format) { return report::formatValue(QDateTime(d, QTime(0, 0)), QLatin1String(format), ctx().systemLocale()); }
    static std::string lines(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

    RecordedRun output;
    std::unique_ptr<ReportEngine> engine;
};

// The route sheet: the points of each route numbered from 1 in their order, each route's
// distance its own; the brief variant drops the licence and contract columns onto portrait
// paper as wide as the distance column reaches; the route card's filter takes one route.
TEST_P(RouteReportRun, TheRouteSheetNumbersEachRoutesPointsAndSumsItsDistance)
{
    SetLocalParam(ctx(), QStringLiteral("AltRowReport"), true);
    const QString north = QString::number(m_north), south = QString::number(m_south);
    struct Case {
        const char* what;
        int variant;
        QString filter;
        QStringList lines;
        QList<bool> shaded;
    };
    const QList<Case> cases{
        {"every route, full", 1, {},
         {QStringLiteral("GroupHeader1: ") + north, QStringLiteral("GroupHeader1: North"), QStringLiteral("Detail: 1|1 High Street|Alpha|4.5|L-1|31.01.2027|C-7|"),
          QStringLiteral("Detail: 2|2 Mill Road|Beta|2.25||||"), QStringLiteral("GroupFooter1: 6.75"), QStringLiteral("GroupHeader1: ") + south, QStringLiteral("GroupHeader1: South"),
          QStringLiteral("Detail: 1|5 Dock Lane|Delta|7||||"), QStringLiteral("GroupFooter1: 7")},
         {false, true, false}},
        {"every route, brief", 0, {},
         {QStringLiteral("GroupHeader1: ") + north, QStringLiteral("GroupHeader1: North"), QStringLiteral("Detail: 1|1 High Street|Alpha|4.5"), QStringLiteral("Detail: 2|2 Mill Road|Beta|2.25"),
          QStringLiteral("GroupFooter1: 6.75"), QStringLiteral("GroupHeader1: ") + south, QStringLiteral("GroupHeader1: South"), QStringLiteral("Detail: 1|5 Dock Lane|Delta|7"),
          QStringLiteral("GroupFooter1: 7")},
         {false, true, false}},
        {"the route card's route", 1, QStringLiteral("route_number=") + south,
         {QStringLiteral("GroupHeader1: ") + south, QStringLiteral("GroupHeader1: South"), QStringLiteral("Detail: 1|5 Dock Lane|Delta|7||||"), QStringLiteral("GroupFooter1: 7")},
         {false}},
    };
    const QStringList controls{"route_number", "comment", "pos_number", "delive_address", "client_name", "up_point_distance",
                               "Field2", "Field3", "Field4", "Field5", "total_up_point_distance"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const report::ReportDocument* doc = run(45, c.variant, c.filter);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(lines(printedLines(*doc, controls)), lines(c.lines));
        QList<bool> shaded;
        for (const report::ReportPage& page : doc->pages)
            for (const report::DisplayItem* item : page.findAll(QStringLiteral("delive_address")))
                if (item->section == QLatin1String("Detail"))
                    shaded << item->backColor.isValid();
        EXPECT_EQ(shaded, c.shaded);
        const QSizeF paper = doc->pages.value(0).size;
        EXPECT_EQ(paper.width() < paper.height(), c.variant == 0);
        double right = 0;
        for (const report::DisplayItem& item : doc->pages.value(0).items)
            right = std::max(right, item.rect.right());
        EXPECT_LE(right, 720 + (c.variant == 0 ? 10205 : 14740) + 1);
    }
}

// The waybill printout: each approved waybill of the period with its documents in the order of
// the route, numbered from 1 per waybill, with the amount still to pay and the fiscal flag; the
// stored distance and weight below; an open waybill is not printed; the card's filter takes one.
TEST_P(RouteReportRun, TheWaybillListsItsDocumentsAlongTheRoute)
{
    db().execute(QStringLiteral("update nakl set fiscal_document=1, osn='Contract 5' where nakl_number=?"), {sale(4)});
    const auto money = [&](int waybill, const char* column) {
        return report::formatValue(scalar(QStringLiteral("select %1 from route_list where route_list_number=?").arg(QLatin1String(column)), {waybill}),
                                   QStringLiteral("#,##0.00"), ctx().systemLocale());
    };
    const auto header = [&](int waybill, const QDate& date, const char* route) {
        return QStringList{QStringLiteral("GroupHeader1: %1|%2|%3").arg(waybill).arg(day(date, "dd mmmm yyyy"), QString::fromLatin1(route)),
                           QStringLiteral("GroupHeader1: Volvo FH|AB 123|Ivan Petrov"), QStringLiteral("GroupHeader1: Order 7")};
    };
    const auto footer = [&](int waybill) {
        return QStringList{QStringLiteral("GroupFooter1: ") + money(waybill, "distance"), QStringLiteral("GroupFooter1: ") + money(waybill, "weight")};
    };
    const QStringList first = header(m_w1, d3, "North")
                              + QStringList{QStringLiteral("Detail: 1|S-3|Store|Alpha|1 High Street|No||20.00|||"),
                                            QStringLiteral("Detail: 2|S-5|Store|Alpha|1 High Street|No||36.00|||"),
                                            QStringLiteral("Detail: 3|S-4|Store|Beta|2 Mill Road|Yes||20.00|Contract 5||"),
                                            QStringLiteral("Detail: 4|S-6|Shop 2|Beta|2 Mill Road|No||12.00|||")}
                              + footer(m_w1);
    const QStringList second = header(m_w2, d1, "South") + QStringList{QStringLiteral("Detail: 1|S-2|Store|Delta|5 Dock Lane|No||20.00|||")} + footer(m_w2);
    struct Case {
        const char* what;
        QString filter;
        QStringList lines;
        QStringList contents;
        bool secondCurrency = false;
    };
    // In the second currency the amount to pay is the document's second-currency one.
    db().execute(QStringLiteral("update nakl set sum_opl_dol=1.25 where nakl_number=?"), {sale(2)});
    QStringList secondInDollars = second;
    secondInDollars.replaceInStrings(QStringLiteral("|20.00|"), QStringLiteral("|1.25|"));
    const QList<Case> cases{
        {"every approved waybill", {}, first + second, {QString::number(m_w1), QString::number(m_w2)}},
        {"the card's waybill", QStringLiteral("route_list_number=%1").arg(m_w2), second, {QString::number(m_w2)}},
        {"an open waybill prints nothing", QStringLiteral("route_list_number=%1").arg(m_w3), {}, {}},
        {"the second currency", QStringLiteral("route_list_number=%1").arg(m_w2), secondInDollars, {QString::number(m_w2)}, true},
    };
    const QStringList controls{"route_list_number", "route_list_date_utv", "comment", "model", "reg_number", "expeditor", "route_list_osn",
                               "pos_number", "doc_number", "point", "client_name", "delive_address", "fiscal_document", "fldPKO", "sum_opl",
                               "osn", "fldMoneyK", "fldMoneyVM", "distance", "weight"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const report::ReportDocument* doc = run(42, 0, c.filter, {}, c.secondCurrency);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(lines(printedLines(*doc, controls)), lines(c.lines));
        QStringList contents;
        for (const report::TocEntry& e : doc->toc)
            contents << e.text;
        EXPECT_EQ(contents, c.contents);
        // One page: the captions stand in the waybill's header only.
        EXPECT_EQ(doc->pages.value(0).find(QStringLiteral("phDocNumber")), nullptr);
    }
}

// A waybill longer than a page: the first page has the captions in the waybill's header only,
// the next repeats them above the rows, and the numbers run on.
TEST_P(RouteReportRun, AWaybillOverAPageRepeatsItsCaptionsOnTheNextPage)
{
    const int milk = goods(QStringLiteral("Milk"));
    const int receipt = document(DocType::PurchaseInvoice, on(d3, QTime(8, 0)));
    const int receiptLine = line(receipt, milk, 40, 2, {{QStringLiteral("cena_zak"), 1}, {QStringLiteral("cena_zak_dol"), 1}});
    ASSERT_TRUE(post(QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {receipt, m_user, false, false}); }));
    const int batch = field(QStringLiteral("list"), QStringLiteral("list_number"), receiptLine, QStringLiteral("reestr_number")).toInt();
    const int gammaStop = stop(m_gamma, "7 Hill Top");
    QList<int> sales;
    for (int i = 0; i < 40; ++i) {
        QVariantMap header = on(d3, QTime(9, 0));
        header.insert(QStringLiteral("point2_number"), m_gamma);
        header.insert(QStringLiteral("delive_point_number"), gammaStop);
        header.insert(QStringLiteral("doc_number"), QStringLiteral("M-%1").arg(i + 1));
        const int doc = document(DocType::SalesInvoice, header);
        line(doc, milk, 1, 2, {{QStringLiteral("reestr_number"), batch}});
        ASSERT_TRUE(post(QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {doc, m_user, false, false}); }));
        sales << doc;
    }
    const int long_ = waybill(m_south, d3, sales, true);
    ui().clear();
    const report::ReportDocument* doc = run(42, 0, QStringLiteral("route_list_number=%1").arg(long_));
    ASSERT_NE(doc, nullptr);
    ASSERT_GE(doc->pages.size(), 2);
    EXPECT_EQ(doc->pages[0].find(QStringLiteral("phDocNumber")), nullptr);
    EXPECT_NE(doc->pages[0].find(QStringLiteral("ghDocNumber")), nullptr);
    ASSERT_NE(doc->pages[1].find(QStringLiteral("phDocNumber")), nullptr);
    const QList<const report::DisplayItem*> firstRows = doc->pages[0].findAll(QStringLiteral("pos_number"));
    const QList<const report::DisplayItem*> nextRows = doc->pages[1].findAll(QStringLiteral("pos_number"));
    ASSERT_FALSE(firstRows.isEmpty());
    ASSERT_FALSE(nextRows.isEmpty());
    EXPECT_EQ(firstRows.first()->text, QStringLiteral("1"));
    EXPECT_EQ(nextRows.first()->text, QString::number(firstRows.size() + 1));
    EXPECT_LT(doc->pages[1].find(QStringLiteral("phDocNumber"))->rect.top(), nextRows.first()->rect.top());
}

// The goods of a waybill by department and, in the variant without the split, together: whole
// packs of the item's pack size and the units beyond them; the totals of packs are the packs
// the documents record; the numbers of the documents carried head each block.
TEST_P(RouteReportRun, TheWaybillsGoodsWithPacksByLocationOrTogether)
{
    db().execute(QStringLiteral("update list set kol_pak=1 where nakl_number=? and tovar_number=?"), {sale(3), m_tea});
    struct Case {
        const char* what;
        int variant;
        QStringList lines;
    };
    const QStringList head{QStringLiteral("GroupHeader2: %1").arg(m_w1), QStringLiteral("GroupHeader2: North"),
                           QStringLiteral("GroupHeader2: Order 7|") + day(d3, "dd-mmm-yyyy")};
    const QList<Case> cases{
        {"by location", 1,
         QStringList{QStringLiteral("GroupHeader2: Shop 2")} + head
             + QStringList{QStringLiteral("Detail: Sweets|Biscuits|||0|1|1"), QStringLiteral("GroupFooter2: 0|1"), QStringLiteral("GroupHeader2: Store")}
             + head
             + QStringList{QStringLiteral("Detail: Drinks|Tea||2|2|0|4"), QStringLiteral("Detail: Sweets|Biscuits|||0|3|3"), QStringLiteral("GroupFooter2: 1|7"),
                           QStringLiteral("GroupFooter1: 1|8")}},
        {"the departments together", 0,
         head + QStringList{QStringLiteral("Detail: Drinks|Tea||2|2|0|4"), QStringLiteral("Detail: Sweets|Biscuits|||0|4|4"), QStringLiteral("GroupFooter1: 1|8")}},
    };
    const QStringList controls{"name_point", "route_list_number", "comment", "osn", "date_utv", "kat_name", "tovar_name", "izmer_name",
                               "calc_kol_pak", "kol_in_pak", "kol_add", "Sum-kol", "Field8", "Field7", "Field6", "Field5"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const report::ReportDocument* doc = run(43, c.variant, QStringLiteral("route_list_number=%1").arg(m_w1));
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(lines(printedLines(*doc, controls)), lines(c.lines));
        // The documents carried, each followed by "; ", as the database gives them.
        const QString list = controlTexts(*doc, {QStringLiteral("nakl_perech")}).value(QStringLiteral("nakl_perech"));
        EXPECT_TRUE(list.endsWith(QLatin1String("; "))) << list.toStdString();
        QStringList numbers = list.split(QStringLiteral("; "), Qt::SkipEmptyParts);
        numbers.sort();
        EXPECT_EQ(numbers, (QStringList{"S-3", "S-4", "S-5", "S-6"}));
    }
}

// Whole packs round down and the rest is what is left over, a negative quantity included; an
// item without a pack size has no pack count (not the row before's) and all of it left over;
// an empty quantity or pack size leaves both empty.
TEST_P(RouteReportRun, PacksAndTheUnitsBeyondThem)
{
    const QStringList columns{"route_list_number", "name_point", "comment", "osn", "date_utv", "kat_name",
                              "tovar_name", "izmer_name", "kol_in_pak", "Sum-kol", "Sum-kol_pak"};
    struct Case {
        const char* what;
        QVariant quantity, perPack;
        QString packs, rest;
    };
    const QList<Case> cases{
        {"25 by 12", 25, 12, "2", "1"},           {"24 by 12", 24, 12, "2", "0"},
        {"no pack size", 5, 0, "", "5"},          {"-7 by 3", -7, 3, "-3", "2"},
        {"0.6 by 0.2", 0.6, 0.2, "3", "0"},       {"no quantity", QVariant(), 3, "", ""},
        {"no pack size given", 4, QVariant(), "", ""},
    };
    auto rows = std::make_shared<report::TableRows>(columns);
    for (const Case& c : cases)
        rows->append({m_w1, QStringLiteral("Store"), QStringLiteral("North"), QString(), QDateTime(d3, QTime(0, 0)), QStringLiteral("Drinks"),
                      QString::fromLatin1(c.what), QString(), c.perPack, c.quantity, 0});
    RouteListGoodsReport form;
    form.setUp({ctx(), RouteListGoodsReport::kVariantWhole, false, QDateTime(d1, QTime(0, 0)), endOf(d3)});
    form.dataControl()->setRows(rows);
    report::ReportRun reportRun(form, QLocale::c());
    reportRun.addHandlers(form);
    const report::ReportDocument doc = reportRun.execute();
    QStringList expected;
    for (const Case& c : cases)
        expected << QStringLiteral("Detail: %1|%2|%3").arg(QLatin1String(c.what), c.packs, c.rest);
    EXPECT_EQ(lines(printedLines(doc, {"tovar_name", "calc_kol_pak", "kol_add"})), lines(expected));
}

// What an agent's route collects: the invoices of the period up to the day before its end (of a
// single day's period, that day),
// client by client, with the part paid in cash, the part settled by returns and what is still
// to pay, in the currency the report runs in.
TEST_P(RouteReportRun, TheAgentsRoutePaymentsUpToTheDayBeforeTheEnd)
{
    const QString d1Text = day(d1, "dd.mm.yyyy"), d2Text = day(d2, "dd.mm.yyyy"), d3Text = day(d3, "dd.mm.yyyy");
    const QStringList alpha{QStringLiteral("GroupHeader3: Alpha"), QStringLiteral("Detail: 1 High Street|40.00|0.00|40.00|0.00|S-1|") + d1Text,
                            QStringLiteral("Detail: 1 High Street|60.00|0.00|40.00|20.00|S-3|") + d2Text,
                            QStringLiteral("Detail: 1 High Street|36.00|0.00|0.00|36.00|S-5|") + d2Text};
    const QStringList beta{QStringLiteral("GroupHeader3: Beta"), QStringLiteral("Detail: 2 Mill Road|20.00|0.00|0.00|20.00|S-4|") + d3Text,
                           QStringLiteral("Detail: 2 Mill Road|12.00|0.00|0.00|12.00|S-6|") + d3Text};
    const QStringList head{QStringLiteral("GroupHeader1: Agent Smith"), QStringLiteral("GroupHeader2: North"), QStringLiteral("GroupHeader2: 1")};
    struct Case {
        const char* what;
        QDateTime end;
        QStringList lines;
        QDate start = {};
    };
    const QList<Case> cases{
        {"the last day is left out", endOf(d3), head + alpha + QStringList{QStringLiteral("GroupFooter1: 136.00|56.00")}},
        {"a day later it is in", endOf(d3.addDays(1)), head + alpha + beta + QStringList{QStringLiteral("GroupFooter1: 168.00|88.00")}},
        // A single day has no day before its end inside the period: the day chosen is reported.
        {"a single day", endOf(d2), head + QStringList{alpha[0], alpha[2], alpha[3], QStringLiteral("GroupFooter1: 96.00|56.00")}, d2},
    };
    const QStringList controls{"agent_name", "comment", "day_of_route", "client_name", "delive_address", "sum_vzr", "sum_return",
                               "payed_sum", "sum_opl", "doc_number", "date_utv", "Field1", "Field2"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const report::ReportDocument* doc = run(46, 0, {}, c.end, false, c.start);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(lines(printedLines(*doc, controls)), lines(c.lines));
    }
}

// Goods a client returns settle its invoices as returns, not as cash; in the second currency the
// settled parts are the settlements' second-currency sums.
TEST_P(RouteReportRun, ReturnsAndTheSecondCurrencyInTheAgentsRoutePayments)
{
    QVariantMap header = on(d2, QTime(12, 0));
    header.insert(QStringLiteral("point2_number"), m_alpha);
    header.insert(QStringLiteral("return"), 1);
    header.insert(QStringLiteral("auto_payment"), 1);
    const int giveBack = document(DocType::ReturnReport, header);
    line(giveBack, m_biscuits, 1, 12, {{QStringLiteral("cena_zak"), 5}, {QStringLiteral("cena_zak_dol"), 5}});
    ui().answers.enqueue(vbOK);
    ASSERT_TRUE(post(QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {giveBack, m_user, false, false}); }));
    ui().clear();
    const QStringList controls{"client_name", "sum_vzr", "sum_return", "payed_sum", "sum_opl", "doc_number"};
    struct Case {
        const char* what;
        bool second;
        QStringList lines;
    };
    const QList<Case> cases{
        {"home currency", false,
         {"GroupHeader3: Alpha", "Detail: 40.00|0.00|40.00|0.00|S-1", "Detail: 60.00|12.00|40.00|8.00|S-3", "Detail: 36.00|0.00|0.00|36.00|S-5",
          "GroupFooter1: 136.00|44.00"}},
        // The settlement journal's second-currency sums, as the postings wrote them, and the
        // amounts' second-currency twins.
        {"second currency", true,
         {"GroupHeader3: Alpha", "Detail: 40.00|0.00|40.00|0.00|S-1", "Detail: 60.00|12.00|-40.00|88.00|S-3", "Detail: 36.00|0.00|0.00|36.00|S-5",
          "GroupFooter1: 136.00|124.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const report::ReportDocument* doc = run(46, 0, {}, endOf(d3), c.second);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(lines(printedLines(*doc, controls + QStringList{"Field1", "Field2"})), lines(c.lines));
    }
}

ORV_ON_BOTH_ENGINES(RouteReportRun);

} // namespace
} // namespace orv::test
