/*
 * Holds the import wizard's rules that need no window: resetting its values, deciding whether a
 * step may run, and turning texts into a column number, a supplier number or a date. Apart from
 * findSupplier, which queries the database, the functions work on their arguments alone.
 */
#include "import/document_import.h"

#include "common/lookup.h"
#include "db/error.h"

namespace orv {

void DocImportState::restart(const QString& notSelected, const QDate& today)
{
    excelFileName.clear();
    docNumber = notSelected;
    deliveryNoteDate = today.toString(QStringLiteral("dd.MM.yyyy"));
    supplierName = notSelected;
    supplierNumber = 0;
    supportDoc = notSelected;
}

std::optional<StepRefusal> stepRefusal(const DocImportState& s, int step)
{
    // A refusal names the earlier step to go back to; 8 and 9 both lead to 7. Steps 5 and 10 have
    // no case here, so they run unchecked.
    switch (step) {
    case 2:
        if (s.docNumber.isEmpty())
            return StepRefusal{Msg::ImportNoDocumentNumber, 1};
        break;
    case 3:
        if (s.deliveryNoteDate.isEmpty())
            return StepRefusal{Msg::ImportNoDeliveryNoteDate, 2};
        break;
    case 4:
        if (s.supplierName.isEmpty())
            return StepRefusal{Msg::ImportNoSupplierCell, 3};
        break;
    case 6:
        if (s.startGoodsRow < 1)
            return StepRefusal{Msg::ImportNoStartGoodsRow, 5};
        break;
    case 7:
        if (s.endGoodsRow < 1)
            return StepRefusal{Msg::ImportNoEndGoodsRow, 6};
        break;
    case 8:
    case 9:
        if (s.goodsItemColumn < 1)
            return StepRefusal{Msg::ImportNoGoodsNameColumn, 7};
        break;
    case 11:
        if (s.quantityColumn < 1)
            return StepRefusal{Msg::ImportNoQuantityColumn, 10};
        break;
    case 12:
        if (s.purchasePriceColumn < 1)
            return StepRefusal{Msg::ImportNoPurchasePriceColumn, 11};
        break;
    default:
        break;
    }
    return std::nullopt;
}

QString columnLetter(int column)
{
    return QString(QChar(char16_t(u'A' + column - 1)));
}

int columnOfLetter(const QString& letter)
{
    // Only a single letter from A to Z passes, so a result is within 1 to 26: " c" gives 3, "AA"
    // gives 0.
    const QString t = letter.trimmed().toUpper();
    if (t.size() != 1 || t.at(0) < QLatin1Char('A') || t.at(0) > QLatin1Char('Z'))
        return 0;
    return t.at(0).unicode() - u'A' + 1;
}

int findSupplier(Session& session, const QString& name)
{
    return inProcedure("findSupplier", [&] {
        return lookup::firstValue(session, QStringLiteral("select point_number from point where name_point=? and post<>0 order by point_number"),
                                  {name.trimmed()}, QStringLiteral("point_number"), 0)
            .toInt();
    });
}

QDateTime importDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* format : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "yyyy-MM-dd HH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    // A date alone becomes midnight of that day. With slashes the day still comes first, so
    // 03/04/2024 is 3 April. Qt reads a two-digit year as 19xx, so 5.3.24 first comes out as 1924
    // and is moved to 2024.
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd/MM/yyyy", "d.M.yy"}) {
        QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid()) {
            // A two-digit year is of this century.
            if (QLatin1String(format) == QLatin1String("d.M.yy") && d.year() < 2000)
                d = d.addYears(100);
            return QDateTime(d, QTime(0, 0));
        }
    }
    return {};
}

} // namespace orv
