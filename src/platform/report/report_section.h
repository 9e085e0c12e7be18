#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "platform/report/report_control.h"

namespace orv::report {

class Report;

// Section types in the numbering stored layouts use.
enum class SectionType { ReportHeader = 0, ReportFooter = 1, PageHeader = 2, PageFooter = 3, GroupHeader = 4,
                         GroupFooter = 5, Detail = 6 };

enum NewPage { NewPageNone = 0, NewPageBefore = 1, NewPageAfter = 2, NewPageBeforeAfter = 3 };
enum GroupKeepTogether { KeepNone = 0, KeepFirstDetail = 1, KeepAll = 2 };
enum GroupRepeat { RepeatNone = 0, RepeatEveryPage = 1, RepeatEveryColumn = 2, RepeatAll = 3,
                   RepeatEveryPageIncludeNoDetail = 4 };
enum ColumnDirection { DownAcross = 0, AcrossDown = 1 };

// A band of the layout and its controls, in the order they were added (the order they are
// drawn and walked in). A group header names its group's key column in DataField: a new
// group starts whenever that column's value changes from one row to the next; without one
// it prints once, before the first row. The Detail section may print in several columns,
// which share the report's print width.
class ReportSection : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(int Type READ typeNumber)
    Q_PROPERTY(double Height READ height WRITE setHeight)
    Q_PROPERTY(bool Visible READ visible WRITE setVisible)
    Q_PROPERTY(bool CanGrow READ canGrow WRITE setCanGrow)
    Q_PROPERTY(bool CanShrink READ canShrink WRITE setCanShrink)
    Q_PROPERTY(bool KeepTogether READ keepTogether WRITE setKeepTogether)
    Q_PROPERTY(int NewPage READ newPage WRITE setNewPage)
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int BackStyle READ backStyle WRITE setBackStyle)
    Q_PROPERTY(QString DataField READ dataField WRITE setDataField)
    Q_PROPERTY(int GrpKeepTogether READ grpKeepTogether WRITE setGrpKeepTogether)
    Q_PROPERTY(int Repeat READ repeat WRITE setRepeat)
    Q_PROPERTY(int ColumnCount READ columnCount WRITE setColumnCount)
    Q_PROPERTY(int ColumnDirection READ columnDirection WRITE setColumnDirection)
    Q_PROPERTY(double ColumnSpacing READ columnSpacing WRITE setColumnSpacing)
    Q_PROPERTY(QString Tag READ tag WRITE setTag)
public:
    ReportSection(SectionType type, const QString& name, Report* report);
    ~ReportSection() override;

    SectionType type() const { return m_type; }
    int typeNumber() const { return int(m_type); }
    Report* report() const;

    double height() const { return m_height; }
    void setHeight(double h) { m_height = h; }
    bool visible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }
    bool canGrow() const { return m_canGrow; }
    void setCanGrow(bool on) { m_canGrow = on; }
    bool canShrink() const { return m_canShrink; }
    void setCanShrink(bool on) { m_canShrink = on; }
    // Sections never split over pages: one that does not fit where it would print moves whole
    // to the next page, so this switch is kept for the layout and changes nothing.
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool on) { m_keepTogether = on; }
    int newPage() const { return m_newPage; }
    void setNewPage(int n) { m_newPage = n; }
    int backColor() const { return m_backColor; }
    void setBackColor(int c) { m_backColor = c; }
    int backStyle() const { return m_backStyle; }
    void setBackStyle(int s) { m_backStyle = s; }
    QString dataField() const { return m_dataField; }
    void setDataField(const QString& f) { m_dataField = f; }
    // A group header kept together starts a new page rather than print at the bottom of one
    // without room for the first row under it (for All as well: a group's whole height is not
    // known before it prints).
    int grpKeepTogether() const { return m_grpKeepTogether; }
    void setGrpKeepTogether(int k) { m_grpKeepTogether = k; }
    int repeat() const { return m_repeat; }
    void setRepeat(int r) { m_repeat = r; }
    int columnCount() const { return m_columnCount; }
    void setColumnCount(int n) { m_columnCount = n; }
    int columnDirection() const { return m_columnDirection; }
    void setColumnDirection(int d) { m_columnDirection = d; }
    double columnSpacing() const { return m_columnSpacing; }
    void setColumnSpacing(double s) { m_columnSpacing = s; }
    QString tag() const { return m_tag; }
    void setTag(const QString& t) { m_tag = t; }

    const QList<ReportControl*>& controls() const { return m_controls; }
    // The control of that name (letter case ignored): null when there is none, an error
    // naming the report and the name from control().
    ReportControl* findControl(const QString& name) const;
    ReportControl& control(const QString& name) const;
    // A new control of the kind at the end of the section. Without a name it gets the kind's
    // name and the first free number ("Label1"); a name the report already has is an error.
    ReportControl& addControl(ControlKind kind, const QString& name = QString());
    template <class T>
    T& add(const QString& name = QString())
    {
        return static_cast<T&>(addControl(T::Kind, name));
    }
    // Takes the control out of the section and deletes it.
    void removeControl(ReportControl& control);
    // Moves the control to the end of the list (drawn over the others) or to its start.
    void restackControl(ReportControl& control, bool toFront);

private:
    SectionType m_type;
    double m_height = 360;
    bool m_visible = true;
    bool m_canGrow = true;
    bool m_canShrink = false;
    bool m_keepTogether = false;
    int m_newPage = NewPageNone;
    int m_backColor = 0xFFFFFF;
    int m_backStyle = 0;
    QString m_dataField;
    int m_grpKeepTogether = KeepNone;
    int m_repeat = RepeatNone;
    int m_columnCount = 1;
    int m_columnDirection = DownAcross;
    double m_columnSpacing = 0;
    QString m_tag;
    QList<ReportControl*> m_controls;
};

// A new control object of the kind, in no section.
std::unique_ptr<ReportControl> makeControl(ControlKind kind);

} // namespace orv::report
