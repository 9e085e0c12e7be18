/*
 * Draws one caption as two stacked labels, the lower one in a second colour and shifted by a few
 * pixels. Setters that concern the text or its layout change both labels so that they stay alike,
 * and each setter emits propertyChanged() whether or not the value differs. Alignment, size, font
 * and caption have no fields: they are read back from label1_. Loading goes through the same
 * setters, so readProperties() and initNew() emit these signals too.
 */
#include "orvfield/shadow_label.h"

#include <QLabel>

#include <cmath>

#include "hosting/control_units.h"

namespace {

const QString DefaultCaption = QStringLiteral("ShadowLabel1");

QLabel* makeLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this the labels, which cover the control, would be the targets of mouse events
    // instead of the ShadowLabel.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void setTextColour(QLabel* label, quint32 colour)
{
    // Works on a copy of the label's palette, so its other colours stay; setPalette() is what
    // makes the change take effect.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, control_units::toColor(colour));
    label->setPalette(palette);
}

} // namespace

ShadowLabel::ShadowLabel(QWidget* parent)
    : QWidget(parent)
    , label2_(makeLabel("Label2", this))
    , label1_(makeLabel("Label1", this))
    , foreColor_(control_units::WindowText)
    , fore2Color_(control_units::WindowBackground)
    , backColor_(control_units::ButtonFace)
{
    // A child widget paints its Window colour only with this on; otherwise BackColor would not
    // show.
    setAutoFillBackground(true);
    applyColours();
}

void ShadowLabel::applyColours()
{
    setTextColour(label1_, foreColor_);
    setTextColour(label2_, fore2Color_);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, control_units::toColor(backColor_));
    setPalette(palette);
}

ShadowLabel::EAlignmentLabel ShadowLabel::Alignment() const
{
    // The label's alignment also holds the vertical AlignTop, so the mask keeps just the
    // horizontal bits. Whatever is neither right nor centred counts as left.
    const Qt::Alignment horizontal = label1_->alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        return RightJustify;
    if (horizontal & Qt::AlignHCenter)
        return Center;
    return LeftJustity;
}

void ShadowLabel::setAlignment(EAlignmentLabel alignment)
{
    // A number outside the enum, for example a stored 7, fails both tests and gives left
    // alignment.
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == RightJustify)
        horizontal = Qt::AlignRight;
    else if (alignment == Center)
        horizontal = Qt::AlignHCenter;
    label1_->setAlignment(horizontal | Qt::AlignTop);
    label2_->setAlignment(horizontal | Qt::AlignTop);
    emit propertyChanged(QStringLiteral("Alignment"));
}

// The cast to qint16 alone would cut off the fraction; with lround() 299.9 gives 300 and not 299.
qint16 ShadowLabel::Height() const { return qint16(std::lround(control_units::twipsY(label1_->height()))); }

void ShadowLabel::setHeight(qint16 twips)
{
    // Negative twips give zero pixels. Only the labels are resized here; the next resizeEvent()
    // sets them to the control's own size again.
    const int pixels = std::max(0, control_units::pixelsY(twips));
    label1_->resize(label1_->width(), pixels);
    label2_->resize(label2_->width(), pixels);
    emit propertyChanged(QStringLiteral("Height"));
}

qint16 ShadowLabel::Width() const { return qint16(std::lround(control_units::twipsX(label1_->width()))); }

void ShadowLabel::setWidth(qint16 twips)
{
    const int pixels = std::max(0, control_units::pixelsX(twips));
    label1_->resize(pixels, label1_->height());
    label2_->resize(pixels, label2_->height());
    emit propertyChanged(QStringLiteral("Width"));
}

QFont ShadowLabel::Font() const { return label1_->font(); }

void ShadowLabel::setLabelFont(const QFont& font)
{
    label1_->setFont(font);
    label2_->setFont(font);
    emit propertyChanged(QStringLiteral("Font"));
}

void ShadowLabel::setForeColor(quint32 colour)
{
    foreColor_ = colour;
    setTextColour(label1_, colour);
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void ShadowLabel::setFore2Color(quint32 colour)
{
    fore2Color_ = colour;
    setTextColour(label2_, colour);
    emit propertyChanged(QStringLiteral("Fore2Color"));
}

void ShadowLabel::setBackColor(quint32 colour)
{
    backColor_ = colour;
    applyColours();
    emit propertyChanged(QStringLiteral("BackColor"));
}

void ShadowLabel::setDifX(qint16 pixels)
{
    difX_ = pixels;
    // Counted from label1_, in pixels and not twips: with label1_ at 0, DifX 3 puts the copy at x
    // 3, and DifX -3 starts it 3 pixels past the left edge, where the control clips it.
    label2_->move(pixels + label1_->x(), label2_->y());
    emit propertyChanged(QStringLiteral("DifX"));
}

void ShadowLabel::setDifY(qint16 pixels)
{
    difY_ = pixels;
    label2_->move(label2_->x(), pixels + label1_->y());
    emit propertyChanged(QStringLiteral("DifY"));
}

QString ShadowLabel::Caption() const { return label1_->text(); }

void ShadowLabel::setCaption(const QString& caption)
{
    label1_->setText(caption);
    label2_->setText(caption);
    emit propertyChanged(QStringLiteral("Caption"));
}

void ShadowLabel::resizeEvent(QResizeEvent*)
{
    label1_->setGeometry(0, 0, width(), height());
    // The copy keeps the full size of label1_ so that both wrap their words at the same places;
    // what the shift pushes outside the control is clipped.
    label2_->setGeometry(difX_, difY_, label1_->width(), label1_->height());
}

QSize ShadowLabel::sizeHint() const
{
    // A shift in either direction needs the same room, hence abs(): a text of 80 by 16 with DifX
    // -2 and DifY 3 asks for 82 by 19.
    const QSize text = label1_->sizeHint();
    return {text.width() + std::abs(difX_), text.height() + std::abs(difY_)};
}

const QList<ControlMember>& ShadowLabel::members() const
{
    static const QList<ControlMember> table = {
        {PropertyIdBase + 9, "Alignment", MemberKind::Property},
        {PropertyIdBase + 8, "Height", MemberKind::Property},
        {PropertyIdBase + 7, "Width", MemberKind::Property},
        {PropertyIdBase + 6, "Font", MemberKind::Property},
        {PropertyIdBase + 5, "ForeColor", MemberKind::Property},
        {PropertyIdBase + 4, "Fore2Color", MemberKind::Property},
        {PropertyIdBase + 3, "BackColor", MemberKind::Property},
        {PropertyIdBase + 2, "DifX", MemberKind::Property},
        {PropertyIdBase + 1, "DifY", MemberKind::Property},
        {PropertyIdBase + 0, "Caption", MemberKind::Property},
    };
    return table;
}

// The table above holds properties and no methods, so there is no id to invoke.
bool ShadowLabel::invokeMember(qint32, QVariantList&, QVariant&) { return false; }

void ShadowLabel::initNew(const QString& name)
{
    setCaption(name);
    setForeColor(control_units::WindowText);
    setFore2Color(control_units::WindowBackground);
    setDifX(1);
    setDifY(1);
}

void ShadowLabel::readProperties(const ControlStore& store)
{
    setWidth(qint16(std::lround(store.read(QStringLiteral("Width"), 100.0f).toDouble())));
    setHeight(qint16(std::lround(store.read(QStringLiteral("Height"), 100.0f).toDouble())));
    setCaption(store.read(QStringLiteral("Caption"), DefaultCaption).toString());
    setLabelFont(storedFont(store.read(QStringLiteral("Font"), QVariant()), label1_->font()));
    setForeColor(store.read(QStringLiteral("ForeColor"), control_units::WindowText).toUInt());
    setFore2Color(store.read(QStringLiteral("Fore2Color"), control_units::WindowBackground).toUInt());
    setAlignment(EAlignmentLabel(store.read(QStringLiteral("Alignment"), int(LeftJustity)).toInt()));
    setDifX(qint16(store.read(QStringLiteral("DifX"), 1).toInt()));
    setDifY(qint16(store.read(QStringLiteral("DifY"), 1).toInt()));
    setBackColor(store.read(QStringLiteral("BackColor"), control_units::ButtonFace).toUInt());
}

void ShadowLabel::writeProperties(ControlStore& store) const
{
    // Each default must equal the one readProperties() uses for the same name; change them in
    // pairs.
    store.write(QStringLiteral("Width"), float(control_units::twipsX(width())), 100.0f);
    store.write(QStringLiteral("Height"), float(control_units::twipsY(height())), 100.0f);
    store.write(QStringLiteral("Caption"), Caption(), DefaultCaption);
    store.write(QStringLiteral("Font"), label1_->font(), QVariant());
    store.write(QStringLiteral("ForeColor"), foreColor_, control_units::WindowText);
    store.write(QStringLiteral("Fore2Color"), fore2Color_, control_units::WindowBackground);
    store.write(QStringLiteral("Alignment"), int(Alignment()), int(LeftJustity));
    store.write(QStringLiteral("DifX"), int(difX_), 1);
    store.write(QStringLiteral("DifY"), int(difY_), 1);
    store.write(QStringLiteral("BackColor"), backColor_, control_units::ButtonFace);
}
