#pragma once
#include <QStringList>
#include <memory>

#include "reports/built_in_reports.h"
#include "reports/forms/form_controls.h"

namespace orv {
class Context;
class ReportFunctions;
}

namespace orv::report {
class Barcode;
class Field;
class ReportSection;
}

namespace orv::forms {

// Shelf price tags, one a row of the data, filled down each column of the page before the next:
// the plain tag three across (firm, goods, "1 unit - price", and the weight-goods number the
// staff key into the scales, or else the barcode), and the large tag two across (the firm of
// the goods' department, category, goods, two price levels, producer and barcode).
enum class PriceTag { Plain, Large };
std::unique_ptr<BuiltInForm> makePriceTagForm(PriceTag kind);

// The digits a tag prints of a weight-goods code ("25", the item's five-digit number, six more):
// the five from the third character on, fewer for a shorter code.
QString weightCodeDigits(const QString& weightCode);

// The symbology a tag or a label gives a barcode: EAN-8 for a code of exactly 8 characters
// (tags) or of 8 or fewer (the label sheet), EAN-13 otherwise.
int tagBarcodeStyle(const QString& code);
int labelBarcodeStyle(const QString& code);

// The currency name printed after the prices of tags and labels: the national money_name
// ("USD" while it is missing) when the run prints the national prices, the second currency's
// translated name when it prints the second-currency prices, so that name and figure agree.
QString priceCurrencyName(Context& ctx, const QString& formName, bool secondCurrency);

// The barcodes a run of tags or labels could not draw in the symbology their length chose (a
// letter, a wrong length or check digit): such a tag or label prints without its barcode, as
// one without any code does, and once the run is over the user is told which codes they were.
class UndrawnCodes {
public:
    // Whether the control can draw the code (an empty one draws nothing and passes); a code it
    // cannot is kept for the message.
    bool drawable(const report::Barcode& barcode, const QString& code);
    // The engine's message on a barcode that cannot be printed, once for the run, naming the
    // control, every code kept (each once) and their symbologies; nothing when all were drawn.
    void tell(Context& ctx, const QString& formName) const;

private:
    QString m_control;
    QStringList m_codes;
    QStringList m_styles;
};

// What the tag and label forms share: the report functions and the money name a run reads, the codes it could not draw (told at its end), the
// code line and the text boxes that keep the layout's size.
class GoodsLabelForm : public BuiltInForm {
public:
    explicit GoodsLabelForm(const QString& name);
    ~GoodsLabelForm() override;
    // The run's end: its functions let go, the undrawn codes told.
    void reportEnd(report::ReportRun& run) override;

protected:
    // A text box that keeps the layout's size: a long name must not push the tag or label out
    // of its cell.
    static report::Field& fixedField(report::ReportSection& s, const QString& name, const QString& dataField, const Box& box, const Look& look,
                                     const QString& format = QString());
    // The code line: Barcode1, the goods' barcode, EAN-13 until a row chooses.
    static void addBarcode(report::ReportSection& d, const Box& box);

    QString m_money;
    std::unique_ptr<ReportFunctions> m_functions;
    UndrawnCodes m_undrawn;
};

} // namespace orv::forms
