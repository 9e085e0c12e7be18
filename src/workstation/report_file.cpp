#include "workstation/report_file.h"

#include "db/connection.h"
#include "db/connection_string.h"
#include "db/value_text.h"
#include "workstation/context.h"
#include "workstation/private_files.h"
#include "workstation/uihost.h"

#include <QFile>
#include <QStringList>

namespace orv {

namespace {

const QString kPlus = QString(84, QLatin1Char('+'));
const QString kBang = QString(84, QLatin1Char('!'));
const QString kHyphens = QString(58, QLatin1Char('-'));

QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
QString orNothing(const QString& name) { return name.isEmpty() ? QStringLiteral("Nothing") : name; }

class BlockWriter {
public:
    void text(const QString& line) { m_out += QLatin1Char('"') + maskPasswords(line) + QStringLiteral("\"\r\n"); }
    void number(int n) { m_out += QString::number(n) + QStringLiteral("\r\n"); }
    const QString& data() const { return m_out; }

private:
    QString m_out;
};

} // namespace

bool LostLinkEndsProgram(Context& ctx, const ErrorInfo& error)
{
    // A lost server link outside a transaction ends the program. Inside one, the work fails and
    // its transaction is rolled back; the next statement after it goes through the reconnect
    // loop instead. Whether a transaction was open is what the connection knew when the error
    // arose.
    Connection* main = ctx.mainConnectionIfAny();
    return main && main->type() == ConnectionTypeServer && error.number == ErrorNumber::Unspecified &&
           (error.lostLink || error.description.contains(QStringLiteral("[DBNETLIB][ConnectionWrite (WrapperWrite())"), Qt::CaseInsensitive)) &&
           !error.inTransaction;
}

bool AppendErrorReport(Context& ctx, const QString& procedure, int controlNumber, const ErrorInfo& error)
{
    const int n = error.number;
    const QString d = error.description;
    const QString s = error.source;

    BlockWriter w;
    const QDateTime now = ctx.now();
    w.text(kPlus);
    w.text(kPlus);
    w.text(kBang);
    w.text(QStringLiteral("Report Created ") + shortDateText(now.date(), ctx.systemLocale()) + QLatin1Char(' ') +
           longTimeText(now.time(), ctx.systemLocale()));
    w.number(n);
    w.text(d);
    w.text(s);
    w.text(QStringLiteral("ORV Version: %1.%2.%3").arg(ORV_VERSION_MAJOR).arg(ORV_VERSION_MINOR).arg(ORV_VERSION_PATCH));
    w.text(QStringLiteral("CurrentFunction=") + (error.procedure.isEmpty() ? procedure : error.procedure));
    w.text(QStringLiteral("ControlNumber=") + QString::number(controlNumber));
    if (!error.statement.isEmpty())
        w.text(QStringLiteral("Statement=") + error.statement);
    QList<WindowSnapshot> windows;
    try {
        const QString form = ctx.ui.activeFormName();
        if (!form.isEmpty())
            w.text(QStringLiteral("Active Form=") + form);
        const QString control = ctx.ui.activeControlName();
        if (!control.isEmpty())
            w.text(QStringLiteral("Active Control=") + control);
        windows = ctx.ui.loadedWindows();
    } catch (...) {
        // A screen that cannot say what is on it leaves those lines out of the block.
    }
    const WorkingState& g = ctx.state();
    w.text(QStringLiteral("====================Public Variables============================="));
    w.text(QStringLiteral("ActiveDocNumber ") + QString::number(g.ActiveDocNumber));
    w.text(QStringLiteral("ActiveTovarNumber ") + QString::number(g.ActiveTovarNumber));
    w.text(QStringLiteral("ActiveKatNumber ") + QString::number(ctx.activeKatNumber()));
    w.text(QStringLiteral("ActiveKatKey ") + g.ActiveKatKey);
    w.text(QStringLiteral("ActiveClientNumber ") + QString::number(g.ActiveClientNumber));
    w.text(QStringLiteral("ActivePointNumber ") + QString::number(ctx.activePointNumber()));
    w.text(QStringLiteral("DoFullRefresh ") + boolText(g.DoFullRefresh));

    // A lost link that ends the program ends the block once lines 1 to 20 are written.
    Connection* main = ctx.mainConnectionIfAny();
    const bool lostLink = LostLinkEndsProgram(ctx, error);

    QString tail;
    if (!lostLink) {
        BlockWriter t;
        if (!main) {
            t.text(QStringLiteral("dbs Nothing"));
        } else {
            t.text(QStringLiteral("dbs ") + main->databaseLabel());
            t.text(QStringLiteral("dbs.Name ") + main->name());
        }
        t.text(QStringLiteral("DoMenuCmd ") + QString::number(g.DoMenuCmd));
        t.text(QStringLiteral("ActiveReestrNumber ") + QString::number(g.ActiveReestrNumber));
        t.text(QStringLiteral("MsgButtonValue ") + QString::number(g.MsgButtonValue));
        t.text(QStringLiteral("ActiveDBGrid ") + orNothing(g.ActiveDBGrid));
        t.text(QStringLiteral("NoProfitColor ") + QString::number(ctx.noProfitColor()));
        t.text(QStringLiteral("NullProfitColor ") + QString::number(ctx.nullProfitColor()));
        t.text(QStringLiteral("ViborOwner ") + orNothing(g.ViborOwner));
        t.text(QStringLiteral("FastReportOpen ") + boolText(g.FastReportOpen));
        t.text(QStringLiteral("FirstFindInReport ") + boolText(g.FirstFindInReport));
        t.text(QStringLiteral("NewValueFormat ") + ctx.newValueFormat());
        t.text(QStringLiteral("CallForm ") + orNothing(g.CallForm));
        t.text(QStringLiteral("CallControl ") + orNothing(g.CallControl));
        for (const WindowSnapshot& win : windows) {
            for (const ControlSnapshot& c : win.controls) {
                t.text(kHyphens);
                t.text(QStringLiteral("Form Name=") + win.name + QStringLiteral(" Control Name= ") + c.name);
                const QString shown = c.isPassword && !c.value.isEmpty() ? QStringLiteral("********") : c.value;
                switch (c.kind) {
                case ControlSnapshot::OrvTextBox:
                    t.text(QStringLiteral("OrvTextBox"));
                    t.text(QStringLiteral("Value=") + shown);
                    break;
                case ControlSnapshot::TextBox:
                    t.text(QStringLiteral("TextBox"));
                    t.text(QStringLiteral("Text=") + shown);
                    break;
                case ControlSnapshot::Grid:
                    t.text(QStringLiteral("Grid"));
                    t.text(QStringLiteral("===================Grid Columns=========================="));
                    for (const GridColumnSnapshot& col : c.columns)
                        t.text(col.dataField + QStringLiteral(" value=") + col.value + QStringLiteral(" text=") + col.text);
                    t.text(QStringLiteral("===================End of Grid Columns=========================="));
                    break;
                case ControlSnapshot::Other:
                    break;
                }
                t.text(kHyphens);
            }
        }
        tail = t.data();
    }

    QFile file(ctx.paths().dataFile(QStringLiteral("report.txt")));
    if (openPrivate(file, QIODevice::Append)) {
        file.write((w.data() + tail).toUtf8());
        file.close();
    }
    return lostLink;
}

void NoteFailure(Context& ctx, const QString& procedure, const ErrorInfo& error)
{
    try {
        ctx.ui.writeStatusText(QString::number(error.number) + QStringLiteral(" : ") + maskPasswords(error.description));
    } catch (const std::exception&) {
        // The block below is the record; the status bar only echoes it.
    }
    ErrorInfo kept = error;
    kept.lostLink = false;   // a note never ends the program: its block is written whole
    AppendErrorReport(ctx, procedure, -1, kept);
}

void NoteFailure(Context& ctx, const QString& procedure, const std::exception& error)
{
    NoteFailure(ctx, procedure, errorInfoOf(error));
}

} // namespace orv
