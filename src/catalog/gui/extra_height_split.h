#pragma once
#include <QWidget>

namespace orv {

// Two widgets one above the other, each at its base height, that share whatever height the
// pair is given beyond their bases half and half; given less, each keeps its base and the
// lower one is cut off. Their widths are their own, both at the left edge.
class ExtraHeightSplit : public QWidget {
    Q_OBJECT
public:
    // `upper` and `lower` become the pair's children.
    ExtraHeightSplit(QWidget* upper, int upperBase, QWidget* lower, int lowerBase, int gap, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int baseHeight() const;

    QWidget* m_upper;
    QWidget* m_lower;
    int m_upperBase;
    int m_lowerBase;
    int m_gap;
};

} // namespace orv
