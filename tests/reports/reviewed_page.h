#pragma once
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "db/connection.h"
#include "platform/report/display_list.h"
#include "platform/report/gui/pdf_pages.h"
#include "platform/report/pdf_output.h"
#include "workstation/context.h"

// The printed pages of the forms and the register reports, compared with pages a person has
// read and checked in beside the tests.
namespace orv::test {

// The day the reviewed pages are printed on: the documents, the periods and the workstation's
// clock are put on it, so that a page is the same whatever day the tests run.
inline QDate reviewedDay() { return QDate(2026, 3, 16); }

// The workstation's clock stopped on the reviewed day and its regional settings fixed, so that
// what a run reads from them (dates, month names) prints the same on every machine.
inline void stopClockOnReviewedDay(Context& ctx)
{
    ctx.setClock([] { return QDateTime(reviewedDay(), QTime(12, 0)); });
    ctx.setSystemLocale(QLocale::c());
}

// The reviewed pages' folders, under tests/.
inline QString formPages() { return QStringLiteral("reports/forms/gui/references"); }
inline QString registerPages() { return QStringLiteral("reports/registers/gui/references"); }

// The clock stopped on the reviewed day and every document of the main database dated on it,
// for the printed forms, which show their document's dates.
inline void printFormsOnReviewedDay(Context& ctx)
{
    stopClockOnReviewedDay(ctx);
    const QDateTime at(reviewedDay(), QTime(10, 0));
    ctx.mainConnection().execute(QStringLiteral("update nakl set date_nakl=?, date_utv=?"), {at, at});
}

// Prints the document to a PDF file and compares each of its pages with the reviewed page in
// `folder` (under tests/): "<name>" for the first, "<name>_2" for the second and so on. With
// ORV_REVIEW_PAGES naming a folder the PDF is kept there too, for a reviewer to read at any
// resolution. Answers the rendering, whose words the test may read further.
inline report::test::RenderedPdf expectReviewedPages(const report::ReportDocument& doc, const QString& name, const QString& folder, int pages = 1)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    report::writePdf(doc, pdf);
    const QString keep = qEnvironmentVariable("ORV_REVIEW_PAGES");
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        QFile::remove(QDir(keep).filePath(name + QStringLiteral(".pdf")));
        QFile::copy(pdf, QDir(keep).filePath(name + QStringLiteral(".pdf")));
    }
    report::test::RenderedPdf out = report::test::render(pdf);
    EXPECT_EQ(out.pages.size(), pages) << name.toStdString();
    for (int i = 0; i < out.pages.size() && i < pages; ++i)
        report::test::expectReference(out.pages.at(i), i == 0 ? name : name + QStringLiteral("_%1").arg(i + 1), folder);
    return out;
}

} // namespace orv::test
