/*
 * Declares a Qt widget that edits one double, read either as a plain number or, in date mode, as a
 * date serial. A host reaches it by two routes: Qt properties, signals and invokable methods by
 * name, and the HostedControl overrides that list members, call them by id and load or save state.
 * Private handlers for focus, typing and spin steps stand between the child widgets and that
 * value.
 */
#pragma once
#include <QDateTime>
#include <QFont>
#include <QWidget>

#include "hosting/hosted_control.h"
#include "orvfield/orvfield_global.h"

class QLineEdit;
class SpinButton;

// An input box for one number or one date. Without focus it shows the value
// formatted; while focused it shows the plain value for editing; leaving it reads
// the typed text back into the value. An optional spin button steps the value.
class ORVFIELD_EXPORT ORVTextBox : public QWidget, public HostedControl
{
    Q_OBJECT
    Q_INTERFACES(HostedControl)
    Q_PROPERTY(QString ValueFormat READ ValueFormat WRITE setValueFormat)
    Q_PROPERTY(double Value READ Value WRITE setValue USER true)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setFieldEnabled)
    Q_PROPERTY(bool Natural READ Natural WRITE setNatural)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(bool ValueOrDate READ ValueOrDate WRITE setValueOrDate)
    Q_PROPERTY(bool Spinner READ Spinner WRITE setSpinner)
    Q_PROPERTY(bool SpinnerIn READ SpinnerIn WRITE setSpinnerIn)
    Q_PROPERTY(double IncrementValue READ IncrementValue WRITE setIncrementValue)
    Q_PROPERTY(EAlignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(qint16 Height READ Height WRITE setHeight)
    Q_PROPERTY(qint16 Width READ Width WRITE setWidth)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(QFont Font READ Font WRITE setFieldFont)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)

public:
    enum EAlignment { LeftJustity = 0, RightJustify = 1, Center = 2 };
    Q_ENUM(EAlignment)

    explicit ORVTextBox(QWidget* parent = nullptr);
    ~ORVTextBox() override;

    QString ValueFormat() const { return valueFormat_; }
    void setValueFormat(const QString& pattern);
    double Value() const { return value_; }
    void setValue(double value);
    // Named apart from QWidget::isEnabled() and setEnabled(), which are not virtual: a caller
    // holding a plain QWidget pointer reaches those directly and bypasses setFieldEnabled().
    bool Enabled() const;
    void setFieldEnabled(bool enabled);
    bool Natural() const { return natural_; }
    void setNatural(bool natural);
    bool Locked() const;
    void setLocked(bool locked);
    bool ValueOrDate() const { return dateMode_; }
    void setValueOrDate(bool dateMode);
    bool Spinner() const { return spinner_; }
    void setSpinner(bool spinner);
    bool SpinnerIn() const { return spinnerIn_; }
    void setSpinnerIn(bool inside);
    double IncrementValue() const { return increment_; }
    void setIncrementValue(double increment);
    EAlignment Alignment() const;
    void setAlignment(EAlignment alignment);
    // Twips in a qint16 end at 32767; at 96 dpi, with 1440 twips to the inch and so 15 to a pixel,
    // that is about 2184 pixels.
    qint16 Height() const;
    void setHeight(qint16 twips);
    qint16 Width() const;
    void setWidth(qint16 twips);
    // A window id in Qt is as wide as a pointer, so a 64-bit build has to narrow it to these 32
    // bits.
    qint32 hwnd() const;
    QFont Font() const;
    void setFieldFont(const QFont& font);
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 colour);

    // Results are a number (a date serial in date mode) or the text "Error".
    Q_INVOKABLE QVariant RecognizeFormat(const QString& inValue) const;
    Q_INVOKABLE QVariant RecognizeFormatValue(const QString& inValue) const;
    Q_INVOKABLE QVariant RecognizeFormatDate(const QString& inValue) const;
    Q_INVOKABLE QVariant ViewChange();
    Q_INVOKABLE QString CelDrob() const;

    // The constituent parts: the edit field, the frame behind it and the spin button.
    QLineEdit* text1() const { return text1_; }
    QLineEdit* text2() const { return text2_; }
    SpinButton* upDown1() const { return upDown1_; }

    const QList<ControlMember>& members() const override;
    bool invokeMember(qint32 id, QVariantList& args, QVariant& result) override;
    void initNew(const QString& name) override;
    void readProperties(const ControlStore& store) override;
    void writeProperties(ControlStore& store) const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void AfterUpdate();
    void Change();
    void MouseUp(qint16 Button, qint16 Shift, float x, float y);
    void MouseDown(qint16 Button, qint16 Shift, float x, float y);
    void DblClick();
    // A property was written; the window marks its state changed or updates a bound field.
    void propertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void focusGain();
    void focusLoss();
    void assignValue(double value);
    void spinStep(int step);
    void onTextChanged(const QString& text);
    void setText(const QString& text);
    void selectAllText();
    QString displayText() const;
    QString textForm(const QVariant& recognized) const;
    void raiseMouse(QEvent* event, bool press);

    // C++ initialises these in declaration order, whatever order a constructor lists them in. Qt
    // puts a later sibling above an earlier one, so creating text2_ first leaves the edit field on
    // top.
    QLineEdit* text2_;
    QLineEdit* text1_;
    SpinButton* upDown1_;

    double value_ = 0;
    // A default QDateTime is invalid, so isValid() is false until a date is assigned.
    QDateTime dateCopy_;
    bool hasFocus_ = false;
    bool changed_ = false;
    // Starts as the text of the initial 0 in value_, so the two agree before any input.
    QString lastAccepted_ = QStringLiteral("0");
    QString valueFormat_;
    bool dateMode_ = false;
    bool natural_ = false;
    bool spinner_ = false;
    bool spinnerIn_ = false;
    double increment_ = 1;
    // Has no initialiser here, so the constructor must set it before ForeColor() is read.
    quint32 foreColor_;
};
