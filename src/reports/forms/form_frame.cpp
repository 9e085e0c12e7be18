/*
 * Gives the printed forms their shared run-time behaviour: reading switches, shading rows,
 * numbering positions, fitting heights, feeding sub-reports and handling failures. Switches and
 * flags from settings or row fields go through one truth test, so they are read alike everywhere.
 * Row shading and sub-report room keep state between calls, so shading must be followed by a flip
 * and the room object must be made while the section still has its designed layout. The three
 * failure wrappers differ in what follows an exception: the next step, the end of the handler, or
 * the end of the run.
 */
#include "reports/forms/form_frame.h"

#include <algorithm>

#include "db/connection.h"
#include "db/cursor.h"
#include "db/error.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/row_source.h"
#include "platform/report/text_controls.h"
#include "reports/report_functions.h"
#include "session/guarded.h"
#include "ui/color_work.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "db/best_effort.h"
#include "workstation/local_setting.h"

namespace orv::forms {

namespace {

// A parameter's text is true when it reads as true: "true" in any letter case or a number
// other than 0.
bool isTrue(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Text that parses as a number is judged by its value, so "-1" is true and "0" is false.
    // Anything else must read "true", so empty text and Null are false.
    bool numeric = false;
    const double n = v.toString().toDouble(&numeric);
    return numeric ? n != 0 : v.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

constexpr double kScreenPixel = 15;
constexpr int kWhite = 0xFFFFFF;

// The report run has no screen of its own: the standard selection colour.
class StandardColors : public SystemColors {
public:
    WinColor sysColor(int index) const override
    {
        switch (SysColorIndex(index)) {
        case SysColorIndex::Highlight: return winRgb(0, 120, 215);
        case SysColorIndex::WindowText: return winRgb(0, 0, 0);
        default: return winRgb(255, 255, 255);
        }
    }
};

} // namespace

void AlternateRows::read(Context& ctx)
{
    // The switch is kept here, so a change of the setting shows only after the next read.
    m_on = isTrue(setting::value(ctx, setting::AltRowReport));
}

void AlternateRows::shadePlain(report::ReportSection& detail)
{
    for (report::ReportControl* c : detail.controls()) {
        if (c->kind() != report::ControlKind::Field)
            continue;
        auto* f = static_cast<report::Field*>(c);
        f->setBackStyle(report::BackOpaque);
        f->setBackColor(m_shaded ? shadeColor() : kWhite);
        // With the switch off the boxes become transparent, so that whatever lies behind them
        // shows through.
        if (!m_on)
            f->setBackStyle(report::BackTransparent);
    }
}

void AlternateRows::flip()
{
    // With the switch off the turn stands still, so the rows do not alternate.
    if (m_on)
        m_shaded = !m_shaded;
}

int AlternateRows::shadeColor()
{
    return EvenRowColor(StandardColors(), 230);
}

bool vatInPrice(Context& ctx)
{
    return isTrue(setting::value(ctx, setting::VatInPrice));
}

void loadLogo(Context& ctx, report::Picture& picture)
{
    // Clearing comes first, so a picture from an earlier load cannot remain when the logo is off
    // or has no path.
    picture.clear();
    const QString path = setting::read(ctx, setting::LogoTypePath).trimmed();
    if (path.isEmpty() || !isTrue(setting::value(ctx, setting::LogoTypeOn)))
        return;
    picture.loadFile(path);
}

Requisites ownRequisites(ReportFunctions& f, int point, bool fiscal)
{
    Requisites r;
    r.name = fiscal ? f.name_my_firm_fiscal(point) : f.name_my_firm(point);
    r.address = fiscal ? f.my_address_fiscal(point) : f.my_address(point);
    r.telefon = fiscal ? f.my_telefon_fiscal(point) : f.my_telefon(point);
    // The tax number and certificate follow the same switch as the name they print beside: a
    // department that takes its name from the settings takes the firm's tax number with it.
    r.inn = fiscal ? f.my_ind_num_fiscal(point) : f.my_ind_num(point);
    r.svid = fiscal ? f.my_svid_num_fiscal(point) : f.my_svid_num(point);
    // The bank details, MFO and OKPO have no fiscal variant here and depend on the department
    // alone.
    r.bankName = f.my_bank_name(point);
    r.bankAccount = f.my_bank_account(point);
    r.mfo = f.my_mfo(point);
    r.okpo = f.my_okpo(point);
    return r;
}

void nextPosition(report::Field& field)
{
    // Text that is not a whole number counts as 0, so an empty box becomes 1 at its first line.
    field.setText(QString::number(field.text().toInt() + 1));
}

void restartPositions(report::Field& field)
{
    field.setText(QStringLiteral("1"));
}

void fitRowHeight(report::ReportSection& section)
{
    // A section 285 twips high gives its text boxes 270. Labels and lines keep their height.
    const double height = section.height() - kScreenPixel;
    for (report::ReportControl* c : section.controls())
        if (c->kind() == report::ControlKind::Field)
            c->setHeight(height);
}

std::shared_ptr<report::TableRows> queryRows(Connection& connection, const QString& sql, const QVariantList& params)
{
    // The columns take their names and order from the query, so its aliases must match the data
    // fields of the sub-report that prints the rows.
    Cursor q = connection.query(sql, params);
    QStringList columns;
    for (int i = 0; i < q.columnCount(); ++i)
        columns << q.columnName(i);
    auto rows = std::make_shared<report::TableRows>(columns);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i);
        rows->append(row);
    }
    return rows;
}

void feedSubReport(report::SubReport& control, std::shared_ptr<report::TableRows> rows)
{
    // Without an attached report or a data control in it nothing is fed, and no error is raised.
    if (report::Report* sub = control.report())
        if (report::DataControl* data = sub->dataControl())
            data->setRows(std::move(rows));
}

SubReportRoom::SubReportRoom(report::SubReport& control)
    : m_control(control), m_section(control.section()), m_height(control.height())
{
    if (!m_section)
        return;
    m_sectionHeight = m_section->height();
    // Only controls that start at or under the designed bottom edge are remembered with their
    // tops; those beside the sub-report stay where they are.
    const double bottom = control.top() + control.height();
    for (report::ReportControl* c : m_section->controls())
        if (c != &control && c->top() >= bottom)
            m_below << qMakePair(c, c->top());
}

void SubReportRoom::fit(double neededHeight)
{
    // Each position is worked out from the designed one, so repeated calls do not add up. With a
    // designed height of 300, a need of 500 moves a control from 600 to 800 and makes the section
    // 200 higher; a later need of 250 gives no extra and puts everything back.
    const double extra = std::max(0.0, neededHeight - m_height);
    m_control.setHeight(m_height + extra);
    for (const auto& [c, top] : std::as_const(m_below))
        c->setTop(top + extra);
    if (m_section)
        m_section->setHeight(m_sectionHeight + extra);
}

void eachStep(std::initializer_list<std::function<void()>> steps)
{
    // This style skips the failing step by design: its steps are display-only (a shade, a
    // position number, a row's height).
    for (const auto& step : steps)
        BestEffort(step);
}

void reportAndStop(Context& ctx, const QString& handler, const std::function<void()>& body)
{
    guarded(ctx, handler, body);
}

void stopRun(const QString& handler, const std::function<void()>& body)
{
    // An Error goes on as the same object with the handler noted on it, while another standard
    // exception is turned into an Error carrying the handler's name. Either way the failure leaves
    // this function.
    try {
        body();
    } catch (Error& e) {
        e.arose(handler);
        throw;
    } catch (const std::exception& e) {
        ErrorInfo info = errorInfoOf(e);
        info.procedure = handler;
        throw Error(info);
    }
}

double number(const report::ReportRun& run, const QString& name)
{
    // Text that is not a number also gives 0.
    return run.hasField(name) ? run.field(name).toDouble() : 0.0;
}

QString text(const report::ReportRun& run, const QString& name)
{
    return run.hasField(name) ? run.field(name).toString() : QString();
}

bool flag(const report::ReportRun& run, const QString& name)
{
    return run.hasField(name) && isTrue(run.field(name));
}

} // namespace orv::forms
