/*
 * Supplies the layout pieces and run steps that register reports share. The layout helpers create
 * labels, fields, column tables, period and signature blocks under fixed control names, and the
 * run steps later look up those names to fill them. Row shading depends on a flag in m_rows that
 * is read once, applied to a row and then flipped. prepareRun has to come before the run steps,
 * since it stores the context and the period they use, and reportEnd or the destructor takes the
 * progress pane away.
 */
#include "reports/registers/list_report_frame.h"

#include <cmath>

#include "common/documents/doc_types.h"
#include "db/best_effort.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::TextControl;

// The same value in any byte order of red, green and blue, so it needs no conversion.
constexpr int kWhite = 0xFFFFFF;
// One screen pixel, in twips.
constexpr double kPixel = 15;

// Picks the fields out of a section in control order and leaves out labels and other controls. The
// kind is tested first, which is what makes the static_cast valid.
QList<Field*> fieldsOf(const ReportSection& section)
{
    QList<Field*> out;
    for (report::ReportControl* c : section.controls())
        if (c->kind() == report::ControlKind::Field)
            out << static_cast<Field*>(c);
    return out;
}

} // namespace

ListReport::ListReport(const QString& name, const QString& title, const QString& tag) : BuiltInForm(name)
{
    // An empty tag falls back to the title, so a report that gives none shows its title in both
    // places.
    setTag(tag.isEmpty() ? title : tag);
    setDocumentName(title);
    setCaption(title);
}

ListReport::~ListReport()
{
    // A run that failed half way leaves no progress behind either.
    if (m_progressShown && m_ctx)
        hideProgressPane();
}

int ListReport::shadeColor()
{
    return forms::AlternateRows::shadeColor();
}

void ListReport::setUp(const FormSetUp& s)
{
    // setUp is final and only repacks its values; a report that needs its own preparation
    // overrides prepareRun, and should call this class's version to have the context set.
    prepareRun(s.ctx, {s.start, s.end, s.variant, s.secondCurrency});
}

void ListReport::prepareRun(Context& ctx, const BuiltInRunInfo& info)
{
    // Only the address is kept, so the context must outlive the report: the destructor may still
    // use it to hide the pane.
    m_ctx = &ctx;
    m_info = info;
    m_rows.reset();
    // The next run may be in another language, so the words are dropped here and looked up again
    // by showProgress.
    m_progressWords.clear();
}

void ListReport::reportEnd(report::ReportRun& run)
{
    (void)run;
    hideProgressPane();
}

void ListReport::hideProgressPane()
{
    // Clearing the flag keeps the destructor from hiding the pane a second time after a normal
    // end.
    m_progressShown = false;
    // reportEnd also comes here for reports that never showed progress, and then there is no
    // object to end. The visibility and the status text below are reset in either case.
    if (m_progress) {
        m_progress->end(RunProgress::Ending::ClearsText);
        m_progress.reset();
    }
    m_ctx->ui.setProgressVisible(false);
    WriteStatusBarText(*m_ctx, QString());
}

RunProgress& ListReport::progress()
{
    // Created on first use and dropped by hideProgressPane, so each run that shows progress starts
    // with a fresh object.
    if (!m_progress)
        m_progress = std::make_unique<RunProgress>(ctx().ui);
    return *m_progress;
}

report::Label& ListReport::addLabel(ReportSection& section, const QString& name, const QString& caption, double left, double top,
                                    double width, double height, double points, int alignment, bool bold)
{
    report::Label& l = section.add<report::Label>(name);
    l.setCaption(caption);
    l.setRect(QRectF(left, top, width, height));
    l.font()->setFamily(QStringLiteral("Arial"));
    l.font()->setSize(points);
    l.font()->setBold(bold);
    l.setAlignment(alignment);
    return l;
}

Field& ListReport::addField(ReportSection& section, const QString& name, const QString& dataField, double left, double top, double width,
                            double height, double points, int alignment, bool bold)
{
    Field& f = section.add<Field>(name);
    // An empty name leaves the field unbound; its text is then set in code or it is given a
    // summary type, as with page numbers.
    f.setDataField(dataField);
    f.setRect(QRectF(left, top, width, height));
    f.font()->setFamily(QStringLiteral("Arial"));
    f.font()->setSize(points);
    f.font()->setBold(bold);
    f.setAlignment(alignment);
    // A text that wraps makes its row taller rather than running over the next one.
    f.setCanGrow(true);
    return f;
}

Field& ListReport::addMoney(ReportSection& section, const QString& name, const QString& dataField, double left, double top, double width,
                            double height, double points)
{
    // Right alignment together with two fixed decimals keeps the decimal signs of a column under
    // one another.
    Field& f = addField(section, name, dataField, left, top, width, height, points, report::AlignRight);
    f.setOutputFormat(QStringLiteral("#,##0.00"));
    return f;
}

report::Label& ListReport::addTitle(ReportSection& header, const QString& caption, double width, double height)
{
    return addLabel(header, QStringLiteral("Label1"), caption, 0, 0, width, height, 14.5, report::AlignLeft, true);
}

void ListReport::addPeriodBlock(ReportSection& header, const PeriodPlace& p)
{
    addLabel(header, QStringLiteral("lblReportPeriod"), QStringLiteral("Report Period"), p.captionLeft, 0, p.captionWidth, 283, 8.5);
    addLabel(header, QStringLiteral("lblFrom"), QStringLiteral("From"), p.labelLeft, p.firstTop, p.labelWidth, 283, 8.5, report::AlignRight);
    // fillPeriod looks for the names StartDate and EndDate, so they must stay the same in both
    // places.
    addField(header, QStringLiteral("StartDate"), QString(), p.fieldLeft, p.firstTop, p.fieldWidth, 283, 8.5, report::AlignLeft, true);
    addLabel(header, QStringLiteral("lblTo"), QStringLiteral("To"), p.labelLeft, p.secondTop, p.labelWidth, 283, 8.5, report::AlignRight);
    addField(header, QStringLiteral("EndDate"), QString(), p.fieldLeft, p.secondTop, p.fieldWidth, 283, 8.5, report::AlignLeft, true);
}

void ListReport::addSignatureBlock(ReportSection& footer, const SignaturePlace& p)
{
    const char* const titles[] = {"prof_1_person", "prof_2_person"};
    const char* const names[] = {"name_1_person", "name_2_person"};
    const double tops[] = {p.firstTop, p.secondTop};
    for (int i = 0; i < 2; ++i) {
        Field& title = addField(footer, QLatin1String(titles[i]), QString(), p.titleLeft, tops[i], p.titleWidth, 283, 8.5, report::AlignRight);
        // The text starts as a call such as =prof_1_pers(). fillSignatures replaces it where a
        // setting's key has the same name as the field.
        title.setText(QStringLiteral("=%1()").arg(i == 0 ? QStringLiteral("prof_1_pers") : QStringLiteral("prof_2_pers")));
        addLabel(footer, QStringLiteral("lblSign%1").arg(i + 1), QStringLiteral("_______________"), p.lineLeft, tops[i], p.lineWidth, 283, 8.5,
                 report::AlignCenter);
        Field& name = addField(footer, QLatin1String(names[i]), QString(), p.nameLeft, tops[i], p.nameWidth, 283, 8.5, report::AlignLeft);
        name.setText(QStringLiteral("=%1()").arg(i == 0 ? QStringLiteral("name_1_pers") : QStringLiteral("name_2_pers")));
    }
}

void ListReport::addColumns(ReportSection& captions, ReportSection& cells, std::span<const ListColumn> columns, const ColumnLook& look)
{
    // Both calls take left and width from the same table, so a caption and its cells stay in line
    // even when they are in different sections.
    addColumnCaptions(captions, columns, look);
    addColumnCells(cells, columns, look);
}

void ListReport::addColumnCaptions(ReportSection& section, std::span<const ListColumn> columns, const ColumnLook& look, const QString& prefix)
{
    for (const ListColumn& c : columns) {
        // The look's alignment wins, then the column's own, then that of its cells. The document
        // number column of InventoryReport has centred cells and AlignLeft for its caption, and
        // its look gives -1, so the caption goes left.
        const int alignment = look.captionAlignment >= 0 ? look.captionAlignment : c.captionAlignment >= 0 ? c.captionAlignment : c.alignment;
        // The prefix allows one table to be captioned in several sections without repeating a
        // control name. Captions are read as UTF-8 because they may hold text outside Latin-1,
        // while control names are plain Latin-1.
        report::Label& caption = addLabel(section, prefix + QLatin1String(c.captionName), QString::fromUtf8(c.caption), c.left, look.captionTop,
                                          c.width, look.captionHeight, look.captionPoints, alignment, look.captionBold || c.bold);
        switch (look.rule) {
        case ColumnRule::Underline:
            caption.setVerticalAlignment(report::AlignBottom);
            caption.border()->setBottomStyle(1);
            break;
        case ColumnRule::Box:
            caption.setVerticalAlignment(report::AlignMiddle);
            caption.border()->setAllStyles(1);
            break;
        case ColumnRule::Grid:
            caption.setVerticalAlignment(report::AlignBottom);
            // The first column is recognised by its address in the span, which works only while
            // the loop takes its elements by reference.
            drawGridCell(caption, &c == columns.data());
            break;
        case ColumnRule::None: break;
        }
    }
}

void ListReport::addColumnCells(ReportSection& section, std::span<const ListColumn> columns, const ColumnLook& look)
{
    for (const ListColumn& c : columns) {
        // The first character is read directly, so a column without a cell must give an empty
        // string here, not a null pointer.
        if (*c.control == 0)
            continue;
        // A size of 0 means the table's size: with 8.5 in the look, a column giving 7 prints at 7
        // and the others at 8.5.
        Field& cell = addField(section, QLatin1String(c.control), QLatin1String(c.column), c.left, 0, c.width, look.cellHeight,
                               c.points > 0 ? c.points : look.cellPoints, c.alignment);
        if (c.format)
            cell.setOutputFormat(QLatin1String(c.format));
        // Underline and Box rule the captions only; of the four rules, Grid alone also draws lines
        // round the cells.
        if (look.rule == ColumnRule::Grid)
            drawGridCell(cell, &c == columns.data());
    }
}

void ListReport::drawGridCell(report::TextControl& cell, bool first)
{
    // The left side is left to the neighbour's right line, so adjoining cells do not draw the same
    // edge twice. Only the first column has no neighbour to close it.
    cell.border()->setTopStyle(1);
    cell.border()->setRightStyle(1);
    cell.border()->setBottomStyle(1);
    if (first)
        cell.border()->setLeftStyle(1);
}

void ListReport::addPageFooter(double height)
{
    ReportSection& footer = addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter"));
    footer.setHeight(height);
    addLabel(footer, QStringLiteral("lblPage"), QStringLiteral("Page"), 0, 0, 5102, 255, 8, report::AlignRight);
    Field& page = addField(footer, QStringLiteral("txtPage"), QString(), 5102, 0, 1418, 255, 8, report::AlignRight);
    page.setSummaryType(report::PageCount);
    // Running over all pages turns the count into the current page number; txtPages below omits it
    // and shows the total.
    page.setSummaryRunning(report::RunningAll);
    addLabel(footer, QStringLiteral("lblOf"), QStringLiteral("of"), 6520, 0, 1134, 255, 8, report::AlignCenter);
    Field& pages = addField(footer, QStringLiteral("txtPages"), QString(), 7654, 0, 1228, 255, 8);
    pages.setSummaryType(report::PageCount);
    addLabel(footer, QStringLiteral("lblContinued"), QString(), 8882, 0, 1323, 255, 8);
}

void ListReport::readAlternateRows()
{
    m_rows.read(ctx());
}

void ListReport::fillSignatures(report::ReportRun& run)
{
    (void)run;
    // The controls are named by their keys.
    for (const auto* key : {&setting::ChiefTitle, &setting::AccountantTitle, &setting::ChiefName, &setting::AccountantName}) {
        // A report without a signature block has no such control; the cast then gives null and the
        // setting is skipped.
        if (auto* f = qobject_cast<Field*>(findControl(key->name)))
            f->setText(setting::read(ctx(), *key));
    }
}

void ListReport::fillPeriod(report::ReportRun& run)
{
    (void)run;
    const QLocale& locale = ctx().systemLocale();
    // The month is written out in the language of the system locale, and the day has two digits:
    // the fifth of March begins "05 March" in English.
    const QString format = QStringLiteral("dd MMMM yyyy");
    if (auto* f = qobject_cast<Field*>(findControl(QStringLiteral("StartDate"))))
        f->setText(locale.toString(m_info.start.date(), format));
    if (auto* f = qobject_cast<Field*>(findControl(QStringLiteral("EndDate"))))
        f->setText(locale.toString(m_info.end.date(), format));
}

void ListReport::showProgressPane()
{
    // The flag is set before the pane is shown, so the destructor clears up even if showing it
    // fails half way.
    m_progressShown = true;
    progress().showPane();
}

report::ReportSection& ListReport::detailSection() const
{
    // The pointer is dereferenced without a test: the layout must have its Detail section before
    // any shading step runs.
    return *sectionOfType(report::SectionType::Detail);
}

void ListReport::shadePlain(report::ReportRun& run)
{
    (void)run;
    m_rows.shadePlain(detailSection());
}

void ListReport::shadeWithFontColor(report::ReportRun& run, const std::function<std::optional<int>(Field&)>& foreColor)
{
    (void)run;
    for (Field* f : fieldsOf(detailSection())) {
        // Without a function, or when it answers nothing for this field, the colour comes from the
        // workstation's setting. A colour of 0 is still an answer, because the optional is tested
        // and not its value.
        std::optional<int> own = foreColor ? foreColor(*f) : std::nullopt;
        f->setForeColor(own ? *own : setting::read(ctx(), setting::ReportFontColor));
        if (m_rows.shaded()) {
            f->setBackStyle(report::BackOpaque);
            f->setBackColor(shadeColor());
        } else {
            // Both branches set style and colour, since the same controls serve row after row and
            // would otherwise keep the shade of the row before.
            f->setBackStyle(report::BackTransparent);
            f->setBackColor(kWhite);
        }
        // The counter shows only where the rows carry no number of their own: a bound value
        // replaces the text when the row is laid out.
        if (f->objectName().compare(QLatin1String("pos_number"), Qt::CaseInsensitive) == 0)
            f->setText(QString::number(f->text().toLongLong() + 1));
    }
}

void ListReport::flipRowFlag()
{
    m_rows.flip();
}

void ListReport::showProgress(report::ReportRun& run)
{
    BestEffort([&] {   // display-only: the progress figure
        // Rows are counted from 0 and shown from 1.
        const int position = run.row() + 1;
        const int count = run.rowCount();
        // The words are looked up once a run: the line is written for every row.
        if (m_progressWords.isEmpty()) {
            const QString form = name();
            m_progressWords = {TranslateWord(ctx(), QStringLiteral("Records Affected:"), form),
                               TranslateWord(ctx(), QStringLiteral("All Records:"), form)};
        }
        // The space belongs to the number, because the translated words are joined without one.
        const QString number = position >= 0 ? QLatin1Char(' ') + QString::number(position) : QString::number(position);
        // The percentage is rounded: position 2 of 3 gives 67, and the line reads "Records
        // Affected: 2 All Records: 3". A count of 0 or less gives 0 and avoids the division.
        progress().step(count > 0 ? int(std::lround(std::abs(double(position)) / count * 100)) : 0,
                        m_progressWords.at(0) + number + QLatin1Char(' ') + m_progressWords.at(1) + QLatin1Char(' ') + QString::number(count));
    });
}

void ListReport::showDocumentType(report::ReportRun& run)
{
    BestEffort([&] {   // display-only: the caption of the document's type
        // The number in nakl_type is first turned into a type name, and that name is then
        // translated under the report's own name.
        controlAs<Field>(QStringLiteral("NaklTypeCaption"))
            .setText(TranslateWord(ctx(), TypeDocumentName(run.field(QStringLiteral("nakl_type")).toInt()), name(), QStringLiteral("TypeDocumentName")));
    });
}

void ListReport::fitRowHeight(ReportSection& detail)
{
    // The pixel left free keeps the lower border inside the section: a row 400 twips high gives
    // fields of 385. The row's height must be settled before this is called, as later growth is
    // not followed.
    for (Field* f : fieldsOf(detail))
        f->setHeight(detail.height() - kPixel);
}

} // namespace orv
