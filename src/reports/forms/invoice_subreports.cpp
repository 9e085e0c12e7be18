/*
 * Builds two small sub-reports in code and runs the query behind the tare one. Each layout carries
 * a data control in its Detail section, which is where feedSubReport puts the rows. The text boxes
 * are bound by column name, so the names in the query and in the layout must stay the same. The
 * currency is chosen in the query alone, and the layout does not know of it.
 */
#include "reports/forms/invoice_subreports.h"

#include "lang/translate.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report.h"
#include "reports/forms/form_controls.h"
#include "reports/forms/form_frame.h"
#include "workstation/context.h"

namespace orv::forms {

namespace {

void translateLabels(Context& ctx, report::Report& r)
{
    // The present caption is the text looked up, together with the report's and the label's names,
    // so renaming either changes what the translation is asked for. Only labels are touched; text
    // boxes show data.
    for (report::ReportSection* s : r.sections())
        for (report::ReportControl* c : s->controls())
            if (auto* l = qobject_cast<report::Label*>(c))
                l->setCaption(TranslateWord(ctx, l->caption(), r.name(), l->objectName()));
}

} // namespace

std::shared_ptr<report::Report> makeDocumentProperties(Context& ctx)
{
    (void)ctx;
    auto r = std::make_shared<report::Report>(QStringLiteral("NaklPropReport"));
    r->setPrintWidth(9921);
    report::ReportSection& detail = r->addSection(report::SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(285);
    detail.add<report::DataControl>(QStringLiteral("DataControl1"));
    // The name ends at 71 + 2500 = 2571, and the value starts 70 twips further on and runs to 2641
    // + 7280 = 9921, the print width.
    addField(detail, QStringLiteral("Field3"), QStringLiteral("property_name"), {71, 0, 2500, 285}, sized(10, false, report::AlignRight));
    // The value starts a little right of the name's right edge, so that the two never touch.
    addField(detail, QStringLiteral("Field2"), QStringLiteral("property_value"), {2641, 0, 7280, 285});
    return r;
}

std::shared_ptr<report::Report> makeReturnableTare(Context& ctx)
{
    auto r = std::make_shared<report::Report>(QStringLiteral("SIReturnableTare"));
    r->setPrintWidth(9975);
    report::ReportSection& header = r->addSection(report::SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(240);
    addLabel(header, QStringLiteral("Label1"), QStringLiteral("Returnable Tare"), {0, 0, 5300, 240}, sized(8));
    report::ReportSection& detail = r->addSection(report::SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(240);
    detail.add<report::DataControl>(QStringLiteral("DataControl1"));
    const Look small = sized(8);
    const Look right = sized(8, false, report::AlignRight);
    // Each column starts where the one before it ends (5300, 5900, 6800, 8800), so widening one
    // means moving all those to its right.
    addField(detail, QStringLiteral("tovar_name"), QStringLiteral("tovar_name"), {0, 0, 5300, 240}, small);
    addField(detail, QStringLiteral("izmer_name"), QStringLiteral("izmer_name"), {5300, 0, 600, 240}, small);
    addField(detail, QStringLiteral("kol"), QStringLiteral("kol"), {5900, 0, 900, 240}, right);
    addField(detail, QStringLiteral("cena_rozn"), QStringLiteral("cena_rozn"), {6800, 0, 2000, 240}, right, QStringLiteral("#,##0.00"));
    addField(detail, QStringLiteral("summa_rozn"), QStringLiteral("summa_rozn"), {8800, 0, 1000, 240}, right, QStringLiteral("#,##0.00"));
    report::ReportSection& footer = r->addSection(report::SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(240);
    addLabel(footer, QStringLiteral("Label2"), QStringLiteral("Returnable Tare Bottom Line"), {0, 0, 5295, 240}, small);
    auto& sum = addField(footer, QStringLiteral("Field1"), QStringLiteral("summa_rozn"), {8265, 0, 1545, 240}, right, QStringLiteral("#,##0.00"));
    // The footer box is bound to the same column as the row amounts, and the summary settings make
    // it print their sum over the whole sub-report instead of one row's value.
    sum.setSummaryType(report::GrandTotal);
    sum.setSummaryFunc(report::Sum);
    // This runs last because it reaches only labels that already exist, those of the header and
    // the footer.
    translateLabels(ctx, *r);
    return r;
}

std::shared_ptr<report::TableRows> returnableTareRows(Context& ctx, int document, bool secondCurrency)
{
    // Both prices come out under the name cena_rozn, so the same text boxes print either. The text
    // put into the query is one of these two fixed column names, while the document number is
    // bound. The name is used twice, for the price and for the amount: 3 pieces at 2.50 give 7.50.
    // A line whose goods have no matching unit still prints, with the unit Null, because that join
    // is a left one.
    const QString price = secondCurrency ? QStringLiteral("list.cena_dol") : QStringLiteral("list.cena_rozn");
    return queryRows(ctx.mainConnection(),
                     QStringLiteral("select tovar.tovar_number, tovar.tovar_name, list.kol, %1 as cena_rozn, izmer.izmer_name,"
                                    " list.nakl_number, list.kol*%1 as summa_rozn"
                                    " from list inner join tovar on tovar.tovar_number=list.tovar_number"
                                    " left join izmer on izmer.izmer_number=tovar.izmer_number"
                                    " where list.tara<>0 and list.nakl_number=? order by list.list_number")
                         .arg(price),
                     {document});
}

} // namespace orv::forms
