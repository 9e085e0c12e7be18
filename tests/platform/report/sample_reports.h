/*
 * Builds three reports in memory from fixed rows and hands each to the caller as a unique_ptr,
 * with positions and sizes in twips. A builder fills a row table, sets the page, adds sections
 * with their controls and gives the table to a data control in the Detail section. Fields find
 * their values by column name and sections and controls are looked up by name, so a renamed column
 * or control must change in both places. Nothing here runs a report. The price tags also need
 * their handler struct at run time, which sets the barcode style from the current record.
 */
#pragma once
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/report/report_fixture.h"
#include "platform/report/report_run.h"
#include "platform/report/report_units.h"

namespace orv::report::test {

// Sample forms of the kinds the printed forms and lists are made of, on A4, for the PDF
// reference pages and for trying the page view.

inline void border(TextControl& c, int style = Solid)
{
    // Sets one style on all the edges at once. The parameter is a TextControl, so labels, fields
    // and check boxes can be passed, while the callers that walk a section's controls must filter
    // or know the type first.
    c.border()->setAllStyles(style);
}

// A list grouped by client: a title and column captions over a line, bordered rows with
// amounts as money, a subtotal per client, the grand total and "Page N of M" at the bottom.
inline std::unique_ptr<Report> salesListSample(int copies = 16)
{
    // The column names given here are the keys that the group and the fields below refer to:
    // client, item, qty and amount. A row must list its values in this same order.
    auto rows = std::make_shared<TableRows>(
        QStringList{QStringLiteral("client"), QStringLiteral("item"), QStringLiteral("qty"), QStringLiteral("amount")});
    const QStringList clients = {QStringLiteral("Acme Trading"), QStringLiteral("Birch & Sons"), QStringLiteral("Cedar Market")};
    const QStringList items = {QStringLiteral("Ballpoint pen, blue"), QStringLiteral("Ink cartridge"), QStringLiteral("Paper A4, 500 sheets"),
                               QStringLiteral("Stapler"), QStringLiteral("Envelope C5")};
    // The rows are appended client by client, so the rows of one client stay together, as grouping
    // by the client column needs. The values come from remainders and not from a random source, so
    // two runs give the same pages. For c = 1 and i = 2 the row is Birch & Sons, Stapler (index
    // 3), quantity 1 + 15 % 9 = 7 and amount 12.5 * 14 = 175. Sixteen copies give 48 rows; zero
    // copies leave the table empty.
    for (int c = 0; c < clients.size(); ++c)
        for (int i = 0; i < copies; ++i)
            rows->append({clients.at(c), items.at((c + i) % items.size()), 1 + (i * 7 + c) % 9, 12.5 * (1 + (i * 5 + c * 3) % 23)});

    auto report = std::make_unique<Report>(QStringLiteral("SalesList"));
    report->setDocumentName(QStringLiteral("Sales by client"));
    PageSettings& page = *report->pageSettings();
    page.setLeftMargin(1134);
    page.setRightMargin(567);
    page.setTopMargin(567);
    page.setBottomMargin(567);
    // The A4 width of 11906 twips less the left and right margins leaves 10205, which is also the
    // width of the title label. A change to either margin has to be repeated here and in the
    // title.
    report->setPrintWidth(11906 - 1134 - 567);

    ReportSection& ph = report->addSection(SectionType::PageHeader, QStringLiteral("PageHeader"));
    ph.setHeight(1000);
    Label& title = addLabel(ph, QStringLiteral("lblTitle"), QStringLiteral("Sales by client"), 0, 0, 10205, 450);
    title.font()->setSize(16);
    title.font()->setBold(true);
    title.setAlignment(AlignCenter);
    const struct {
        const char* name;
        const char* caption;
        double left, width;
        // The columns adjoin: 0 + 5000 = 5000, 5000 + 1500 = 6500 and 6500 + 2000 = 8500. The
        // Detail fields, the totals and the rule in the report footer repeat these numbers, so a
        // column that is moved here must be moved there too.
        int align;
    } columns[] = {{"lblItem", "Item", 0, 5000, AlignLeft}, {"lblQty", "Qty", 5000, 1500, AlignRight}, {"lblAmount", "Amount", 6500, 2000, AlignRight}};
    for (const auto& col : columns) {
        // The captions start at 600, below the title that ends at 450, and end at 930 within the
        // section height of 1000.
        Label& l = addLabel(ph, QLatin1String(col.name), QLatin1String(col.caption), col.left, 600, col.width, 330);
        l.font()->setBold(true);
        l.setAlignment(col.align);
        l.setBackStyle(BackOpaque);
        l.setBackColor(rgbValue(220, 230, 241));
        border(l);
    }

    // One call makes both the header and the footer of the group, and the header is what it
    // returns. The footer is fetched by its name further down.
    ReportSection& gh = report->addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("client"));
    gh.setHeight(400);
    Field& client = addField(gh, QStringLiteral("txtClient"), QStringLiteral("client"), 0, 60, 8500, 330);
    client.font()->setBold(true);
    client.font()->setSize(11);

    ReportSection& detail = report->addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(300);
    addField(detail, QStringLiteral("txtItem"), QStringLiteral("item"), 0, 0, 5000, 300);
    Field& qty = addField(detail, QStringLiteral("txtQty"), QStringLiteral("qty"), 5000, 0, 1500, 300);
    qty.setAlignment(AlignRight);
    Field& amount = addField(detail, QStringLiteral("txtAmount"), QStringLiteral("amount"), 6500, 0, 2000, 300);
    amount.setOutputFormat(QStringLiteral("#,##0.00"));
    amount.setAlignment(AlignRight);
    // The loop runs after the three fields are in place, since only controls already in the
    // section get a border. The cast passes over controls that are not text controls.
    for (ReportControl* c : detail.controls())
        if (auto* t = qobject_cast<TextControl*>(c))
            border(*t);
    detail.add<DataControl>(QStringLiteral("DataControl1")).setRows(rows);

    ReportSection& gf = report->section(QStringLiteral("GroupFooter1"));
    gf.setHeight(450);
    addLabel(gf, QStringLiteral("lblSubtotal"), QStringLiteral("Total for the client"), 0, 0, 6500, 300).setAlignment(AlignRight);
    // Bound to the same column as the detail amount, but summed over the group. For the default 16
    // copies the amounts of Acme Trading add up to 2237.5, those of Birch & Sons to 2262.5 and
    // those of Cedar Market to 2287.5.
    Field& subtotal = addField(gf, QStringLiteral("txtSubtotal"), QStringLiteral("amount"), 6500, 0, 2000, 300);
    subtotal.setSummaryType(SubTotal);
    subtotal.setOutputFormat(QStringLiteral("#,##0.00"));
    subtotal.setAlignment(AlignRight);
    subtotal.font()->setBold(true);
    border(subtotal);

    ReportSection& rf = report->addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    rf.setHeight(500);
    // The rule lies at 60, above the total that starts at 120, and runs to 8500, the right edge of
    // the amount column.
    Line& rule = rf.add<Line>(QStringLiteral("lnTotal"));
    rule.setX1(0);
    rule.setY1(60);
    rule.setX2(8500);
    rule.setY2(60);
    rule.setLineWeight(2);
    addLabel(rf, QStringLiteral("lblGrand"), QStringLiteral("Grand total"), 0, 120, 6500, 330).setAlignment(AlignRight);
    Field& grand = addField(rf, QStringLiteral("txtGrand"), QStringLiteral("amount"), 6500, 120, 2000, 330);
    // Sums over the whole report, not one group. With the default copies the three client totals
    // give 2237.5 + 2262.5 + 2287.5 = 6787.5.
    grand.setSummaryType(GrandTotal);
    grand.setOutputFormat(QStringLiteral("#,##0.00"));
    grand.setAlignment(AlignRight);
    grand.font()->setBold(true);

    ReportSection& pf = report->addSection(SectionType::PageFooter, QStringLiteral("PageFooter"));
    pf.setHeight(300);
    addLabel(pf, QStringLiteral("lblPage"), QStringLiteral("Page"), 7000, 0, 800, 300).setAlignment(AlignRight);
    // Both numbers of "Page N of M" use the PageCount summary and have no data column. Running
    // over all pages makes this one the current page number; the field for M below leaves the
    // running mode alone and so shows the total.
    Field& pageNo = addField(pf, QStringLiteral("txtPage"), QString(), 7800, 0, 500, 300);
    pageNo.setSummaryType(PageCount);
    pageNo.setSummaryRunning(RunningAll);
    pageNo.setAlignment(AlignRight);
    addLabel(pf, QStringLiteral("lblOf"), QStringLiteral("of"), 8300, 0, 400, 300).setAlignment(AlignCenter);
    Field& pages = addField(pf, QStringLiteral("txtPages"), QString(), 8700, 0, 500, 300);
    pages.setSummaryType(PageCount);
    // The cast is unchecked, so this footer may hold only labels and fields. A line or shape added
    // here would need the checked cast used for the Detail section.
    for (ReportControl* c : pf.controls())
        static_cast<TextControl*>(c)->font()->setSize(8);
    return report;
}

// Price tags three across, filled down the page first: a frame, the name, the price and the
// item's EAN-13 or EAN-8 code.
inline std::unique_ptr<Report> priceTagSample()
{
    auto rows = std::make_shared<TableRows>(QStringList{QStringLiteral("name"), QStringLiteral("price"), QStringLiteral("code")});
    const QStringList codes = {QStringLiteral("4601234567893"), QStringLiteral("96385074"), QStringLiteral("460765432101"),
                               QStringLiteral("260000100000"), QStringLiteral("40170725")};
    // There are eight tags but five codes, so the sixth tag starts again with the first code. The
    // codes are 13, 8, 12, 12 and 8 characters long, which takes the handler below through both of
    // its branches. Prices run from 19.99 to 89.99 in steps of 10.
    for (int i = 0; i < 8; ++i)
        rows->append({QStringLiteral("Goods item %1").arg(i + 1), 19.99 + 10 * i, codes.at(i % codes.size())});
    auto report = std::make_unique<Report>(QStringLiteral("PriceTags"));
    report->setDocumentName(QStringLiteral("Price tags"));
    PageSettings& page = *report->pageSettings();
    page.setLeftMargin(400);
    page.setRightMargin(283);
    page.setTopMargin(200);
    page.setBottomMargin(200);
    // The margins leave 11906 - 400 - 283 = 11223 twips, and 11190 of them are used because that
    // divides evenly by three columns: 3730 for a tag.
    report->setPrintWidth(11190);
    ReportSection& detail = report->addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(2640);
    detail.setColumnCount(3);
    detail.setColumnDirection(DownAcross);
    Shape& frame = detail.add<Shape>(QStringLiteral("Shape1"));
    // The frame ends at 71 + 3580 = 3651 across and 71 + 2480 = 2551 down, inside the 3730 by 2640
    // of a tag, so that neighbouring frames do not touch.
    frame.setRect(QRectF(71, 71, 3580, 2480));
    frame.setStyle(ShapeRoundRectangle);
    Field& name = addField(detail, QStringLiteral("txtName"), QStringLiteral("name"), 200, 200, 3300, 400);
    name.font()->setSize(12);
    name.font()->setBold(true);
    name.setAlignment(AlignCenter);
    Field& price = addField(detail, QStringLiteral("txtPrice"), QStringLiteral("price"), 200, 700, 3300, 700);
    price.font()->setSize(26);
    price.font()->setBold(true);
    price.setAlignment(AlignCenter);
    price.setOutputFormat(QStringLiteral("#,##0.00"));
    price.setForeColor(rgbValue(192, 0, 0));
    Barcode& code = detail.add<Barcode>(QStringLiteral("Barcode1"));
    // No style is set here, because it depends on the code of the record being printed.
    code.setRect(QRectF(500, 1550, 2700, 850));
    code.setDataField(QStringLiteral("code"));
    detail.add<DataControl>(QStringLiteral("DataControl1")).setRows(rows);
    return report;
}

// The symbology of each tag's barcode by the length of its code, as the price-tag forms do.
struct PriceTagForm : ReportHandlers {
    void fetchData(ReportRun& run) override
    {
        const QString code = run.field(QStringLiteral("code")).toString().trimmed();
        // One barcode control serves all the tags, so both cases must set the style; otherwise a
        // tag would keep the one left by the tag before it. Eight characters after trimming select
        // EAN-8 and any other length, such as the 12-digit codes of the sample, selects EAN-13.
        run.report().controlAs<Barcode>(QStringLiteral("Barcode1")).setStyle(code.size() == 8 ? EAN_8 : EAN_13);
    }
};

// Draws a blue disc and a red rectangle on white and returns them as PNG bytes, so that the sample
// needs no picture file on disk.
inline QByteArray samplePicture()
{
    QImage image(120, 60, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background has to be filled before anything is
    // drawn.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(79, 129, 189));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(5, 5, 50, 50));
    p.setBrush(QColor(192, 80, 77));
    p.drawRect(QRect(65, 10, 45, 40));
    // Painting must end before the image is saved, because the painter is still active on it until
    // then.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A document header with a logo picture, check boxes, an ellipse and a light watermark over
// a short table in a colour style.
inline std::unique_ptr<Report> pictureSample()
{
    auto rows = std::make_shared<TableRows>(QStringList{QStringLiteral("item"), QStringLiteral("paid")},
                                            QList<QVariantList>{{"First line", true}, {"Second line", false}, {"Third line", true},
                                                                {"Fourth line", false}});
    auto report = std::make_unique<Report>(QStringLiteral("PictureSample"));
    report->setDocumentName(QStringLiteral("Pictures and marks"));
    // The watermark and the logo are made from the same picture. At 120 by 60 pixels it has the
    // 2:1 shape of the 2400 by 1200 logo frame, so zooming fills that frame without empty strips.
    report->setWaterMark(samplePicture());
    report->setWaterMarkAlignment(PictureCenter);
    report->setWaterMarkSizeMode(SizeZoom);
    ReportSection& header = report->addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(1800);
    Picture& logo = header.add<Picture>(QStringLiteral("imgLogo"));
    logo.setRect(QRectF(0, 0, 2400, 1200));
    logo.setPictureData(samplePicture());
    logo.setSizeMode(SizeZoom);
    logo.setLineStyle(Solid);
    Shape& ellipse = header.add<Shape>(QStringLiteral("shpSeal"));
    ellipse.setRect(QRectF(7000, 100, 1800, 1200));
    ellipse.setStyle(ShapeEllipse);
    ellipse.setLineStyle(Dash);
    ellipse.setLineColor(rgbValue(0, 0, 255));
    Label& firm = addLabel(header, QStringLiteral("lblFirm"), QStringLiteral("Our Firm Ltd\n12 Market Street"), 2600, 100, 4200, 900);
    firm.font()->setSize(14);
    firm.setWordWrap(true);
    ReportSection& ph = report->addSection(SectionType::PageHeader, QStringLiteral("PageHeader"));
    ph.setHeight(350);
    border(addLabel(ph, QStringLiteral("lblItem"), QStringLiteral("Item"), 0, 0, 4000, 350));
    border(addLabel(ph, QStringLiteral("lblPaid"), QStringLiteral("Paid"), 4000, 0, 2000, 350));
    ReportSection& detail = report->addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(350);
    border(addField(detail, QStringLiteral("txtItem"), QStringLiteral("item"), 0, 0, 4000, 350));
    // The check box takes the place of the second column, under the "Paid" caption at 4000 with
    // width 2000. It is bound to the boolean column, and its own caption is fixed text.
    CheckBox& paid = detail.add<CheckBox>(QStringLiteral("chkPaid"));
    paid.setRect(QRectF(4000, 0, 2000, 350));
    paid.setDataField(QStringLiteral("paid"));
    paid.setCaption(QStringLiteral("paid"));
    border(paid);
    detail.add<DataControl>(QStringLiteral("DataControl1")).setRows(rows);
    return report;
}

} // namespace orv::report::test
