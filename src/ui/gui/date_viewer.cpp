/*
 * Keeps two date pickers in step. InitPeriod must run first: it sets both dates quietly and then
 * connects them, after which each user change passes through pickerChanged, which corrects the
 * pair and signals once.
 */
#include "ui/gui/date_viewer.h"

#include "common/settings/document_view.h"
#include "session/business_date.h"
#include "session/guarded.h"
#include "workstation/context.h"

#include <QDateEdit>
#include <QSignalBlocker>

namespace orv {

DateViewer::DateViewer(Context& ctx, QObject* parent) : QObject(parent), m_ctx(ctx) {}

QDate DateViewer::limited(const QDate& date) const
{
    return StartDocumentViewLimit(m_ctx, QDateTime(date, QTime(0, 0))).date();
}

void DateViewer::InitPeriod(QDateEdit* startDate, QDateEdit* endDate)
{
    // Binding again would otherwise leave the earlier pickers reporting here.
    if (m_start)
        m_start->disconnect(this);
    if (m_end)
        m_end->disconnect(this);
    m_start = startDate;
    m_end = endDate;
    // The start counts back from the limited end: with a period of 30 and an end of 31 March it is
    // 1 March, unless the limit is later.
    const QDate end = limited(ActiveDate(m_ctx));
    const QDate start = limited(end.addDays(-DateViewPeriod(m_ctx)));
    {
        const QSignalBlocker quietEnd(m_end);
        const QSignalBlocker quietStart(m_start);
        m_end->setDate(end);
        m_start->setDate(start);
    }
    connect(m_start, &QDateEdit::dateChanged, this, [this] { pickerChanged(m_start, true); });
    connect(m_end, &QDateEdit::dateChanged, this, [this] { pickerChanged(m_end, false); });
}

// The changed picker is held to the earliest viewable date and pulls the other one along.
void DateViewer::pickerChanged(QDateEdit* changed, bool isStart)
{
    if (!m_start || !m_end)
        return;
    const bool held = guarded(m_ctx, isStart ? QStringLiteral("MyStartDate_Change") : QStringLiteral("MyEndDate_Change"), [&] {
        // Blocking both pickers keeps the corrections below from re-entering this method.
        const QSignalBlocker quietEnd(m_end);
        const QSignalBlocker quietStart(m_start);
        changed->setDate(limited(changed->date()));
        QDateEdit* other = isStart ? m_end.data() : m_start.data();
        // A start moved to 10 May with the end on 5 May pulls the end to 10 May.
        if (isStart ? m_start->date() > m_end->date() : m_end->date() < m_start->date())
            other->setDate(changed->date());
    });
    if (held)
        emit periodChanged();
}

} // namespace orv
