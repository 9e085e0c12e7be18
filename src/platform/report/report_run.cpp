/*
 * Runs a report over its rows and lays its sections out as pages of display items. execute()
 * prepares the columns, groups and summaries, prints headers, details and footers row by row, and
 * fills in page totals last. A section is bound to its values, offered to the Format handlers,
 * measured, moved to a new page if needed and then drawn by place(). The position, the content
 * flag and the pending break carry over from one section to the next. executeBand() takes the same
 * path on one endless page, which is how subreports are rendered. A run serves one execution,
 * because its document is moved out at the end.
 */
#include "platform/report/report_run.h"

#include <algorithm>
#include <limits>

#include "lang/message_ids.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/row_source.h"
#include "platform/report/script_host.h"
#include "platform/report/flow_controls.h"
#include "platform/report/summary.h"
#include "platform/report/text_controls.h"
#include "platform/report/value_format.h"

namespace orv::report {

// One group level; m_groups holds them outermost first. The footer stays null when the report has
// fewer group footers than headers.
struct ReportRun::Group {
    ReportSection* header = nullptr;
    ReportSection* footer = nullptr;
    bool active = false;   // its header has printed and its footer not yet
};

// The values gathered for one summary field. The scope says when they start anew: All keeps them
// for the whole run, InGroup drops them when its group or an outer one starts, Page drops them in
// startPage().
struct ReportRun::Summary {
    enum Scope { All, InGroup, Page };
    Field* field = nullptr;
    Scope scope = All;
    // Index into m_groups, used only with the scope InGroup.
    int group = -1;
    SummaryAccumulator values;
};

namespace {

// Where a new page's content may not go on a page without end.
constexpr double kEndless = std::numeric_limits<double>::max() / 4;

// Text counts as true when it is a number other than zero or the word true: "2" and " TRUE " are
// true, "0" and "yes" are not.
bool isTrue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok ? d != 0 : s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return isNumber(v) ? v.toDouble() != 0 : v.toBool();
}

// A page break control does not split its section: at the top edge it breaks before the whole
// section, anywhere lower after it. One at 300 twips is therefore found only with atTop false.
bool enabledBreak(const ReportSection& s, bool atTop)
{
    for (const ReportControl* c : s.controls()) {
        if (c->kind() != ControlKind::PageBreak || !c->visible() || !static_cast<const PageBreak*>(c)->enabled())
            continue;
        if ((c->top() <= 0) == atTop)
            return true;
    }
    return false;
}

// A page count of the whole report: its text is written once the run knows the pages.
bool isPageTotal(const Field& f)
{
    return f.summaryType() == PageCount && f.summaryRunning() == RunningNone;
}

bool showsPageTotal(const ReportSection& s)
{
    for (const ReportControl* c : s.controls())
        if (c->kind() == ControlKind::Field && isPageTotal(*static_cast<const Field*>(c)))
            return true;
    return false;
}

// The geometry of a section's controls, kept over BeforePrint and AfterPrint.
struct Geometry {
    explicit Geometry(ReportSection& s) : section(s), height(s.height())
    {
        for (ReportControl* c : s.controls())
            rects << c->rect();
    }
    ~Geometry()
    {
        section.setHeight(height);
        const QList<ReportControl*>& controls = section.controls();
        // Boxes are matched by position; the bounds check covers a handler that changed the number
        // of controls.
        for (int i = 0; i < controls.size() && i < rects.size(); ++i)
            controls.at(i)->setRect(rects.at(i));
    }
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;
    ReportSection& section;
    double height;
    QList<QRectF> rects;
};

} // namespace

ReportRun::ReportRun(Report& report, const QLocale& locale) : m_report(report), m_locale(locale) {}

ReportRun::~ReportRun() = default;

void ReportRun::addHandlers(ReportHandlers& handlers)
{
    m_handlers << &handlers;
}

void ReportRun::addScriptObject(const QString& name, QObject* object)
{
    m_scriptObjects.insert(name, object);
}

template <class Call>
void ReportRun::fire(Call&& call)
{
    // Handlers are called in the order they were added and the script last, so the script sees,
    // and may override, what they set.
    for (ReportHandlers* h : m_handlers)
        call(*h);
    if (m_script)
        call(static_cast<ReportHandlers&>(*m_script));
}

void ReportRun::fireSection(ReportSection& section, SectionEvent event)
{
    fire([&](ReportHandlers& h) { h.sectionEvent(*this, section, event); });
}

// The field collection --------------------------------------------------------------------

QStringList ReportRun::fieldNames() const
{
    return m_columns + m_calculatedNames;
}

bool ReportRun::hasField(const QString& name) const
{
    const QString key = name.toLower();
    return m_columnIndex.contains(key) || m_calculated.contains(key);
}

QVariant ReportRun::field(const QString& name) const
{
    const QString key = name.toLower();
    // Calculated fields are looked up first, then a value a handler set over the column, then the
    // row itself.
    if (m_calculated.contains(key))
        return m_calculated.value(key);
    const auto it = m_columnIndex.constFind(key);
    if (it == m_columnIndex.constEnd())
        throw engineError(Msg::ReportFieldMissing, {m_report.name(), name, QString()});
    if (m_overrides.contains(key))
        return m_overrides.value(key);
    // After the last row the fields keep holding it, for the report footer.
    const int row = std::min(m_row, rowCount() - 1);
    // Without rows a known column is empty rather than an error, so headers and footers still
    // print.
    if (row < 0)
        return QVariant();
    return m_rows->value(row, *it);
}

void ReportRun::setField(const QString& name, const QVariant& value)
{
    const QString key = name.toLower();
    if (m_calculated.contains(key))
        m_calculated.insert(key, value);
    else if (m_columnIndex.contains(key))
        m_overrides.insert(key, value);
    else
        throw engineError(Msg::ReportFieldMissing, {m_report.name(), name, QString()});
}

void ReportRun::addField(const QString& name)
{
    if (hasField(name))
        return;
    m_calculated.insert(name.toLower(), QVariant());
    m_calculatedNames << name;
}

void ReportRun::addRowField(const QString& name)
{
    // Without this check fetch() would put an empty calculated field in front of an existing
    // column of the same name.
    if (hasField(name))
        return;
    addField(name);
    m_rowFields << name.toLower();
}

int ReportRun::rowCount() const
{
    return m_rows ? m_rows->rowCount() : 0;
}

// Reads the row as the source gives it, without handlers' values. The name must be a column: an
// unknown one would read column 0, so prepare() checks the group keys beforehand.
QVariant ReportRun::rowValue(int row, const QString& name) const
{
    return m_rows->value(row, m_columnIndex.value(name.toLower()));
}

// Table of contents -------------------------------------------------------------------------

void ReportRun::addTocEntry(const QString& text)
{
    const QStringList path = text.split(QLatin1Char('\\'));
    int same = 0;
    // Leading levels shared with the previous entry are not added again, but the last level is
    // added even when equal. After "A\B", "A\C" adds only C at level 1.
    while (same < path.size() - 1 && same < m_tocPath.size() && m_tocPath.at(same) == path.at(same))
        ++same;
    for (int level = same; level < path.size(); ++level) {
        // Page and position are provisional here, since the section may still move to a new page;
        // place() corrects the pending entries.
        m_tocPending << int(m_doc.toc.size());
        m_doc.toc.push_back({path.at(level), level, std::max(0, pageNumber() - 1), m_y});
    }
    m_tocPath = path;
}

// Preparing ---------------------------------------------------------------------------------

void ReportRun::prepare()
{
    m_reportHeader = m_report.sectionOfType(SectionType::ReportHeader);
    m_pageHeader = m_report.sectionOfType(SectionType::PageHeader);
    m_detail = m_report.sectionOfType(SectionType::Detail);
    m_pageFooter = m_report.sectionOfType(SectionType::PageFooter);
    m_reportFooter = m_report.sectionOfType(SectionType::ReportFooter);
    QList<ReportSection*> footers;   // innermost first
    for (ReportSection* s : m_report.sections()) {
        if (s->type() == SectionType::GroupHeader)
            m_groups.push_back({s, nullptr, false});
        else if (s->type() == SectionType::GroupFooter)
            footers << s;
    }
    const int n = int(m_groups.size());
    // Pairs from the inside out: with three headers and two footers, the footers go to groups 2
    // and 1 and the outermost group has none.
    for (int i = 0; i < footers.size() && i < n; ++i)
        m_groups[size_t(n - 1 - i)].footer = footers.at(i);

    if (DataControl* data = m_report.dataControl())
        m_rows = data->rows();
    if (m_rows) {
        m_columns = m_rows->columns();
        for (int i = 0; i < m_columns.size(); ++i)
            m_columnIndex.insert(m_columns.at(i).toLower(), i);
    }
    // groupStartLevel() reads these keys through rowValue(), which does not check names, so a
    // missing one has to stop the run here.
    for (const Group& g : m_groups) {
        const QString key = g.header->dataField();
        if (!key.isEmpty() && !m_columnIndex.contains(key.toLower()))
            throw engineError(Msg::ReportFieldMissing, {m_report.name(), key, g.header->objectName()});
    }

    // Summary fields and their scopes.
    auto groupOfSection = [this](const ReportSection* s) {
        for (int i = 0; i < int(m_groups.size()); ++i)
            if (m_groups[size_t(i)].header == s || m_groups[size_t(i)].footer == s)
                return i;
        // A detail belongs to the innermost group; without groups this gives -1, as for page and
        // report sections.
        return s && s->type() == SectionType::Detail ? int(m_groups.size()) - 1 : -1;
    };
    for (ReportSection* s : m_report.sections()) {
        for (ReportControl* c : s->controls()) {
            if (c->kind() != ControlKind::Field)
                continue;
            auto* f = static_cast<Field*>(c);
            const int type = f->summaryType();
            if (type == SummaryNone || type == PageCount)
                continue;
            Summary sum;
            sum.field = f;
            const int running = f->summaryRunning();
            // When the running style does not decide, a grand total covers the report, a subtotal
            // its group, and other summary types the page.
            if (type == GrandTotal)
                sum.scope = running == RunningGroup ? Summary::InGroup : Summary::All;
            else if (type == SubTotal)
                sum.scope = running == RunningAll ? Summary::All : Summary::InGroup;
            else
                sum.scope = running == RunningAll ? Summary::All : (running == RunningGroup ? Summary::InGroup : Summary::Page);
            if (sum.scope == Summary::InGroup) {
                sum.group = -1;
                if (!f->summaryGroup().isEmpty()) {
                    for (int i = 0; i < int(m_groups.size()); ++i)
                        if (m_groups[size_t(i)].header->objectName().compare(f->summaryGroup(), Qt::CaseInsensitive) == 0)
                            sum.group = i;
                    if (sum.group < 0)
                        throw engineError(Msg::ReportNameMissing, {m_report.name(), f->summaryGroup()});
                } else {
                    sum.group = groupOfSection(s);
                }
                // A summary outside any group has nothing to restart it, so it covers the whole
                // report.
                if (sum.group < 0)
                    sum.scope = Summary::All;
            }
            m_summaries.push_back(std::move(sum));
        }
    }

    const PageSettings& page = *m_report.pageSettings();
    // A band has no margins and no bottom, and takes the width executeBand() was given instead of
    // the report's own.
    if (m_continuous) {
        m_pageSize = QSizeF(m_width, kEndless);
        m_left = m_top = m_bottomMargin = 0;
    } else {
        m_pageSize = page.pageSize();
        m_left = page.leftMargin();
        m_top = page.topMargin();
        m_bottomMargin = page.bottomMargin();
        m_width = m_report.printWidth();
    }
    m_doc.title = m_report.documentName().isEmpty() ? m_report.caption() : m_report.documentName();
    m_doc.waterMark = m_report.waterMarkImage();
    m_doc.waterMarkAlignment = m_report.waterMarkAlignment();
    m_doc.waterMarkSizeMode = m_report.waterMarkSizeMode();

    if (!m_report.script().trimmed().isEmpty())
        m_script = std::make_unique<ScriptHost>(m_report, m_scriptObjects);
}

// Running -----------------------------------------------------------------------------------

ReportDocument ReportRun::execute()
{
    prepare();
    // Both events come before the first row is read, so fields that handlers add here exist when
    // fetchData fires and sections are bound.
    fire([&](ReportHandlers& h) { h.reportStart(*this); });
    fire([&](ReportHandlers& h) { h.dataInitialize(*this); });
    // The first row is read before the first page starts, so that the report and page headers can
    // show its fields. runRows() therefore does not fetch row 0 again.
    if (rowCount() > 0)
        fetch(0);
    startPage(true);
    runRows();
    printSection(m_reportFooter);
    endColumns();
    endPage();
    fire([&](ReportHandlers& h) { h.reportEnd(*this); });

    // Only now is the number of pages known; place() marked the items that wait for it.
    const int total = int(m_doc.pages.size());
    for (ReportPage& page : m_doc.pages)
        for (DisplayItem& item : page.items)
            if (item.pageCountTotal)
                item.text = formatValue(total, item.outputFormat, m_locale);
    return std::move(m_doc);
}

Band ReportRun::executeBand(double width)
{
    m_continuous = true;
    m_width = width;
    ReportDocument doc = execute();
    Band band;
    // The top margin is zero in a band, so the final position is also its height.
    band.height = m_y;
    if (!doc.pages.isEmpty())
        band.items = doc.pages.first().items;
    return band;
}

void ReportRun::fetch(int row)
{
    m_row = row;
    // Cleared before fetchData fires, so that values set for the last row do not leak into this
    // one while those set by the handlers now remain.
    m_overrides.clear();
    for (const QString& key : std::as_const(m_rowFields))
        m_calculated.insert(key, QVariant());
    m_rows->setCurrent(row);
    fire([&](ReportHandlers& h) { h.fetchData(*this); });
}

// Gives the outermost group whose key differs from the row before, or the number of groups when
// none does. With region as group 0 and customer as group 1, a new customer gives 1 and a new
// region 0, which restarts both. A group without a key restarts only along with an outer one.
int ReportRun::groupStartLevel(int row) const
{
    if (row == 0)
        return 0;
    for (int i = 0; i < int(m_groups.size()); ++i) {
        const QString key = m_groups[size_t(i)].header->dataField();
        if (!key.isEmpty() && rowValue(row, key) != rowValue(row - 1, key))
            return i;
    }
    return int(m_groups.size());
}

void ReportRun::runRows()
{
    const int rows = rowCount();
    const int groups = int(m_groups.size());
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            fetch(r);
        const int start = groupStartLevel(r);
        // Groups that start here drop their old sums before the row is added, so even their
        // headers already count this row.
        for (Summary& s : m_summaries)
            if (s.scope == Summary::InGroup && s.group >= start)
                s.values.reset();
        accumulate(false);
        for (int g = start; g < groups; ++g) {
            Group& group = m_groups[size_t(g)];
            // Asks for room for the detail below the header, so that the header is not left alone
            // at the foot of a page. This is the detail's set height, not its measured one.
            const double keep = group.header->grpKeepTogether() != KeepNone && m_detail ? m_detail->height() : 0;
            printSection(group.header, keep);
            // Set only after printing: if the header itself moved to a new page, startPage() would
            // otherwise repeat it there and it would print twice.
            group.active = true;
        }
        printDetail();
        // Page sums take the row after its detail has printed, because printing may start a new
        // page and reset them; the row then counts on the page that shows it.
        accumulate(true);
        // Looks one row ahead, so footers print, innermost first, while the fields still hold the
        // group's last row. After the last row, 0 closes every group.
        const int end = r + 1 < rows ? groupStartLevel(r + 1) : 0;
        for (int g = groups - 1; g >= end; --g) {
            Group& group = m_groups[size_t(g)];
            printSection(group.footer);
            // Cleared after printing, so that a footer pushed to a new page still gets its
            // repeating header above it.
            group.active = false;
        }
    }
    m_row = rows;
    if (m_rows)
        m_rows->setCurrent(rows);
}

void ReportRun::accumulate(bool pageScope)
{
    for (Summary& s : m_summaries) {
        if ((s.scope == Summary::Page) != pageScope || s.field->dataField().isEmpty())
            continue;
        // The functions from DSum on count a value once per distinct key. The key is formatted in
        // the C locale, and the appended separator keeps it from being empty when the field is,
        // unlike the empty key of plain summaries.
        const bool distinct = s.field->summaryFunc() >= DSum && !s.field->distinctField().isEmpty();
        const QString key = distinct ? formatValue(field(s.field->distinctField()), QString(), QLocale::c())
                                           .append(QLatin1Char('\x1f'))
                                     : QString();
        s.values.add(field(s.field->dataField()), key);
    }
}

double ReportRun::bottomLimit() const
{
    double limit = m_pageSize.height() - m_bottomMargin;
    // Room for the page footer is kept free: a page 16838 high with a bottom margin of 1440 and a
    // footer of 500 ends at 14898.
    if (!m_continuous && m_pageFooter && m_pageFooter->visible())
        limit -= m_pageFooter->height();
    return limit;
}

// Pages -------------------------------------------------------------------------------------

void ReportRun::startPage(bool first)
{
    ReportPage page;
    page.size = m_pageSize;
    m_doc.pages.push_back(page);
    m_y = m_top;
    m_pageHasContent = false;
    for (Summary& s : m_summaries)
        if (s.scope == Summary::Page)
            s.values.reset();
    if (m_continuous) {
        if (first)
            printSection(m_reportHeader);
        return;
    }
    fire([&](ReportHandlers& h) { h.pageStart(*this); });
    if (first) {
        printSection(m_reportHeader);
        // A report header that asks for a break after it gets the first page to itself. newPage()
        // has then printed the next page's headers, so returning here keeps them from printing
        // twice.
        if (m_breakPending) {
            m_breakPending = false;
            newPage();
            return;
        }
    }
    // While this is set, printSection() makes no page breaks and does not count the section as
    // content; otherwise a tall page header could start page after page.
    m_inPageFrame = true;
    printSection(m_pageHeader);
    for (Group& g : m_groups)
        if (g.active && g.header->repeat() != RepeatNone)
            printSection(g.header);
    m_inPageFrame = false;
    // The page was started in the middle of a columned detail, so the columns begin again below
    // the headers just printed.
    if (m_inColumns) {
        m_columnTop = m_columnY = m_columnsBottom = m_y;
        m_column = 0;
        m_columnRowHeight = 0;
    }
}

void ReportRun::endPage()
{
    if (m_continuous || !m_pageFooter)
        return;
    // Bound only when the page ends, so its page summaries include the rows printed on it.
    bindControls(*m_pageFooter);
    fireSection(*m_pageFooter, SectionEvent::Format);
    if (!m_pageFooter->visible())
        return;
    const SectionLayout layout = measureSection(*m_pageFooter, [this](SubReport& c, double w) { return renderSubReport(c, w); }, m_heights);
    // Placed upwards from the bottom margin by its measured height, wherever the content ended.
    place(*m_pageFooter, layout, m_left, m_pageSize.height() - m_bottomMargin - layout.height);
}

void ReportRun::newPage()
{
    endPage();
    startPage(false);
}

// Sections ----------------------------------------------------------------------------------

void ReportRun::bindControls(ReportSection& section)
{
    for (ReportControl* c : section.controls()) {
        switch (c->kind()) {
        case ControlKind::Field: {
            auto* f = static_cast<Field*>(c);
            if (f->summaryType() == PageCount) {
                // The number as it stands at binding; for a total of the whole report execute()
                // replaces this text.
                f->setText(formatValue(pageNumber(), f->outputFormat(), m_locale));
            } else if (f->summaryType() != SummaryNone) {
                f->setText(formatValue(summaryValue(*f), f->outputFormat(), m_locale));
            } else if (!f->dataField().isEmpty()) {
                // Checked here although field() raises too, because this error can name the
                // control.
                if (!hasField(f->dataField()))
                    throw engineError(Msg::ReportFieldMissing, {m_report.name(), f->dataField(), f->objectName()});
                f->setText(formatValue(field(f->dataField()), f->outputFormat(), m_locale));
            }
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = static_cast<CheckBox*>(c);
            if (box->dataField().isEmpty())
                break;
            if (!hasField(box->dataField()))
                throw engineError(Msg::ReportFieldMissing, {m_report.name(), box->dataField(), box->objectName()});
            box->setValue(isTrue(field(box->dataField())));
            break;
        }
        case ControlKind::Barcode: {
            auto* code = static_cast<Barcode*>(c);
            if (code->dataField().isEmpty())
                break;
            if (!hasField(code->dataField()))
                throw engineError(Msg::ReportFieldMissing, {m_report.name(), code->dataField(), code->objectName()});
            code->setCaption(formatValue(field(code->dataField()), QString(), m_locale));
            break;
        }
        default:
            break;
        }
    }
}

QVariant ReportRun::summaryValue(const Field& f)
{
    for (const Summary& s : m_summaries)
        if (s.field == &f)
            return s.values.result(f.summaryFunc());
    return QVariant();
}

Band ReportRun::renderSubReport(SubReport& control, double width)
{
    // The subreport gets a run with its own rows, groups and position. It shares the script
    // objects, but this run's handlers are not passed on. The control must have a report.
    ReportRun child(*control.report(), m_locale);
    for (auto it = m_scriptObjects.constBegin(); it != m_scriptObjects.constEnd(); ++it)
        child.addScriptObject(it.key(), it.value());
    return child.executeBand(width);
}

void ReportRun::place(ReportSection& section, const SectionLayout& layout, double x, double y)
{
    // Taken before the measured height is set and given back after AfterPrint, so neither growth
    // nor a handler's changes in these two events carry over to the next row.
    Geometry kept(section);
    section.setHeight(layout.height);
    fireSection(section, SectionEvent::BeforePrint);
    Band band = drawSection(section, layout, m_width, m_heights);
    if (showsPageTotal(section)) {
        for (DisplayItem& item : band.items) {
            if (item.kind != ItemKind::Text || item.control.isEmpty())
                continue;
            const auto* f = qobject_cast<const Field*>(section.findControl(item.control));
            // Items know their control only by name, so the field is looked up again to tell a
            // page total from other text.
            if (f && isPageTotal(*f)) {
                item.pageCountTotal = true;
                item.outputFormat = f->outputFormat();
            }
        }
    }
    // The section is drawn from its own corner at 0, 0 and then moved to its place on the page.
    translateItems(band.items, QPointF(x, y));
    m_doc.pages.last().items.append(std::move(band.items));
    // Entries added while the section was formatted point where it printed.
    for (int entry : std::as_const(m_tocPending)) {
        m_doc.toc[entry].page = pageNumber() - 1;
        m_doc.toc[entry].y = y;
    }
    m_tocPending.clear();
    fireSection(section, SectionEvent::AfterPrint);
}

void ReportRun::endColumns()
{
    if (!m_inColumns)
        return;
    m_inColumns = false;
    // Continues below the longest column: with columns ending at 5000 and 4200, the next section
    // starts at 5000 or lower.
    m_y = std::max(m_y, m_columnsBottom);
}

void ReportRun::printSection(ReportSection* section, double keepWithNext)
{
    if (!section)
        return;
    const bool frame = m_inPageFrame;
    // A full-width section closes open columns first, so that it starts below them.
    if (!frame)
        endColumns();
    bindControls(*section);
    fireSection(*section, SectionEvent::Format);
    // Tested after Format, which may hide the section. A hidden one takes no space, and a pending
    // break waits for the next visible section.
    if (!section->visible())
        return;
    const auto render = [this](SubReport& c, double w) { return renderSubReport(c, w); };
    if (!frame && !m_continuous) {
        const bool before = (section->newPage() & NewPageBefore) || enabledBreak(*section, true);
        // On a page without content the break is dropped, so breaks that meet do not leave a blank
        // page.
        if ((before || m_breakPending) && m_pageHasContent)
            newPage();
        m_breakPending = false;
    }
    const SectionLayout layout = measureSection(*section, render, m_heights);
    // At 14000 with a height of 600 and 400 to keep, 15000 passes a limit of 14898 and a page
    // starts, though the section alone would fit. A section taller than a page still prints once
    // the page is empty, which keeps this from repeating.
    if (!frame && !m_continuous && m_pageHasContent && m_y + layout.height + keepWithNext > bottomLimit())
        newPage();
    place(*section, layout, m_left, m_y);
    m_y += layout.height;
    if (!frame) {
        m_pageHasContent = true;
        if ((section->newPage() & NewPageAfter) || enabledBreak(*section, false))
            m_breakPending = true;
    }
}

void ReportRun::printDetail()
{
    ReportSection* detail = m_detail;
    if (!detail)
        return;
    const int columns = std::max(1, detail->columnCount());
    // In a band columns are ignored and details print one below the other.
    if (columns == 1 || m_continuous) {
        printSection(detail);
        return;
    }
    bindControls(*detail);
    fireSection(*detail, SectionEvent::Format);
    if (!detail->visible())
        return;
    if (((detail->newPage() & NewPageBefore) || m_breakPending || enabledBreak(*detail, true)) && m_pageHasContent) {
        // Closed before the break so that startPage() leaves the columns alone; they are opened
        // afresh below, at the new page's position.
        endColumns();
        newPage();
    }
    m_breakPending = false;
    const SectionLayout layout = measureSection(*detail, [this](SubReport& c, double w) { return renderSubReport(c, w); }, m_heights);
    const double h = layout.height;
    // With a width of 10000, three columns and a spacing of 200, each is 3200 wide and they start
    // at 0, 3400 and 6800 from the left margin.
    const double columnWidth = (m_width - (columns - 1) * detail->columnSpacing()) / columns;
    if (!m_inColumns) {
        m_inColumns = true;
        m_column = 0;
        m_columnTop = m_columnY = m_columnsBottom = m_y;
        m_columnRowHeight = 0;
    }
    double y = 0;
    if (detail->columnDirection() == AcrossDown) {
        // The row is full, so the next one starts under its tallest detail.
        if (m_column == columns) {
            m_columnY += m_columnRowHeight;
            m_column = 0;
            m_columnRowHeight = 0;
        }
        // The columns stay open here, so startPage() resets the column and its position; y is read
        // only afterwards.
        if (m_columnY + h > bottomLimit() && m_pageHasContent)
            newPage();
        y = m_columnY;
        m_columnRowHeight = std::max(m_columnRowHeight, h);
        m_columnsBottom = std::max(m_columnsBottom, m_columnY + m_columnRowHeight);
    } else {
        if (m_columnY + h > bottomLimit() && m_pageHasContent) {
            // The next column is used only if the detail fits there from the top; otherwise a new
            // page is needed anyway.
            if (m_column + 1 < columns && m_columnTop + h <= bottomLimit()) {
                ++m_column;
                m_columnY = m_columnTop;
            } else {
                newPage();
            }
        }
        y = m_columnY;
        m_columnY += h;
        m_columnsBottom = std::max(m_columnsBottom, m_columnY);
    }
    place(*detail, layout, m_left + m_column * (columnWidth + detail->columnSpacing()), y);
    // Moved on only after placing, since the horizontal position above depends on the current
    // column.
    if (detail->columnDirection() == AcrossDown)
        ++m_column;
    m_pageHasContent = true;
    if ((detail->newPage() & NewPageAfter) || enabledBreak(*detail, false))
        m_breakPending = true;
}

} // namespace orv::report
