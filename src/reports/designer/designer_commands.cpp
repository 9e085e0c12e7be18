/*
 * Carries out the report designer's commands on a document and its selection, and tells which
 * commands are enabled or checked. runDesignerCommand takes a numeric id and offers it to three
 * handlers in turn: layout verbs, formatting of the selected objects, then page settings. The
 * handlers answer in two parts, whether the id was theirs and whether anything changed, and the
 * document is marked modified only on a change. verbStatus reads the same selection and report
 * without altering them. Lengths are kept in twips, while margin and paper sizes are typed and
 * shown as millimetres in the user's locale, which the conversion functions near the end handle.
 */
#include "reports/designer/designer_commands.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/report/drawing_controls.h"
#include "platform/report/font_border.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "platform/report/report_units.h"
#include "platform/report/text_controls.h"
#include "reports/designer/designer_document.h"

namespace orv {

using report::ReportControl;
using report::ReportSection;
using report::SectionType;

namespace {

// Keeps the order of the selection, which arrange relies on: the first control in the list is its
// measure. Sections and other objects are dropped, so the list can come back empty.
QList<ReportControl*> controlsOf(const QList<QObject*>& selection)
{
    QList<ReportControl*> out;
    for (QObject* o : selection)
        if (auto* c = qobject_cast<ReportControl*>(o))
            out << c;
    return out;
}

// Narrower than controlsOf: only controls with text, in selection order. The first one stands for
// the whole selection when a button's checked state or the frame toggle is decided.
QList<report::TextControl*> textControlsOf(const QList<QObject*>& selection)
{
    QList<report::TextControl*> out;
    for (QObject* o : selection)
        if (auto* c = qobject_cast<report::TextControl*>(o))
            out << c;
    return out;
}

// Null unless exactly one object is selected and it is a section, so a section selected together
// with a control does not count.
ReportSection* selectedSection(const QList<QObject*>& selection)
{
    return selection.size() == 1 ? qobject_cast<ReportSection*>(selection.first()) : nullptr;
}

// The section that pairs with this one: a report or page header with its footer, a group header
// with the footer of the same group (footers stand innermost first).
ReportSection* partnerOf(const report::Report& r, const ReportSection& s)
{
    switch (s.type()) {
    case SectionType::ReportHeader: return r.sectionOfType(SectionType::ReportFooter);
    case SectionType::ReportFooter: return r.sectionOfType(SectionType::ReportHeader);
    case SectionType::PageHeader: return r.sectionOfType(SectionType::PageFooter);
    case SectionType::PageFooter: return r.sectionOfType(SectionType::PageHeader);
    case SectionType::GroupHeader:
    case SectionType::GroupFooter: {
        // Headers are listed outermost first and footers innermost first, so the pair of index i
        // is n - 1 - i. With three groups, header 0 belongs to footer 2 and header 1 to footer 1.
        QList<ReportSection*> headers;
        QList<ReportSection*> footers;
        for (ReportSection* each : r.sections()) {
            if (each->type() == SectionType::GroupHeader)
                headers << each;
            else if (each->type() == SectionType::GroupFooter)
                footers << each;
        }
        // With unequal counts the mirrored index would pair sections of different groups, so no
        // partner is given and a deletion removes just the selected section.
        if (headers.size() != footers.size())
            return nullptr;
        const qsizetype n = headers.size();
        // The const_cast is there only so that indexOf can compare pointers with the list's
        // non-const ones; the section is not changed through it.
        if (s.type() == SectionType::GroupHeader)
            return footers.value(n - 1 - headers.indexOf(const_cast<ReportSection*>(&s)));
        return headers.value(n - 1 - footers.indexOf(const_cast<ReportSection*>(&s)));
    }
    default: return nullptr;
    }
}

// Also takes the null that selectedSection returns, so callers need no check of their own. The
// Detail section has to stay in the report.
bool canDelete(const ReportSection* s)
{
    return s && s->type() != SectionType::Detail;
}

// A header and footer pair shown or taken away.
bool togglePair(DesignerDocument& doc, SectionType header, SectionType footer)
{
    report::Report& r = doc.report();
    ReportSection* h = r.sectionOfType(header);
    ReportSection* f = r.sectionOfType(footer);
    // One half is enough to count as present: a report with only a footer loses it here, and a
    // pair is added only when both are missing.
    if (h || f) {
        if (h)
            r.removeSection(*h);
        if (f)
            r.removeSection(*f);
    } else {
        // Named by their type, as a new report's sections are.
        const auto name = [&r](const QString& base) { return r.nameTaken(base) ? r.freeName(base) : base; };
        // Only the two header types are passed in, so whatever is not a page header is named as a
        // report header and footer.
        const bool page = header == SectionType::PageHeader;
        r.addSection(header, name(page ? QStringLiteral("PageHeader") : QStringLiteral("ReportHeader")));
        r.addSection(footer, name(page ? QStringLiteral("PageFooter") : QStringLiteral("ReportFooter")));
    }
    return true;
}

bool deleteSection(DesignerDocument& doc, const QList<QObject*>& selection)
{
    ReportSection* s = selectedSection(selection);
    if (!canDelete(s))
        return false;
    report::Report& r = doc.report();
    // The partner must be looked up before the removal: partnerOf needs the section still in the
    // report's list, and a group header already gone would leave the counts unequal.
    ReportSection* partner = partnerOf(r, *s);
    r.removeSection(*s);
    if (partner)
        r.removeSection(*partner);
    return true;
}

// Moves every selected control by the rule, the first selected one being the measure.
bool arrange(DesignerDocument& doc, const QList<QObject*>& selection, const std::function<QRectF(const QRectF& first, const QRectF& box)>& rule,
             int least = 2)
{
    const QList<ReportControl*> controls = controlsOf(selection);
    // Lining up or matching sizes needs a measure and something to compare with it, hence two by
    // default. Rules that ignore the measure pass 1.
    if (controls.size() < least)
        return false;
    // A copy, so the measure stays the same for the whole loop even when the rule moves the first
    // control itself.
    const QRectF first = controls.first()->rect();
    bool changed = false;
    for (ReportControl* c : controls) {
        const QRectF to = rule(first, c->rect());
        // Controls already in place are not written, so lining up what is already lined up reports
        // no change and does not mark the document modified.
        if (to != c->rect()) {
            c->setRect(to);
            changed = true;
        }
    }
    return changed;
}

// A floor of 1440 twips, one inch, so that centring has a usable width even when the report's
// print width is tiny or zero.
double printWidthOf(const report::Report& r)
{
    return std::max(1440.0, r.printWidth());
}

// The verbs that change the layout itself (the rest format, or open the script).
bool isLayoutVerb(DesignerVerb verb)
{
    switch (verb) {
    case DesignerVerb::Script:
    case DesignerVerb::FontName:
    case DesignerVerb::FontSize:
    case DesignerVerb::Bold:
    case DesignerVerb::Italic:
    case DesignerVerb::Underline:
    case DesignerVerb::ForeColor:
    case DesignerVerb::BackColor:
    case DesignerVerb::TextLeft:
    case DesignerVerb::TextCenter:
    case DesignerVerb::TextRight: return false;
    // A new verb counts as a layout verb unless it is listed above. A formatting verb left out
    // would end in runLayoutVerb's default, count as handled with no change, and never reach
    // runFormat.
    default: return true;
    }
}

// Returns whether the report changed, not whether the verb was known; the caller takes any answer
// from here as handled.
bool runLayoutVerb(DesignerDocument& doc, const QList<QObject*>& selection, DesignerVerb verb)
{
    using R = QRectF;
    switch (verb) {
    case DesignerVerb::DeleteSection: return deleteSection(doc, selection);
    case DesignerVerb::ReportHeaderFooter: return togglePair(doc, SectionType::ReportHeader, SectionType::ReportFooter);
    case DesignerVerb::PageHeaderFooter: return togglePair(doc, SectionType::PageHeader, SectionType::PageFooter);
    case DesignerVerb::InsertGroup: doc.addGroup(QString()); return true;
    // Snapping is a setting of the designer, not part of the report, so the toggle takes effect
    // but reports no change.
    case DesignerVerb::SnapToGrid: doc.setSnapping(!doc.snapping()); return false;
    case DesignerVerb::AlignLefts: return arrange(doc, selection, [](const R& f, R b) { b.moveLeft(f.left()); return b; });
    case DesignerVerb::AlignRights: return arrange(doc, selection, [](const R& f, R b) { b.moveRight(f.right()); return b; });
    case DesignerVerb::AlignCenters:
        // Centres are matched, not left edges: with the first control at left 100 and 200 wide its
        // centre is 200, so a box 80 wide goes to left 160.
        return arrange(doc, selection, [](const R& f, R b) { b.moveLeft(f.center().x() - b.width() / 2); return b; });
    case DesignerVerb::AlignTops: return arrange(doc, selection, [](const R& f, R b) { b.moveTop(f.top()); return b; });
    case DesignerVerb::AlignMiddles:
        return arrange(doc, selection, [](const R& f, R b) { b.moveTop(f.center().y() - b.height() / 2); return b; });
    case DesignerVerb::AlignBottoms: return arrange(doc, selection, [](const R& f, R b) { b.moveBottom(f.bottom()); return b; });
    case DesignerVerb::ToGrid:
        // The measure is not used, so a single control is enough. Size has a floor of one grid
        // step, since a narrow control could otherwise snap to no width; position is kept from
        // going below 0.
        return arrange(
            doc, selection,
            [](const R&, const R& b) {
                return R(std::max(0.0, snapToGrid(b.left())), std::max(0.0, snapToGrid(b.top())), std::max(kDesignGrid, snapToGrid(b.width())),
                         std::max(kDesignGrid, snapToGrid(b.height())));
            },
            1);
    case DesignerVerb::CenterInSection: {
        // A 3000 wide control in a 9000 wide report gets left (9000 - 3000) / 2 = 3000. One wider
        // than the report would come out negative and is put at 0.
        const double width = printWidthOf(doc.report());
        return arrange(doc, selection, [width](const R&, R b) { b.moveLeft(std::max(0.0, (width - b.width()) / 2)); return b; }, 1);
    }
    case DesignerVerb::SameWidth: return arrange(doc, selection, [](const R& f, R b) { b.setWidth(f.width()); return b; });
    case DesignerVerb::SameHeight: return arrange(doc, selection, [](const R& f, R b) { b.setHeight(f.height()); return b; });
    case DesignerVerb::SameSize: return arrange(doc, selection, [](const R& f, R b) { b.setSize(f.size()); return b; });
    case DesignerVerb::BringToFront:
    case DesignerVerb::SendToBack: {
        const QList<ReportControl*> controls = controlsOf(selection);
        for (ReportControl* c : controls)
            if (ReportSection* s = c->section())
                s->restackControl(*c, verb == DesignerVerb::BringToFront);
        // Any selected control counts as a change, even one whose place in the stack stays as it
        // was.
        return !controls.isEmpty();
    }
    case DesignerVerb::FormatBorder: {
        // A thin frame round every side, or none when the first control has one.
        const QList<report::TextControl*> texts = textControlsOf(selection);
        if (texts.isEmpty())
            return false;
        // Decided once, from the top side of the first text control, and applied to the whole
        // selection. A mixed selection therefore ends up alike instead of each control flipping
        // its own frame.
        const bool framed = texts.first()->border()->topStyle() != report::Transparent;
        for (report::TextControl* t : texts)
            for (auto side : {report::ReportBorder::Top, report::ReportBorder::Right, report::ReportBorder::Bottom, report::ReportBorder::Left})
                t->border()->setStyle(side, framed ? report::Transparent : report::Solid);
        return true;
    }
    default: return false;
    }
}

// Applies the change to every selected object of the kinds; objects that lack what it sets
// are passed over.
bool format(const QList<QObject*>& selection, FormatKinds kinds, const std::function<bool(QObject&)>& change)
{
    bool changed = false;
    // The change is called before the "or" with the earlier result; the other way round, the first
    // success would stop the remaining objects from being formatted.
    for (QObject* o : selection)
        if (formatApplies(*o, kinds))
            changed = change(*o) || changed;
    return changed;
}

// False for an object without a font. The Long kinds let shapes and pictures through
// formatApplies, so this check is what passes them over.
bool setFont(QObject& o, const std::function<void(report::ReportFont&)>& set)
{
    auto* t = qobject_cast<report::TextControl*>(&o);
    if (!t)
        return false;
    set(*t->font());
    return true;
}

// Without a colour only the style is set and the stored colour stays. Text controls, outlined
// controls and sections have separate setters with no shared base used here, hence the three
// branches.
bool setBack(QObject& o, std::optional<int> colour, int style)
{
    if (auto* t = qobject_cast<report::TextControl*>(&o)) {
        t->setBackStyle(style);
        if (colour)
            t->setBackColor(*colour);
    } else if (auto* d = qobject_cast<report::OutlinedControl*>(&o)) {
        d->setBackStyle(style);
        if (colour)
            d->setBackColor(*colour);
    } else if (auto* s = qobject_cast<ReportSection*>(&o)) {
        s->setBackStyle(style);
        if (colour)
            s->setBackColor(*colour);
    } else {
        return false;
    }
    return true;
}

// No value means the id is not a formatting command and may be offered to runPage. False means it
// is one but nothing changed, because the input was unusable or no selected object took it.
std::optional<bool> runFormat(const QList<QObject*>& selection, int id, const DesignerInput& in)
{
    using K = FormatKinds;
    switch (id) {
    case DesignerId::FontFace: {
        const QString name = in.text.trimmed();
        if (name.isEmpty())
            return false;
        return format(selection, K::Short, [&](QObject& o) { return setFont(o, [&](report::ReportFont& f) { f.setFamily(name); }); });
    }
    case DesignerId::FontSize: {
        // Used here only to read a number by the locale's decimal sign; nothing is converted, so
        // "12" gives size 12. Text without a number reads as 0 and is refused below.
        const double size = readMillimetres(in.text, in.locale);
        if (size <= 0)
            return false;
        return format(selection, K::Short, [&](QObject& o) { return setFont(o, [&](report::ReportFont& f) { f.setSize(size); }); });
    }
    // The input carries the button's state, and the opposite is given to every selected text
    // control. A selection of bold and plain text becomes uniform instead of each control being
    // inverted.
    case DesignerId::Bold: return format(selection, K::Long, [&](QObject& o) { return setFont(o, [&](report::ReportFont& f) { f.setBold(!in.checked); }); });
    case DesignerId::Italic:
        return format(selection, K::Long, [&](QObject& o) { return setFont(o, [&](report::ReportFont& f) { f.setItalic(!in.checked); }); });
    case DesignerId::Underline:
        return format(selection, K::Long, [&](QObject& o) { return setFont(o, [&](report::ReportFont& f) { f.setUnderline(!in.checked); }); });
    case DesignerId::ForeColor:
    case DesignerId::MoreForeColors:
    case DesignerId::ForeAuto: {
        // The automatic colour ignores any colour in the input; the other two fall back to black
        // when none came with the command.
        const int colour = id == DesignerId::ForeAuto ? report::kBlack : in.colour.value_or(report::kBlack);
        return format(selection, K::Long, [&](QObject& o) {
            auto* t = qobject_cast<report::TextControl*>(&o);
            if (t)
                t->setForeColor(colour);
            return t != nullptr;
        });
    }
    case DesignerId::BackColor:
        if (!in.colour)
            return false;
        return format(selection, K::LongWithSections, [&](QObject& o) { return setBack(o, in.colour, report::BackOpaque); });
    // Unlike BackColor, this one does not reach sections, because the kinds passed are Long and
    // not LongWithSections.
    case DesignerId::MoreBackColors:
        if (!in.colour)
            return false;
        return format(selection, K::Long, [&](QObject& o) { return setBack(o, in.colour, report::BackOpaque); });
    case DesignerId::Transparent:
        // No colour is passed, so the object keeps its stored colour behind the transparent style.
        // BackAuto below also resets that colour to white.
        return format(selection, K::LongWithSections, [&](QObject& o) { return setBack(o, std::nullopt, report::BackTransparent); });
    case DesignerId::BackAuto:
        return format(selection, K::LongWithSections, [&](QObject& o) { return setBack(o, report::kWhite, report::BackTransparent); });
    case DesignerId::TextLeft:
    case DesignerId::TextRight:
    case DesignerId::TextCenter:
        return format(selection, K::Long, [&](QObject& o) {
            auto* t = qobject_cast<report::TextControl*>(&o);
            // The id's distance from TextLeft is used directly as the alignment value, so TextLeft
            // gives 0. These ids must keep the same order and spacing as the report's alignment
            // values.
            if (t)
                t->setAlignment(id - DesignerId::TextLeft);
            return t != nullptr;
        });
    default: return std::nullopt;
    }
}

// Needs no selection: it works on the report's page settings. No value means the id is not a page
// command either.
std::optional<bool> runPage(DesignerDocument& doc, int id, const DesignerInput& in)
{
    report::PageSettings& page = *doc.report().pageSettings();
    // Presets are matched by id before the typed text is looked at, since they set all four
    // margins from the table and need no input.
    for (const MarginPreset& p : marginPresets()) {
        if (p.id != id)
            continue;
        page.setLeftMargin(twipsFromMillimetres(p.left));
        page.setRightMargin(twipsFromMillimetres(p.right));
        page.setTopMargin(twipsFromMillimetres(p.top));
        page.setBottomMargin(twipsFromMillimetres(p.bottom));
        return true;
    }
    // Worked out once for the six size commands below; the two orientation commands ignore it.
    // Typing 25.4 gives 1440 twips, and a negative number is raised to 0.
    const double twips = std::max(0.0, twipsFromMillimetres(readMillimetres(in.text, in.locale)));
    switch (id) {
    case DesignerId::Portrait: page.setOrientation(report::OrientationPortrait); return true;
    case DesignerId::Landscape: page.setOrientation(report::OrientationLandscape); return true;
    case DesignerId::LeftMargin: page.setLeftMargin(twips); return true;
    case DesignerId::RightMargin: page.setRightMargin(twips); return true;
    case DesignerId::TopMargin: page.setTopMargin(twips); return true;
    case DesignerId::BottomMargin: page.setBottomMargin(twips); return true;
    case DesignerId::PaperWidth: page.setPaperWidth(twips); return true;
    case DesignerId::PaperHeight: page.setPaperHeight(twips); return true;
    default: return std::nullopt;
    }
}

} // namespace

// Links command ids to verbs; the list is built on the first call and shared afterwards. A verb
// without a row here cannot be found by verbOfId, so runDesignerCommand would not run it as a
// layout verb.
const QList<RibbonVerb>& ribbonVerbs()
{
    using V = DesignerVerb;
    static const QList<RibbonVerb> verbs = {
        {1065, V::ReportHeaderFooter}, {1064, V::PageHeaderFooter}, {1063, V::InsertGroup}, {1053, V::SnapToGrid}, {1036, V::Script},
        {1045, V::AlignLefts},         {1046, V::AlignRights},      {1050, V::AlignCenters}, {1047, V::AlignTops}, {1049, V::AlignMiddles},
        {1048, V::AlignBottoms},       {1051, V::ToGrid},           {1052, V::CenterInSection}, {1060, V::SameWidth}, {1059, V::SameHeight},
        {1061, V::SameSize},           {1056, V::BringToFront},     {1057, V::SendToBack},   {1005, V::FontName},  {1006, V::FontSize},
        {1007, V::Bold},               {1008, V::Italic},           {1022, V::TextLeft},     {1024, V::TextCenter}, {1023, V::TextRight},
        {1010, V::ForeColor},          {1011, V::BackColor},        {1054, V::FormatBorder}, {1009, V::Underline}, {1066, V::DeleteSection},
    };
    return verbs;
}

// No value for ids that are not ribbon verbs, such as margin presets, which runDesignerCommand
// then passes to its later handlers.
std::optional<DesignerVerb> verbOfId(int id)
{
    for (const RibbonVerb& v : ribbonVerbs())
        if (v.id == id)
            return v.verb;
    return std::nullopt;
}

// Returns a combination of the Enabled and Checked flags. The enabling conditions follow what the
// commands need, such as two controls for lining up and one for snapping to the grid.
int verbStatus(const DesignerDocument& doc, const QList<QObject*>& selection, DesignerVerb verb)
{
    using V = DesignerVerb;
    const auto state = [](bool enabled, bool checked = false) { return (enabled ? VerbStatus::Enabled : 0) | (checked ? VerbStatus::Checked : 0); };
    const QList<ReportControl*> controls = controlsOf(selection);
    const QList<report::TextControl*> texts = textControlsOf(selection);
    // Font and alignment buttons show the state of this control alone, even when the other
    // selected ones differ.
    const report::TextControl* first = texts.isEmpty() ? nullptr : texts.first();
    const report::Report& r = doc.report();
    switch (verb) {
    case V::DeleteSection: return state(canDelete(selectedSection(selection)));
    case V::ReportHeaderFooter: return state(true, r.sectionOfType(SectionType::ReportHeader) != nullptr);
    case V::PageHeaderFooter: return state(true, r.sectionOfType(SectionType::PageHeader) != nullptr);
    case V::InsertGroup:
    case V::Script: return state(true);
    case V::SnapToGrid: return state(true, doc.snapping());
    case V::AlignLefts:
    case V::AlignRights:
    case V::AlignCenters:
    case V::AlignTops:
    case V::AlignMiddles:
    case V::AlignBottoms:
    case V::SameWidth:
    case V::SameHeight:
    case V::SameSize: return state(controls.size() >= 2);
    case V::ToGrid:
    case V::CenterInSection:
    case V::BringToFront:
    case V::SendToBack: return state(!controls.isEmpty());
    case V::FontName:
    case V::FontSize:
    case V::ForeColor:
    case V::FormatBorder: return state(first != nullptr);
    // Both arguments are evaluated even when the button is disabled, so the null check has to be
    // repeated before the font is read.
    case V::Bold: return state(first != nullptr, first && first->font()->bold());
    case V::Italic: return state(first != nullptr, first && first->font()->italic());
    case V::Underline: return state(first != nullptr, first && first->font()->underline());
    case V::TextLeft: return state(first != nullptr, first && first->alignment() == report::AlignLeft);
    case V::TextCenter: return state(first != nullptr, first && first->alignment() == report::AlignCenter);
    case V::TextRight: return state(first != nullptr, first && first->alignment() == report::AlignRight);
    case V::BackColor:
        // Wider than the other formatting verbs: a section selected alone is enough, since it has
        // a background but no text.
        return state(std::any_of(selection.begin(), selection.end(), [](QObject* o) {
            return qobject_cast<report::TextControl*>(o) || qobject_cast<report::OutlinedControl*>(o) || qobject_cast<ReportSection*>(o);
        }));
    }
    return 0;
}

// No value for an id that does not stand for a kind of control.
std::optional<report::ControlKind> toolOfId(int id)
{
    using K = report::ControlKind;
    switch (id) {
    case 1026: return K::Label;
    case 1027: return K::Field;
    case 1028: return K::CheckBox;
    case 1029: return K::Picture;
    case 1030: return K::Line;
    case 1031: return K::Shape;
    case 1032: return K::SubReport;
    case 1033: return K::PageBreak;
    case 1034: return K::Barcode;
    default: return std::nullopt;
    }
}

// The order of this list is its own and not numeric: the field, 1027, comes before the label,
// 1026. The script command closes the list although it is not a control kind.
QList<int> toolboxIds()
{
    return {1027, 1026, 1028, 1030, 1031, 1029, 1032, 1033, 1034, DesignerId::Script};
}

// Three tiers: Short reaches labels, fields and check boxes; Long adds shapes and pictures;
// LongWithSections adds sections.
bool formatApplies(const QObject& object, FormatKinds kinds)
{
    if (qobject_cast<const ReportSection*>(&object))
        return kinds == FormatKinds::LongWithSections;
    const auto* c = qobject_cast<const ReportControl*>(&object);
    if (!c)
        return false;
    switch (c->kind()) {
    case report::ControlKind::Label:
    case report::ControlKind::Field:
    case report::ControlKind::CheckBox: return true;
    case report::ControlKind::Shape:
    case report::ControlKind::Picture: return kinds != FormatKinds::Short;
    // Lines, subreports, page breaks and barcodes end here and take no formatting of any tier.
    default: return false;
    }
}

// Returns whether the id was recognised, not whether anything changed: lining up a single control
// returns true and leaves the document unmodified.
bool runDesignerCommand(DesignerDocument& doc, const QList<QObject*>& selection, int id, const DesignerInput& in)
{
    std::optional<bool> changed;
    if (const std::optional<DesignerVerb> verb = verbOfId(id); verb && isLayoutVerb(*verb))
        changed = runLayoutVerb(doc, selection, *verb);
    // Tests for a missing answer, not for false. A command that was handled without a change must
    // stop here and not be tried by the next handler.
    if (!changed)
        changed = runFormat(selection, id, in);
    if (!changed)
        changed = runPage(doc, id, in);
    // The one place where these handlers' changes are recorded; they do not mark the document
    // themselves.
    if (changed.value_or(false))
        doc.markModified();
    return changed.has_value();
}

double twipsFromMillimetres(double mm)
{
    return report::mmToTwips(mm);
}

double millimetresFromTwips(double twips)
{
    return report::twipsToMm(twips);
}

// Two decimals with the locale's decimal sign: 1440 twips give 25.40 where that sign is a point.
QString millimetreText(double twips, const QLocale& locale)
{
    return locale.toString(millimetresFromTwips(twips), 'f', 2);
}

// Reads the number at the start of the text and ignores what follows, so with a decimal comma
// "12,5 mm" gives 12.5. Text that does not start with a number gives 0, the same as a typed zero.
double readMillimetres(const QString& text, const QLocale& locale)
{
    QString t = text.trimmed();
    const QString point = locale.decimalPoint();
    if (point != QLatin1String("."))
        t.replace(point, QStringLiteral("."));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(t);
    return m.hasMatch() ? m.captured().toDouble() : 0;
}

// Values are in millimetres; runPage turns them into twips when a preset is applied. The last
// preset sets every margin to zero.
const QList<MarginPreset>& marginPresets()
{
    static const QList<MarginPreset> presets = {
        {1071, 17, 5, 10, 10},
        {1072, 20, 10, 15, 15},
        {1073, 5, 5, 5, 5},
        {DesignerId::AbsentMargins, 0, 0, 0, 0},
    };
    return presets;
}

// The size comes in twips already and is stored unconverted beside the paper code. This does not
// pass through runDesignerCommand, so it has to mark the document modified itself, and does so
// even when the same paper is chosen again.
void choosePaper(DesignerDocument& doc, int code, const QSizeF& twips)
{
    report::PageSettings& page = *doc.report().pageSettings();
    page.setPaperSize(code);
    page.setPaperWidth(twips.width());
    page.setPaperHeight(twips.height());
    doc.markModified();
}

} // namespace orv
