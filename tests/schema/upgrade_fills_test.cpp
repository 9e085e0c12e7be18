/*
 * Upgrades an older main database that already holds rows, then reads back what base_updater put
 * into the added columns. SetUp does all the writing: it creates the old tables, inserts rows that
 * each stand for one case of a rule, and runs the upgrade once. The tests only query the result,
 * so their expected values have to be traced back to the rows in SetUp. The workstation clock is
 * fixed, which lets a time taken from it be told from the server's.
 */
#include "schema/base_updater.h"

#include "db/connection.h"
#include "schema/upgrade_step.h"
#include "support/db_fixture.h"
#include "catalogue.h"

#include <QDateTime>

using namespace orv;
using namespace orv::test;

namespace {

// SQLite has no date type, so a time can come back as text there and as a date value from the
// server. Text in any other format, with milliseconds for instance, gives an invalid time.
QDateTime asDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toDateTime();
}

// Takes the table's definition from the upgrade step that creates it, so the test needs no second
// copy of the columns. The result refers into the list of steps and is valid only as long as that
// list. An unknown name throws, which makes SetUp fail.
const TableDef& createdBySteps(const QString& table)
{
    for (const UpgradeStep& s : upgradeSteps())
        if (s.kind == UpgradeStep::CreateTable && s.table == table)
            return s.created;
    throw std::runtime_error("no such created table");
}

} // namespace

// A main database from before the upgrade, with rows in it: the upgrade fills what it adds.
class UpgradeFills : public DbTest {
protected:
    // Lies well before 2024, so a server time can be recognised by its year alone.
    const QDateTime workstationNow{QDate(2021, 6, 15), QTime(9, 30, 0)};

    QVariant value(const QString& sql) { return db().scalar(sql); }

    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Must be set before the upgrade runs, because the upgrade stamps rows with this clock.
        ctx().setClock([this] { return workstationNow; });
        Connection& c = db();
        createBaseTables(c);
        // Columns an older database already had before the steps that add them.
        c.execute(QStringLiteral("ALTER TABLE point ADD COLUMN comm_agent smallint"));
        c.execute(QStringLiteral("ALTER TABLE point ADD COLUMN licence_date timestamp"));
        // Goods 1 and 2 get this switch on and goods 3 gets it off, which separates a calculated
        // price level from one that merely has a price.
        c.execute(QStringLiteral("ALTER TABLE tovar ADD COLUMN discount_calc_on3 smallint"));
        // Lacks date_opl and nakl_type, so the upgrade has to add both and fill them for the rows
        // inserted below.
        c.execute(QStringLiteral("CREATE TABLE jrn_opl (jrn_opl_number integer PRIMARY KEY, nakl1_number integer, "
                                 "nakl2_number integer, sum_opl double precision, sum_opl_dol double precision)"));
        c.execute(createTableSql(createdBySteps(QStringLiteral("location_list")), c.engine()));

        // The three parties carry comm_agent 0, 1 and Null, and only party 2 has a VAT rate, so a
        // copied value can be told from a constant.
        c.execute(QStringLiteral("INSERT INTO point (point_number, name_point, post, nds, comm_agent) VALUES "
                                 "(1, 'Store', 0, 0, 0), (2, 'Agent client', 1, 20, 1), (3, 'Supplier', 1, 0, NULL)"));
        // Goods 1 gives the plain ratio, goods 2 has a first price of 0 that cannot be divided by,
        // and goods 3 would give 70 / 100 if its switch were ignored.
        c.execute(QStringLiteral("INSERT INTO tovar (tovar_number, tovar_name, cena_rozn_sprav, cena_rozn2, cena_rozn3, discount_calc_on3) "
                                 "VALUES (1, 'A', 100, 90, 80, 1), (2, 'B', 0, 0, 50, 1), (3, 'C', 100, 60, 70, 0)"));
        c.execute(QStringLiteral("INSERT INTO \"user\" (user_number, user_name, admin) VALUES (1, '1', 1), (2, 'clerk', 0)"));
        // Three nested levels lead down to category 3, while category 4 names a parent, 99, that
        // does not exist.
        c.execute(QStringLiteral("INSERT INTO kat (kat_number, kat_name, top_kat) VALUES "
                                 "(1, 'Food', 0), (2, 'Milk', 1), (3, 'Кефир', 2), (4, 'Lost', 99)"));
        c.execute(QStringLiteral("INSERT INTO reestr (reestr_number, point_number, tovar_number, kol) VALUES (1, 1, 1, 5)"));
        c.execute(QStringLiteral("INSERT INTO nakl (nakl_number, nakl_type, date_utv, utv) VALUES (10, 7, ?, 1)"),
                  {QDateTime(QDate(2024, 3, 1), QTime(10, 0))});
        // Row 1 points first to document 10, which exists. Row 2 points first to 999, which does
        // not, and only second to 10, so falling back to the second document would show.
        c.execute(QStringLiteral("INSERT INTO jrn_opl (jrn_opl_number, nakl1_number, nakl2_number, sum_opl, sum_opl_dol) "
                                 "VALUES (1, 10, 11, 5, 0), (2, 999, 10, 3, 0)"));
        c.execute(QStringLiteral("INSERT INTO location_list (location_list_number, longitude, latitude, agent_number) "
                                 "VALUES (1, 30.5, 50.25, 2)"));
        c.execute(QStringLiteral("INSERT INTO delive_point (delive_point_number, point_number, delive_address) VALUES (1, 2, 'Main st. 1')"));
        // The tables were changed by plain SQL above, so whatever the connection remembers of the
        // schema must be dropped before the upgrade looks at it.
        c.forgetSchemaCache();
        // A fatal failure here keeps the test body from running, so no test reads a half-upgraded
        // database.
        ASSERT_NO_THROW(base_updater(ctx(), c));
    }
};

TEST_P(UpgradeFills, PartyColumnsTakeTheirConstantsAndCopies)
{
    // Agent switches follow the party's earlier agent flag, Null included.
    EXPECT_EQ(value(QStringLiteral("SELECT agent_use_routes FROM point WHERE point_number = 2")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT agent_use_routes FROM point WHERE point_number = 1")).toInt(), 0);
    EXPECT_TRUE(value(QStringLiteral("SELECT agent_only_selected_categories FROM point WHERE point_number = 3")).isNull());
    // Three is every party, so the constants reached all rows whatever their agent flag.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM point WHERE agent_si_allow = 1 AND waiter = 0")).toInt(), 3);
    // Only a party with a VAT rate becomes a VAT payer; the others stay unmarked.
    EXPECT_EQ(value(QStringLiteral("SELECT nds_payer FROM point WHERE point_number = 2")).toInt(), 1);
    // These are parties 1 and 3, whose rate is 0: they keep Null rather than receiving 0.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM point WHERE nds_payer IS NULL")).toInt(), 2);
    // Text columns filled with one blank hold one blank, not empty text.
    EXPECT_EQ(value(QStringLiteral("SELECT card_number FROM point WHERE point_number = 1")).toString(), QStringLiteral(" "));
    EXPECT_EQ(value(QStringLiteral("SELECT iban FROM point WHERE point_number = 3")).toString(), QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT agent_max_discount FROM point WHERE point_number = 1")).toDouble(), 1.0);
    // 30 December 1899 is day zero of OLE Automation dates; party 2 was inserted without a licence
    // date.
    EXPECT_EQ(asDateTime(value(QStringLiteral("SELECT licence_end_date FROM point WHERE point_number = 2"))),
              QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // The old column existed before the upgrade, so its absence shows that it was removed and not
    // just left unused.
    EXPECT_FALSE(db().tableColumns(QStringLiteral("point")).contains(QStringLiteral("licence_date")));
    // Administrators keep editing departments and clients; nobody else gets it.
    EXPECT_EQ(value(QStringLiteral("SELECT point_sprav FROM \"user\" WHERE user_number = 1")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT point_sprav FROM \"user\" WHERE user_number = 2")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM \"user\" WHERE settlements_access = 1 AND closed = 0")).toInt(), 2);
}

TEST_P(UpgradeFills, TimesComeFromTheServerOnceAndFromTheWorkstationForPrinting)
{
    const QDateTime pointTime = asDateTime(value(QStringLiteral("SELECT last_edit_date FROM point WHERE point_number = 1")));
    // Needed before the comparisons: invalid times compare equal to each other, so three
    // unreadable values would otherwise pass as the same time.
    ASSERT_TRUE(pointTime.isValid());
    // Equal times in three tables mean that one reading of the clock was used for all. Only the
    // server run can show this, as the workstation clock here stands still.
    EXPECT_EQ(asDateTime(value(QStringLiteral("SELECT last_edit_date FROM tovar WHERE tovar_number = 1"))), pointTime);
    EXPECT_EQ(asDateTime(value(QStringLiteral("SELECT last_edit_date FROM reestr WHERE reestr_number = 1"))), pointTime);
    if (isPostgres())
        EXPECT_GE(pointTime.date().year(), 2024);   // the server's clock, not the workstation's
    else
        EXPECT_EQ(pointTime, workstationNow);
    // Holds on both engines, unlike last_edit_date: the print time is the workstation's even when
    // the database has a clock of its own.
    EXPECT_EQ(asDateTime(value(QStringLiteral("SELECT print_date FROM nakl WHERE nakl_number = 10"))), workstationNow);
}

TEST_P(UpgradeFills, PriceLevelPercentsStandForThePricesOfLevelsAlreadyCalculated)
{
    // Level 3 costs 80 against a first price of 100, so the stored ratio is 80 / 100 = 0.8.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT discount_percent3 FROM tovar WHERE tovar_number = 1")).toDouble(), 0.8);
    // A first price of 0, or a level not calculated, keeps 0; new levels and level 1 get no ratio.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT discount_percent3 FROM tovar WHERE tovar_number = 2")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT discount_percent3 FROM tovar WHERE tovar_number = 3")).toDouble(), 0.0);
    // Goods 1 does have a second price, 90, so a ratio worked out for this level would be 0.9
    // instead of 0.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT discount_percent2 FROM tovar WHERE tovar_number = 1")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT discount_percent1 FROM tovar WHERE tovar_number = 1")).toDouble(), 0.0);
    // One query covers the fills that are the same for all three goods. It also tells one blank,
    // in certificate, from empty text, in uktzed_code.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tovar WHERE cena_rozn15 = 0 AND round_to15 = 0 AND tara1_round = 1 "
                                   "AND discount_limitation = 1 AND certificate = ' ' AND uktzed_code = ''"))
                  .toInt(),
              3);
}

TEST_P(UpgradeFills, SettlementsTakeDateAndTypeOfTheirFirstDocument)
{
    EXPECT_EQ(asDateTime(value(QStringLiteral("SELECT date_opl FROM jrn_opl WHERE jrn_opl_number = 1"))),
              QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    EXPECT_EQ(value(QStringLiteral("SELECT nakl_type FROM jrn_opl WHERE jrn_opl_number = 1")).toInt(), 7);
    // Document 10, the second one of this settlement, has a date and a type, yet neither is taken
    // from it.
    EXPECT_TRUE(value(QStringLiteral("SELECT date_opl FROM jrn_opl WHERE jrn_opl_number = 2")).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT nakl_type FROM jrn_opl WHERE jrn_opl_number = 2")).isNull());
    // The settlement table was there: the balances were not spread again.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT sum_opl FROM nakl WHERE nakl_number = 10")).toDouble(), 0.0);
}

TEST_P(UpgradeFills, CategoriesGetTheirFullPaths)
{
    EXPECT_EQ(value(QStringLiteral("SELECT ext_kat_name FROM kat WHERE kat_number = 1")).toString(), QStringLiteral("\\Food"));
    // The path is built from the root down: 3 lies under 2, 2 under 1, and 1 under 0, the root,
    // which adds no name of its own. Each name is preceded by one backslash, doubled here for C++.
    EXPECT_EQ(value(QStringLiteral("SELECT ext_kat_name FROM kat WHERE kat_number = 3")).toString(), QStringLiteral("\\Food\\Milk\\Кефир"));
    // Not reachable from the root: no path.
    EXPECT_TRUE(value(QStringLiteral("SELECT ext_kat_name FROM kat WHERE kat_number = 4")).isNull());
    // The name is unquoted, so PostgreSQL folds it to lower case; the query finds the column only
    // if it was created without quoted capitals.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT PointsGeneratePercent FROM kat WHERE kat_number = 2")).toDouble(), 1.0);
}

TEST_P(UpgradeFills, PositionsAndDeliveryPointsStartFromTheirOwnValues)
{
    // The row was inserted with different values for longitude and latitude, so copying them
    // crosswise would fail here.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT near_address_longitude FROM location_list")).toDouble(), 30.5);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT near_address_latitude FROM location_list")).toDouble(), 50.25);
    EXPECT_EQ(value(QStringLiteral("SELECT provider FROM location_list")).toString(), QStringLiteral("gps"));
    EXPECT_EQ(value(QStringLiteral("SELECT correction_service FROM location_list")).toString(), QStringLiteral(" "));
    EXPECT_EQ(asDateTime(value(QStringLiteral("SELECT LastModified FROM location_list"))), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT accuracy FROM location_list")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT longitude FROM delive_point")).toDouble(), 0.0);
    EXPECT_EQ(value(QStringLiteral("SELECT delive_point_name FROM delive_point")).toString(), QStringLiteral(" "));
}

// Parameterised tests run only once their suite is instantiated, which this line does.
ORV_ON_BOTH_ENGINES(UpgradeFills);
