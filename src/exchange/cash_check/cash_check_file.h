#pragma once
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

namespace orv {

// One goods line of a cash-check file.
struct CashCheckLine {
    int barcodeRecord = 0;   // tovar_code_number; 0 for none
    int batch = 0;           // reestr_number as written; 0 for none
    QString goodsName;       // used when the batch is not given or not found
    double kol = 0;
    double price = 0;        // sale price per unit, local currency
};

// One sale as a shop's cash desk writes it in a cash-check file ("*.GRR"): ten header values,
// then groups of seven values per goods line, comma-separated, line ends counting as
// separators, a value in double quotes holding commas. The tagged text (the tenth value) holds
// the payment details.
struct CashCheck {
    int point1 = 0;          // the selling department
    int point2 = 0;          // the client
    QDateTime date;          // date and time of the sale
    int article = 0;
    int user = 0;            // the cashier
    double amountPaid = 0;
    bool fiscal = false;
    QString taggedText;

    // From the tagged text; each at its default when the text does not say.
    int paymentPoint = 0;    // <Point> after <Acq>; 0: the selling department
    QString slip;            // <Slip> after <Acq>, kept exactly
    int agent = 0;           // <CommAgent>
    QString description;     // <Description>
    bool secondCurrency = false;   // <Currency> True
    double rate = 0;         // <Rate>; 0: the current rate
    QString giftCertNumber;
    QString giftCertSumma;

    QList<CashCheckLine> lines;
};

// Reads the text of a cash-check file in full. A file that does not keep the format (a value
// the header cannot take, a goods line cut short, no goods line at all, a position tag without
// its end tag, an empty or non-numeric barcode value) raises, naming what is wrong. A quantity
// or price that is no number, not finite, beyond the imported-number limit or below zero, an
// amount paid that is no number or beyond the limit, and a rate beyond the limit are refused
// (9999), naming the value.
CashCheck readCashCheck(const QString& text, const QLocale& locale);

// The value between <tagName> and </tagName> (found without regard to letter case; the name
// may be given with or without its angle brackets), without its surrounding blanks; empty
// when the start tag, or its end tag after it, is missing.
QString ExtractTagValue(const QString& text, const QString& tagName);

// The comma-separated values of a text, as the file is read.
QStringList cashCheckValues(const QString& text);

} // namespace orv
