/*
 * Looks up a page's items by linear scans in drawing order, matching control names without regard
 * to letter case.
 */
#include "platform/report/display_list.h"

namespace orv::report {

QStringList ReportPage::texts() const
{
    QStringList out;
    for (const DisplayItem& item : items)
        if (item.kind == ItemKind::Text)
            out << item.text;
    return out;
}

const DisplayItem* ReportPage::find(const QString& control) const
{
    for (const DisplayItem& item : items)
        if (item.control.compare(control, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

// The pointers lead into items itself, so they hold only until that list is changed or the page
// goes away.
QList<const DisplayItem*> ReportPage::findAll(const QString& control) const
{
    QList<const DisplayItem*> out;
    for (const DisplayItem& item : items)
        if (item.control.compare(control, Qt::CaseInsensitive) == 0)
            out << &item;
    return out;
}

} // namespace orv::report
