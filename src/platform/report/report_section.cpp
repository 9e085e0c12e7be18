/*
 * Keeps the controls of one band: it finds them by name, creates, deletes and reorders them. The
 * list holds plain pointers while each control is also a QObject child of its section, so the Qt
 * parent owns the memory and both records must change together. A requested name is checked
 * against the whole report when the section has one, otherwise only against the section's own
 * controls.
 */
#include "platform/report/report_section.h"

#include "lang/message_ids.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/flow_controls.h"
#include "platform/report/text_controls.h"

namespace orv::report {

ReportSection::ReportSection(SectionType type, const QString& name, Report* report) : QObject(report), m_type(type)
{
    setObjectName(name);
}

ReportSection::~ReportSection() = default;

Report* ReportSection::report() const
{
    return qobject_cast<Report*>(parent());
}

ReportControl* ReportSection::findControl(const QString& name) const
{
    for (ReportControl* c : m_controls)
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

ReportControl& ReportSection::control(const QString& name) const
{
    if (ReportControl* c = findControl(name))
        return *c;
    const Report* r = report();
    throw engineError(Msg::ReportNameMissing, {r ? r->name() : QString(), name});
}

ReportControl& ReportSection::addControl(ControlKind kind, const QString& name)
{
    Report* r = report();
    QString n = name;
    if (n.isEmpty())
        n = r ? r->freeName(controlKindName(kind)) : controlKindName(kind) + QLatin1Char('1');
    else if (r ? r->nameTaken(n) : findControl(n) != nullptr)
        throw engineError(Msg::ReportNameTaken, {r ? r->name() : QString(), n});
    // The name is settled before the control is made, so a refused name leaves the section as it
    // was.
    std::unique_ptr<ReportControl> c = makeControl(kind);
    c->setObjectName(n);
    c->setParent(this);
    m_controls.push_back(c.get());
    // The section is already the Qt parent, so releasing the unique_ptr hands the control over to
    // it.
    return *c.release();
}

void ReportSection::removeControl(ReportControl& control)
{
    // A control that is not in this section's list is left alone, neither unlinked nor deleted.
    if (m_controls.removeOne(&control))
        delete &control;
}

void ReportSection::restackControl(ReportControl& control, bool toFront)
{
    if (!m_controls.removeOne(&control))
        return;
    if (toFront)
        m_controls.push_back(&control);
    else
        m_controls.push_front(&control);
}

std::unique_ptr<ReportControl> makeControl(ControlKind kind)
{
    // A new kind needs its case here: addControl uses the result at once, and a value without a
    // case gives null.
    switch (kind) {
    case ControlKind::Label: return std::make_unique<Label>();
    case ControlKind::Field: return std::make_unique<Field>();
    case ControlKind::CheckBox: return std::make_unique<CheckBox>();
    case ControlKind::Line: return std::make_unique<Line>();
    case ControlKind::Shape: return std::make_unique<Shape>();
    case ControlKind::Picture: return std::make_unique<Picture>();
    case ControlKind::Barcode: return std::make_unique<Barcode>();
    case ControlKind::SubReport: return std::make_unique<SubReport>();
    case ControlKind::PageBreak: return std::make_unique<PageBreak>();
    case ControlKind::DataControl: return std::make_unique<DataControl>();
    }
    return nullptr;
}

} // namespace orv::report
