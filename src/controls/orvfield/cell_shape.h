#pragma once
#include <QColor>
#include <QWidget>

#include "orvfield/orvfield_global.h"

// The filled background of one day cell of the month calendar, drawn as a
// rectangle, square, oval, circle, rounded rectangle or rounded square.
class ORVFIELD_EXPORT CellShape : public QWidget
{
    Q_OBJECT
public:
    enum Shape { Rectangle = 0, Square = 1, Oval = 2, Circle = 3, RoundedRectangle = 4, RoundedSquare = 5 };

    explicit CellShape(QWidget* parent = nullptr);

    int shape() const { return shape_; }
    void setShape(int shape);
    QColor fillColour() const { return fill_; }
    void setColours(const QColor& fill, const QColor& border);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int shape_ = RoundedRectangle;
    QColor fill_;
    QColor border_;
};
