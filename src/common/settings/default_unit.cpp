/*
 * Finds the unit of measure to start with: the workstation's stored one if it still exists, else
 * the first by name. An empty unit table gets one unit added, and its new number is returned.
 */
#include "common/settings/default_unit.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"
#include "workstation/context.h"
#include "workstation/language.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <cmath>

namespace orv {

namespace {

// The interface languages whose default unit is named "шт".
constexpr int kRussian = 0;
constexpr int kUkrainian = 2;

} // namespace

int IzmerNumberDefault(Context& ctx)
{
    return inProcedure("IzmerNumberDefault", [&] {
        const QVariant stored = setting::value(ctx, setting::DefaultUnit);
        // A text value is refused before any conversion, even if it consists of digits. Other
        // values are rounded to a whole number, halves to even.
        bool ok = stored.typeId() != QMetaType::QString;
        const double n = ok ? std::nearbyint(stored.toDouble(&ok)) : 0;
        if (!ok)
            throw errors::typeMismatch();
        RecordsetPtr own = lookup::open(ctx, QStringLiteral("select izmer_number from izmer where izmer_number=?"), {n});
        if (!own->eof())
            return NzValue(own->value(0), 0).toInt();
        // Optimistic locking lets the same recordset take the new row when the table is empty.
        RecordsetPtr units = lookup::open(ctx, QStringLiteral("select * from izmer order by izmer_name, izmer_number"), {}, LockType::Optimistic);
        if (units->eof()) {
            const int language = code_lng(ctx);
            units->addNew();
            units->setValue(QStringLiteral("izmer_name"),
                            language == kRussian || language == kUkrainian ? QStringLiteral("шт") : QStringLiteral("unit"));
            units->setValue(QStringLiteral("default_izmer"), 1);
            units->update();
        }
        // Serves both cases: the recordset stands on the first unit by name, or on the row just
        // added, whose number the database has assigned.
        return NzValue(units->value(QStringLiteral("izmer_number")), 0).toInt();
    });
}

} // namespace orv
