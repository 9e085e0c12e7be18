/*
 * Translates control kinds to layout type names and back through one table, finds the section a
 * control sits in, and sets a control's box through its virtual setters.
 */
#include "platform/report/report_control.h"

#include "platform/report/report_section.h"

namespace orv::report {

namespace {

struct KindName {
    ControlKind kind;
    const char* name;
};
// Both directions search this table: a kind without a row gets an empty name, and its type name is
// refused.
constexpr KindName kKindNames[] = {
    {ControlKind::Label, "Label"},         {ControlKind::Field, "Field"},
    {ControlKind::CheckBox, "CheckBox"},   {ControlKind::Line, "Line"},
    {ControlKind::Shape, "Shape"},         {ControlKind::Picture, "Picture"},
    {ControlKind::Barcode, "Barcode"},     {ControlKind::SubReport, "SubReport"},
    {ControlKind::PageBreak, "PageBreak"}, {ControlKind::DataControl, "DataControl"},
};

} // namespace

QString controlKindName(ControlKind kind)
{
    for (const KindName& k : kKindNames)
        if (k.kind == kind)
            return QLatin1String(k.name);
    return QString();
}

bool controlKindOf(const QString& name, ControlKind& kind)
{
    for (const KindName& k : kKindNames) {
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

ReportSection* ReportControl::section() const
{
    // Null as well when the parent is some other class.
    return qobject_cast<ReportSection*>(parent());
}

void ReportControl::setRect(const QRectF& r)
{
    // The setters are virtual, so a subclass that keeps its own geometry is moved too.
    setLeft(r.left());
    setTop(r.top());
    setWidth(r.width());
    setHeight(r.height());
}

} // namespace orv::report
