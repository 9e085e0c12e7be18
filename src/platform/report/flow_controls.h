#pragma once
#include <QString>
#include <memory>

#include "platform/report/report_control.h"

namespace orv::report {

class Report;
class RowSource;

// Barcode symbologies by their layout numbers.
enum BarcodeStyle {
    BarcodeNone = 0, Ansi39 = 1, Ansi39x = 2, Code_2_of_5 = 3, Code25intlv = 4, Code25mat = 5, Code39 = 6, Code39x = 7,
    Code128A = 8, Code128B = 9, Code128C = 10, Code128_Auto = 11, Code_93 = 12, Code93x = 13, MSI = 14, PostNet = 15,
    CodaBar = 16, EAN_8 = 17, EAN_13 = 18, UPC_A = 19, UPC_E0 = 20, UPC_E1 = 21, RM4SCC = 22, UCCEAN128 = 23
};
enum CaptionPosition { CaptionNone = 0, CaptionAbove = 1, CaptionBelow = 2 };

// A barcode of its Caption (or, bound through DataField, of the field's value), drawn as
// bars filling its box. An empty code prints nothing; a code the symbology cannot hold stops
// the run with an error naming the control.
class Barcode : public ReportControl {
    Q_OBJECT
    Q_PROPERTY(int Style READ style WRITE setStyle)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString DataField READ dataField WRITE setDataField)
    Q_PROPERTY(int CaptionPosition READ captionPosition WRITE setCaptionPosition)
    Q_PROPERTY(int ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(orv::report::ReportFont* Font READ font CONSTANT)
public:
    explicit Barcode(QObject* parent = nullptr);
    static constexpr ControlKind Kind = ControlKind::Barcode;
    ControlKind kind() const override { return Kind; }
    int style() const { return m_style; }
    void setStyle(int s) { m_style = s; }
    QString caption() const { return m_caption; }
    void setCaption(const QString& c) { m_caption = c; }
    QString dataField() const { return m_dataField; }
    void setDataField(const QString& f) { m_dataField = f; }
    int captionPosition() const { return m_captionPosition; }
    void setCaptionPosition(int p) { m_captionPosition = p; }
    int foreColor() const { return m_foreColor; }
    void setForeColor(int c) { m_foreColor = c; }
    int backColor() const { return m_backColor; }
    void setBackColor(int c) { m_backColor = c; }
    ReportFont* font() const { return m_font; }

private:
    int m_style = EAN_13;
    QString m_caption;
    QString m_dataField;
    int m_captionPosition = CaptionBelow;
    int m_foreColor = 0;
    int m_backColor = 0xFFFFFF;
    ReportFont* m_font;
};

// A place that prints another report inside its section, fed with the rows of that report's
// own data control; the section grows to hold it. The report is attached at run time (by the
// form that owns it) and is not kept in the layout file, which keeps its name only. A hidden
// sub-report prints nothing, whatever is attached.
class SubReport : public ReportControl {
    Q_OBJECT
    Q_PROPERTY(QString ReportName READ reportName WRITE setReportName)
    Q_PROPERTY(bool CanGrow READ canGrow WRITE setCanGrow)
public:
    using ReportControl::ReportControl;
    static constexpr ControlKind Kind = ControlKind::SubReport;
    ControlKind kind() const override { return Kind; }
    QString reportName() const { return m_reportName; }
    void setReportName(const QString& n) { m_reportName = n; }
    bool canGrow() const { return m_canGrow; }
    void setCanGrow(bool on) { m_canGrow = on; }

    Report* report() const { return m_report.get(); }
    void attach(std::shared_ptr<Report> report);
    void detach() { m_report.reset(); }

private:
    QString m_reportName;
    bool m_canGrow = true;
    std::shared_ptr<Report> m_report;
};

// A page break that code switches on and off. Enabled at the top of its section (Top 0) it
// starts a new page before the section, anywhere lower after it.
class PageBreak : public ReportControl {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)
public:
    using ReportControl::ReportControl;
    static constexpr ControlKind Kind = ControlKind::PageBreak;
    ControlKind kind() const override { return Kind; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

private:
    bool m_enabled = true;
};

// The report's data: it prints nothing. Source is the SQL text the report was designed with;
// the rows the run reads are set by whoever runs the report. The connection is always the
// program's own, so a layout carries no connection settings.
class DataControl : public ReportControl {
    Q_OBJECT
    Q_PROPERTY(QString Source READ source WRITE setSource)
public:
    using ReportControl::ReportControl;
    static constexpr ControlKind Kind = ControlKind::DataControl;
    ControlKind kind() const override { return Kind; }
    QString source() const { return m_source; }
    void setSource(const QString& s) { m_source = s; }

    std::shared_ptr<RowSource> rows() const { return m_rows; }
    void setRows(std::shared_ptr<RowSource> rows) { m_rows = std::move(rows); }

private:
    QString m_source;
    std::shared_ptr<RowSource> m_rows;
};

} // namespace orv::report
