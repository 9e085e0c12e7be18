#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

namespace orv {

// The values of one element of an exchange document file (a Document or a DocumentDetail): the
// text content of the first child element of each name; names in no namespace, letter case
// counting.
struct OrvDocElement {
    QHash<QString, QString> values;
    bool has(const QString& name) const { return values.contains(name); }
    QString text(const QString& name) const { return values.value(name); }
};

// One Document of the file as written, with its lines and the digest that marks it.
struct OrvDocEntry {
    OrvDocElement header;
    QList<OrvDocElement> lines;
    QString digest;   // of the values read (element order and layout do not count)
};

// Reads an exchange document file ("*.OrvDoc", XML): the Document elements of the root
// ArrayOfDocument in file order (none when the root has another name or a namespace). The
// encoding is the one the file declares (UTF-8 unless it says otherwise). A document type
// declaration is refused, so no entity the file defines or points to is ever read. A file
// that is no well-formed XML raises 9999 with the parser's reason.
QList<OrvDocEntry> readOrvDocFile(const QByteArray& bytes);

// One line, its values converted.
struct OrvDocLine {
    int goodId = 0;
    std::optional<int> barcodeId;
    double currentQuantity = 0;
    double quantity = 0;
    double quantityInPack = 1;
    double quantityPack = 0;
    double salePrice = 0;
    double purchasePrice = 0;
    double discount = 0;
    double salePriceAfterRevaluation = 0;
};

// One document, its values converted. Optional elements that never fail hold their defaults.
struct OrvDocument {
    int documentType = 0;
    int paymentMethod = 0;
    std::optional<int> userId;
    QString id;
    QString documentNumber;
    QString documentGuid;        // empty when absent
    QString topDocumentGuid;     // empty when absent
    int departmentId = 0;
    int transactionTypeId = 0;
    int contractorId = 0;
    bool franchiseContractor = false;
    std::optional<int> deliveryPointId;
    std::optional<int> agentId;
    QDateTime dateOfApprove;     // the date alone
    QDateTime dateOfCreate;
    int status = 0;
    int currencyId = 0;
    std::optional<double> currencyRate;
    bool isFiscal = false;
    std::optional<QString> topDocumentId;
    QString supportingDocument;
    double amount = 0;
    double amountPaid = 0;
    double bonusPaid = 0;
    QList<OrvDocLine> lines;
};

// Converts a document's values as the format reads them. A required element that is missing,
// a value that does not convert where the format says it fails, or a decimal that holds no
// number ("abc", "nan") or one no amount can be (not finite, beyond the imported-number limit),
// raises 9999 naming the element, the document number and the file.
OrvDocument readOrvDocument(const OrvDocEntry& entry, const QLocale& locale, const QString& fileName);

} // namespace orv
