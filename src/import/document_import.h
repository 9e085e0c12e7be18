#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "lang/message_ids.h"

namespace orv {

class Session;

// A cell of the sheet grid; row and column 0 for none.
struct GridCell {
    int row = 0;
    int col = 0;
};

// What the document import wizard knows: the document, the file, the header values picked or
// typed, and where the goods are in the sheet (grid rows and columns: column 1 is the sheet's
// column A, 0 is not picked).
struct DocImportState {
    int naklNumber = 0;
    QString excelFileName;
    QString docNumber;
    QString deliveryNoteDate;
    QString supplierName;
    int supplierNumber = 0;
    QString supportDoc;
    int startGoodsRow = 0;
    int endGoodsRow = 0;
    int goodsItemColumn = 0;
    int barcodeColumn = 0;
    int skuColumn = 0;
    int quantityColumn = 0;
    int purchasePriceColumn = 0;
    // The sheet's purchase prices are in the second currency.
    bool currencyOption = false;
    // Goods items created by the fill price by markup on the purchase price.
    bool priceMethod = false;
    GridCell docNumberCell;
    GridCell deliveryNoteDateCell;
    GridCell supplierCell;
    GridCell supportDocCell;

    // What a new opening of the window starts from: the header values back at their start
    // (`notSelected`, today's date), the goods rows, columns, picked cells and options kept.
    void restart(const QString& notSelected, const QDate& today);
};

// The check a step makes on entry when the value it builds on is missing: the message and the
// step that asks for that value.
struct StepRefusal {
    MessageId message;
    int step;
};
// Steps 2 to 12: an empty document number, date or supplier, and an unpicked first or last
// goods row, goods name, quantity or purchase price column; none when the step may run.
std::optional<StepRefusal> stepRefusal(const DocImportState& state, int step);

// The letter a grid column is shown by: the character that many places after the one before
// "A" (column 1 is "A", 27 is "[", 0 the character before "A").
QString columnLetter(int column);
// The column of a letter typed for it ("A" 1; letter case ignored); 0 for anything else.
int columnOfLetter(const QString& letter);

// The supplier of that exact name (letter case ignored) among the partners, never an own
// department; of several the lowest number; 0 when none.
int findSupplier(Session& session, const QString& name);

// A date as a sheet cell or the date item shows it: dd.MM.yyyy (with or without a time),
// yyyy-MM-dd, d.M.yy and dd/MM/yyyy; invalid for anything else.
QDateTime importDate(const QString& text);

} // namespace orv
