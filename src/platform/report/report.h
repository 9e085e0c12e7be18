#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

#include "db/error.h"
#include "platform/report/font_border.h"
#include "platform/report/report_section.h"

namespace orv::report {

class DataControl;

enum Orientation { OrientationPortrait = 1, OrientationLandscape = 2 };
// Paper codes in the numbering printers use: 9 A4, 11 A5 and so on; 255 and above are a
// printer's own sizes, and 256 is a size given by PaperWidth and PaperHeight.
constexpr int kPaperA4 = 9;
constexpr int kPaperA5 = 11;
constexpr int kPaperNonStandard = 255;
constexpr int kPaperUserDefined = 256;

// The paper and its margins, in twips.
class PageSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(int PaperSize READ paperSize WRITE setPaperSize)
    Q_PROPERTY(double PaperWidth READ paperWidth WRITE setPaperWidth)
    Q_PROPERTY(double PaperHeight READ paperHeight WRITE setPaperHeight)
    Q_PROPERTY(double LeftMargin READ leftMargin WRITE setLeftMargin)
    Q_PROPERTY(double RightMargin READ rightMargin WRITE setRightMargin)
    Q_PROPERTY(double TopMargin READ topMargin WRITE setTopMargin)
    Q_PROPERTY(double BottomMargin READ bottomMargin WRITE setBottomMargin)
public:
    using QObject::QObject;
    int orientation() const { return m_orientation; }
    void setOrientation(int o) { m_orientation = o; }
    int paperSize() const { return m_paperSize; }
    void setPaperSize(int code) { m_paperSize = code; }
    double paperWidth() const { return m_paperWidth; }
    void setPaperWidth(double w) { m_paperWidth = w; }
    double paperHeight() const { return m_paperHeight; }
    void setPaperHeight(double h) { m_paperHeight = h; }
    double leftMargin() const { return m_margins[0]; }
    void setLeftMargin(double m) { m_margins[0] = m; }
    double rightMargin() const { return m_margins[1]; }
    void setRightMargin(double m) { m_margins[1] = m; }
    double topMargin() const { return m_margins[2]; }
    void setTopMargin(double m) { m_margins[2] = m; }
    double bottomMargin() const { return m_margins[3]; }
    void setBottomMargin(double m) { m_margins[3] = m; }

    // The page in twips as it lies (landscape swaps the sides): a user-defined or printer's
    // own size from PaperWidth and PaperHeight when they are given, a standard code from its
    // size, anything else A4.
    QSizeF pageSize() const;

private:
    int m_orientation = OrientationPortrait;
    int m_paperSize = kPaperA4;
    double m_paperWidth = 0;
    double m_paperHeight = 0;
    double m_margins[4] = {1440, 1440, 1440, 1440};
};

// A report layout: its sections in print order (report header, page header, group headers
// from the outermost, Detail, group footers from the innermost, page footer, report footer)
// with their controls, the page settings, the script and the texts a run reads or writes.
// Sections and controls are found by name without regard to letter case; a name that is not
// there is an error that names the report and the name.
class Report : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString Tag READ tag WRITE setTag)
    Q_PROPERTY(QString UserData READ userData WRITE setUserData)
    Q_PROPERTY(QString DocumentName READ documentName WRITE setDocumentName)
    Q_PROPERTY(double PrintWidth READ printWidth WRITE setPrintWidth)
    Q_PROPERTY(QString PrinterName READ printerName WRITE setPrinterName)
    Q_PROPERTY(QString Script READ script WRITE setScript)
    Q_PROPERTY(QByteArray WaterMark READ waterMark WRITE setWaterMark)
    Q_PROPERTY(int WaterMarkAlignment READ waterMarkAlignment WRITE setWaterMarkAlignment)
    Q_PROPERTY(int WaterMarkSizeMode READ waterMarkSizeMode WRITE setWaterMarkSizeMode)
    Q_PROPERTY(orv::report::PageSettings* PageSettings READ pageSettings CONSTANT)
public:
    explicit Report(const QString& name = QStringLiteral("ActiveReport"), QObject* parent = nullptr);
    ~Report() override;

    QString name() const { return objectName(); }
    QString caption() const { return m_caption; }
    void setCaption(const QString& c) { m_caption = c; }
    // The title of a built-in layout.
    QString tag() const { return m_tag; }
    void setTag(const QString& t) { m_tag = t; }
    QString userData() const { return m_userData; }
    void setUserData(const QString& u) { m_userData = u; }
    QString documentName() const { return m_documentName; }
    void setDocumentName(const QString& d) { m_documentName = d; }
    double printWidth() const { return m_printWidth; }
    void setPrintWidth(double w) { m_printWidth = w; }
    // The device name of the printer the report goes to; empty for the default printer.
    QString printerName() const { return m_printerName; }
    void setPrinterName(const QString& p) { m_printerName = p; }
    QString script() const { return m_script; }
    void setScript(const QString& s) { m_script = s; }
    // The picture drawn behind every page (the bytes of an image file; empty for none), where
    // and how: the alignment and size mode numbers of pictures.
    QByteArray waterMark() const { return m_waterMark; }
    void setWaterMark(const QByteArray& bytes);
    const QImage& waterMarkImage() const { return m_waterMarkImage; }
    int waterMarkAlignment() const { return m_waterMarkAlignment; }
    void setWaterMarkAlignment(int a) { m_waterMarkAlignment = a; }
    int waterMarkSizeMode() const { return m_waterMarkSizeMode; }
    void setWaterMarkSizeMode(int m) { m_waterMarkSizeMode = m; }
    PageSettings* pageSettings() const { return m_pageSettings; }

    const QList<ReportSection*>& sections() const { return m_sections; }
    ReportSection* findSection(const QString& name) const;
    ReportSection& section(const QString& name) const;
    // The first section of the type; null when there is none.
    ReportSection* sectionOfType(SectionType type) const;
    // A new section at its place in the print order: a group header inside the existing ones
    // (the innermost), a group footer likewise; a report, page or Detail section the report
    // has already is an error.
    ReportSection& addSection(SectionType type, const QString& name);
    // A new section after the last one, as a file lists them in print order; a type that
    // cannot follow the last section (or a second report, page or Detail section) is an error.
    ReportSection& appendSection(SectionType type, const QString& name);
    // A new innermost group: its header keyed on the column and its footer.
    ReportSection& addGroup(const QString& headerName, const QString& footerName, const QString& keyColumn);
    void removeSection(ReportSection& section);

    // A control of any section, by name.
    ReportControl* findControl(const QString& name) const;
    ReportControl& control(const QString& name) const;
    template <class T>
    T& controlAs(const QString& name) const;
    // Whether a section or a control has the name (letter case ignored).
    bool nameTaken(const QString& name) const;
    // The name "<base><n>" with the first n from 1 that no section or control has.
    QString freeName(const QString& base) const;

    // The data control the run reads its rows from: the first in the Detail section (a section
    // named "Detail" in any letter case, else the Detail-type section), else the first anywhere.
    DataControl* dataControl() const;
    // The section named "Detail" in any letter case; null when there is none.
    ReportSection* detailByName() const;
    // Takes over the other report's properties and sections (the other is left without
    // sections); what this report held is dropped.
    void adoptLayout(Report& from);

    // Shows or hides the page footer; a report without one is left as it is (false).
    bool setPageFooterVisible(bool visible);

private:
    QString m_caption;
    QString m_tag;
    QString m_userData;
    QString m_documentName;
    double m_printWidth = 9360;
    QString m_printerName;
    QString m_script;
    QByteArray m_waterMark;
    QImage m_waterMarkImage;
    int m_waterMarkAlignment = 2;
    int m_waterMarkSizeMode = 0;
    PageSettings* m_pageSettings;
    QList<ReportSection*> m_sections;
};

template <class T>
T& Report::controlAs(const QString& name) const
{
    ReportControl& c = control(name);
    if (c.kind() != T::Kind)
        throw errors::typeMismatch();
    return static_cast<T&>(c);
}

} // namespace orv::report
