/*
 * Builds the definitions of parties, their groups and addresses, and of users with their rights.
 * Departments, clients and suppliers share the one table point, so a point_number anywhere in the
 * schema may mean any of them. The rights columns are not written out but generated by
 * baseRightsColumns and appended to the three fixed columns of user_rights. A rights row belongs
 * to a user and a department together, while the flags in user hold for the user as a whole.
 */
#include "schema/column_kinds.h"
#include "schema/main_schema.h"
#include "schema/right_actions.h"

namespace orv {

using namespace cols;

namespace {

// The rights columns of the base document types: five per type, named by the type's two
// digits and the action.
QList<ColumnDef> baseRightsColumns()
{
    // The codes are strings because the leading zero is part of the column name: the number 4
    // would give "4" and not "04". The outer loop runs over the types, so the columns of one type
    // stay together. With five actions, type "04" at index 3 starts 3 x 5 = 15 columns in, which
    // is column 18 of user_rights, counted from 0. Such names begin with a digit, and standard SQL
    // accepts that only in a quoted identifier.
    static const char* const types[] = {"00", "01", "02", "04", "05", "07", "08", "09", "14", "17", "18"};
    QList<ColumnDef> out;
    for (const char* t : types)
        for (const char* a : kRightActionWords)
            out << flag0(QLatin1String(t) + QLatin1String(a));
    // Eleven types with five actions each give 55 columns, so user_rights has 58 in all. A new
    // type code adds five columns, and a new action word adds one for each of the eleven types.
    return out;
}

} // namespace

// Parties (the firm's own departments, clients and suppliers), their groups and delivery
// addresses; users and their rights per department.
QList<TableDef> basePartyTables()
{
    // The firm's details appear twice, plain and with the ending _fiscal, but the second set is
    // smaller: fax, email and the bank columns have no _fiscal twin, and neither has
    // bank_from_param, though name_firm_from_param does. Code that adds the ending to a name must
    // keep to the columns listed. DayZadOn and DayZad are in mixed case among lower-case names,
    // which matters where names are compared case-sensitively.
    TableDef point{QStringLiteral("point"),
                   {key(QStringLiteral("point_number")),
                    text(QStringLiteral("name_point")),
                    flag0(QStringLiteral("post")),
                    whole0(QStringLiteral("cli_group_number")),
                    flag0(QStringLiteral("closed")),
                    text(QStringLiteral("address")),
                    text(QStringLiteral("telefon")),
                    text(QStringLiteral("fax")),
                    text(QStringLiteral("email")),
                    text(QStringLiteral("contact_person")),
                    text(QStringLiteral("name_ceo_person")),
                    text(QStringLiteral("point_comment")),
                    real0(QStringLiteral("saldo")),
                    real0(QStringLiteral("saldo_dol")),
                    flag0(QStringLiteral("kredit_on")),
                    real0(QStringLiteral("kredit")),
                    real0(QStringLiteral("kredit_dol")),
                    flag0(QStringLiteral("DayZadOn")),
                    whole0(QStringLiteral("DayZad")),
                    real0(QStringLiteral("client_kurs")),
                    real0(QStringLiteral("transport_pr")),
                    real0(QStringLiteral("nds")),
                    flag0(QStringLiteral("driver")),
                    text(QStringLiteral("contract_number")),
                    text(QStringLiteral("licence_number")),
                    text(QStringLiteral("okpo")),
                    text(QStringLiteral("mfo")),
                    text(QStringLiteral("bank_name")),
                    text(QStringLiteral("bank_account")),
                    text(QStringLiteral("ind_num")),
                    text(QStringLiteral("svid_num")),
                    text(QStringLiteral("name_firm")),
                    flag0(QStringLiteral("name_firm_from_param")),
                    flag0(QStringLiteral("bank_from_param")),
                    text(QStringLiteral("name_1_person")),
                    text(QStringLiteral("prof_1_person")),
                    text(QStringLiteral("name_2_person")),
                    text(QStringLiteral("prof_2_person")),
                    text(QStringLiteral("ma_otv_person")),
                    flag0(QStringLiteral("name_firm_from_param_fiscal")),
                    text(QStringLiteral("name_firm_fiscal")),
                    text(QStringLiteral("address_fiscal")),
                    text(QStringLiteral("telefon_fiscal")),
                    text(QStringLiteral("name_1_person_fiscal")),
                    text(QStringLiteral("prof_1_person_fiscal")),
                    text(QStringLiteral("name_2_person_fiscal")),
                    text(QStringLiteral("prof_2_person_fiscal")),
                    text(QStringLiteral("ma_otv_person_fiscal"))},
                   {},
                   {}};

    // post stands both here and in point as two separate values, so setting it on a group does not
    // set it on the parties in that group.
    TableDef cliGroup{QStringLiteral("cli_group"),
                      {key(QStringLiteral("cli_group_number")),
                       text(QStringLiteral("cli_group_name")),
                       flag0(QStringLiteral("post"))},
                      {},
                      {}};

    // A party may have several delivery addresses, one row each, besides the single address in its
    // own row. Routes and documents refer to delive_point_number, so they mean one exact address
    // and not just the party.
    TableDef delivePoint{QStringLiteral("delive_point"),
                         {key(QStringLiteral("delive_point_number")),
                          whole0(QStringLiteral("point_number")),
                          text(QStringLiteral("delive_address")),
                          // Language code of the address for the coordinate lookup ("uk", "en", "ru").
                          text(QStringLiteral("district"), 10)},
                         {},
                         {}};

    // USER is a reserved word in standard SQL, so a query may have to quote this table's name. The
    // five flags from r_l_view to r_l_delete apply whatever the department, since the row has no
    // point_number; rights that differ by department belong in user_rights.
    TableDef user{QStringLiteral("user"),
                  {key(QStringLiteral("user_number")),
                   text(QStringLiteral("user_name")),
                   text(QStringLiteral("user_fullname")),
                   text(QStringLiteral("user_passwd")),
                   flag0(QStringLiteral("admin")),
                   flag0(QStringLiteral("sprav")),
                   flag0(QStringLiteral("tovar_sprav")),
                   flag0(QStringLiteral("cli_sprav")),
                   flag0(QStringLiteral("articl_sprav")),
                   flag0(QStringLiteral("route_sprav")),
                   flag0(QStringLiteral("cli_zad")),
                   flag0(QStringLiteral("negative_rests")),
                   flag0(QStringLiteral("sale_more_purchase")),
                   flag0(QStringLiteral("cash_report_access")),
                   real0(QStringLiteral("max_discount")),
                   whole0(QStringLiteral("days_backward")),
                   whole0(QStringLiteral("days_forward")),
                   flag0(QStringLiteral("r_l_view")),
                   flag0(QStringLiteral("r_l_edit")),
                   flag0(QStringLiteral("r_l_approve")),
                   flag0(QStringLiteral("r_l_rollback")),
                   flag0(QStringLiteral("r_l_delete"))},
                  {},
                  {}};

    // The first three columns stay first and in this order: the audit journal copies a rights
    // row by name from its fourth column on, and the user card takes every later column as a
    // right named by a document type's two digits and an action.
    TableDef userRights{QStringLiteral("user_rights"),
                        QList<ColumnDef>{key(QStringLiteral("user_rights_number")),
                                         whole0(QStringLiteral("user_number")),
                                         whole0(QStringLiteral("point_number"))} +
                            baseRightsColumns(),
                        {},
                        {}};

    // user_rights grows with users times departments: 3 users and 4 departments make up to 12
    // rows. The definition declares no uniqueness for the pair of user_number and point_number, so
    // a second row for the same pair is not refused by the shape of the table.
    return {point, cliGroup, delivePoint, user, userRights};
}

} // namespace orv
