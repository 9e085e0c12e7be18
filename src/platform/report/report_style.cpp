/*
 * Turns a style number into colours and puts them on a report. applyReportStyle drives it: the
 * number is split into a family and an accent, the records are filled from the accent table, the
 * controls are coloured once, and the field back colours of the detail and alternate records go
 * into a banding hook. That hook recolours the Detail fields at each Format event, so it has to
 * join the run before rows are formatted, and the Detail section must outlive it.
 */
#include "platform/report/report_style.h"

#include "platform/report/report.h"
#include "platform/report/report_units.h"
#include "platform/report/text_controls.h"

namespace orv::report {

namespace {

// Dark shade, accent colour and tint of each accent (0 plain).
struct Accent {
    int dark;
    int accent;
    int tint;
};
// Indexed by (style - 1) % 7, so the order has to stay plain first, then accents 1 to 6.
constexpr Accent kAccents[] = {
    {kBlack, kBlack, rgbValue(211, 211, 211)},
    {rgbValue(54, 95, 145), rgbValue(79, 129, 189), rgbValue(211, 223, 238)},
    {rgbValue(148, 54, 52), rgbValue(192, 80, 77), rgbValue(239, 211, 210)},
    {rgbValue(118, 146, 60), rgbValue(155, 187, 89), rgbValue(230, 238, 213)},
    {rgbValue(95, 73, 122), rgbValue(128, 100, 162), rgbValue(223, 216, 232)},
    {rgbValue(49, 132, 155), rgbValue(75, 172, 198), rgbValue(210, 234, 241)},
    {rgbValue(227, 108, 62), rgbValue(247, 150, 70), rgbValue(253, 228, 208)},
};
constexpr int kGridPlainTint = rgbValue(192, 192, 192);
constexpr int kListAccent5 = rgbValue(75, 192, 198);   // Light List - Accent 5 has its own green

// The order must match kFamilyNames and the blocks of seven style numbers, because (style - 1) / 7
// is cast to this enum and also indexes the names.
enum Family { LightFill, LightList, LightGrid };
const char* const kFamilyNames[] = {"Light Fill", "Light List", "Light Grid"};

void colourLabel(Label& l, const StyleRecord& r)
{
    l.setForeColor(r[0]);
    l.setBackColor(r[1]);
    l.setBackStyle(BackOpaque);
    // fillStyleRecords puts 0 here in the header record, so its styles recolour borders without
    // changing which lines are drawn.
    if (r[3] != 0)
        l.border()->setAllStyles(r[3]);
    l.border()->setAllColors(r[2]);
}

void colourField(Field& f, const StyleRecord& r)
{
    f.setForeColor(r[4]);
    f.setBackColor(r[5]);
    f.setBackStyle(BackOpaque);
    if (r[7] != 0)
        f.border()->setAllStyles(r[7]);
    f.border()->setAllColors(r[6]);
}

} // namespace

QString reportStyleCaption(int style)
{
    if (style == 0)
        return QStringLiteral("Standard");
    if (style < 1 || style > kStyleCount)
        return QString();
    // Subtracting 1 makes the blocks start at styles 1, 8 and 15. Style 12 gives 11 / 7 = 1 and 11
    // % 7 = 4, so "Light List - Accent 4"; style 8 gives 1 and 0, the plain name.
    const int family = (style - 1) / 7;
    const int accent = (style - 1) % 7;
    const QString name = QLatin1String(kFamilyNames[family]);
    return accent == 0 ? name : QStringLiteral("%1 - Accent %2").arg(name).arg(accent);
}

bool fillStyleRecords(int style, StyleRecords& records)
{
    if (style < 1 || style > kStyleCount)
        return false;
    const auto family = Family((style - 1) / 7);
    const int a = (style - 1) % 7;
    const Accent& p = kAccents[a];
    switch (family) {
    case LightFill:
    case LightGrid: {
        const int text = family == LightFill ? p.dark : kBlack;
        const int tint = family == LightGrid && a == 0 ? kGridPlainTint : p.tint;
        records.header = {text, kWhite, p.accent, 0, text, kWhite, p.accent, 0};
        records.alternate = records.header;
        // Detail starts as a copy of the header, then both its back colours become the tint.
        // Alternate stays white, which is what makes odd rows tinted and even rows white.
        records.detail = records.header;
        records.detail[1] = tint;
        records.detail[5] = tint;
        break;
    }
    case LightList: {
        const int accent = a == 5 ? kListAccent5 : p.accent;
        records.header = {kWhite, accent, kWhite, 0, kWhite, accent, kWhite, 0};
        // Sets the field half alone; the label half keeps what the caller's record held, and
        // Detail colouring and banding do not read it. Detail then copies this record, so odd and
        // even rows are both white.
        records.alternate[4] = kBlack;
        records.alternate[5] = kWhite;
        records.alternate[6] = accent;
        records.alternate[7] = 0;
        records.detail = records.alternate;
        break;
    }
    }
    return true;
}

ReportSection* MakeReportStyle(Report& report, const StyleRecord& header, const StyleRecord& detail)
{
    // When this is null no section matches it, and all of them take the header colours.
    ReportSection* detailSection = report.detailByName();
    for (ReportSection* s : report.sections()) {
        for (ReportControl* c : s->controls()) {
            if (s == detailSection) {
                if (c->kind() == ControlKind::Field)
                    colourField(static_cast<Field&>(*c), detail);
            } else if (c->kind() == ControlKind::Label) {
                colourLabel(static_cast<Label&>(*c), header);
            } else if (c->kind() == ControlKind::Field) {
                colourField(static_cast<Field&>(*c), header);
            }
        }
    }
    return detailSection;
}

StyleRowBanding::StyleRowBanding(ReportSection& detail, int oddBackColor, int evenBackColor)
    : m_detail(detail), m_odd(oddBackColor), m_even(evenBackColor)
{
}

void StyleRowBanding::sectionEvent(ReportRun& run, ReportSection& section, SectionEvent event)
{
    (void)run;
    if (&section != &m_detail || event != SectionEvent::Format)
        return;
    // Raised before use, so the first row counts as 1 and takes the odd colour. Nothing resets the
    // count, so the banding carries on across pages.
    ++m_row;
    const int color = m_row % 2 == 1 ? m_odd : m_even;
    for (ReportControl* c : section.controls())
        if (c->kind() == ControlKind::Field)
            static_cast<Field*>(c)->setBackColor(color);
}

std::unique_ptr<StyleRowBanding> applyReportStyle(Report& report, int style, StyleRecords& records)
{
    if (!fillStyleRecords(style, records))
        return nullptr;
    ReportSection* detail = MakeReportStyle(report, records.header, records.detail);
    // The records are filled and the report is coloured by this point; null here means there are
    // no rows to band.
    if (!detail)
        return nullptr;
    return std::make_unique<StyleRowBanding>(*detail, records.detail[5], records.alternate[5]);
}

} // namespace orv::report
