#pragma once
#include <QString>
#include <QList>
#include <QPair>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <memory>

namespace orv {

class Connection;
class Context;
class ReportFunctions;

namespace report {
class Field;
class Picture;
class ReportControl;
class ReportRun;
class ReportSection;
class SubReport;
class TableRows;
} // namespace report

namespace forms {

// What the printed forms share while they print: the switches they read, the own firm's
// requisites, the position numbers, the row-height fit, the feeding of sub-reports and the ways
// their event code meets a failure.

// Prices and amounts of a line table include VAT (the workstation's VATinPrice, true unless set).
bool vatInPrice(Context& ctx);

// The logo: the picture file LogoTypePath (trimmed) when LogoTypeOn is true; otherwise, or when
// the file is no readable picture, the picture stays empty and the form prints on.
void loadLogo(Context& ctx, report::Picture& picture);

// The own firm's requisites for a department: name, address and phone fiscal or ordinary, tax
// and certificate numbers, bank name, account, MFO and OKPO.
struct Requisites {
    QString name;
    QString address;
    QString telefon;
    QString inn;
    QString svid;
    QString bankName;
    QString bankAccount;
    QString mfo;
    QString okpo;
};
Requisites ownRequisites(ReportFunctions& functions, int point, bool fiscal);

// Position numbers per document: the Detail field shows one more at every line fetched and
// starts again at 1 when the document's outermost group header is formatted (the first line's
// fetch comes before its header, so each document counts 1, 2, 3 ...).
void nextPosition(report::Field& field);
void restartPositions(report::Field& field);

// The row-height fit: every text box of the section as high as the section less one screen
// pixel, so that the boxes of a row line up when one of them wraps.
void fitRowHeight(report::ReportSection& section);

// The rows of a query on the main connection, for a sub-report's data control; the values are
// bound, never pasted into the text.
std::shared_ptr<report::TableRows> queryRows(Connection& connection, const QString& sql, const QVariantList& params);
void feedSubReport(report::SubReport& control, std::shared_ptr<report::TableRows> rows);

// The room a sub-report takes in its section: the section does not move the controls under a
// growing sub-report, so the form makes room for what the sub-report will print, before the
// section is measured; the controls under it move down by as much, the section grows too, and
// the next document starts again from the layout as designed.
class SubReportRoom {
public:
    explicit SubReportRoom(report::SubReport& control);
    void fit(double neededHeight);

private:
    report::SubReport& m_control;
    report::ReportSection* m_section = nullptr;
    double m_height = 0;
    double m_sectionHeight = 0;
    QList<QPair<report::ReportControl*, double>> m_below;
};

// The error styles of event code. A step that fills an amount, a total, a quantity or the words
// of a total never carries on after a failure: its failure ends the run, which reports it once
// and prints nothing, so no page shows a figure of another document or row. Such steps run
// plainly or inside stopRun, never inside the two styles that carry on:
// - every step on its own: a step that fails is skipped and the next one runs (the failure of
//   a lookup is reported by the lookup itself); for captions, visibility, shading, the logo,
//   sub-reports and names;
// - report and stop: the handler's failure goes to the error report under the handler's name
//   and the handler ends; the run goes on (a row-height fit, an alignment).
void eachStep(std::initializer_list<std::function<void()>> steps);
void reportAndStop(Context& ctx, const QString& handler, const std::function<void()>& body);
// A handler that fills figures: a failure leaves it naming the handler and ends the run.
void stopRun(const QString& handler, const std::function<void()>& body);

// A field of the run's current row as a number or a text, Null (or a column the data lack)
// taken as 0 or the empty text.
double number(const report::ReportRun& run, const QString& name);
QString text(const report::ReportRun& run, const QString& name);
bool flag(const report::ReportRun& run, const QString& name);

} // namespace forms
} // namespace orv
