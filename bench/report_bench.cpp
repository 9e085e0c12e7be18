// A register of 10,000 rows to PDF: the sales invoices register run by the report engine (its
// query, its layout onto pages) and written as a PDF, against the least the same pages need: a
// plain QPainter on a QPdfWriter drawing each row's texts where the register puts them (the same
// page, fonts, boxes and alignments, taken from the register's first pages before the clock
// starts) and the register's few other texts where it put them, with the rows read by the same
// query straight through sqlite3 and formatted as the register shows them. Before the clock the
// loop's texts and pages are checked against the register's. Printed: the whole, then its two
// halves (the run against the read, the painting against the loop's drawing), as a ratio beside
// the target of the whole.
#include "workstation/process_setup.h"

#include "bench_table.h"
#include "db/connection.h"
#include "db/connection_string.h"
#include "platform/report/display_list.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report_units.h"
#include "platform/report/text_box.h"
#include "reports/report_on_air.h"
#include "schema/default_main_database.h"
#include "schema/document_type.h"
#include "support/db_fixture.h"
#include "workstation/context.h"

#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <cstdio>
#include <stdexcept>

using namespace orv;
using namespace orv::bench;

namespace {

constexpr int kRows = 10000;
constexpr int kClients = 50;
constexpr int kStore = 1;
constexpr int kUser = 1;
constexpr int kRuns = 5;
constexpr int kSalesRegister = 15;
constexpr double kTarget = 1.5;
const QDate kFirstDay(2024, 1, 1);
const QDate kLastDay(2024, 12, 31);

// The register's rows, read as its query reads them (sales_list.sql, sorted as the report list
// sorts it), the columns the register shows.
const char* const kRowsSql =
    "select nakl.date_utv, nakl.doc_number, point.name_point, point_1.name_point as client_name, nakl.osn, nakl.sum_opt, nakl.sum_rozn"
    " from nakl inner join point on nakl.point1_number=point.point_number left outer join point point_1 on nakl.point2_number=point_1.point_number"
    " where nakl.nakl_type=0 and nakl.utv<>0 and nakl.date_utv>=? and nakl.date_utv<=? order by date_utv, doc_number, client_name";

// The register's detail controls, in the order of the query's columns.
const char* const kControls[] = {"date_utv", "doc_number", "receiver", "supplier", "Field2", "Field3", "Field4"};
constexpr int kColumns = 7;

void generate(Connection& c)
{
    c.execute(QStringLiteral("insert into point (point_number, name_point, post, saldo, saldo_dol) values (?, 'Central Store', 0, 0, 0)"), {kStore});
    c.execute(QStringLiteral("with recursive s(x) as (select 1 union all select x + 1 from s where x < %1)"
                             " insert into point (point_number, name_point, post, saldo, saldo_dol) select x + 1, 'Client number ' || x, 1, 0, 0 from s")
                  .arg(kClients));
    c.execute(QStringLiteral("insert into \"user\" (user_number, user_name, days_backward, days_forward) values (?, 'clerk', 3650, 3650)"), {kUser});
    c.execute(QStringLiteral("insert into user_rights (user_number, point_number) values (?, ?)"), {kUser, kStore});
    // Spread over the year, a few minutes apart; each with its basis and its sums.
    c.execute(QStringLiteral("with recursive s(x) as (select 1 union all select x + 1 from s where x < %1)"
                             " insert into nakl (nakl_type, doc_number, point1_number, point2_number, rash_prih, utv, kurs, date_nakl, date_utv, osn,"
                             " sum_opt, sum_opt_dol, sum_rozn, sum_dol, sum_vzr, sum_vzr_dol, sum_opl, sum_opl_dol)"
                             " select ?, 'S' || x, ?, x % %2 + 2, 0, 1, 1, datetime('2024-01-01', '+' || (x * 52) || ' minutes'),"
                             " datetime('2024-01-01', '+' || (x * 52) || ' minutes'), 'Contract ' || (x % 97), x * 0.8, x * 0.8, x * 1.25, x * 1.25,"
                             " x * 1.25, x * 1.25, 0, 0 from s")
                  .arg(kRows)
                  .arg(kClients),
              {code(DocType::SalesInvoice), kStore});
    c.execute(QStringLiteral("analyze"));
}

// Where the register shows it: the first pages' shown documents give it.
class Capture : public ReportOutput {
public:
    std::shared_ptr<const report::ReportDocument> document;
    void show(const ReportShown& s) override { document = s.document; }
    bool print(const report::ReportDocument&, const QString&) override { return true; }
    void compareRests(const SqlStatement&, int) override {}
};

// One column of the loop's page: the box of its text on a row, as the register's first row on a
// page after the first puts it.
struct Cell {
    QRectF box;   // twips, its top on the page's first row
    QFont font;
    int flags = 0;
};

// A text the register draws outside its rows (the title and the period above the first row, the
// totals and the signatures after the last), with the lines of its borders.
struct Fixed {
    QRectF box;
    QFont font;
    int flags = 0;
    QString text;
    QList<QLineF> lines;
};

struct PageShape {
    QSizeF size;          // twips
    double rowPitch = 0;  // twips from one row to the next
    int rowsPerPage = 0;  // on a page after the first
    int firstRows = 0;    // on the first page, below the report's header
    double firstShift = 0;   // twips the first page's rows stand below a later page's
    Cell cells[kColumns];
    QHash<int, QList<Fixed>> fixed;   // by page
};

// The tops of the page's rows and the texts of each (the columns in order).
struct PageRows {
    QList<double> tops;
    QStringList texts;
};

PageRows rowsOf(const report::ReportPage& page)
{
    PageRows rows;
    for (const report::DisplayItem& item : page.items) {
        if (item.section != QLatin1String("Detail"))
            continue;
        if (rows.tops.isEmpty() || rows.tops.last() != item.rect.top())
            rows.tops << item.rect.top();
        rows.texts << item.text;
    }
    return rows;
}

PageShape shapeOf(const report::ReportDocument& doc)
{
    if (doc.pages.size() < 3)
        throw std::runtime_error("the register made fewer pages than the bench reads its shape from");
    const report::ReportPage& page = doc.pages.at(1);
    PageShape shape;
    shape.size = page.size;
    const PageRows rows = rowsOf(page);
    for (const report::DisplayItem& item : page.items) {
        if (item.section != QLatin1String("Detail") || item.rect.top() != rows.tops.value(0))
            continue;
        for (int c = 0; c < kColumns; ++c) {
            if (item.control == QLatin1String(kControls[c])) {
                shape.cells[c].box = item.rect;
                shape.cells[c].font = item.font;
                shape.cells[c].flags = report::textFlags(item.alignment, item.verticalAlignment, item.wordWrap);
            }
        }
    }
    if (rows.tops.size() < 2)
        throw std::runtime_error("the register's page shows fewer than two rows");
    for (const Cell& cell : shape.cells)
        if (!(cell.font == shape.cells[0].font))
            throw std::runtime_error("the register's columns differ in font: the loop draws its rows in one");
    shape.rowPitch = rows.tops.at(1) - rows.tops.at(0);
    shape.rowsPerPage = int(rows.tops.size());
    const PageRows first = rowsOf(doc.pages.first());
    shape.firstRows = int(first.tops.size());
    shape.firstShift = first.tops.value(0) - rows.tops.at(0);

    for (int p = 0; p < doc.pages.size(); ++p) {
        for (const report::DisplayItem& item : doc.pages.at(p).items) {
            if (item.section == QLatin1String("Detail") || (item.text.isEmpty() && !item.border[0].style && !item.border[1].style
                                                             && !item.border[2].style && !item.border[3].style))
                continue;
            if (item.kind != report::ItemKind::Text || item.backColor.isValid())
                throw std::runtime_error("the register draws more than texts and borders: the loop does not");
            Fixed fixed;
            fixed.box = item.rect;
            fixed.font = item.font;
            fixed.flags = report::textFlags(item.alignment, item.verticalAlignment, item.wordWrap);
            fixed.text = item.text;
            const QRectF& r = item.rect;
            const QLineF sides[4] = {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                                     QLineF(r.bottomLeft(), r.bottomRight()), QLineF(r.topLeft(), r.bottomLeft())};
            for (int i = 0; i < 4; ++i) {
                const report::BorderSide& side = item.border[size_t(i)];
                if (side.style == 0)
                    continue;
                if (side.style != 1 || side.color != Qt::black)
                    throw std::runtime_error("the register's borders are not thin black lines: the loop draws only those");
                fixed.lines << sides[i];
            }
            shape.fixed[p] << fixed;
        }
    }
    return shape;
}

QPageLayout layoutOf(const QSizeF& twips)
{
    const QSizeF points = twips / report::kTwipsPerPoint;
    const bool landscape = points.width() > points.height();
    return QPageLayout(QPageSize(landscape ? points.transposed() : points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// The least the pages need: each row's texts read, formatted and drawn where the register draws
// them, page after page.
struct Loop {
    sqlite3* db = nullptr;
    sqlite3_stmt* rows = nullptr;
    PageShape shape;

    // The rows, read and formatted (the texts the register shows).
    QList<std::array<QString, kColumns>> read()
    {
        QLocale money = QLocale::c();
        money.setNumberOptions({});
        QList<std::array<QString, kColumns>> out;
        out.reserve(kRows);
        sqlite3_bind_text(rows, 1, "2024-01-01 00:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(rows, 2, "2024-12-31 23:59:59", -1, SQLITE_STATIC);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            std::array<QString, kColumns> texts;
            const auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, c)), sqlite3_column_bytes(rows, c)); };
            texts[0] = QDate::fromString(text(0).left(10), Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
            for (int c = 1; c <= 4; ++c)
                texts[c] = text(c);
            texts[5] = money.toString(sqlite3_column_double(rows, 5), 'f', 2);
            texts[6] = money.toString(sqlite3_column_double(rows, 6), 'f', 2);
            out << texts;
        }
        sqlite3_reset(rows);
        return out;
    }

    void paint(const QList<std::array<QString, kColumns>>& texts, const QString& path)
    {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setPageLayout(layoutOf(shape.size));
        QPainter painter(&writer);
        const double scale = writer.logicalDpiX() / report::kTwipsPerInch;
        painter.scale(scale, scale);
        QPen line(Qt::black, 15);
        line.setCapStyle(Qt::FlatCap);
        int page = 0;
        int onPage = 0;
        const auto startPage = [&] {
            for (const Fixed& f : shape.fixed.value(page)) {
                painter.setPen(Qt::black);
                painter.setFont(f.font);
                painter.drawText(report::textArea(f.box), f.flags, f.text);
                painter.setPen(line);
                for (const QLineF& l : f.lines)
                    painter.drawLine(l);
            }
            painter.setPen(Qt::black);
            painter.setFont(shape.cells[0].font);
        };
        startPage();
        for (int r = 0; r < texts.size(); ++r) {
            if (onPage == (page == 0 ? shape.firstRows : shape.rowsPerPage)) {
                writer.newPage();
                ++page;
                onPage = 0;
                startPage();
            }
            const double y = (page == 0 ? shape.firstShift : 0) + onPage * shape.rowPitch;
            for (int c = 0; c < kColumns; ++c)
                painter.drawText(report::textArea(shape.cells[c].box.translated(0, y)), shape.cells[c].flags, texts[r][size_t(c)]);
            ++onPage;
        }
        // The register's last page may hold no row, only what follows them.
        while (shape.fixed.contains(page + 1)) {
            writer.newPage();
            ++page;
            startPage();
        }
        painter.end();
    }

    // The pages the loop makes: the rows on each.
    QList<int> rowsOnPages(int rows) const
    {
        QList<int> out{std::min(rows, shape.firstRows)};
        for (int left = rows - out.first(); left > 0; left -= shape.rowsPerPage)
            out << std::min(left, shape.rowsPerPage);
        while (shape.fixed.contains(int(out.size())))
            out << 0;
        return out;
    }
};

void run()
{
    QTemporaryDir dir;
    test::TestDatabase database(Engine::SQLite, dir.path());
    {
        auto c = database.connect();
        createMainSchema(*c);
        c->forgetSchemaCache();
        generate(*c);
    }
    test::TestWorkstation ws(dir.path() + QStringLiteral("/ws"), database.connectionString());
    ws.ctx->setActiveUser(kUser);
    Capture output;
    ReportEngine engine(*ws.ctx, output);
    ReportParams params;
    params.number = kSalesRegister;
    params.variant = 0;
    params.start = QDateTime(kFirstDay, QTime(0, 0));
    params.end = QDateTime(kLastDay, QTime(23, 59, 59));
    const QString ours = dir.path() + QStringLiteral("/register.pdf");
    const QString theirs = dir.path() + QStringLiteral("/loop.pdf");

    engine.ReportOnAir(params);
    if (!output.document)
        throw std::runtime_error("the register was not run: " + ws.ui.messages.value(0).text.toStdString());
    Loop loop;
    loop.shape = shapeOf(*output.document);
    sqlite3_open_v2(GetParameterFromConnection(database.connectionString(), QStringLiteral("Data Source")).toUtf8().constData(), &loop.db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(loop.db, "PRAGMA journal_mode=WAL; PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    if (sqlite3_prepare_v3(loop.db, kRowsSql, -1, SQLITE_PREPARE_PERSISTENT, &loop.rows, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(loop.db));
    // The loop draws the register's texts on as many pages, as many rows on each.
    const auto loopTexts = loop.read();
    if (loopTexts.size() != kRows)
        throw std::runtime_error("the loop does not read the register's rows");
    const QList<int> loopPages = loop.rowsOnPages(kRows);
    if (loopPages.size() != output.document->pages.size())
        throw std::runtime_error("the loop makes another number of pages than the register");
    int row = 0;
    for (int p = 0; p < loopPages.size(); ++p) {
        const PageRows rows = rowsOf(output.document->pages.at(p));
        if (rows.tops.size() != loopPages.at(p))
            throw std::runtime_error(QStringLiteral("page %1 holds another number of rows in the loop").arg(p + 1).toStdString());
        for (int r = 0; r < rows.tops.size(); ++r, ++row)
            for (int c = 0; c < kColumns; ++c)
                if (rows.texts.value(r * kColumns + c) != loopTexts.at(row)[size_t(c)])
                    throw std::runtime_error(QStringLiteral("the loop's text %1 of row %2 is not the register's: %3, %4")
                                                 .arg(c + 1).arg(row + 1).arg(loopTexts.at(row)[size_t(c)], rows.texts.value(r * kColumns + c))
                                                 .toStdString());
    }

    // The whole, in turn; then each half.
    const Pair whole = pairedMedianMicros(
        kRuns,
        [&] {
            engine.ReportOnAir(params);
            report::writePdf(*output.document, ours);
        },
        [&] { loop.paint(loop.read(), theirs); });
    const Pair reading = pairedMedianMicros(kRuns, [&] { engine.ReportOnAir(params); }, [&] { loop.read(); });
    const Pair painting = pairedMedianMicros(kRuns, [&] { report::writePdf(*output.document, ours); }, [&] { loop.paint(loopTexts, theirs); });

    printRow(QStringLiteral("%1-row register to PDF").arg(kRows), QStringLiteral("SQLite"), whole.ours / 1000, whole.baseline / 1000, "ms", kTarget);
    printRow(QStringLiteral("  the run with its layout vs the read"), QStringLiteral("SQLite"), reading.ours / 1000, reading.baseline / 1000, "ms");
    printRow(QStringLiteral("  painting the pages vs the loop's"), QStringLiteral("SQLite"), painting.ours / 1000, painting.baseline / 1000, "ms");
    std::printf("%-44s %d pages, the loop %d\n", "", int(output.document->pages.size()), int(loopPages.size()));
    sqlite3_finalize(loop.rows);
    sqlite3_close(loop.db);
}

} // namespace

int main(int argc, char** argv)
{
    orv::setUpProcess();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    printHeader("report engine");
    try {
        run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "report bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
