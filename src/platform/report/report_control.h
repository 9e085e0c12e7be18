#pragma once
#include <QRectF>
#include <QString>

#include "platform/report/font_border.h"

namespace orv::report {

class ReportSection;

// The kinds of controls a section holds. The names are the type names of the layout file.
enum class ControlKind { Label, Field, CheckBox, Line, Shape, Picture, Barcode, SubReport, PageBreak, DataControl };
QString controlKindName(ControlKind kind);
// The kind of a type name (letter case ignored); false when it names none.
bool controlKindOf(const QString& name, ControlKind& kind);

// A control of a section: its name (unique in the report, matched without regard to letter
// case), its box in twips from the section's top left corner, and whether it prints.
class ReportControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(double Left READ left WRITE setLeft)
    Q_PROPERTY(double Top READ top WRITE setTop)
    Q_PROPERTY(double Width READ width WRITE setWidth)
    Q_PROPERTY(double Height READ height WRITE setHeight)
    Q_PROPERTY(bool Visible READ visible WRITE setVisible)
    Q_PROPERTY(QString Tag READ tag WRITE setTag)
public:
    explicit ReportControl(QObject* parent = nullptr) : QObject(parent) {}

    virtual ControlKind kind() const = 0;
    // The section that holds the control; null while it is in none.
    ReportSection* section() const;

    virtual double left() const { return m_rect.left(); }
    virtual void setLeft(double v) { m_rect.moveLeft(v); }
    virtual double top() const { return m_rect.top(); }
    virtual void setTop(double v) { m_rect.moveTop(v); }
    virtual double width() const { return m_rect.width(); }
    virtual void setWidth(double v) { m_rect.setWidth(v); }
    virtual double height() const { return m_rect.height(); }
    virtual void setHeight(double v) { m_rect.setHeight(v); }
    QRectF rect() const { return QRectF(left(), top(), width(), height()); }
    void setRect(const QRectF& r);
    bool visible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

private:
    QRectF m_rect{0, 0, 1440, 288};
    bool m_visible = true;
    QString m_tag;
};

} // namespace orv::report
