#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/report/report_control.h"

namespace orv::report {

// A straight line from (X1, Y1) to (X2, Y2). Its box (Left, Top, Width, Height) is the
// rectangle the two ends span; moving or sizing the box moves or stretches the ends with it.
class Line : public ReportControl {
    Q_OBJECT
    Q_PROPERTY(double X1 READ x1 WRITE setX1)
    Q_PROPERTY(double Y1 READ y1 WRITE setY1)
    Q_PROPERTY(double X2 READ x2 WRITE setX2)
    Q_PROPERTY(double Y2 READ y2 WRITE setY2)
    Q_PROPERTY(int LineStyle READ lineStyle WRITE setLineStyle)
    Q_PROPERTY(double LineWeight READ lineWeight WRITE setLineWeight)
    Q_PROPERTY(int LineColor READ lineColor WRITE setLineColor)
public:
    explicit Line(QObject* parent = nullptr) : ReportControl(parent) {}
    static constexpr ControlKind Kind = ControlKind::Line;
    ControlKind kind() const override { return Kind; }

    double x1() const { return m_x1; }
    void setX1(double v) { m_x1 = v; }
    double y1() const { return m_y1; }
    void setY1(double v) { m_y1 = v; }
    double x2() const { return m_x2; }
    void setX2(double v) { m_x2 = v; }
    double y2() const { return m_y2; }
    void setY2(double v) { m_y2 = v; }
    int lineStyle() const { return m_lineStyle; }
    void setLineStyle(int s) { m_lineStyle = s; }
    // In screen pixels of 15 twips.
    double lineWeight() const { return m_lineWeight; }
    void setLineWeight(double w) { m_lineWeight = w; }
    int lineColor() const { return m_lineColor; }
    void setLineColor(int c) { m_lineColor = c; }

    double left() const override { return std::min(m_x1, m_x2); }
    void setLeft(double v) override;
    double top() const override { return std::min(m_y1, m_y2); }
    void setTop(double v) override;
    double width() const override { return std::abs(m_x2 - m_x1); }
    void setWidth(double v) override;
    double height() const override { return std::abs(m_y2 - m_y1); }
    void setHeight(double v) override;

private:
    double m_x1 = 0, m_y1 = 0, m_x2 = 1440, m_y2 = 0;
    int m_lineStyle = 1;
    double m_lineWeight = 1;
    int m_lineColor = 0;
};

// What shapes and pictures share: an outline (line style, weight and colour) and an optional
// fill behind them.
class OutlinedControl : public ReportControl {
    Q_OBJECT
    Q_PROPERTY(int LineStyle READ lineStyle WRITE setLineStyle)
    Q_PROPERTY(double LineWeight READ lineWeight WRITE setLineWeight)
    Q_PROPERTY(int LineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int BackStyle READ backStyle WRITE setBackStyle)
public:
    OutlinedControl(int lineStyle, QObject* parent) : ReportControl(parent), m_lineStyle(lineStyle) {}
    int lineStyle() const { return m_lineStyle; }
    void setLineStyle(int s) { m_lineStyle = s; }
    double lineWeight() const { return m_lineWeight; }
    void setLineWeight(double w) { m_lineWeight = w; }
    int lineColor() const { return m_lineColor; }
    void setLineColor(int c) { m_lineColor = c; }
    int backColor() const { return m_backColor; }
    void setBackColor(int c) { m_backColor = c; }
    int backStyle() const { return m_backStyle; }
    void setBackStyle(int s) { m_backStyle = s; }

private:
    int m_lineStyle;
    double m_lineWeight = 1;
    int m_lineColor = 0;
    int m_backColor = 0xFFFFFF;
    int m_backStyle = 0;
};

enum ShapeStyle { ShapeRectangle = 0, ShapeEllipse = 1, ShapeRoundRectangle = 2 };

// A rectangle, ellipse or rounded rectangle, outlined in a solid line unless set otherwise.
class Shape : public OutlinedControl {
    Q_OBJECT
    Q_PROPERTY(int Style READ style WRITE setStyle)
public:
    explicit Shape(QObject* parent = nullptr) : OutlinedControl(1, parent) {}
    static constexpr ControlKind Kind = ControlKind::Shape;
    ControlKind kind() const override { return Kind; }
    int style() const { return m_style; }
    void setStyle(int s) { m_style = s; }

private:
    int m_style = ShapeRectangle;
};

enum SizeMode { SizeClip = 0, SizeStretch = 1, SizeZoom = 2 };
enum PictureAlignment { PictureTopLeft = 0, PictureTopRight = 1, PictureCenter = 2, PictureBottomLeft = 3,
                        PictureBottomRight = 4 };

// A picture kept in the layout as the bytes of an image file (PNG, JPEG, BMP...), without an
// outline unless set.
class Picture : public OutlinedControl {
    Q_OBJECT
    Q_PROPERTY(QByteArray PictureData READ pictureData WRITE setPictureData)
    Q_PROPERTY(int SizeMode READ sizeMode WRITE setSizeMode)
    Q_PROPERTY(int PictureAlignment READ pictureAlignment WRITE setPictureAlignment)
public:
    explicit Picture(QObject* parent = nullptr) : OutlinedControl(0, parent) {}
    static constexpr ControlKind Kind = ControlKind::Picture;
    ControlKind kind() const override { return Kind; }

    QByteArray pictureData() const { return m_data; }
    // Bytes that are no readable image leave the picture empty.
    void setPictureData(const QByteArray& data);
    const QImage& image() const { return m_image; }
    // Reads a picture file as an image and nothing else; answers false (the picture then
    // empty) when the file is missing or is no image, with the reason in `why`.
    bool loadFile(const QString& path, QString* why = nullptr);
    void clear();

    int sizeMode() const { return m_sizeMode; }
    void setSizeMode(int m) { m_sizeMode = m; }
    int pictureAlignment() const { return m_alignment; }
    void setPictureAlignment(int a) { m_alignment = a; }

private:
    QByteArray m_data;
    QImage m_image;
    int m_sizeMode = SizeClip;
    int m_alignment = PictureTopLeft;
};

// Reads an image file and nothing else: the bytes of the file when they are a readable image.
// Answers false, with the reason, for a missing or unreadable file or one that is no image.
bool readImageFile(const QString& path, QByteArray& bytes, QImage& image, QString& why);

} // namespace orv::report
