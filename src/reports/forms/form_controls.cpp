/*
 * Builds the controls of printed forms in code. Each add function creates a control inside the
 * given section, sets its content, then places it from a Box and, for text controls, dresses it
 * from a Look. It returns a reference to the control so that the caller can go on setting it up,
 * as the page-number footer does with its summaries. fitCaption is called on a finished label,
 * since it measures the caption against the width, height and font already set.
 */
#include "reports/forms/form_controls.h"

#include <QFontMetricsF>
#include <algorithm>

#include "platform/report/drawing_controls.h"
#include "platform/report/text_box.h"

namespace orv::forms {

namespace {

void place(report::ReportControl& c, const Box& box)
{
    c.setLeft(box.left);
    c.setTop(box.top);
    c.setWidth(box.width);
    // A Box without a positive height, such as one that gives only left, top and width, takes 283
    // twips.
    c.setHeight(box.height > 0 ? box.height : 283);
}

void dress(report::TextControl& c, const Look& look)
{
    c.font()->setFamily(QStringLiteral("Arial"));
    c.font()->setSize(look.size);
    c.font()->setBold(look.bold);
    c.setAlignment(look.alignment);
}

} // namespace

report::Label& addLabel(report::ReportSection& section, const QString& name, const QString& caption, const Box& box, const Look& look)
{
    auto& l = section.add<report::Label>(name);
    l.setCaption(caption);
    place(l, box);
    dress(l, look);
    return l;
}

report::Field& addField(report::ReportSection& section, const QString& name, const QString& dataField, const Box& box, const Look& look,
                        const QString& format)
{
    auto& f = section.add<report::Field>(name);
    f.setDataField(dataField);
    f.setOutputFormat(format);
    f.setCanGrow(true);
    place(f, box);
    dress(f, look);
    return f;
}

report::Line& addLine(report::ReportSection& section, const QString& name, double x1, double y1, double x2, double y2)
{
    auto& l = section.add<report::Line>(name);
    l.setX1(x1);
    l.setY1(y1);
    l.setX2(x2);
    l.setY2(y2);
    return l;
}

void addPageNumberFooter(report::ReportSection& footer, const double (&lefts)[5], const double (&widths)[5])
{
    const double h = 240;
    addLabel(footer, QStringLiteral("lblPage"), QStringLiteral("Page"), {lefts[0], 0, widths[0], h}, sized(8, false, report::AlignRight));
    auto& page = addField(footer, QStringLiteral("txtPage"), QString(), {lefts[1], 0, widths[1], h}, sized(8, false, report::AlignRight));
    page.setSummaryType(report::PageCount);
    // The running count gives the current page; txtPages below uses the same count without
    // running, which gives the total.
    page.setSummaryRunning(report::RunningAll);
    addLabel(footer, QStringLiteral("lblOf"), QStringLiteral("of"), {lefts[2], 0, widths[2], h}, sized(8, false, report::AlignCenter));
    auto& pages = addField(footer, QStringLiteral("txtPages"), QString(), {lefts[3], 0, widths[3], h}, sized(8));
    pages.setSummaryType(report::PageCount);
    pages.setSummaryRunning(report::RunningNone);
    addLabel(footer, QStringLiteral("lblContinued"), QString(), {lefts[4], 0, widths[4], h}, sized(8));
}

void fitCaption(report::Label& label, double smallest)
{
    const double room = label.width() - 2 * report::kTextInsetX;
    const QStringList words = label.caption().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto fits = [&] {
        // The font is read anew at each call because the loop below changes its size between
        // calls.
        const QFont font = label.font()->toQFont();
        const QFontMetricsF metrics(font);
        // A word may break at a soft hyphen, which then prints as a hyphen.
        for (const QString& word : words) {
            const QStringList pieces = word.split(QChar::SoftHyphen);
            for (int i = 0; i < pieces.size(); ++i)
                if (metrics.horizontalAdvance(i + 1 < pieces.size() ? pieces.at(i) + QLatin1Char('-') : pieces.at(i)) > room)
                    return false;
        }
        return report::neededTextHeight(font, label.caption(), label.width(), label.wordWrap()) <= label.height();
    };
    // The size never passes below the limit: with 6 as smallest, 7.3 goes to 6.8, 6.3 and then 6,
    // where the loop ends even if the caption still does not fit.
    while (label.font()->size() > smallest && !fits())
        label.font()->setSize(std::max(smallest, label.font()->size() - 0.5));
}

} // namespace orv::forms
