/*
 * Extends the register's test data with two batches and distinct prices, and supplies the report
 * query that reads them back.
 */
#pragma once
#include "stock/register_fixture.h"

namespace orv::test {

// The register's batches as a report's rows, with a second tea batch at North and a department
// whose name holds an apostrophe; purchase prices in kol_min and kol_rezerv for the test.
class ComparisonFixture : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        // A skip or fatal failure in the base only leaves the base's SetUp, so it has to be asked
        // for here.
        if (IsSkipped() || HasFatalFailure())
            return;
        const int oneil = department(QStringLiteral("O'Neil's"), retail);
        const int tea = db().scalar(QStringLiteral("select tovar_number from tovar where tovar_name='Green tea'")).toInt();
        batch(QStringLiteral("oneil tea"), oneil, tea, 2);
        batch(QStringLiteral("north tea 2"), north, tea, 4);
        int n = 0;
        // Prices grow with n so that rows differ: n = 1 gives 11, 1.25, 6 and 0.625. Every third
        // batch, from n = 0, gets a purchase price of 0.
        for (const int b : batches)
            db().execute(QStringLiteral("update reestr set cena_rozn=?, cena_dol=?, kol_min=?, kol_rezerv=? where reestr_number=?"),
                         {10.0 + n, 1.0 + n / 4.0, n % 3 == 0 ? 0.0 : 5.0 + n, 0.5 + n / 8.0, b}), ++n;
    }
    static QString reportSql()
    {
        // The text literal holds the words "order by" ahead of the real clause, so a plain search
        // for them meets the literal first. max_date is null for a batch without movements.
        return QStringLiteral("select point.name_point, kat.kat_name, tovar.tovar_name, tovar.articul, reestr.kol, reestr.cena_rozn as c_rozn, "
                              "reestr.cena_rozn, reestr.cena_dol, reestr.kol_min as cena_opt, reestr.kol_rezerv as cena_opt_dol, "
                              "(select max(date_move) from jrn where jrn.reestr_number=reestr.reestr_number) as max_date "
                              "from reestr inner join point on point.point_number=reestr.point_number "
                              "inner join tovar on tovar.tovar_number=reestr.tovar_number inner join kat on kat.kat_number=tovar.kat_number "
                              "where tovar.tovar_name<>'order by x' order by point.name_point, tovar.tovar_name");
    }
};

} // namespace orv::test
