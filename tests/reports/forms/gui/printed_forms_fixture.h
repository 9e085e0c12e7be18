#pragma once
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>

#include "reports/reviewed_page.h"
#include "db/sql_dialect.h"
#include "platform/report/display_list.h"
#include "platform/report/gui/pdf_pages.h"
#include "platform/report/pdf_output.h"
#include "posting/settlements/cash_order.h"
#include "posting/waybills/shipment.h"
#include "reports/report_on_air.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"
#include "workstation/local_params.h"

namespace orv::test {

// The shown reports of a run, kept for the test to read.
struct ShownForms : ReportOutput {
    QList<ReportShown> shown;
    void show(const ReportShown& s) override { shown << s; }
    bool print(const report::ReportDocument&, const QString&) override { return true; }
    void compareRests(const SqlStatement&, int) override {}
};

// Two own departments (the store pays VAT, the kiosk does not) with the firm's requisites, a
// client, an agent, goods with 8- and 13-digit codes and a returnable crate, stock received
// for them; the documents are written by the postings themselves, so the forms read what the
// program writes. The interface speaks English.
class PrintedFormsTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetLocalParam(ctx(), QStringLiteral("code_lng"), 1);
        db().execute(QStringLiteral("update point set nds_payer=1, name_firm='Good Trade Ltd', address='1 Main St', telefon='555-01',"
                                    " ind_num='7701', svid_num='S-9', bank_name='First Bank', bank_account='4070', mfo='044',"
                                    " okpo='1234', ma_otv_person='I. Keeper', name_firm_fiscal='Good Trade (fiscal)' where point_number=?"),
                     {m_department});
        m_kiosk = department(QStringLiteral("Kiosk"));
        db().execute(QStringLiteral("update point set nds_payer=0 where point_number=?"), {m_kiosk});
        grantAll(m_user, m_kiosk);
        m_agent = partner(QStringLiteral("Agent Smith"));
        db().execute(QStringLiteral("update \"user\" set user_fullname='Olga Poster' where user_number=?"), {m_user});
        const int kat = insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("Drinks")}});
        const int pcs = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("pcs")}});
        const QVariantMap item{{QStringLiteral("kat_number"), kat}, {QStringLiteral("izmer_number"), pcs}};
        m_tea = goods(QStringLiteral("Tea"), item);
        m_milk = goods(QStringLiteral("Milk"), item);
        QVariantMap crate = item;
        crate.insert(QStringLiteral("tara"), 1);
        m_crate = goods(QStringLiteral("Crate"), crate);
        m_teaCode = insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                           {{QStringLiteral("tovar_number"), m_tea}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4006381333931")}});
        m_milkCode = insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                            {{QStringLiteral("tovar_number"), m_milk}, {QStringLiteral("tovar_bar_code"), QStringLiteral("96385074")}});
        for (int point : {m_department, m_kiosk}) {
            m_stock[point][m_tea] = stocked(point, m_tea, 12);
            m_stock[point][m_milk] = stocked(point, m_milk, 3);
            m_stock[point][m_crate] = stocked(point, m_crate, 1.5);
        }
        m_engine = std::make_unique<ReportEngine>(ctx(), output);
    }

    // A batch of 100 at the department, received by an approved purchase invoice.
    int stocked(int point, int item, double price)
    {
        const int reestr = batch(item, 100, price, price / 10, {{QStringLiteral("point_number"), point}});
        const QDateTime when = today().addDays(-2);
        const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), when}, {QStringLiteral("point1_number"), point}});
        const int l = line(doc, item, 100, price, {{QStringLiteral("kol_current"), 100}, {QStringLiteral("cena_opt"), price / 2},
                                                   {QStringLiteral("cena_opt_dol"), price / 20}, {QStringLiteral("reestr_number"), reestr}});
        addMove({{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("nakl_number"), doc}, {QStringLiteral("list_number"), l},
                 {QStringLiteral("nakl_prih_number"), doc}, {QStringLiteral("list_prih_number"), l}, {QStringLiteral("date_move"), when},
                 {QStringLiteral("kol"), 100}, {QStringLiteral("cena_opt"), price / 2}, {QStringLiteral("cena_opt_dol"), price / 20},
                 {QStringLiteral("rash_prih"), 1}, {QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice)}});
        return reestr;
    }

    struct Sold {
        int item;
        double kol;
        QVariantMap more;
    };
    // A sales invoice of the lines from the department's stock at its prices (second-currency
    // prices a tenth), approved by the sales posting.
    int sale(int point, const QString& number, const QList<Sold>& lines, const QVariantMap& header = {})
    {
        QVariantMap h{{QStringLiteral("point1_number"), point}, {QStringLiteral("doc_number"), number}, {QStringLiteral("kurs"), 10.0}};
        for (auto it = header.cbegin(); it != header.cend(); ++it)
            h.insert(it.key(), it.value());
        const int doc = document(DocType::SalesInvoice, h);
        for (const Sold& s : lines) {
            const int reestr = m_stock[point][s.item];
            const double price = field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), reestr, QStringLiteral("cena_rozn")).toDouble();
            QVariantMap v{{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("cena_opt"), price / 2}, {QStringLiteral("cena_opt_dol"), price / 20},
                          {QStringLiteral("cena_dol"), price / 10}, {QStringLiteral("tara"), s.item == m_crate ? 1 : 0}};
            for (auto it = s.more.cbegin(); it != s.more.cend(); ++it)
                v.insert(it.key(), it.value());
            line(doc, s.item, s.kol, price, v);
        }
        ui().clear();
        const bool ok = RunPostingTransaction(ctx(), QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {doc, m_user, false, false}); });
        EXPECT_TRUE(ok) << "the sale " << number.toStdString() << " was not approved: " << said();
        return doc;
    }

    // The report run as the print command asks for it; the pages shown.
    const report::ReportDocument& print(int report, const QString& condition, std::optional<int> variant = std::nullopt,
                                        std::optional<bool> second = std::nullopt)
    {
        ReportParams p;
        p.number = report;
        p.start = today().addYears(-1);
        p.end = today().addYears(1);
        p.addSql = condition;
        p.variant = variant;
        p.secondCurrency = second;
        output.shown.clear();
        ui().clear();
        EXPECT_TRUE(ReportFast(ctx(), *m_engine, p));
        if (output.shown.isEmpty()) {
            ADD_FAILURE() << "nothing shown: " << said() << reportText().toStdString();
            static const report::ReportDocument none;
            return none;
        }
        return *output.shown.last().document;
    }

    // The national currency's name (the global parameter money_name); empty: the row missing.
    void setMoneyName(const QString& name)
    {
        if (name.isEmpty())
            db().execute(QStringLiteral("delete from orv_par where lower(param_name)='money_name'"));
        else
            setParam(QStringLiteral("money_name"), 0, name);
    }

    // A list as one text, for readable comparisons.
    static std::string joined(const QStringList& list) { return list.join(QStringLiteral(" | ")).toStdString(); }

    std::string said()
    {
        QStringList out;
        for (const MessageRequest& m : ui().messages)
            out << QString::number(m.number) + QLatin1Char(' ') + m.text;
        return out.join(QLatin1Char('|')).toStdString();
    }

    // The texts a control printed, page by page in order.
    static QStringList textsOf(const report::ReportDocument& doc, const QString& control)
    {
        QStringList out;
        for (const report::ReportPage& page : doc.pages)
            for (const report::DisplayItem* item : page.findAll(control))
                out << item->text;
        return out;
    }
    static QString textOf(const report::ReportDocument& doc, const QString& control) { return textsOf(doc, control).value(0); }
    // The texts of the named controls that printed on the first page, left to right.
    static QStringList leftToRight(const report::ReportDocument& doc, const QStringList& controls)
    {
        QList<const report::DisplayItem*> items;
        if (doc.pages.isEmpty())
            return {};
        for (const QString& c : controls)
            if (const report::DisplayItem* item = doc.pages.first().find(c))
                items << item;
        std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->rect.left() < b->rect.left(); });
        QStringList out;
        for (const auto* item : items)
            out << item->text;
        return out;
    }

    // The run's first page as a PDF renders it, against its reviewed page beside these tests,
    // and the PDF's words in the order given.
    static void expectReviewedPage(const report::ReportDocument& doc, const QString& name, const QStringList& words, int pages = 1)
    {
        EXPECT_TRUE(report::test::inOrder(expectReviewedPages(doc, name, formPages(), pages).words, words));
    }

    // The rows of a shipped report's SQL for one document, as the run's dialect reads them.
    QStringList reportRows(int report, int doc, const QStringList& columns)
    {
        const QString sql = scalarLocal(QStringLiteral("select sql_instruction from reports where report_number=?"), report);
        const QString order = scalarLocal(QStringLiteral("select order_by from reports where report_number=?"), report);
        Cursor q = db().query(QStringLiteral("select * from (") + ConvertSqlDialect(sql, engine()) + QStringLiteral(") Mysql where nakl_number=? order by ") + order,
                              {doc});
        QStringList out;
        while (q.next()) {
            QStringList row;
            for (const QString& c : columns)
                row << q.value(c).toString();
            out << row.join(QLatin1Char('/'));
        }
        return out;
    }
    QString scalarLocal(const QString& sql, int report)
    {
        Cursor q = ctx().local(LocalDatabase::Reports).query(sql, {report});
        return q.next() ? q.value(0).toString() : QString();
    }

    int m_kiosk = 0, m_agent = 0, m_tea = 0, m_milk = 0, m_crate = 0, m_teaCode = 0, m_milkCode = 0;
    QMap<int, QMap<int, int>> m_stock;
    ShownForms output;
    std::unique_ptr<ReportEngine> m_engine;
};

} // namespace orv::test
