#pragma once
#include <QList>
#include <QWidget>

#include "hosting/hosted_control.h"
#include "orvfield/orvfield_global.h"

class CellShape;
class ORVTextBox;
class QComboBox;
class QLabel;
class ShadowLabel;

// One month as a grid of day cells under a date box, a month list and a year box;
// it holds one chosen date. Weeks start on Monday.
class ORVFIELD_EXPORT ORVCalendar : public QWidget, public HostedControl
{
    Q_OBJECT
    Q_INTERFACES(HostedControl)
    Q_PROPERTY(double ClnDate READ ClnDate WRITE setClnDate)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(EShapeCell ShapeCell READ ShapeCell WRITE setShapeCell)

public:
    enum EShapeCell { Rectangle = 0, Square = 1, Oval = 2, Circled = 3, RoundedRectangle = 4, RoundedSquare = 5 };
    Q_ENUM(EShapeCell)

    static constexpr int CellCount = 42;

    explicit ORVCalendar(QWidget* parent = nullptr);

    // The chosen date as a day serial.
    double ClnDate() const;
    void setClnDate(double date);
    qint32 hwnd() const;
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 colour);
    EShapeCell ShapeCell() const;
    void setShapeCell(EShapeCell shape);

    // Fills the grid, the month list and the year box for a date serial.
    Q_INVOKABLE void calend_fill(double fill_date);
    // The number of days of the month of a date serial.
    Q_INVOKABLE quint8 day_in_month(double current_date) const;

    // The constituent parts; cells and headings are numbered from 1.
    ORVTextBox* inDate() const { return inDate_; }
    QComboBox* inMonth() const { return inMonth_; }
    ORVTextBox* inYear() const { return inYear_; }
    ShadowLabel* weekdayHeading(int i) const { return headings_.at(i - 1); }
    QLabel* dayLabel(int j) const { return dayLabels_.at(j - 1); }
    CellShape* dayShape(int j) const { return dayShapes_.at(j - 1); }

    const QList<ControlMember>& members() const override;
    bool invokeMember(qint32 id, QVariantList& args, QVariant& result) override;
    void initNew(const QString& name) override;
    void readProperties(const ControlStore& store) override;
    void writeProperties(ControlStore& store) const override;

    QSize sizeHint() const override;

signals:
    void propertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickMonth(int listPosition);
    void pickYear();
    void pickDay(int j);
    void pickDate(int year, int month, int day);

    ORVTextBox* inDate_;
    QComboBox* inMonth_;
    ORVTextBox* inYear_;
    QList<ShadowLabel*> headings_;
    QList<CellShape*> dayShapes_;
    QList<QLabel*> dayLabels_;
    quint32 backColor_;
};
