#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>

namespace orv::report {

// What a finished run draws: per page a list of items in drawing order, each with its box on
// the page in twips. It is what every output paints (screen, PDF, printer) and what tests read.
enum class ItemKind { Text, Line, Shape, Picture, CheckBox, Barcode, SectionBack };

struct BorderSide {
    int style = 0;   // a line style; 0 draws nothing
    QColor color;
};

// A piece of text a barcode prints with its bars (the digits under an EAN code).
struct BarcodeText {
    QPointF baseline;   // a point of the text's baseline (twips on the page)
    QString text;
    double size = 0;    // the text's height in twips
    int alignment = 2;  // where baseline.x stands: 0 left, 1 right, 2 centre of the text
};

struct DisplayItem {
    ItemKind kind = ItemKind::Text;
    QString section;    // the section and control it comes from
    QString control;
    QRectF rect;        // on the page, twips

    // Text, check box: the text, its font (one pixel a twip) and placement.
    QString text;
    QFont font;
    int alignment = 0;           // 0 left, 1 right, 2 centre
    int verticalAlignment = 0;   // 0 top, 1 middle, 2 bottom
    bool wordWrap = true;
    bool checked = false;

    QColor foreColor = Qt::black;   // text, lines, bars
    QColor backColor;               // invalid: nothing is filled
    std::array<BorderSide, 4> border;   // top, right, bottom, left

    // Line and shape: the line (lines), the outline's style and width in twips.
    QLineF line;
    int lineStyle = 1;
    double lineWidth = 15;
    int shapeStyle = 0;          // 0 rectangle, 1 ellipse, 2 rounded rectangle

    // Picture.
    QImage image;
    int sizeMode = 0;
    int pictureAlignment = 0;

    // Barcode: its bars and texts on the page.
    QList<QRectF> bars;
    QList<BarcodeText> barTexts;

    // A page count that shows the number of pages: its text is written once the run knows it.
    bool pageCountTotal = false;
    QString outputFormat;
};

} // namespace orv::report

// Every member moves with its bytes (Qt's shared types, plain values): pages of many items grow
// without moving them one by one.
Q_DECLARE_TYPEINFO(orv::report::DisplayItem, Q_RELOCATABLE_TYPE);

namespace orv::report {

struct ReportPage {
    QSizeF size;   // twips
    QList<DisplayItem> items;

    // The texts of the page's text items in drawing order.
    QStringList texts() const;
    // The first item of the control; null when the page has none.
    const DisplayItem* find(const QString& control) const;
    QList<const DisplayItem*> findAll(const QString& control) const;
};

// An entry of the table of contents: its text, its depth (0 the top) and where it points.
struct TocEntry {
    QString text;
    int level = 0;
    int page = 0;       // index of the page
    double y = 0;       // twips from the page's top
};

struct ReportDocument {
    QString title;
    QList<ReportPage> pages;
    QList<TocEntry> toc;
    QImage waterMark;
    int waterMarkAlignment = 2;
    int waterMarkSizeMode = 0;
};

} // namespace orv::report
