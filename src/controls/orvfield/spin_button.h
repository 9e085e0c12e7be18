#pragma once
#include <QWidget>

#include "orvfield/orvfield_global.h"

class QToolButton;

// The up and down arrows beside or inside the number box. Each click (and each
// repeat while an arrow is held) asks for one step; it never takes the focus.
class ORVFIELD_EXPORT SpinButton : public QWidget
{
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);

    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

signals:
    void UpClick();
    void DownClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};
