#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

#include "hosting/hosted_control.h"
#include "splitter/splitter_global.h"

class SplitterBar;

// A container that splits its area into two panes with a 60-twip bar between them.
// The first control placed inside fills pane 1, every other one pane 2. Dragging
// the bar lays the panes out again on every mouse move.
class LUMENOSPT_EXPORT LumenoSpt : public QWidget, public HostedControl
{
    Q_OBJECT
    Q_INTERFACES(HostedControl)
    Q_PROPERTY(float FirstSplitSize READ FirstSplitSize WRITE setFirstSplitSize)
    Q_PROPERTY(bool XY READ XY WRITE setXY)

public:
    // A rectangle in twips.
    struct Area
    {
        float left = 0;
        float top = 0;
        float width = 0;
        float height = 0;
    };

    explicit LumenoSpt(QWidget* parent = nullptr);

    // Pane 1's width (side by side) or height (stacked), in twips.
    float FirstSplitSize() const;
    void setFirstSplitSize(float size);
    bool XY() const { return xy_; }
    void setXY(bool stacked);

    Q_INVOKABLE void HeightResize();
    Q_INVOKABLE void XY_Change();
    // Lay the panes out with pane 1 X wide (Y high); the clamped size is written back.
    void SizeControlsX(float& X);
    void SizeControlsY(float& Y);

    // The controls placed inside, in the order they were placed.
    QList<QWidget*> containedControls() const;
    Area pane1() const { return pane1_; }
    Area pane2() const { return pane2_; }
    Area bar() const { return bar_; }
    SplitterBar* imgSplitter() const { return imgSplitter_; }

    // The size it was loaded with, as a window placed it when designed: a container that lays
    // the control out starts from it, so pane 1 keeps its loaded size through the first layout.
    QSize sizeHint() const override;

    const QList<ControlMember>& members() const override;
    bool invokeMember(qint32 id, QVariantList& args, QVariant& result) override;
    void initNew(const QString& name) override;
    void readProperties(const ControlStore& store) override;
    void writeProperties(ControlStore& store) const override;

signals:
    void SplitCnange();
    void propertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    float widthTwips() const;
    float heightTwips() const;
    float defaultSplitSize() const;
    void resized();
    void placeBar();
    void placeControls();
    void placeMarkerOnBar();

    SplitterBar* imgSplitter_ = nullptr;
    Area picSplitter_; // the drag marker: never shown, it holds the dragged position
    Area pane1_;
    Area pane2_;
    Area bar_;
    bool xy_ = false;
    bool moving_ = false;
    QSize laidOutSize_;
    QSize loadedSize_;
    QList<QPointer<QWidget>> contained_;
};
