#pragma once
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/report/report_control.h"

namespace orv::report {
class Report;
class ReportSection;
} // namespace orv::report

namespace orv {

class Context;

// The grid that moved and resized controls snap to, in twips (1/16 inch).
constexpr double kDesignGrid = 90;
// A length on the grid: the nearest multiple of the grid step.
double snapToGrid(double twips);

// The layout the report designer edits, with the file it comes from and whether it has changes
// the file lacks. Every change goes through it, so the unsaved flag never misses one.
class DesignerDocument {
public:
    DesignerDocument();
    ~DesignerDocument();

    report::Report& report() const { return *m_report; }
    // Full path of the layout file; empty while the layout has never been saved.
    const QString& fileName() const { return m_fileName; }
    bool modified() const { return m_modified; }
    // A change made to the layout from outside (the property pane).
    void markModified() { m_modified = true; }

    // A new user layout for the report of that stored name, without a file.
    void newReport(const QString& reportName);
    // Takes over a copy of the layout, for the file given (empty for none).
    void takeCopy(const report::Report& layout, const QString& fileName);
    // Loads the file; a file that is not a layout raises, and the layout and file name stay.
    void load(const QString& path);
    // Saves to the file and makes it the layout's file.
    void saveAs(const QString& path);

    // The stored query of the layout (UserData key SQLString); an empty text changes nothing.
    QString layoutSql() const;
    void setLayoutSql(const QString& text);

    // Whether moved and sized controls snap to the grid (on for every new layout).
    bool snapping() const { return m_snapping; }
    void setSnapping(bool on) { m_snapping = on; }

    // A new control of the kind in the section, its box snapped to the grid.
    report::ReportControl& addControl(report::ReportSection& section, report::ControlKind kind, const QRectF& box);
    // Moves and sizes a control to the box snapped to the grid (sizes at least one step, the
    // box kept inside its section's left and top).
    void placeControl(report::ReportControl& control, const QRectF& box);
    void deleteControl(report::ReportControl& control);
    // A new innermost group keyed on the column, header and footer named freely.
    void addGroup(const QString& keyColumn);

    // The name the Save As dialog proposes: the file's name, "NewReport.xml" without one.
    QString proposedFileName() const;

private:
    std::unique_ptr<report::Report> m_report;
    QString m_fileName;
    bool m_modified = false;
    bool m_snapping = true;
};

// What the designer asks of the user on Save As, Open and close.
class DesignerAsks {
public:
    virtual ~DesignerAsks() = default;
    // A path to save to (the proposed name given); none when cancelled.
    virtual std::optional<QString> saveFile(const QString& proposed) = 0;
    // A file to open; none when cancelled.
    virtual std::optional<QString> openFile() = 0;
};

// Save As: true when the layout was written.
bool saveLayoutAs(Context& ctx, DesignerDocument& doc, DesignerAsks& asks);
// Save: to the file, or Save As without one.
bool saveLayout(Context& ctx, DesignerDocument& doc, DesignerAsks& asks);
// Whether changes may be dropped: without changes yes; else message 430 (Yes, No, Cancel): Yes
// saves (a cancelled or failed save keeps the work), No drops them, Cancel keeps them.
bool mayDropChanges(Context& ctx, DesignerDocument& doc, DesignerAsks& asks);
// Open: asks about unsaved changes first; a file that cannot be loaded is reported and the
// layout and its file name stay as they were. True when a file was loaded.
bool openLayout(Context& ctx, DesignerDocument& doc, DesignerAsks& asks);

} // namespace orv
