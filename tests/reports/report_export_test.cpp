#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <zip.h>

#include "common/sheets/xlsx_writer.h"
#include "db/error.h"
#include "platform/report/display_list.h"
#include "platform/report/text_controls.h"
#include "reports/report_export.h"
#include "support/file_access.h"

namespace orv::test {
namespace {

report::DisplayItem exportText(double left, double top, const QString& text)
{
    report::DisplayItem item;
    item.rect = QRectF(left, top, 2000, 250);
    item.text = text;
    return item;
}

// Two pages with a title, a heading and a row whose texts were drawn right to left, a line
// between them, and texts that need quoting or escaping.
report::ReportDocument exportSample()
{
    report::ReportDocument doc;
    report::ReportPage first;
    first.items << exportText(0, 100, QStringLiteral("Price List"));
    report::DisplayItem line;
    line.kind = report::ItemKind::Line;
    line.rect = QRectF(0, 400, 5000, 0);
    first.items << line << exportText(3000, 500, QStringLiteral("Price")) << exportText(0, 500, QStringLiteral("Name"))
                << exportText(3000, 800, QStringLiteral("12.50")) << exportText(0, 800, QString::fromUtf8("Молоко; fresh"))
                << exportText(0, 1100, QString());
    report::ReportPage second;
    second.items << exportText(0, 100, QStringLiteral("Say \"hi\"")) << exportText(3000, 100, QStringLiteral("{x}\\y"));
    doc.pages << first << second;
    return doc;
}

QByteArray reference(const char* name)
{
    QFile f(QDir::cleanPath(QStringLiteral(ORV_TEST_DATA_DIR "/../reports/references/") + QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

TEST(ReportExport, TextAndRtfOfTheSampleAreTheCheckedInFiles)
{
    EXPECT_EQ(reportToCsv(exportSample()), reference("export_sample.csv"));
    EXPECT_EQ(reportToRtf(exportSample()), reference("export_sample.rtf"));
    EXPECT_EQ(reportToCsv(report::ReportDocument{}), QByteArray("\xEF\xBB\xBF"));
}

TEST(ReportExport, FileNamesFromCaptionsAreSafeAndNew)
{
    struct Case {
        const char* caption;
        QString name;
    };
    for (const Case& c : std::vector<Case>{{"Price List", "Price List"},
                                           {"Sales 01/02: A*B?", "Sales 01_02_ A_B_"},
                                           {"..\\..\\etc\\passwd", "_.._etc_passwd"},
                                           {"Tab\there\x01", "Tabhere"},
                                           {"", "report"},
                                           {"  ...  ", "report"}})
        EXPECT_EQ(exportFileName(QString::fromLatin1(c.caption)), c.name) << c.caption;

    QTemporaryDir dir;
    const QDateTime at(QDate(2026, 5, 4), QTime(0, 1, 5));
    const QString first = timedExportPath(dir.path(), QStringLiteral("Price List"), at, QStringLiteral(".tiff"));
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Price List00065.tiff"));
    EXPECT_EQ(QFileInfo(first).absolutePath(), QDir(dir.path()).absolutePath());
    writeExportFile(first, "one");
    const QString second = timedExportPath(dir.path(), QStringLiteral("Price List"), at, QStringLiteral(".tiff"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Price List00065_2.tiff")) << "a second export in the same second";
    EXPECT_THROW(writeExportFile(dir.filePath(QStringLiteral("no/such/folder/x.csv")), "x"), Error);
}

// A member of a zip file (the workbook's parts), empty when missing.
QByteArray zipMember(const QString& path, const char* name)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray out;
    if (zip_file_t* member = zip_fopen(archive, name, 0)) {
        char buffer[4096];
        for (zip_int64_t n; (n = zip_fread(member, buffer, sizeof buffer)) > 0;)
            out.append(buffer, n);
        zip_fclose(member);
    }
    zip_close(archive);
    return out;
}

// The sample as a workbook: every row of both pages in one sheet, texts shared and escaped,
// "12.50" a number, the caption and the fixed creation time in the properties; a second export
// of the same report gives the same cells; a file that cannot be written leaves nothing behind.
// The workbook is an .xlsx file whatever ending the name was chosen with.
// An export holds the books' figures: its owner's only, in whatever folder the user saves it,
// for the user to share as they choose.
TEST(ReportExport, AnExportIsItsOwnersOnlyInAFolderOthersMayRead)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("shared"));
    const FolderOthersMayRead open(folder);
    writeExportFile(folder + QStringLiteral("/list.csv"), "a;b\r\n");
    writeReportXlsx(exportSample(), folder + QStringLiteral("/list.xlsx"), QStringLiteral("List"), QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    for (const char* name : {"list.csv", "list.xlsx"})
        EXPECT_EQ(accessOf(folder + QLatin1Char('/') + QLatin1String(name)), mode_t(0600)) << name;
}

TEST(ReportExport, AWorkbookIsSavedUnderAnXlsxName)
{
    for (const auto& [chosen, saved] : std::vector<std::pair<const char*, const char*>>{{"/tmp/r.xlsx", "/tmp/r.xlsx"},
                                                                                         {"/tmp/R.XLSX", "/tmp/R.XLSX"},
                                                                                         {"/tmp/r.xls", "/tmp/r.xlsx"},
                                                                                         {"/tmp/R.XLS", "/tmp/R.XLSX"},
                                                                                         {"/tmp/r", "/tmp/r.xlsx"},
                                                                                         {"/tmp/r.csv", "/tmp/r.csv.xlsx"}})
        EXPECT_EQ(workbookFileName(QLatin1String(chosen)), QLatin1String(saved)) << chosen;
}

TEST(ReportExport, TheWorkbookHoldsTheRowsWithNumbersAsNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Price List.xlsx"));
    const QDateTime created(QDate(2026, 5, 4), QTime(10, 0), QTimeZone::utc());
    writeReportXlsx(exportSample(), path, QStringLiteral("Price List"), created);
    const QByteArray strings = zipMember(path, "xl/sharedStrings.xml");
    for (const char* text : {"Price List", "Name", "Price", "Молоко; fresh", "Say &quot;hi&quot;", "{x}\\y"})
        EXPECT_TRUE(strings.contains(text) || strings.contains(QByteArray(text).replace("&quot;", "\""))) << text << "\n" << strings.toStdString();
    EXPECT_FALSE(strings.contains("12.50"));
    const QByteArray sheet = zipMember(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.contains("<v>12.5</v>")) << sheet.toStdString();
    EXPECT_EQ(sheet.count("<row "), 4);
    const QByteArray core = zipMember(path, "docProps/core.xml");
    EXPECT_TRUE(core.contains("<dc:title>Price List</dc:title>")) << core.toStdString();
    EXPECT_TRUE(core.contains("2026-05-04T10:00:00Z")) << core.toStdString();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));

    writeReportXlsx(exportSample(), path, QStringLiteral("Price List"), created);
    EXPECT_EQ(zipMember(path, "xl/worksheets/sheet1.xml"), sheet);
    EXPECT_THROW(writeReportXlsx(exportSample(), dir.filePath(QStringLiteral("no/such/folder/x.xlsx")), QStringLiteral("x"), created), Error);
}

// The cells of the workbook's sheet as a spreadsheet program reads them: shared strings looked
// up, numbers as written, rows and columns by their references.
QList<QStringList> workbookCells(const QString& path)
{
    QStringList shared;
    QXmlStreamReader strings(zipMember(path, "xl/sharedStrings.xml"));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("t"))
            shared << strings.readElementText();
    QList<QStringList> rows;
    QXmlStreamReader sheet(zipMember(path, "xl/worksheets/sheet1.xml"));
    QString ref;
    bool sharedCell = false;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value(QLatin1String("r")).toString();
            sharedCell = sheet.attributes().value(QLatin1String("t")) == QLatin1String("s");
        } else if (sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            const int column = ref.at(0).unicode() - 'A';
            const int row = ref.mid(1).toInt() - 1;
            while (rows.size() <= row)
                rows << QStringList();
            while (rows[row].size() <= column)
                rows[row] << QString();
            rows[row][column] = sharedCell ? shared.value(v.toInt()) : v;
        }
    }
    return rows;
}

// With its properties fixed the workbook is the checked-in file byte for byte, and a spreadsheet
// reads back every row of both pages in order, numbers as numbers.
TEST(ReportExport, TheWorkbookIsTheCheckedInFileAndReadsBackItsRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.xlsx"));
    writeReportXlsx(exportSample(), path, QStringLiteral("Price List"), QDateTime(QDate(2026, 5, 4), QTime(10, 0), QTimeZone::utc()));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), reference("export_sample.xlsx"));
    const QList<QStringList> expected{{QStringLiteral("Price List")},
                                      {QStringLiteral("Name"), QStringLiteral("Price")},
                                      {QString::fromUtf8("Молоко; fresh"), QStringLiteral("12.5")},
                                      {QStringLiteral("Say \"hi\""), QStringLiteral("{x}\\y")}};
    EXPECT_EQ(workbookCells(path), expected);
}

// Codes with a leading zero stay texts, plain numbers become numbers.
TEST(ReportExport, OnlyPlainNumbersBecomeNumbers)
{
    report::ReportDocument doc;
    report::ReportPage page;
    page.items << exportText(0, 0, QStringLiteral("0012")) << exportText(2000, 0, QStringLiteral("-3.25")) << exportText(4000, 0, QStringLiteral("1 200"))
               << exportText(6000, 0, QStringLiteral("0.5")) << exportText(8000, 0, QStringLiteral("4607001234567"));
    doc.pages << page;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("n.xlsx"));
    writeReportXlsx(doc, path, QStringLiteral("n"), QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()));
    const QByteArray strings = zipMember(path, "xl/sharedStrings.xml");
    const QByteArray sheet = zipMember(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(strings.contains("0012") && strings.contains("1 200")) << strings.toStdString();
    EXPECT_TRUE(sheet.contains("<v>-3.25</v>") && sheet.contains("<v>0.5</v>") && sheet.contains("<v>4607001234567</v>")) << sheet.toStdString();
}

report::DisplayItem boxedText(double left, double top, double width, const QString& text, int alignment)
{
    report::DisplayItem item = exportText(left, top, text);
    item.rect.setWidth(width);
    item.alignment = alignment;
    return item;
}

// A debt list as its layout places it: a title centred in a box of its own, the headings over
// their columns (the amounts' right-aligned), a row of a partner with nothing received, and
// the totals, each right-aligned in a box that starts at the page's left edge or at the column
// before it; a page number centred across the columns, and on a second page a row whose name
// box was placed two twips off its column.
report::ReportDocument debtListSample()
{
    using report::AlignCenter;
    using report::AlignLeft;
    using report::AlignRight;
    report::ReportDocument doc;
    report::ReportPage first;
    first.items << boxedText(2000, 0, 6000, QStringLiteral("Client Debt List"), AlignCenter)
                << boxedText(0, 500, 5102, QStringLiteral("Client Name"), AlignLeft) << boxedText(5102, 500, 1418, QStringLiteral("In Saldo"), AlignRight)
                << boxedText(6520, 500, 1134, QStringLiteral("Receipt"), AlignRight) << boxedText(7654, 500, 1228, QStringLiteral("Out Saldo"), AlignRight)
                << boxedText(0, 800, 5102, QStringLiteral("Alpha"), AlignLeft) << boxedText(5102, 800, 1418, QStringLiteral("-30.00"), AlignRight)
                << boxedText(7654, 800, 1228, QStringLiteral("-20.00"), AlignRight)
                << boxedText(0, 1100, 6520, QStringLiteral("30.00"), AlignRight) << boxedText(6520, 1100, 1134, QStringLiteral("70.00"), AlignRight)
                << boxedText(7654, 1100, 1228, QStringLiteral("-30.00"), AlignRight)
                << boxedText(0, 1400, 7654, QStringLiteral("Debt Saldo"), AlignRight) << boxedText(7654, 1400, 1228, QStringLiteral("-60.00"), AlignRight)
                << boxedText(0, 2000, 8882, QStringLiteral("Page 1"), AlignCenter);
    report::ReportPage second;
    second.items << boxedText(2, 300, 5100, QStringLiteral("Beta"), AlignLeft) << boxedText(7654, 300, 1228, QStringLiteral("-20.00"), AlignRight);
    doc.pages << first << second;
    return doc;
}

// Every row of the debt list as the three table exports give it, a cell a column: each text in
// the column it stands in on the page, the first total under "In Saldo" and not under "Client
// Name", blanks where the page has none, the second page's columns the first's; a title and a
// page number, whose edges no other text shares, in the first column.
TEST(ReportExport, AnExportedTextKeepsTheColumnItStandsInOnThePage)
{
    const QList<QStringList> expected{
        {QStringLiteral("Client Debt List")},
        {QStringLiteral("Client Name"), QStringLiteral("In Saldo"), QStringLiteral("Receipt"), QStringLiteral("Out Saldo")},
        {QStringLiteral("Alpha"), QStringLiteral("-30.00"), {}, QStringLiteral("-20.00")},
        {{}, QStringLiteral("30.00"), QStringLiteral("70.00"), QStringLiteral("-30.00")},
        {{}, {}, QStringLiteral("Debt Saldo"), QStringLiteral("-60.00")},
        {QStringLiteral("Page 1")},
        {QStringLiteral("Beta"), {}, {}, QStringLiteral("-20.00")},
    };
    const report::ReportDocument doc = debtListSample();

    QList<QStringList> csv;
    const QByteArray bytes = reportToCsv(doc);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    for (const QString& line : QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        csv << line.split(QLatin1Char(';'));
    EXPECT_EQ(csv, expected);

    QList<QStringList> html;
    const QString page = QString::fromUtf8(reportToHtml(doc, QStringLiteral("Client Debts")));
    static const QRegularExpression tableRow(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"));
    for (const QRegularExpressionMatch& row : tableRow.globalMatch(page)) {
        html << QStringList();
        for (const QRegularExpressionMatch& c : cell.globalMatch(row.captured(1)))
            html.last() << c.captured(1);
    }
    EXPECT_EQ(html, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("debts.xlsx"));
    writeReportXlsx(doc, path, QStringLiteral("Client Debts"), QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()));
    QList<QStringList> sheet = readXlsxSheet(path).rows;
    for (QStringList& row : sheet)
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
    QList<QStringList> numbers = expected;
    for (QStringList& row : numbers)
        for (QString& cell : row)
            if (cell.endsWith(QLatin1String(".00")))
                cell.chop(3);
    EXPECT_EQ(sheet, numbers);

    // A paragraph has no cells: the RTF row of the totals holds its three texts.
    EXPECT_TRUE(reportToRtf(doc).contains("30.00\\tab 70.00\\tab -30.00\\par")) << reportToRtf(doc).toStdString();
}

// The HTML page: a table a page, texts escaped.
TEST(ReportExport, TheHtmlPageHasATableAPage)
{
    const QString html = QString::fromUtf8(reportToHtml(exportSample(), QStringLiteral("Prices <1>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Prices &lt;1&gt;</title>")));
    EXPECT_EQ(html.count(QStringLiteral("<table>")), 2);
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), 4);
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>Name</td><td>Price</td></tr>")));
    EXPECT_TRUE(html.contains(QString::fromUtf8("<td>Молоко; fresh</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Say &quot;hi&quot;</td>")));
}

} // namespace
} // namespace orv::test
