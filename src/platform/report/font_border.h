#pragma once
#include <QFont>
#include <QObject>
#include <optional>

namespace orv::report {

// The font of a text, a check box or a barcode's caption.
class ReportFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ family WRITE setFamily)
    Q_PROPERTY(double Size READ size WRITE setSize)
    Q_PROPERTY(bool Bold READ bold WRITE setBold)
    Q_PROPERTY(bool Italic READ italic WRITE setItalic)
    Q_PROPERTY(bool Underline READ underline WRITE setUnderline)
    Q_PROPERTY(bool Strikethrough READ strikethrough WRITE setStrikethrough)
    Q_PROPERTY(int Charset READ charset WRITE setCharset)
public:
    using QObject::QObject;

    QString family() const { return m_family; }
    void setFamily(const QString& family) { m_family = family; m_qfont.reset(); }
    double size() const { return m_size; }
    void setSize(double points) { m_size = points; m_qfont.reset(); }
    bool bold() const { return m_bold; }
    void setBold(bool on) { m_bold = on; m_qfont.reset(); }
    bool italic() const { return m_italic; }
    void setItalic(bool on) { m_italic = on; m_qfont.reset(); }
    bool underline() const { return m_underline; }
    void setUnderline(bool on) { m_underline = on; m_qfont.reset(); }
    bool strikethrough() const { return m_strikethrough; }
    void setStrikethrough(bool on) { m_strikethrough = on; m_qfont.reset(); }
    // The character set a stored layout keeps (Windows numbering); the fonts here are Unicode,
    // so it changes nothing drawn.
    int charset() const { return m_charset; }
    void setCharset(int charset) { m_charset = charset; }

    // The font in layout space: its pixel is one twip, so text measured or drawn with it is
    // the same on every device. Made once until a property changes: the texts of a control
    // share it, which keeps long runs' pages small and their fonts quick to compare.
    QFont toQFont() const;

private:
    QString m_family = QStringLiteral("Arial");
    double m_size = 10.0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikethrough = false;
    int m_charset = 1;
    mutable std::optional<QFont> m_qfont;
};

// Line styles of borders, lines and shapes.
enum LineStyle { Transparent = 0, Solid = 1, Dash = 2, Dot = 3, DashDot = 4, DashDotDot = 5, Double = 6, ThickSolid = 7,
                 ThickDash = 8 };

// The four border sides of a control: a line style (0 none) and a colour each.
class ReportBorder : public QObject {
    Q_OBJECT
    Q_PROPERTY(int TopStyle READ topStyle WRITE setTopStyle)
    Q_PROPERTY(int RightStyle READ rightStyle WRITE setRightStyle)
    Q_PROPERTY(int BottomStyle READ bottomStyle WRITE setBottomStyle)
    Q_PROPERTY(int LeftStyle READ leftStyle WRITE setLeftStyle)
    Q_PROPERTY(int TopColor READ topColor WRITE setTopColor)
    Q_PROPERTY(int RightColor READ rightColor WRITE setRightColor)
    Q_PROPERTY(int BottomColor READ bottomColor WRITE setBottomColor)
    Q_PROPERTY(int LeftColor READ leftColor WRITE setLeftColor)
public:
    enum Side { Top, Right, Bottom, Left };
    using QObject::QObject;

    int style(Side side) const { return m_style[side]; }
    void setStyle(Side side, int style) { m_style[side] = style; }
    int color(Side side) const { return m_color[side]; }
    void setColor(Side side, int color) { m_color[side] = color; }
    void setAllStyles(int style);
    void setAllColors(int color);
    bool any() const;

    int topStyle() const { return m_style[Top]; }
    void setTopStyle(int s) { m_style[Top] = s; }
    int rightStyle() const { return m_style[Right]; }
    void setRightStyle(int s) { m_style[Right] = s; }
    int bottomStyle() const { return m_style[Bottom]; }
    void setBottomStyle(int s) { m_style[Bottom] = s; }
    int leftStyle() const { return m_style[Left]; }
    void setLeftStyle(int s) { m_style[Left] = s; }
    int topColor() const { return m_color[Top]; }
    void setTopColor(int c) { m_color[Top] = c; }
    int rightColor() const { return m_color[Right]; }
    void setRightColor(int c) { m_color[Right] = c; }
    int bottomColor() const { return m_color[Bottom]; }
    void setBottomColor(int c) { m_color[Bottom] = c; }
    int leftColor() const { return m_color[Left]; }
    void setLeftColor(int c) { m_color[Left] = c; }

private:
    int m_style[4] = {0, 0, 0, 0};
    int m_color[4] = {0, 0, 0, 0};
};

} // namespace orv::report
