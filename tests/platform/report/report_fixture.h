#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <string>

#include "platform/report/display_list.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/report/flow_controls.h"
#include "platform/report/text_controls.h"

namespace orv::report::test {

// Six sales lines of three clients, in client order: amounts 10 5 | 30 5 8 | 100.
inline std::shared_ptr<TableRows> salesRows()
{
    return std::make_shared<TableRows>(
        QStringList{QStringLiteral("client"), QStringLiteral("item"), QStringLiteral("qty"), QStringLiteral("amount")},
        QList<QVariantList>{{"A", "pen", 2, 10.0}, {"A", "ink", 1, 5.0}, {"B", "pad", 3, 30.0},
                            {"B", "pen", 1, 5.0},  {"B", "cap", 2, 8.0}, {"C", "box", 1, 100.0}});
}

// An empty report on a small user-sized page (margins 200 twips all round) with a Detail
// section holding the data control fed with the rows.
inline std::unique_ptr<Report> smallReport(std::shared_ptr<RowSource> rows, double pageWidth = 6000, double pageHeight = 4000)
{
    auto report = std::make_unique<Report>(QStringLiteral("TestReport"));
    PageSettings& page = *report->pageSettings();
    page.setPaperSize(kPaperUserDefined);
    page.setPaperWidth(pageWidth);
    page.setPaperHeight(pageHeight);
    page.setLeftMargin(200);
    page.setRightMargin(200);
    page.setTopMargin(200);
    page.setBottomMargin(200);
    report->setPrintWidth(pageWidth - 400);
    ReportSection& detail = report->addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(300);
    detail.add<DataControl>(QStringLiteral("DataControl1")).setRows(std::move(rows));
    return report;
}

inline Label& addLabel(ReportSection& s, const QString& name, const QString& caption, double left, double top = 0,
                       double width = 1000, double height = 300)
{
    Label& l = s.add<Label>(name);
    l.setCaption(caption);
    l.setRect(QRectF(left, top, width, height));
    return l;
}

inline Field& addField(ReportSection& s, const QString& name, const QString& dataField, double left, double top = 0,
                       double width = 1000, double height = 300)
{
    Field& f = s.add<Field>(name);
    f.setDataField(dataField);
    f.setRect(QRectF(left, top, width, height));
    return f;
}

// Texts as one line, for comparisons whose failures read well.
inline std::string str(const QStringList& texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

// The texts a control printed, page after page.
inline QStringList textsOf(const ReportDocument& doc, const QString& control)
{
    QStringList out;
    for (const ReportPage& page : doc.pages)
        for (const DisplayItem* item : page.findAll(control))
            out << item->text;
    return out;
}

// The page index of each print of a control.
inline QList<int> pagesOf(const ReportDocument& doc, const QString& control)
{
    QList<int> out;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (int n = 0; n < doc.pages.at(p).findAll(control).size(); ++n)
            out << p;
    return out;
}

// The boxes of each print of a control.
inline QList<QRectF> rectsOf(const ReportDocument& doc, const QString& control)
{
    QList<QRectF> out;
    for (const ReportPage& page : doc.pages)
        for (const DisplayItem* item : page.findAll(control))
            out << item->rect;
    return out;
}

} // namespace orv::report::test
