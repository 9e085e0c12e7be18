/*
 * Holds a report's sections in one list kept in print order, which the lookups by name, type and
 * control walk from the front. addSection finds a new section's place by rank, while appendSection
 * accepts only the end; both make their checks before creating anything, so a refused call leaves
 * the list as it was. The report deletes the sections in its list itself, and adoptLayout moves
 * them between reports by changing both parent and list.
 */
#include "platform/report/report.h"

#include <QPageSize>

#include "lang/message_ids.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/properties.h"
#include "platform/report/report_error.h"
#include "platform/report/report_units.h"
#include "platform/report/flow_controls.h"

namespace orv::report {

namespace {

// Where a section of the type stands in the print order.
int rank(SectionType type)
{
    switch (type) {
    case SectionType::ReportHeader: return 0;
    case SectionType::PageHeader: return 1;
    case SectionType::GroupHeader: return 2;
    case SectionType::Detail: return 3;
    case SectionType::GroupFooter: return 4;
    case SectionType::PageFooter: return 5;
    case SectionType::ReportFooter: return 6;
    }
    return 3;
}

// Group headers and footers may repeat; a section of any other type occurs at most once.
bool single(SectionType type)
{
    return type != SectionType::GroupHeader && type != SectionType::GroupFooter;
}

} // namespace

QSizeF PageSettings::pageSize() const
{
    QSizeF size;
    // Both sides must be given; with either at zero the code falls through to the lookup below.
    if (m_paperSize >= kPaperNonStandard && m_paperWidth > 0 && m_paperHeight > 0) {
        size = QSizeF(m_paperWidth, m_paperHeight);
    } else {
        const QPageSize::PageSizeId id = QPageSize::id(m_paperSize);
        const QSizeF mm = QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id).size(QPageSize::Millimeter);
        // Rounded to whole twips: A4, 210 by 297 mm, gives 11906 by 16838.
        size = QSizeF(std::round(mmToTwips(mm.width())), std::round(mmToTwips(mm.height())));
    }
    // The swap applies to sizes given by hand too: PaperWidth 8000 and PaperHeight 12000 lie as
    // 12000 by 8000.
    if (m_orientation == OrientationLandscape)
        size.transpose();
    return size;
}

Report::Report(const QString& name, QObject* parent) : QObject(parent), m_pageSettings(new PageSettings(this))
{
    setObjectName(name);
}

Report::~Report()
{
    // Sections go before the page settings so that nothing outlives what it points to.
    qDeleteAll(m_sections);
    m_sections.clear();
}

void Report::setWaterMark(const QByteArray& bytes)
{
    // Cleared before decoding, so bytes that are no readable image leave the report without a
    // watermark instead of with the old one, and the bytes and the decoded image always belong
    // together.
    m_waterMark.clear();
    m_waterMarkImage = QImage();
    if (bytes.isEmpty())
        return;
    QImage image;
    if (image.loadFromData(bytes)) {
        m_waterMark = bytes;
        m_waterMarkImage = image;
    }
}

ReportSection* Report::findSection(const QString& name) const
{
    for (ReportSection* s : m_sections)
        if (s->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

ReportSection& Report::section(const QString& name) const
{
    if (ReportSection* s = findSection(name))
        return *s;
    throw engineError(Msg::ReportNameMissing, {this->name(), name});
}

ReportSection* Report::sectionOfType(SectionType type) const
{
    for (ReportSection* s : m_sections)
        if (s->type() == type)
            return s;
    return nullptr;
}

ReportSection& Report::addSection(SectionType type, const QString& name)
{
    if (single(type) && sectionOfType(type))
        throw errors::invalidArgument(QStringLiteral("the report %1 has a section of type %2 already").arg(this->name()).arg(int(type)));
    if (nameTaken(name))
        throw engineError(Msg::ReportNameTaken, {this->name(), name});
    int at = 0;
    if (type == SectionType::GroupFooter) {
        // The new innermost footer goes right after Detail (before the other footers).
        while (at < m_sections.size() && rank(m_sections.at(at)->type()) < rank(type))
            ++at;
    } else {
        // Stepping past equal ranks puts a group header after the existing ones, while the footer
        // loop above stops before its equals. Adding a second group to H1, Detail, F1 thus gives
        // H1, H2, Detail, F2, F1, each pair nested in the one before.
        while (at < m_sections.size() && rank(m_sections.at(at)->type()) <= rank(type))
            ++at;
    }
    auto* s = new ReportSection(type, name, this);
    m_sections.insert(at, s);
    return *s;
}

ReportSection& Report::appendSection(SectionType type, const QString& name)
{
    // As the list is in order already, comparing with the last section is enough. Equal ranks
    // pass, so group headers can follow one another.
    if (!m_sections.isEmpty() && rank(m_sections.last()->type()) > rank(type))
        throw errors::invalidArgument(QStringLiteral("a section of type %1 cannot follow %2").arg(int(type)).arg(m_sections.last()->objectName()));
    if (single(type) && sectionOfType(type))
        throw errors::invalidArgument(QStringLiteral("the report %1 has a section of type %2 already").arg(this->name()).arg(int(type)));
    if (nameTaken(name))
        throw engineError(Msg::ReportNameTaken, {this->name(), name});
    auto* s = new ReportSection(type, name, this);
    m_sections.push_back(s);
    return *s;
}

// Header and footer each land next to the innermost place, and that position is what pairs them.
ReportSection& Report::addGroup(const QString& headerName, const QString& footerName, const QString& keyColumn)
{
    ReportSection& header = addSection(SectionType::GroupHeader, headerName);
    header.setDataField(keyColumn);
    addSection(SectionType::GroupFooter, footerName);
    return header;
}

// A section that is not in this report's list is left alone; otherwise the caller's reference is
// dead after the call.
void Report::removeSection(ReportSection& section)
{
    if (m_sections.removeOne(&section))
        delete &section;
}

ReportControl* Report::findControl(const QString& name) const
{
    for (ReportSection* s : m_sections)
        if (ReportControl* c = s->findControl(name))
            return c;
    return nullptr;
}

ReportControl& Report::control(const QString& name) const
{
    if (ReportControl* c = findControl(name))
        return *c;
    throw engineError(Msg::ReportNameMissing, {this->name(), name});
}

bool Report::nameTaken(const QString& name) const
{
    return findSection(name) || findControl(name);
}

// Gaps are filled: with Label1 and Label3 taken, the base Label gives Label2.
QString Report::freeName(const QString& base) const
{
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!nameTaken(name))
            return name;
    }
}

ReportSection* Report::detailByName() const
{
    for (ReportSection* s : m_sections)
        if (s->objectName().compare(QLatin1String("Detail"), Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

DataControl* Report::dataControl() const
{
    // The preferred sections come first and then the whole list, so a section may be looked at
    // more than once; this does no harm, as the first data control found ends the search.
    QList<ReportSection*> order;
    if (ReportSection* d = detailByName())
        order << d;
    if (ReportSection* d = sectionOfType(SectionType::Detail))
        order << d;
    order << m_sections;
    for (ReportSection* s : order)
        for (ReportControl* c : s->controls())
            if (c->kind() == ControlKind::DataControl)
                return static_cast<DataControl*>(c);
    return nullptr;
}

// The other report must not be this one, since the sections held here are deleted first. Pointers
// to those sections and their controls are invalid afterwards.
void Report::adoptLayout(Report& from)
{
    qDeleteAll(m_sections);
    m_sections.clear();
    // The page settings are copied value by value into this report's own object, so a pointer from
    // pageSettings() stays good. The watermark goes through setWaterMark, which decodes its image
    // again.
    copyProperties(from, *this);
    for (ReportSection* s : std::as_const(from.m_sections)) {
        s->setParent(this);
        m_sections.push_back(s);
    }
    // The other report's destructor deletes whatever its list still holds, so without this the
    // sections moved here would be destroyed with it.
    from.m_sections.clear();
}

bool Report::setPageFooterVisible(bool visible)
{
    ReportSection* footer = sectionOfType(SectionType::PageFooter);
    if (!footer)
        return false;
    footer->setVisible(visible);
    return true;
}

} // namespace orv::report
