/*
 * Answers the calls that layout scripts and printed forms make for values outside a report's rows:
 * the firm's requisites, amounts in words, prices, VAT, balances, payments and pictures. Most
 * calls run through forward, which turns a failure into a script error, or lets it pass to the
 * form when no script engine owns the object. Requisites follow their own rule and keep what was
 * found so far. Fixed queries use the main connection, while SQL written in a script runs on a
 * separate read-only connection, opened at first use and kept.
 */
#include "reports/report_functions.h"
#include "common/settings/currency.h"
#include "reports/vat_sum.h"

#include <QFile>
#include <QImage>
#include <QJSEngine>
#include <cmath>

#include "db/connection.h"
#include "db/cursor.h"
#include "db/decimal_round.h"
#include "db/sql_dialect.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_totals.h"
#include "common/documents/doc_types.h"
#include "common/partners/partner_balances.h"
#include "common/prices/purchase_history.h"
#include "common/prices/vat.h"
#include "common/stock/batch_history.h"
#include "lang/translate.h"
#include "session/global_setting.h"
#include "session/users.h"
#include "platform/report/amount_words.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/report_connection.h"
#include "platform/report/report_error.h"
#include "workstation/local_params.h"
#include "platform/report/report_sql.h"
#include "platform/report/value_format.h"
#include "session/named_sql.h"
#include "workstation/uihost.h"
#include "reports/rest_kassa_sql.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/language.h"

namespace orv {

namespace {

// The numbers are compared with what code_lng answers, so they must stay in step with the language
// codes used there.
constexpr int kRussian = 0;
constexpr int kEnglish = 1;
constexpr int kUkrainian = 2;

// Any code but the Russian and Ukrainian ones gives English.
report::WordsLanguage wordsLanguage(int language)
{
    switch (language) {
    case kRussian: return report::WordsLanguage::Russian;
    case kUkrainian: return report::WordsLanguage::Ukrainian;
    default: return report::WordsLanguage::English;
    }
}

// Quotes the value and doubles the quotes inside it: O'Neil becomes 'O''Neil'. Numbers are quoted
// too, so 5 becomes '5', and a null gives ''.
QString literal(const QVariant& v)
{
    QString s = v.toString();
    return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

// Invalid dates are accepted here; StartDateValue and EndDateValue put today in their place when
// asked.
ReportFunctions::ReportFunctions(Context& ctx, QDateTime start, QDateTime end, bool secondCurrency, QObject* parent)
    : QObject(parent), m_ctx(ctx), m_start(std::move(start)), m_end(std::move(end)), m_secondCurrency(secondCurrency)
{
}

ReportFunctions::~ReportFunctions() = default;

// Chooses between the department's own value and the firm-wide setting. The department's row has a
// switch column per group: zero or null means its own column is used, anything else means the
// firm-wide value. A department that cannot be found also gets the firm-wide value.
QString ReportFunctions::requisite(const char* method, int pointNumber, Group group, const char* column,
                                   const setting::Key<setting::Store::Global, QString>& key, const QString& blank)
{
    // Indexed by the Group value, so the order must be that of the enum: bank, firm, fiscal.
    static const char* const switches[] = {"bank_from_param", "name_firm_from_param", "name_firm_from_param_fiscal"};
    const QString col = QLatin1String(column);
    // The firm and fiscal members start from the firm-wide value; the bank members look the
    // department up whatever its number.
    QString result;
    const bool bank = group == Group::Bank;
    // The firm-wide value; a form prints its blank (a row of zeros, a line) where the firm has
    // stored none.
    const auto firmWide = [&] {
        // The blank stands in for a missing setting; a stored empty text is a value and prints as
        // empty.
        const QVariant v = setting::storedValue(m_ctx, key);
        return v.isValid() ? v.toString() : blank;
    };
    const auto read = [&] {
        // Firm and fiscal values are set before the department is read, so in a script a failing
        // query still leaves the firm-wide value as the answer.
        if (!bank)
            result = firmWide();
        // A number of 0 or less names no department, and the firm-wide value already stands.
        if (!bank && pointNumber <= 0)
            return;
        // The two name columns fall back on the department's name, so they alone select it as a
        // third column; q.value(2) exists just for them.
        const bool named = col == QLatin1String("name_firm") || col == QLatin1String("name_firm_fiscal");
        // The switch and column names come from the table of requisites below and are pasted in,
        // since a column name cannot be bound. The department number is bound.
        Cursor q = m_ctx.mainConnection().query(QStringLiteral("select %1, %2%3 from point where point_number=?")
                                                    .arg(QLatin1String(switches[int(group)]), col, named ? QStringLiteral(", name_point") : QString()),
                                                {pointNumber});
        if (q.next() && q.value(0).toInt() == 0) {
            const QVariant value = q.value(1);
            if (col == QLatin1String("name_firm")) {
                // The firm's name gives way to the department's name both when it is null and when
                // it is empty.
                result = value.isNull() ? q.value(2).toString() : value.toString();
                if (result.isEmpty())
                    result = q.value(2).toString();
            } else if (col == QLatin1String("name_firm_fiscal")) {
                // For the fiscal name a null gives way to the department's name; a stored empty
                // text stands.
                result = value.isNull() ? q.value(2).toString() : value.toString();
            } else {
                // With the switch at 0 an empty column stays empty: a null mfo prints as an empty
                // text, not as the setting or the row of zeros.
                result = value.toString();
            }
            return;
        }
        // Reached when the department has no row or its switch points to the firm.
        if (bank)
            result = firmWide();
    };
    // A script's requisite never fails: the failure is reported and what was found so far
    // stands. A form's goes on to the form, so no document prints half its requisites.
    if (qjsEngine(this))
        guarded(m_ctx, QLatin1String(method), read);
    else
        read();
    return result;
}

// Makes one member from one line. The method's name also becomes the text under which a script's
// failure is reported, so the two cannot drift apart.
#define ORV_REQUISITE(method, group, column, key, blank) \
    QString ReportFunctions::method(int point_number) { return requisite(#method, point_number, Group::group, column, setting::key, blank); }

// For example my_mfo(5) reads bank_from_param and mfo of department 5 and falls back on BankMfo,
// then on six zeros. The group decides which switch counts, not the setting: my_okpo obeys the
// bank switch though its setting is the firm's. Fiscal members read fiscal switches but share
// their firm-wide settings with the plain ones, so name_my_firm and name_my_firm_fiscal both end
// at FirmName.
ORV_REQUISITE(my_mfo, Bank, "mfo", BankMfo, QStringLiteral("000000"))
ORV_REQUISITE(my_bank_account, Bank, "bank_account", BankAccount, QStringLiteral("000000000000"))
ORV_REQUISITE(my_corr_account, Bank, "corr_account", BankCorrAccount, QStringLiteral("000000000000"))
ORV_REQUISITE(my_iban, Bank, "Iban", BankIban, QString())
ORV_REQUISITE(my_Swiftcode, Bank, "Swiftcode", BankSwiftCode, QString())
ORV_REQUISITE(my_BankClearingNumber, Bank, "BankClearingNumber", BankClearingNumber, QString())
ORV_REQUISITE(my_Postconto, Bank, "Postconto", BankPostconto, QString())
ORV_REQUISITE(my_okpo, Bank, "okpo", FirmOkpo, QStringLiteral("00000000"))
ORV_REQUISITE(my_bank_name, Bank, "bank_name", BankName, QString(20, QLatin1Char('_')))
ORV_REQUISITE(name_my_firm, Firm, "name_firm", FirmName, QString())
ORV_REQUISITE(my_ind_num, Firm, "ind_num", FirmTaxId, QString())
ORV_REQUISITE(my_kpp, Firm, "kpp", FirmKpp, QString())
ORV_REQUISITE(my_svid_num, Firm, "svid_num", FirmCertificate, QString())
ORV_REQUISITE(my_address, Firm, "address", FirmAddress, QString())
ORV_REQUISITE(my_telefon, Firm, "telefon", FirmTelephone, QString())
ORV_REQUISITE(my_eMail, Firm, "email", FirmEmail, QString())
ORV_REQUISITE(my_prof_1_person, Firm, "prof_1_person", ChiefTitle, QString())
ORV_REQUISITE(my_name_1_person, Firm, "name_1_person", ChiefName, QString())
ORV_REQUISITE(my_prof_2_person, Firm, "prof_2_person", AccountantTitle, QString())
ORV_REQUISITE(my_name_2_person, Firm, "name_2_person", AccountantName, QString())
ORV_REQUISITE(ma_otv_person, Firm, "ma_otv_person", ResponsiblePerson, QString())
ORV_REQUISITE(name_my_firm_fiscal, Fiscal, "name_firm_fiscal", FirmName, QString())
ORV_REQUISITE(my_ind_num_fiscal, Fiscal, "ind_num", FirmTaxId, QString())
ORV_REQUISITE(my_svid_num_fiscal, Fiscal, "svid_num", FirmCertificate, QString())
ORV_REQUISITE(my_address_fiscal, Fiscal, "address_fiscal", FirmAddress, QString())
ORV_REQUISITE(my_telefon_fiscal, Fiscal, "telefon_fiscal", FirmTelephone, QString())
ORV_REQUISITE(my_prof_1_person_fiscal, Fiscal, "prof_1_person_fiscal", ChiefTitle, QString())
ORV_REQUISITE(my_name_1_person_fiscal, Fiscal, "name_1_person_fiscal", ChiefName, QString())
ORV_REQUISITE(my_name_1_person_tax_id, Fiscal, "name_1_person_fiscal_tax_id", ChiefTaxId, QString())
ORV_REQUISITE(my_name_2_person_tax_id, Fiscal, "name_2_person_fiscal_tax_id", AccountantTaxId, QString())
ORV_REQUISITE(my_prof_2_person_fiscal, Fiscal, "prof_2_person_fiscal", AccountantTitle, QString())
ORV_REQUISITE(my_name_2_person_fiscal, Fiscal, "name_2_person_fiscal", AccountantName, QString())

#undef ORV_REQUISITE

QString ReportFunctions::words(const char* method, double s, int language)
{
    (void)method;
    return forward(QString(), [&] {
        // The gender of the numerals follows the firm's own currency setting, whichever currency
        // the caller prints beside the words.
        const bool feminine = setting::read(m_ctx, setting::MoneyFeminine);
        bool overrun = false;
        const QString text = report::amountInWords(s, wordsLanguage(language), feminine, &overrun);
        // An overrun is shown to the user, and the text that was produced is still returned.
        if (overrun)
            ShowMessage(m_ctx, Msg::AmountOverrunsFormat);
        return text;
    });
}

QString ReportFunctions::translateNumberEng(double s) { return words("translateNumberEng", s, kEnglish); }
QString ReportFunctions::translateNumberRus(double s) { return words("translateNumberRus", s, kRussian); }
QString ReportFunctions::translateNumberUkr(double s) { return words("translateNumberUkr", s, kUkrainian); }
QString ReportFunctions::TranslateNumber(double s)
{
    const int language = code_lng(m_ctx);
    // A program language without number words gives an empty text here, while
    // TranslateNumberLangExt falls back on English.
    if (language != kRussian && language != kEnglish && language != kUkrainian)
        return QString();
    return words("TranslateNumber", s, language);
}

QDateTime ReportFunctions::StartDateValue()
{
    // A report run without a period gets today at midnight.
    return m_start.isValid() ? m_start : QDateTime(QDate::currentDate(), QTime(0, 0));
}

QDateTime ReportFunctions::EndDateValue()
{
    // The same fallback as the start, so a run without dates has a period that begins and ends at
    // today's midnight, not at the end of the day.
    return m_end.isValid() ? m_end : QDateTime(QDate::currentDate(), QTime(0, 0));
}

QString ReportFunctions::ReportMoneyName(bool r_dol)
{
    // With r_dol the unit is a fixed word put through translation; otherwise it is the firm's own
    // currency name. ReportCentName makes the same choice, so the two must be asked with the same
    // flag.
    if (r_dol)
        return TranslateWord(m_ctx, QStringLiteral("USD"));
    return forward(QString(), [&] { return MoneyName(m_ctx); });
}

QString ReportFunctions::ReportCentName(bool r_dol)
{
    if (r_dol)
        return TranslateWord(m_ctx, QStringLiteral("c."));
    return forward(QString(), [&] { return CentName(m_ctx); });
}

QString ReportFunctions::wordsExt(const char* method, double value, bool r_dol, int language)
{
    const QString money = ReportMoneyName(r_dol).trimmed();
    const QString cent = ReportCentName(r_dol);
    // Taken to the cent first: 10.999999999999998 is eleven and 00.
    const double total = roundCents(value);
    const double whole = std::floor(total);
    // Rounded, not cut: 7.05 - 7 comes out slightly under 0.05 in binary, and cutting the product
    // with 100 would give 4 instead of 5.
    const int cents = int(std::lround((total - whole) * 100));
    // Pads to two digits: 5 gives "05", and 50 gives "050", whose last two characters are "50".
    const QString cc = (QStringLiteral("0") + QString::number(cents)).right(2);
    return words(method, whole, language) + QLatin1Char(' ') + money + QLatin1Char(' ') + cc + QLatin1Char(' ') + cent;
}

QString ReportFunctions::TranslateNumberEngExt(double v, bool r_dol) { return wordsExt("TranslateNumberEngExt", v, r_dol, kEnglish); }
QString ReportFunctions::TranslateNumberRusExt(double v, bool r_dol) { return wordsExt("TranslateNumberRusExt", v, r_dol, kRussian); }
QString ReportFunctions::TranslateNumberUkrExt(double v, bool r_dol) { return wordsExt("TranslateNumberUkrExt", v, r_dol, kUkrainian); }
QString ReportFunctions::TranslateNumberLangExt(double v, bool r_dol)
{
    const int language = code_lng(m_ctx);
    // Languages without number words of their own get the English ones, so the amount does not
    // print empty.
    return wordsExt("TranslateNumberLangExt", v, r_dol, language == kRussian || language == kUkrainian ? language : kEnglish);
}

// Builds the condition from the workstation's filter database. It runs under guarded with an empty
// text as the answer on failure, not under forward, so the script gets no error of its own from
// it.
QString ReportFunctions::ReportGetWhereInstruction(const QString& Prefix, const QString& Suffix, const QString& FieldTypeFilter)
{
    return guarded(m_ctx, QStringLiteral("ReportGetWhereInstruction"), QString(), [&] {
        const SqlStatement b = report::GetWhereInstruction(m_ctx.local(LocalDatabase::Filter), Prefix, Suffix,
                                                               report::filterKindsFromCondition(FieldTypeFilter));
        // The script pastes the text into SQL of its own: each value becomes a quoted literal.
        QString out;
        // Counts the values used, in the order of the placeholders: "a like ? and b=?" with Food%
        // and 3 gives "a like 'Food%' and b='3'". The loop walks the original text, so a question
        // mark inside a value is not taken for a placeholder, and one beyond the last value stays
        // as it is.
        int value = 0;
        for (QChar c : b.sql)
            out += c == QLatin1Char('?') && value < b.params.size() ? literal(b.params.at(value++)) : QString(c);
        return out;
    });
}

// Gives the calls below one rule for failures. The fallback is needed only because C++ must return
// something after throwError; the script gets the error instead. Exceptions not derived from
// std::exception are not caught.
template <class T, class Body>
T ReportFunctions::forward(T fallback, Body&& body)
{
    // Called from code (a printed form), the failure goes on to the form, whose run ends and
    // reports it once: a form never prints a 0 or an empty text for what could not be read.
    QJSEngine* engine = qjsEngine(this);
    // qjsEngine answers null for an object that no script engine has wrapped, which is how a call
    // from code is told from a script's.
    if (!engine)
        return body();
    // A script sees the failure as its own error.
    try {
        return body();
    } catch (const std::exception& e) {
        engine->throwError(QString::fromUtf8(e.what()));
        return fallback;
    }
}

QString ReportFunctions::GetBarCode(int tovar_number)
{
    return forward(QString(), [&] {
        Cursor q = m_ctx.mainConnection().query(QStringLiteral("select tovar_bar_code from tovar_code where tovar_number=?"), {tovar_number});
        // Takes the first row the query gives; an item without a bar code gives an empty text.
        return q.next() ? q.value(0).toString() : QString();
    });
}

QString ReportFunctions::GetBarCodeList(int tovar_number, const QString& ItemSeparator)
{
    return forward(QString(), [&] {
        QStringList codes;
        Cursor q = m_ctx.mainConnection().query(QStringLiteral("select tovar_bar_code from tovar_code where tovar_number=?"), {tovar_number});
        // Empty codes are left out so that no two separators meet: "111", "" and "222" joined by a
        // comma give "111,222".
        while (q.next())
            if (const QString code = q.value(0).toString(); !code.isEmpty())
                codes << code;
        return codes.join(ItemSeparator);
    });
}

// The prefix is matched from the start of the code: "25" becomes the pattern 25%, so 2500017
// matches and 4825001 does not. An item without such a code gives an empty text.
QString ReportFunctions::codeWithPrefix(int tovarNumber, const QString& prefix)
{
    return forward(QString(), [&] {
        Cursor q = m_ctx.mainConnection().query(QStringLiteral("select tovar_bar_code from tovar_code where tovar_number=? and tovar_bar_code like ?"),
                                                {tovarNumber, prefix + QLatin1Char('%')});
        return q.next() ? q.value(0).toString() : QString();
    });
}

QString ReportFunctions::GetWeightCode(int tovar_number) { return codeWithPrefix(tovar_number, QStringLiteral("25")); }
QString ReportFunctions::GetOwnCode(int tovar_number) { return codeWithPrefix(tovar_number, QStringLiteral("26")); }

QString ReportFunctions::NaklPerechByRouteList(int RouteListNumber)
{
    return forward(QString(), [&] {
        QString out;
        Cursor q = m_ctx.mainConnection().query(QStringLiteral("select doc_number from nakl where route_list_number=?"), {RouteListNumber});
        // The separator follows the last number too: documents 12 and 15 give "12; 15; ".
        while (q.next())
            out += q.value(0).toString() + QStringLiteral("; ");
        return out;
    });
}

// This and most of the short members below add the context and the failure rule to a shared
// function, so the reports print the figures that function gives. The rate is a fraction, as
// netPrice divides by 1 + rate.
double ReportFunctions::ReportNDS(int pointNumber, int TovarNumber, bool tara)
{
    return forward(0.0, [&] { return CurrentNDS(m_ctx, pointNumber, TovarNumber, tara); });
}
double ReportFunctions::ReportNDSTax(int FiscalGroupNumber)
{
    return forward(0.0, [&] { return GetNDSTax(m_ctx, FiscalGroupNumber); });
}
bool ReportFunctions::RptIsNDSPayer(int pointNumber)
{
    return forward(false, [&] { return isNDSPayer(m_ctx, pointNumber); });
}
double ReportFunctions::LastCenaReestrOnDateReport(int reestr_number, int r_dol, bool opt_rozn, const QDateTime& SelDate)
{
    return forward(0.0, [&] { return LastCenaReestrOnDate(m_ctx, reestr_number, r_dol != 0, opt_rozn, SelDate); });
}
QDateTime ReportFunctions::LastPurchaseDateReport(int TovarNumber)
{
    return forward(QDateTime(), [&] { return LastPurchaseDate(m_ctx, TovarNumber); });
}
double ReportFunctions::LastPurchaseKolReport(int TovarNumber)
{
    return forward(0.0, [&] { return LastPurchaseKol(m_ctx, TovarNumber); });
}
void ReportFunctions::WriteStatusBarTextReport(const QString& InputText)
{
    WriteStatusBarText(m_ctx, InputText);
}
double ReportFunctions::ReportSumNakl(int nakl_number, bool opt_rozn, int r_dol, bool no_tara)
{
    return forward(0.0, [&] { return SumNakl(m_ctx, nakl_number, opt_rozn, r_dol, no_tara); });
}
double ReportFunctions::ReportLastCenaZak(int TovarNumber)
{
    // The currency is the one the report was started with, not an argument of the call.
    return forward(0.0, [&] { return LastCenaZak(m_ctx, TovarNumber, m_secondCurrency ? 1 : 0); });
}
double ReportFunctions::ReportRestReestrOnDate(int reestr_number, const QDateTime& OnDate)
{
    return forward(0.0, [&] { return RestReestrOnDate(m_ctx, reestr_number, OnDate); });
}
double ReportFunctions::ReportGetClientDiscount(int ClientNumber)
{
    return forward(0.0, [&] { return GetClientDiscount(m_ctx, ClientNumber, 0); });
}
int ReportFunctions::ReportGetClientDiscountType(int ClientNumber)
{
    return forward(0, [&] { return GetClientDiscountType(m_ctx, ClientNumber); });
}
QString ReportFunctions::ReportTranslateWord(const QString& InWord)
{
    return forward(QString(), [&] { return TranslateWord(m_ctx, InWord); });
}
QString ReportFunctions::ReportTypeDocumentName(int TypeNumber)
{
    // The type's name is looked up first and then translated, so the words follow the user's
    // language.
    return forward(QString(), [&] { return TranslateWord(m_ctx, TypeDocumentName(TypeNumber)); });
}
double ReportFunctions::ReportCliSaldoCalcOnDate(int client_number, const QDateTime& InDate, int r_dol, const QString& AgentSelect)
{
    return forward(0.0, [&] {
        // Without a condition the shared calculation answers; with one, the sum is built below
        // from the documents themselves.
        if (AgentSelect.trimmed().isEmpty())
            return CliSaldoCalcOnDate(m_ctx, client_number, InDate, r_dol != 0);
        // The script's condition is SQL of its own: it runs where the script's other SQL runs,
        // on the read-only report connection, one statement, the partner and the day bound.
        const QString column = r_dol != 0 ? QStringLiteral("nakl.sum_vzr_dol") : QStringLiteral("nakl.sum_vzr");
        // Documents with rash_prih set add and the others subtract: 100 with it and 30 without
        // give 70. The joined tables are there for the condition to name. Its brackets keep an
        // "or" inside it from bypassing the partner, approval and date tests. Both texts go into
        // one arg call, so a %1 within the condition is not replaced.
        const QString sql = QStringLiteral("select sum(case when nakl.rash_prih<>0 then %1 else -%1 end) as sum_saldo from nakl"
                                           " inner join point on point.point_number = nakl.point1_number"
                                           " left join point point_2 on point_2.point_number = nakl.agent_number"
                                           " left join articl on articl.articl_number = nakl.articl_number"
                                           " where nakl.point2_number=? and nakl.utv<>0 and nakl.date_utv<=? and (%2)")
                                .arg(column, ConvertSqlDialect(AgentSelect, readOnly().engine()));
        Cursor q = report::runReportQuery(readOnly(), {sql, {client_number, InDate}});
        // A sum over no documents is null, which counts as a balance of 0.
        return q.next() ? NzValue(q.value(0), 0.0).toDouble() : 0.0;
    });
}
QString ReportFunctions::RptGetUserName(int user_number)
{
    return forward(QString(), [&] { return GetUserName(m_ctx, user_number); });
}
QString ReportFunctions::RptGetUserFullName(int user_number)
{
    return forward(QString(), [&] { return GetUserFullName(m_ctx, user_number); });
}

QString ReportFunctions::GetDiscountName(int ClientNumber)
{
    return forward(QString(), [&] {
        // The type decides which text is built; the percentage is read for the fixed discount
        // alone.
        const int type = GetClientDiscountType(m_ctx, ClientNumber);
        if (type == 0)
            return TranslateWord(m_ctx, QStringLiteral("Fixed Discount")) + QLatin1Char(' ') +
                   report::formatValue(GetClientDiscount(m_ctx, ClientNumber, 0), QStringLiteral("0%"), m_ctx.systemLocale());
        if (type == 1)
            return TranslateWord(m_ctx, QStringLiteral("Variable Discount"));
        // Types 2 to 6 serve the client at price levels 1 to 5, under their current names.
        if (type >= 2 && type <= 6)
            return GetPriceListNames(m_ctx).value(type - 2);
        // Any other type has no name and gives an empty text.
        return QString();
    });
}

double ReportFunctions::PayedSumByType(int nakl_number, int r_dol, int NaklType)
{
    return forward(0.0, [&] {
        // A payment row links two documents, and the given one may stand on either side, so the
        // type is tested on the opposite side. For document 10, a row 10-20 of 50 and a row 30-10
        // of 25 give 75 when 20 and 30 are of the wanted type.
        Cursor q = m_ctx.mainConnection().query(
            QStringLiteral("select sum(jrn_opl.sum_opl) as s_opl, sum(jrn_opl.sum_opl_dol) as s_opl_dol"
                           " from (nakl inner join jrn_opl on nakl.nakl_number = jrn_opl.nakl1_number)"
                           " inner join nakl nakl_1 on jrn_opl.nakl2_number = nakl_1.nakl_number"
                           " where (jrn_opl.nakl1_number=? and nakl_1.nakl_type=?) or (jrn_opl.nakl2_number=? and nakl.nakl_type=?)"),
            {nakl_number, NaklType, nakl_number, NaklType});
        // Both currencies are summed and r_dol picks one. Without payments the sum is null and
        // reads as 0.
        return q.next() ? q.value(r_dol != 0 ? 1 : 0).toDouble() : 0.0;
    });
}

QString ReportFunctions::PayedDocNumbers(int nakl_number)
{
    return forward(QString(), [&] {
        QStringList numbers;
        // Looks from both sides of the payment link. With union all, a document linked by two
        // payments is listed twice.
        Cursor q = m_ctx.mainConnection().query(
            QStringLiteral("select nakl.doc_number from jrn_opl inner join nakl on jrn_opl.nakl1_number=nakl.nakl_number where jrn_opl.nakl2_number=?"
                           " union all select nakl.doc_number from jrn_opl inner join nakl on jrn_opl.nakl2_number=nakl.nakl_number"
                           " where jrn_opl.nakl1_number=?"),
            {nakl_number, nakl_number});
        while (q.next())
            numbers << q.value(0).toString();
        return numbers.join(QStringLiteral(", "));
    });
}

QString ReportFunctions::FirstOplDocumentNumber(int nakl_number)
{
    return forward(QString(), [&] {
        // The named SQL gets its condition appended, so its text must end where a "where" can
        // follow and must offer nakl1_number, date_utv, nakl_number and doc_number. The earliest
        // date comes first, and the document number settles equal dates.
        Cursor q = m_ctx.mainConnection().query(GetSql(m_ctx, QStringLiteral("UnionPaymentQuery")) +
                                                    QStringLiteral(" where nakl1_number=? order by date_utv, nakl_number"),
                                                {nakl_number});
        return q.next() ? q.value(QStringLiteral("doc_number")).toString() : QString();
    });
}

QString ReportFunctions::FirstOplDocumentDate(int nakl_number)
{
    return forward(QString(), [&] {
        // Must keep the condition and order of FirstOplDocumentNumber, or a form could print the
        // number of one payment beside the date of another.
        Cursor q = m_ctx.mainConnection().query(GetSql(m_ctx, QStringLiteral("UnionPaymentQuery")) +
                                                    QStringLiteral(" where nakl1_number=? order by date_utv, nakl_number"),
                                                {nakl_number});
        // No payment, or one without a date, gives an empty text.
        if (!q.next() || q.value(QStringLiteral("date_utv")).isNull())
            return QString();
        return report::formatValue(q.value(QStringLiteral("date_utv")), QStringLiteral("dd/mm/yyyy"), m_ctx.systemLocale());
    });
}

// Opened at the first call that needs it, so a report whose script brings no SQL of its own opens
// no second connection. The reference points into this object and must not outlive it.
Connection& ReportFunctions::readOnly()
{
    if (!m_readOnly)
        m_readOnly = report::openReportConnection(m_ctx, report::SqlAuthor::User);   // a layout script's SQL
    return *m_readOnly;
}

QVariantList ReportFunctions::OpenDbsRecordset(const QString& SelectString)
{
    return forward(QVariantList(), [&] {
        Cursor q = report::runReportQuery(readOnly(), {SelectString, {}});
        QVariantList rows;
        while (q.next()) {
            QVariantMap row;
            // Rows are keyed by column name. Two columns of one name leave the later value, so a
            // script joining tables has to give them aliases. The map sorts its keys and does not
            // keep the select's order.
            for (int i = 0; i < q.columnCount(); ++i)
                row.insert(q.columnName(i), q.value(i));
            rows << row;
        }
        return rows;
    });
}

namespace {

// The price without VAT at the rate, to the cent unless the firm keeps whole fractions.
bool roundsNetPrices(Context& ctx)
{
    // Callers read this setting themselves and pass the result to netPrice, so a loop over lines
    // need not read it for each one.
    return setting::read(ctx, setting::RoundPricesWithoutVat);
}

// Takes the VAT out of a price that includes it: 120 at 0.2 gives 100, and 10 at 0.2 gives 8.33 to
// the cent or 8.3333… unrounded.
double netPrice(double price, double rate, bool toCents)
{
    const double net = price / (1 + rate);
    return toCents ? roundCents(net) : net;
}

} // namespace

double ReportFunctions::PriceWithoutNDS(double Price, int pointNumber, int TovarNumber, bool IsTare)
{
    return forward(0.0, [&] { return netPrice(Price, CurrentNDS(m_ctx, pointNumber, TovarNumber, IsTare), roundsNetPrices(m_ctx)); });
}

// Adds one printed line to the running VAT and answers its net price, so the price on the line and
// the total come from the same rate and rounding. It does not use forward, so a failure goes
// straight to the calling code.
double ReportFunctions::addToVatSum(VatSum& sum, double Price, double Quantity, int pointNumber, int TovarNumber, bool IsTare)
{
    const double rate = CurrentNDS(m_ctx, pointNumber, TovarNumber, IsTare);
    if (!roundsNetPrices(m_ctx)) {
        // Without rounding the sum gets the gross amount and the rate.
        sum.addAtRate(Price * Quantity, rate);
        return netPrice(Price, rate, false);
    }
    const double net = netPrice(Price, rate, true);
    // With rounding the unit price is rounded before it is multiplied: 3 pieces at 10 and 0.2 pass
    // 30 gross and 3 × 8.33 = 24.99 net, not 25. The VAT then fits the net prices as printed.
    sum.addLine(Price * Quantity, net * Quantity);
    return net;
}

// Computes a document's VAT from its stored lines by the same two ways as addToVatSum; change both
// together, or a form's total and this one part.
double ReportFunctions::SummaNDS(int NaklNumber, bool r_dol, int FiscalGroupNumber)
{
    return forward(0.0, [&] {
        // The lines with their issuer's VAT switch and their items' tax groups in one read; a
        // group's rate is read once.
        Cursor q = m_ctx.mainConnection().query(
            QStringLiteral("select list.tara, list.kol, list.cena_rozn, list.cena_dol, coalesce(tovar.fiscal_group_number, 0), coalesce(point.nds_payer, 0)"
                           " from list inner join nakl on nakl.nakl_number = list.nakl_number"
                           " inner join tovar on tovar.tovar_number = list.tovar_number"
                           " left join point on point.point_number = nakl.point1_number"
                           " where nakl.nakl_number=?"),
            {NaklNumber});
        QHash<int, double> rates;
        const bool toCents = roundsNetPrices(m_ctx);
        VatSum sum;
        while (q.next()) {
            const int group = q.value(4).toInt();
            // -1 stands for all tax groups. Group 0 also holds the items whose group is null,
            // through the coalesce.
            if (FiscalGroupNumber != -1 && group != FiscalGroupNumber)
                continue;
            // Column 3 is the price in the second currency, column 2 the one in the main currency.
            const double price = q.value(r_dol ? 3 : 2).toDouble();
            const double kol = q.value(1).toDouble();
            double rate = 0;
            // Container lines and documents of an issuer that pays no VAT go in at rate 0. The
            // left join keeps the lines of a document without an issuer, and the coalesce counts
            // it as no payer.
            if (q.value(0).toInt() == 0 && q.value(5).toInt() != 0) {
                if (!rates.contains(group))
                    rates.insert(group, GetNDSTax(m_ctx, group));
                rate = rates.value(group);
            }
            if (toCents)
                sum.addLine(price * kol, netPrice(price, rate, true) * kol);
            else
                sum.addAtRate(price * kol, rate);
        }
        return sum.vat();
    });
}

QString ReportFunctions::ReportFormat(double MyValue, const QString& FormatString)
{
    return forward(QString(), [&] { return report::formatValue(MyValue, FormatString, m_ctx.systemLocale()); });
}

QString ReportFunctions::FormatReport(const QVariant& InValue, const QString& FormatTemplate)
{
    // Takes any value, so dates and texts can be formatted too, while ReportFormat turns its
    // argument into a number first.
    return forward(QString(), [&] { return report::formatValue(InValue, FormatTemplate, m_ctx.systemLocale()); });
}

namespace {

QByteArray pictureFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw report::engineError(Msg::ReportPictureUnreadable, {path, f.errorString()});
    QByteArray bytes = f.readAll();
    // Decoded just to prove that it is a picture; the caller gets the file's original bytes. An
    // empty file fails here as well.
    if (QImage::fromData(bytes).isNull())
        throw report::engineError(Msg::ReportPictureUnreadable, {path, QStringLiteral("not a picture")});
    return bytes;
}

} // namespace

QByteArray ReportFunctions::RptLoadPicture(const QString& Path)
{
    return forward(QByteArray(), [&] { return pictureFile(Path); });
}

QByteArray ReportFunctions::RptGetLogotype()
{
    return forward(QByteArray(), [&] {
        const QString path = setting::read(m_ctx, setting::LogoTypePath).trimmed();
        // The switch is read as stored, because it occurs in several spellings: "true" in any
        // letter case, "1" and "-1" mean on, and anything else means off.
        const QVariant on = setting::value(m_ctx, setting::LogoTypeOn);
        const bool shown = on.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || on.toString() == QLatin1String("1")
                           || on.toString() == QLatin1String("-1");
        // With the switch off or no path the file is not touched and the logo is empty. With the
        // logo on, a file that cannot be read is an error, unlike a goods picture.
        return !path.isEmpty() && shown ? pictureFile(path) : QByteArray();
    });
}

QByteArray ReportFunctions::RptGetTovarPicture(int tovar_number)
{
    return forward(QByteArray(), [&] {
        Cursor q = m_ctx.mainConnection().query(QStringLiteral("select image1, tov_picture from tovar where tovar_number=?"), {tovar_number});
        if (!q.next())
            return QByteArray();
        // A picture kept in the database comes before the file named in tov_picture.
        if (const QByteArray stored = q.value(0).toByteArray(); !stored.isEmpty())
            return stored;
        // A goods item's picture is decoration of the row: a file that is gone or is no
        // picture gives none, and the report goes on without a word.
        const QString path = q.value(1).toString().trimmed();
        QByteArray bytes;
        QImage image;
        QString why;
        return !path.isEmpty() && report::readImageFile(path, bytes, image, why) ? bytes : QByteArray();
    });
}

void ReportFunctions::ShowProgress(double InputValue)
{
    // The sign and the fraction are dropped: -40.7 counts as 40.
    const int value = int(std::abs(InputValue));
    // The pane is made by the first call, and made anew by a call that follows a finished run.
    if (!m_progress) {
        m_progress = std::make_unique<RunProgress>(m_ctx.ui);
        m_progress->showPane();
    }
    m_progress->step(value);
    // Reaching 100 drops the pane, so a script that stops short of it leaves the pane open for as
    // long as this object keeps it.
    if (value >= 100)
        m_progress.reset();
}

double ReportFunctions::ReportRestKassaSQL(const QDateTime& DateRest, int r_dol)
{
    return RestKassaSQL(m_ctx, DateRest, r_dol != 0);
}

} // namespace orv

