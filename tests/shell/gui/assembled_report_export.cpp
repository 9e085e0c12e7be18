// A clerk exports the client debt list from the report viewer of the assembled program to a
// workbook and to an HTML page: read back from the files, every total stands in the column of
// its heading, as on the page, however many cells to its left are blank.
#include "shell/gui/assembled_program.h"

#include "common/sheets/xlsx_writer.h"
#include "lang/message_ids.h"
#include "platform/report/display_list.h"
#include "platform/report/gui/pdf_pages.h"
#include "platform/ribbon/ribbon_control.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QFileDialog>
#include "platform/grid/data_grid.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTest>

namespace orv::test {
namespace {

// Runs reports through the real ribbon, wizard and viewer and then reads the saved files back from
// disk. The fixture's showReport clicks its way to a ReportDocument, whose display items supply
// the expected headings and totals. For the HTML page and the workbook, the file is turned into
// rows of cell texts and totalsFault looks for the totals row in them; the PDF cases render the
// file and search its words. Database rows and parameters are set before start(), and file dialog
// answers are arranged before the command that opens the dialog.
constexpr int kClientDebts = 38;
constexpr int kPurchaseList = 14;

class AssembledReportExportTest : public AssembledProgramTest {
protected:
    // Commands are refreshed first so that isEnabled() reflects the present state of the window. A
    // missing or greyed control gives false and nothing is executed.
    bool click(Program& p, int id)
    {
        refreshCommands(*p.window);
        ribbon::RibbonControl* control = ribbonControl(*p.window, id);
        if (!control || !control->isEnabled())
            return false;
        control->execute();
        QTest::qWait(30);
        return true;
    }
    // The report wizard from the ribbon, the report's row clicked, Show Report: the document the
    // viewer shows.
    const report::ReportDocument* showReport(Program& p, int number)
    {
        if (!click(p, Cmd::ReportWizard))
            return nullptr;
        auto* wizard = childWindow<ReportWizard>(*p.window->mdiArea());
        if (!wizard)
            return nullptr;
        DataGrid& list = *wizard->reportList();
        for (int row = 0; row < list.recordRowCount(); ++row)
            if (list.fieldValue(row, QStringLiteral("report_number")).toInt() == number) {
                const QModelIndex cell = list.model()->index(row, list.indexOf(list.columnByField(QStringLiteral("trans_report_name"))));
                // visualRect is relative to the viewport, so a row scrolled out of sight would put
                // the click outside the list.
                list.scrollTo(cell);
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(cell).center());
            }
        // Catches both a number that is not in the list and a click that did not select its row.
        if (wizard->selectedReport() != number)
            return nullptr;
        auto* show = wizard->findChild<QAbstractButton*>(QStringLiteral("ShowReport"));
        if (!show)
            return nullptr;
        QTest::mouseClick(show, Qt::LeftButton);
        QTest::qWait(50);
        auto* viewer = childWindow<ReportViewer>(*p.window->mdiArea());
        return viewer ? viewer->shown().document.get() : nullptr;
    }
    // One entry per occurrence in page order, so value(0) is the first one printed, or a null
    // string if the control is on no page.
    static QStringList texts(const report::ReportDocument& doc, const char* control)
    {
        QStringList out;
        for (const report::ReportPage& page : doc.pages)
            for (const report::DisplayItem* item : page.findAll(QLatin1String(control)))
                out << item->text;
        return out;
    }
    // The rows of the HTML page's tables, cell by cell, texts unescaped.
    static QList<QStringList> htmlRows(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString page = QString::fromUtf8(file.readAll());
        // The lazy match ends at the nearest closing tag, which keeps neighbouring rows apart. The
        // dot does not match a line break, so a row is found only if it is written on one line;
        // cells likewise need a bare td tag.
        static const QRegularExpression tableRow(QStringLiteral("<tr>(.*?)</tr>"));
        static const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"));
        QList<QStringList> rows;
        for (const QRegularExpressionMatch& row : tableRow.globalMatch(page)) {
            rows << QStringList();
            for (const QRegularExpressionMatch& c : cell.globalMatch(row.captured(1)))
                rows.last() << c.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        }
        return rows;
    }
    // A cell reads as the text: the same text, or the same number (a workbook keeps 0.00 as 0).
    static bool reads(const QString& cell, const QString& text)
    {
        bool cellNumber = false;
        bool textNumber = false;
        const double a = cell.toDouble(&cellNumber);
        const double b = text.toDouble(&textNumber);
        // "0" and "0.00" agree because both parse to 0. A blank cell does not parse, so it never
        // passes for "0.00"; a text that is no plain number has to match exactly.
        return cell == text || (cellNumber && textNumber && a == b);
    }
    // Where the headings row stands: the column of each heading; and whether a row holds the
    // totals, each in its heading's column, and nothing else.
    static QString totalsFault(const QList<QStringList>& rows, const QStringList& headings, const QStringList& totals)
    {
        QList<int> columns;
        for (const QStringList& row : rows)
            if (row.contains(headings.first())) {
                for (const QString& heading : headings)
                    columns << row.indexOf(heading);
                break;
            }
        // No columns means that no row holds the first heading; -1 means that the row found lacks
        // one of the others.
        if (columns.isEmpty() || columns.contains(-1))
            return QStringLiteral("no row of the headings");
        for (const QStringList& row : rows) {
            // The totals row must end exactly at the last heading's column: with that heading in
            // column 6, only rows of 7 cells are considered.
            if (row.size() != columns.last() + 1)
                continue;
            bool matches = true;
            for (int c = 0; c < row.size() && matches; ++c) {
                const int at = columns.indexOf(c);
                // Position -1 is a column without a heading and 0 is the first heading's column;
                // both must be blank. With headings in columns 0, 3 and 5, cell 3 gives position 1
                // and is compared with totals[0], cell 4 must be empty.
                matches = at < 1 ? row[c].isEmpty() : reads(row[c], totals[at - 1]);
            }
            if (matches)
                return {};
        }
        QStringList shown;
        for (const QStringList& row : rows)
            shown << row.join(QLatin1Char('|'));
        // All three texts go into one arg() call, so a percent sign followed by a digit in a cell
        // is not taken for a placeholder.
        return QStringLiteral("no row with the totals %1 under %2:\n%3").arg(totals.join(QLatin1Char('|')), headings.mid(1).join(QLatin1Char('|')), shown.join(QLatin1Char('\n')));
    }
};

TEST_P(AssembledReportExportTest, TheClientDebtTotalsStandUnderTheirHeadingsInTheWorkbookAndThePage)
{
    mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    Program p = start();
    const report::ReportDocument* shown = showReport(p, kClientDebts);
    ASSERT_NE(shown, nullptr) << p.run->host.messages.value(0).text.toStdString();
    QStringList headings;
    for (const char* label : {"lblColumn1", "lblColumn2", "lblColumn3", "lblColumn4", "lblColumn5"})
        headings << texts(*shown, label).value(0);
    ASSERT_EQ(headings.value(1), QStringLiteral("In Saldo"));
    QStringList totals;
    for (const char* total : {"SumStartSum", "SumSumPost", "SumSumRash", "SumEndSum"})
        totals << texts(*shown, total).value(0);
    // An empty string equals QString() here, so this also rejects blank totals, which would
    // otherwise match blank cells and prove nothing.
    ASSERT_FALSE(totals.contains(QString()));

    const QString page = m_dir.filePath(QStringLiteral("debts.html"));
    chooseInNextFileDialog(page);
    ASSERT_TRUE(click(p, Cmd::ExportToHtml));
    EXPECT_EQ(totalsFault(htmlRows(page), headings, totals).toStdString(), "");

    const QString workbook = m_dir.filePath(QStringLiteral("debts.xlsx"));
    chooseInNextFileDialog(workbook);
    // Queued before the click, because the question comes up while the export command is running.
    p.run->host.answers.enqueue(vbCancel);   // not opened
    ASSERT_TRUE(click(p, Cmd::ExportToExcel));
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::OpenExportedReport});
    QList<QStringList> sheet = readXlsxSheet(workbook).rows;
    // Only blanks at the end are cut, so that the row length fits the check in totalsFault.
    // Leading and inner blanks stay, as they hold the later cells in their columns.
    for (QStringList& row : sheet)
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
    EXPECT_EQ(totalsFault(sheet, headings, totals).toStdString(), "");
}

// "Save as PDF" in the viewer's bar: the dialog opens in the user's documents folder with the
// report's caption proposed, and a name typed without ".pdf" is saved as a PDF file of that
// name with ".pdf" added, holding the report's text.
TEST_P(AssembledReportExportTest, SaveAsPdfStartsInTheDocumentsFolderAndAddsThePdfSuffix)
{
    mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {m_books.purchase});
    Program p = start();
    ASSERT_NE(showReport(p, kPurchaseList), nullptr) << p.run->host.messages.value(0).text.toStdString();
    // Carries out pending deleteLater() calls, so that the lookup below cannot return a window
    // already due for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReportViewer* viewer = childWindow<ReportViewer>(*p.window->mdiArea());
    ASSERT_NE(viewer, nullptr);
    QAction* save = viewer->findChild<QAction*>(QStringLiteral("actPdf"));
    ASSERT_NE(save, nullptr);
    const QString documents = p.run->ctx.paths().MyDocumentsPath();
    const QString typed = documents + QStringLiteral("/purchases");
    QString opened;
    QString proposed;
    // The handler has to be in place before trigger(). It reads the folder and the proposed name
    // before chooseFile puts the typed name in.
    whenModal<QFileDialog>([&](QFileDialog* d) {
        opened = d->directory().absolutePath();
        if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            proposed = name->text();
        chooseFile(d, typed);
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(d)->accept();
    });
    save->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, QDir(documents).absolutePath());
    EXPECT_TRUE(proposed.endsWith(QStringLiteral(".pdf"))) << proposed.toStdString();
    // Nothing may be written under the name as typed; only the file with the suffix may appear.
    EXPECT_FALSE(QFileInfo::exists(typed));
    ASSERT_TRUE(QFileInfo::exists(typed + QStringLiteral(".pdf")));
    const QString words = report::test::render(typed + QStringLiteral(".pdf"), 72).words.join(QLatin1Char(' '));
    EXPECT_TRUE(words.contains(QStringLiteral("P-1"))) << words.toStdString();
}

// The viewer's caption is the title of the list's layout, in Russian the list's usual name; the
// page saved to PDF heads with the printed heading and lists the approved purchase.
TEST_P(AssembledReportExportTest, ThePurchaseListViewerIsCaptionedWithTheListsTitleInEitherLanguage)
{
    mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {m_books.purchase});
    struct Case {
        int language;
        const char* caption;
        const char* heading;
    };
    // In language 1 the caption and the printed heading differ, so a mix-up of the two would show;
    // in language 0 they are the same text.
    for (const Case& c : {Case{1, "PI_List", "GRR List"}, Case{0, "Реестр приходных накладных", "Реестр приходных накладных"}}) {
        SCOPED_TRACE(c.language);
        // Set before start(), and each round has its own Program, so the second language begins
        // with a new run.
        setParam(QStringLiteral("code_lng"), c.language);
        Program p = start();
        const report::ReportDocument* shown = showReport(p, kPurchaseList);
        ASSERT_NE(shown, nullptr) << p.run->host.messages.value(0).text.toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReportViewer* viewer = childWindow<ReportViewer>(*p.window->mdiArea());
        ASSERT_NE(viewer, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
        ASSERT_NE(frame, nullptr);
        frame->showMaximized();
        QApplication::processEvents();
        EXPECT_EQ(frame->windowTitle().toStdString(), std::string(c.caption));
        // Pictures are taken only on request and on one engine, as the file name tells languages
        // apart but not engines.
        const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (!shots.isEmpty() && engine() == Engine::SQLite)
            p.window->grab().save(shots + QStringLiteral("/purchase_list_%1.png").arg(c.language));

        // The language in the name keeps the first round's file from satisfying the second round's
        // existence check.
        const QString pdf = m_dir.filePath(QStringLiteral("purchase_list_%1.pdf").arg(c.language));
        viewer->savePdf(pdf);
        ASSERT_TRUE(QFileInfo::exists(pdf));
        // Words are joined with spaces so that a heading of several words, such as "GRR List", can
        // be found as one text.
        const QString words = report::test::render(pdf, 72).words.join(QLatin1Char(' '));
        EXPECT_TRUE(words.contains(QString::fromUtf8(c.heading))) << words.toStdString();
        EXPECT_TRUE(words.contains(QStringLiteral("P-1"))) << words.toStdString();
    }
}

ORV_ON_BOTH_ENGINES(AssembledReportExportTest);

} // namespace
} // namespace orv::test
