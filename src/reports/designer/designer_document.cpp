/*
 * Holds the layout being edited and runs the save, open and discard steps around it. When a layout
 * is replaced, the new report is complete before m_report, the file name and the unsaved flag
 * change, so an exception on the way leaves the old state whole. A replacement destroys the
 * previous Report, so references taken through report() before it must not be used afterwards. The
 * free functions build on each other: opening asks about changes, which may save, which may fall
 * back to Save As.
 */
#include "reports/designer/designer_document.h"

#include <QFileInfo>
#include <cmath>

#include "lang/message_ids.h"
#include "lang/messages.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "reports/new_user_layout.h"
#include "reports/user_data.h"
#include "session/guarded.h"
#include "workstation/uihost.h"

namespace orv {

// Halves round away from zero: 130 twips give 90, 135 give 180.
double snapToGrid(double twips)
{
    return std::round(twips / kDesignGrid) * kDesignGrid;
}

DesignerDocument::DesignerDocument() : m_report(std::make_unique<report::Report>()) {}

// Defined here because unique_ptr needs the complete Report type to delete it, and the header only
// declares that type.
DesignerDocument::~DesignerDocument() = default;

void DesignerDocument::newReport(const QString& reportName)
{
    m_report = newUserLayout(reportName);
    m_fileName.clear();
    m_modified = false;
}

void DesignerDocument::takeCopy(const report::Report& layout, const QString& fileName)
{
    auto copy = std::make_unique<report::Report>();
    // The copy goes through the layout's XML, so it shares no objects with its source; the source
    // may even be this document's own report, which lives until the move below.
    report::readLayoutXml(*copy, report::layoutXml(layout), fileName);
    m_report = std::move(copy);
    m_fileName = fileName;
    m_modified = false;
}

void DesignerDocument::load(const QString& path)
{
    auto loaded = std::make_unique<report::Report>();
    report::loadLayout(*loaded, path);
    m_report = std::move(loaded);
    m_fileName = QFileInfo(path).absoluteFilePath();
    m_modified = false;
}

void DesignerDocument::saveAs(const QString& path)
{
    // Written first: if this raises, the layout keeps its old file name and still counts as
    // modified.
    report::saveLayout(*m_report, path);
    m_fileName = QFileInfo(path).absoluteFilePath();
    m_modified = false;
}

QString DesignerDocument::layoutSql() const
{
    QString userData = m_report->userData();
    const QVariant value = readReportUserData(userData, UserDataKey::SQLString);
    // A stored "0" counts as no query, like a missing value.
    return value.isValid() && value.toString() != QLatin1String("0") ? value.toString() : QString();
}

void DesignerDocument::setLayoutSql(const QString& text)
{
    if (text.isEmpty())
        return;
    QString userData = m_report->userData();
    const QString before = userData;
    SetOriginalSQL(userData, UserDataKey::SQLString, text);
    if (userData != before) {
        m_report->setUserData(userData);
        m_modified = true;
    }
}

report::ReportControl& DesignerDocument::addControl(report::ReportSection& section, report::ControlKind kind, const QRectF& box)
{
    report::ReportControl& control = section.addControl(kind);
    placeControl(control, box);
    // Set here in any case, because placeControl raises the flag only when the box differs from
    // the one the control already has.
    m_modified = true;
    return control;
}

void DesignerDocument::placeControl(report::ReportControl& control, const QRectF& box)
{
    const auto snap = [this](double twips) { return m_snapping ? snapToGrid(twips) : std::round(twips); };
    // With snapping on, a box at (100, -20) sized 30 x 200 becomes (90, 0) sized 90 x 180. With
    // snapping off the values are rounded to whole twips, but the minimum size of one grid step
    // still holds.
    const double left = std::max(0.0, snap(box.left()));
    const double top = std::max(0.0, snap(box.top()));
    const double width = std::max(kDesignGrid, snap(box.width()));
    const double height = std::max(kDesignGrid, snap(box.height()));
    const QRectF placed(left, top, width, height);
    if (placed != control.rect()) {
        control.setRect(placed);
        m_modified = true;
    }
}

void DesignerDocument::deleteControl(report::ReportControl& control)
{
    if (report::ReportSection* section = control.section()) {
        section->removeControl(control);
        m_modified = true;
    }
}

void DesignerDocument::addGroup(const QString& keyColumn)
{
    m_report->addGroup(m_report->freeName(QStringLiteral("GroupHeader")), m_report->freeName(QStringLiteral("GroupFooter")), keyColumn);
    m_modified = true;
}

QString DesignerDocument::proposedFileName() const
{
    return m_fileName.isEmpty() ? QStringLiteral("NewReport.xml") : m_fileName;
}

bool saveLayoutAs(Context& ctx, DesignerDocument& doc, DesignerAsks& asks)
{
    const std::optional<QString> path = asks.saveFile(doc.proposedFileName());
    if (!path || path->isEmpty())
        return false;
    return guarded(ctx, QStringLiteral("SaveReportAs"), [&] { doc.saveAs(*path); });
}

bool saveLayout(Context& ctx, DesignerDocument& doc, DesignerAsks& asks)
{
    if (doc.fileName().isEmpty())
        return saveLayoutAs(ctx, doc, asks);
    // The argument refers to the document's own file name, so saveAs has to finish reading its
    // path before it assigns that member.
    return guarded(ctx, QStringLiteral("SaveReport"), [&] { doc.saveAs(doc.fileName()); });
}

bool mayDropChanges(Context& ctx, DesignerDocument& doc, DesignerAsks& asks)
{
    if (!doc.modified())
        return true;
    switch (ShowMessage(ctx, Msg::DesignerSaveChanges, {doc.fileName()}, vbYesNoCancel)) {
    case vbYes:
        // The answer is the outcome of the save, so cancelling the Save As dialog here also stops
        // the caller, for example openLayout.
        return saveLayout(ctx, doc, asks);
    case vbNo:
        return true;
    default:
        return false;
    }
}

bool openLayout(Context& ctx, DesignerDocument& doc, DesignerAsks& asks)
{
    if (!mayDropChanges(ctx, doc, asks))
        return false;
    const std::optional<QString> path = asks.openFile();
    if (!path || path->isEmpty())
        return false;
    return guarded(ctx, QStringLiteral("LoadReportFromFile"), [&] { doc.load(*path); });
}

} // namespace orv
