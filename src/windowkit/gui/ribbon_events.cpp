#include "windowkit/gui/ribbon_events.h"

#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_ids.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "db/best_effort.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

namespace orv::MenuCompiler {

using ribbon::RibbonControl;

namespace {

constexpr int WholePage = -2;
constexpr int PageWidth = -1;

} // namespace

int leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    return m.hasMatch() ? m.captured().toInt() : 0;
}

CommandBarEvents::CommandBarEvents(ribbon::CommandBars& bars, Routes routes, QWidget* site)
    : QObject(&bars), m_bars(bars), m_routes(std::move(routes)), m_pageNumber(new QLineEdit(site))
{
    m_pageNumber->setObjectName(QStringLiteral("PageReportNumber"));
    m_pageNumber->hide();
    connect(&bars, &ribbon::CommandBars::executed, this, &CommandBarEvents::CommandBars_Execute);
    connect(&bars, &ribbon::CommandBars::controlSelected, this, &CommandBarEvents::CommandBars_ControlSelected);
    connect(&bars, &ribbon::CommandBars::popupAboutToOpen, this, &CommandBarEvents::CommandBars_InitCommandsPopup);
    connect(m_pageNumber, &QLineEdit::textChanged, this, &CommandBarEvents::PageReportNumber_Change);
}

void CommandBarEvents::CommandBars_Execute(int controlId, RibbonControl* control)
{
    const CommandId id = commandOfControl(controlId);
    // The zoom box and the style gallery are the viewer's own: served, they go no further (the
    // dispatcher has neither and would say they are not there).
    if (control && id == Cmd::Zoom && m_viewer) {
        BestEffort([&] { zoom(*control); });   // display-only: the page's zoom
        return;
    }
    if (id == Cmd::PercentValue) {
        // Served here and only here: the percentage goes to the act editor with the rounding step.
        if (control && m_revaluate) {
            // Prices change: a failure goes on to the failure floor and is reported once.
            revaluate(*control);
            return;
        }
        // Without an act editor there is nothing to apply it to; the dispatcher says so.
    }
    if (id >= Cmd::FirstDesigner && id <= Cmd::LastDesigner && m_designer)
        m_designer->menuExecute(control);
    if (control && id == Cmd::Styles && m_viewer) {
        BestEffort([&] { m_viewer->chooseStyle(*control); });   // display-only: the page's style
        return;
    }
    if (m_routes.dispatch)
        m_routes.dispatch(id, control);
}

void CommandBarEvents::zoom(RibbonControl& control)
{
    const QString text = control.text();
    int zoom = 0;
    if (text.compare(m_routes.caption(QStringLiteral("Whole Page")), Qt::CaseInsensitive) == 0)
        zoom = WholePage;
    else if (text.compare(m_routes.caption(QStringLiteral("Page Width")), Qt::CaseInsensitive) == 0)
        zoom = PageWidth;
    else
        zoom = leadingNumber(text);
    m_viewer->setZoom(zoom);
}

void CommandBarEvents::revaluate(RibbonControl& control)
{
    // The highest checked step wins.
    int rounding = 0;
    if (ribbon::RibbonBar* ribbon = m_bars.ribbonBar()) {
        for (int step = Cmd::FirstRoundingStep; step <= Cmd::LastRoundingStep; ++step) {
            RibbonControl* box = ribbon->findControl(step, true, true);
            if (box && box->isChecked())
                rounding = step - Cmd::FirstRoundingStep + 1;
        }
    }
    // A text that reads as no number does nothing (it is not a percentage of 0).
    bool number = false;
    const double percent = QLocale::c().toDouble(control.text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &number);
    if (number)
        m_revaluate(percent, rounding);
}

void CommandBarEvents::CommandBars_ControlSelected(RibbonControl* control)
{
    // Leaving every control keeps the text that stands.
    if (control && m_routes.statusText)
        m_routes.statusText(control->caption());
}

void CommandBarEvents::CommandBars_InitCommandsPopup(ribbon::CommandBar* bar)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        auto* owner = bar ? qobject_cast<RibbonControl*>(bar->parent()) : nullptr;
        if (owner && owner->id() == Cmd::DesignerPaperSizes && m_designer)
            m_designer->fillPaperSizes(*bar);
    } catch (const std::exception& error) {
        if (m_routes.reportError)
            m_routes.reportError(QStringLiteral("CommandBars_InitCommandsPopup"), QString::fromUtf8(error.what()));
    }
    QApplication::restoreOverrideCursor();
}

void CommandBarEvents::PageReportNumber_Change()
{
    if (!m_viewer)
        return;
    try {
        const int pages = m_viewer->pageCount();
        if (pages <= 0)
            return;
        const int number = leadingNumber(m_pageNumber->text());
        if (number > pages)
            return;
        if (number > 0)
            m_viewer->showPage(number - 1);
    } catch (const std::exception& error) {
        if (m_routes.reportError)
            m_routes.reportError(QStringLiteral("PageReportNumber_Change"), QString::fromUtf8(error.what()));
    }
}

} // namespace orv::MenuCompiler
