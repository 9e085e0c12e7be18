#pragma once
#include <QString>

#include "platform/report/report_control.h"

namespace orv::report {

enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };
enum VerticalAlignment { AlignTop = 0, AlignMiddle = 1, AlignBottom = 2 };
enum BackStyle { BackTransparent = 0, BackOpaque = 1 };

// What the controls that show text share: colours, the font, the four borders, alignment and
// whether the box grows or shrinks to its text.
class TextControl : public ReportControl {
    Q_OBJECT
    Q_PROPERTY(int ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int BackStyle READ backStyle WRITE setBackStyle)
    Q_PROPERTY(int Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int VerticalAlignment READ verticalAlignment WRITE setVerticalAlignment)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(bool CanGrow READ canGrow WRITE setCanGrow)
    Q_PROPERTY(bool CanShrink READ canShrink WRITE setCanShrink)
    Q_PROPERTY(orv::report::ReportFont* Font READ font CONSTANT)
    Q_PROPERTY(orv::report::ReportBorder* Border READ border CONSTANT)
public:
    explicit TextControl(QObject* parent = nullptr);

    int foreColor() const { return m_foreColor; }
    void setForeColor(int c) { m_foreColor = c; }
    int backColor() const { return m_backColor; }
    void setBackColor(int c) { m_backColor = c; }
    int backStyle() const { return m_backStyle; }
    void setBackStyle(int s) { m_backStyle = s; }
    int alignment() const { return m_alignment; }
    void setAlignment(int a) { m_alignment = a; }
    int verticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(int a) { m_verticalAlignment = a; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on) { m_wordWrap = on; }
    bool canGrow() const { return m_canGrow; }
    void setCanGrow(bool on) { m_canGrow = on; }
    bool canShrink() const { return m_canShrink; }
    void setCanShrink(bool on) { m_canShrink = on; }
    ReportFont* font() const { return m_font; }
    ReportBorder* border() const { return m_border; }

    // The text the control prints.
    virtual QString shownText() const = 0;

private:
    int m_foreColor = 0;
    int m_backColor = 0xFFFFFF;
    int m_backStyle = BackTransparent;
    int m_alignment = AlignLeft;
    int m_verticalAlignment = AlignTop;
    bool m_wordWrap = true;
    bool m_canGrow = false;
    bool m_canShrink = false;
    ReportFont* m_font;
    ReportBorder* m_border;
};

// A fixed caption.
class Label : public TextControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
public:
    using TextControl::TextControl;
    static constexpr ControlKind Kind = ControlKind::Label;
    ControlKind kind() const override { return Kind; }
    QString caption() const { return m_caption; }
    void setCaption(const QString& c) { m_caption = c; }
    QString shownText() const override { return m_caption; }

private:
    QString m_caption;
};

// Summary settings of a field.
enum SummaryType { SummaryNone = 0, GrandTotal = 1, PageTotal = 2, SubTotal = 3, PageCount = 4 };
enum SummaryFunc { Sum = 0, Avg, Count, Min, Max, Var, VarP, StdDev, StdDevP, DSum, DAvg, DCount, DVar, DVarP, DStdDev,
                   DStdDevP };
enum SummaryRunning { RunningNone = 0, RunningGroup = 1, RunningAll = 2 };

// A text box: bound to a field of the run through DataField (its value, through OutputFormat,
// becomes Text before the section's Format event), or unbound with Text set by the layout or
// by code. With a summary type it shows a summary of its field instead of the current value:
// a grand total, a page total, a subtotal of the group SummaryGroup names (the group of its
// own section when empty), or the page count (the current page number when running, the
// number of pages when not).
class Field : public TextControl {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString OutputFormat READ outputFormat WRITE setOutputFormat)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(int SummaryType READ summaryType WRITE setSummaryType)
    Q_PROPERTY(int SummaryFunc READ summaryFunc WRITE setSummaryFunc)
    Q_PROPERTY(int SummaryRunning READ summaryRunning WRITE setSummaryRunning)
    Q_PROPERTY(QString SummaryGroup READ summaryGroup WRITE setSummaryGroup)
    Q_PROPERTY(QString DistinctField READ distinctField WRITE setDistinctField)
public:
    using TextControl::TextControl;
    static constexpr ControlKind Kind = ControlKind::Field;
    ControlKind kind() const override { return Kind; }
    QString dataField() const { return m_dataField; }
    void setDataField(const QString& f) { m_dataField = f; }
    QString outputFormat() const { return m_outputFormat; }
    void setOutputFormat(const QString& f) { m_outputFormat = f; }
    QString text() const { return m_text; }
    void setText(const QString& t) { m_text = t; }
    int summaryType() const { return m_summaryType; }
    void setSummaryType(int t) { m_summaryType = t; }
    int summaryFunc() const { return m_summaryFunc; }
    void setSummaryFunc(int f) { m_summaryFunc = f; }
    int summaryRunning() const { return m_summaryRunning; }
    void setSummaryRunning(int r) { m_summaryRunning = r; }
    QString summaryGroup() const { return m_summaryGroup; }
    void setSummaryGroup(const QString& g) { m_summaryGroup = g; }
    QString distinctField() const { return m_distinctField; }
    void setDistinctField(const QString& f) { m_distinctField = f; }
    QString shownText() const override { return m_text; }

private:
    QString m_dataField;
    QString m_outputFormat;
    QString m_text;
    int m_summaryType = SummaryNone;
    int m_summaryFunc = Sum;
    int m_summaryRunning = RunningNone;
    QString m_summaryGroup;
    QString m_distinctField;
};

// A check box with its caption; bound through DataField, a true value ticks it.
class CheckBox : public TextControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString DataField READ dataField WRITE setDataField)
    Q_PROPERTY(bool Value READ value WRITE setValue)
public:
    using TextControl::TextControl;
    static constexpr ControlKind Kind = ControlKind::CheckBox;
    ControlKind kind() const override { return Kind; }
    QString caption() const { return m_caption; }
    void setCaption(const QString& c) { m_caption = c; }
    QString dataField() const { return m_dataField; }
    void setDataField(const QString& f) { m_dataField = f; }
    bool value() const { return m_value; }
    void setValue(bool v) { m_value = v; }
    QString shownText() const override { return m_caption; }

private:
    QString m_caption;
    QString m_dataField;
    bool m_value = false;
};

} // namespace orv::report
