/*
 * Declares a two-colour text widget and the property set through which a host reads, changes,
 * saves and loads it. The getters answer either from a field or from the upper label, while each
 * setter updates the widget and reports the property by name. Sizes are in twips, but the shift is
 * in pixels.
 */
#pragma once
#include <QFont>
#include <QWidget>

#include "hosting/hosted_control.h"
#include "orvfield/orvfield_global.h"

class QLabel;

// A caption drawn twice: in ForeColor on top of a copy in Fore2Color shifted by
// (DifX, DifY) pixels, on the control's BackColor; it looks engraved or shadowed.
class ORVFIELD_EXPORT ShadowLabel : public QWidget, public HostedControl
{
    Q_OBJECT
    Q_INTERFACES(HostedControl)
    Q_PROPERTY(EAlignmentLabel Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(qint16 Height READ Height WRITE setHeight)
    Q_PROPERTY(qint16 Width READ Width WRITE setWidth)
    Q_PROPERTY(QFont Font READ Font WRITE setLabelFont)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(quint32 Fore2Color READ Fore2Color WRITE setFore2Color)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(qint16 DifX READ DifX WRITE setDifX)
    Q_PROPERTY(qint16 DifY READ DifY WRITE setDifY)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    // These numbers go into the store as integers, so changing one would alter the meaning of
    // saved controls.
    enum EAlignmentLabel { LeftJustity = 0, RightJustify = 1, Center = 2 };
    Q_ENUM(EAlignmentLabel)

    explicit ShadowLabel(QWidget* parent = nullptr);

    EAlignmentLabel Alignment() const;
    void setAlignment(EAlignmentLabel alignment);
    qint16 Height() const;
    void setHeight(qint16 twips);
    qint16 Width() const;
    void setWidth(qint16 twips);
    QFont Font() const;
    // Named apart from QWidget::setFont(), which is not virtual; a call to that one emits no
    // propertyChanged().
    void setLabelFont(const QFont& font);
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 colour);
    quint32 Fore2Color() const { return fore2Color_; }
    void setFore2Color(quint32 colour);
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 colour);
    qint16 DifX() const { return difX_; }
    void setDifX(qint16 pixels);
    qint16 DifY() const { return difY_; }
    void setDifY(qint16 pixels);
    QString Caption() const;
    void setCaption(const QString& caption);

    // The caption on top and its shifted copy below.
    QLabel* label1() const { return label1_; }
    QLabel* label2() const { return label2_; }

    const QList<ControlMember>& members() const override;
    bool invokeMember(qint32 id, QVariantList& args, QVariant& result) override;
    void initNew(const QString& name) override;
    void readProperties(const ControlStore& store) override;
    void writeProperties(ControlStore& store) const override;

    QSize sizeHint() const override;

signals:
    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColours();

    // Must stay declared before label1_: members initialise in this order and Qt draws the later
    // child on top, so a swap would put the copy over the caption.
    QLabel* label2_;
    QLabel* label1_;
    qint16 difX_ = 1;
    qint16 difY_ = 1;
    // The colours are kept as given because a palette holds the converted QColor and not the
    // original number.
    quint32 foreColor_;
    quint32 fore2Color_;
    quint32 backColor_;
};
