#pragma once
#include <QObject>
#include <QPointer>

class QDate;
class QDateEdit;

namespace orv {

class Context;

// Keeps the start and end pickers of a list window's period consistent: it opens on the
// default period (up to the business date, view_period days long), keeps both dates at or after
// the earliest viewable date and the start not after the end (the picker the user changed wins,
// the other follows), and raises periodChanged after every change the user makes.
class DateViewer : public QObject {
    Q_OBJECT
public:
    explicit DateViewer(Context& ctx, QObject* parent = nullptr);

    // Binds the pickers and sets the default period; raises no periodChanged. Raises when the
    // business date or the limits cannot be read.
    void InitPeriod(QDateEdit* startDate, QDateEdit* endDate);

signals:
    void periodChanged();

private:
    void pickerChanged(QDateEdit* changed, bool isStart);
    QDate limited(const QDate& date) const;

    Context& m_ctx;
    QPointer<QDateEdit> m_start;
    QPointer<QDateEdit> m_end;
};

} // namespace orv
