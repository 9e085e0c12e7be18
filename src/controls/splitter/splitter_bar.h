#pragma once
#include <QWidget>

// The bar between the two panes of the splitter: it shows a grip and takes the
// mouse; the splitter itself follows the drag.
class SplitterBar : public QWidget
{
    Q_OBJECT
public:
    explicit SplitterBar(QWidget* parent = nullptr);
    void setVertical(bool vertical);
    bool isVertical() const { return vertical_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool vertical_ = true;
};
