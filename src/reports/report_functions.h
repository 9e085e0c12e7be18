#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

#include "workstation/run_progress.h"
#include "workstation/setting_key.h"

namespace orv {

class VatSum;

class Connection;
class Context;

// The object report scripts reach as "VBCode" and printed forms use for what their SQL does not
// carry: the own firm's requisites, amounts in words, the report's period, money names, the
// working filter as a condition. Every method reads afresh from the database and the
// parameters. A script sees a failure as its own error (a requisite's is reported and the
// requisite answers what it found). Called from code, every method raises, so that the printed
// form stops instead of printing a 0 or an empty text (its run reports the failure once).
class ReportFunctions : public QObject {
    Q_OBJECT
public:
    explicit ReportFunctions(Context& ctx, QDateTime start = {}, QDateTime end = {}, bool secondCurrency = false, QObject* parent = nullptr);
    ~ReportFunctions() override;

    // Amounts in words (English, the interface language, Russian, Ukrainian), each word followed
    // by a blank; with currency and cents in the Ext forms.
    Q_INVOKABLE QString translateNumberEng(double s);
    Q_INVOKABLE QString TranslateNumber(double s);
    Q_INVOKABLE QString translateNumberRus(double s);
    Q_INVOKABLE QString translateNumberUkr(double s);

    // Requisites of the own firm for a department: its own values unless it takes the firm-wide
    // ones (bank_from_param, name_firm_from_param, name_firm_from_param_fiscal), which fall back
    // to their defaults while the parameter row is missing.
    Q_INVOKABLE QString my_mfo(int point_number);
    Q_INVOKABLE QString my_bank_account(int point_number);
    Q_INVOKABLE QString my_corr_account(int point_number);
    Q_INVOKABLE QString my_iban(int point_number);
    Q_INVOKABLE QString my_Swiftcode(int point_number);
    Q_INVOKABLE QString my_BankClearingNumber(int point_number);
    Q_INVOKABLE QString my_Postconto(int point_number);
    Q_INVOKABLE QString my_okpo(int point_number);
    Q_INVOKABLE QString my_bank_name(int point_number);
    Q_INVOKABLE QString name_my_firm(int point_number);
    Q_INVOKABLE QString my_ind_num(int point_number);
    Q_INVOKABLE QString my_kpp(int point_number);
    Q_INVOKABLE QString my_svid_num(int point_number);
    Q_INVOKABLE QString my_address(int point_number);
    Q_INVOKABLE QString my_telefon(int point_number);
    Q_INVOKABLE QString my_eMail(int point_number);
    Q_INVOKABLE QString name_my_firm_fiscal(int point_number);
    Q_INVOKABLE QString my_ind_num_fiscal(int point_number);
    Q_INVOKABLE QString my_svid_num_fiscal(int point_number);
    Q_INVOKABLE QString my_address_fiscal(int point_number);
    Q_INVOKABLE QString my_telefon_fiscal(int point_number);
    Q_INVOKABLE QString my_prof_1_person_fiscal(int point_number);
    Q_INVOKABLE QString my_name_1_person_fiscal(int point_number);
    Q_INVOKABLE QString my_name_1_person_tax_id(int point_number);
    Q_INVOKABLE QString my_name_2_person_tax_id(int point_number);
    Q_INVOKABLE QString my_prof_2_person_fiscal(int point_number);
    Q_INVOKABLE QString my_name_2_person_fiscal(int point_number);
    Q_INVOKABLE QString my_prof_1_person(int point_number);
    Q_INVOKABLE QString my_name_1_person(int point_number);
    Q_INVOKABLE QString my_prof_2_person(int point_number);
    Q_INVOKABLE QString my_name_2_person(int point_number);
    Q_INVOKABLE QString ma_otv_person(int point_number);

    // The rest, in the order scripts know them: barcodes, payments bound to a document, read-only
    // queries of the script's own (one SELECT on the read-only connection, rows as records), VAT
    // (net prices to the cent unless RoundPricesWithoutVAT is false), formatting in the program's
    // pattern language, the run's period and currency, prices and purchases, the status bar and
    // progress (100 or more hides it), money names (the home currency's from money_name and
    // cent_name, the second's "USD" and "c."), sums, rests, discount names, words, balances, the
    // working filter as a condition with quoted values, the cash balance, user names, pictures as
    // the bytes of their files for a picture's PictureData (empty: none; a file that is not a
    // picture is the script's error), weight ("25") and own ("26") codes.
    Q_INVOKABLE QString GetBarCode(int tovar_number);
    Q_INVOKABLE double PayedSumByType(int nakl_number, int r_dol, int NaklType);
    Q_INVOKABLE QString PayedDocNumbers(int nakl_number);
    Q_INVOKABLE QVariantList OpenDbsRecordset(const QString& SelectString);
    Q_INVOKABLE QString NaklPerechByRouteList(int RouteListNumber);
    Q_INVOKABLE double ReportNDS(int pointNumber, int TovarNumber, bool tara);
    Q_INVOKABLE double ReportNDSTax(int FiscalGroupNumber);
    Q_INVOKABLE double SummaNDS(int NaklNumber, bool r_dol, int FiscalGroupNumber = -1);
    Q_INVOKABLE double PriceWithoutNDS(double Price, int pointNumber, int TovarNumber, bool IsTare);
    Q_INVOKABLE QString ReportFormat(double MyValue, const QString& FormatString);
    Q_INVOKABLE QString FirstOplDocumentNumber(int nakl_number);
    Q_INVOKABLE QString FirstOplDocumentDate(int nakl_number);
    Q_INVOKABLE QDateTime StartDateValue();
    Q_INVOKABLE QDateTime EndDateValue();
    Q_INVOKABLE bool ReportValP() const { return m_secondCurrency; }
    Q_INVOKABLE double LastCenaReestrOnDateReport(int reestr_number, int r_dol, bool opt_rozn, const QDateTime& SelDate);
    Q_INVOKABLE QDateTime LastPurchaseDateReport(int TovarNumber);
    Q_INVOKABLE double LastPurchaseKolReport(int TovarNumber);
    Q_INVOKABLE void WriteStatusBarTextReport(const QString& InputText);
    Q_INVOKABLE void ShowProgress(double InputValue);
    Q_INVOKABLE QString FormatReport(const QVariant& InValue, const QString& FormatTemplate);
    Q_INVOKABLE QString ReportMoneyName(bool r_dol);
    Q_INVOKABLE QString ReportCentName(bool r_dol);
    Q_INVOKABLE QString TranslateNumberEngExt(double InValue, bool r_dol);
    Q_INVOKABLE QString TranslateNumberRusExt(double InValue, bool r_dol);
    Q_INVOKABLE QString TranslateNumberUkrExt(double InValue, bool r_dol);
    Q_INVOKABLE QString TranslateNumberLangExt(double InValue, bool r_dol);
    Q_INVOKABLE double ReportSumNakl(int nakl_number, bool opt_rozn, int r_dol, bool no_tara);
    Q_INVOKABLE double ReportLastCenaZak(int TovarNumber);
    Q_INVOKABLE double ReportRestReestrOnDate(int reestr_number, const QDateTime& OnDate);
    Q_INVOKABLE QString GetBarCodeList(int tovar_number, const QString& ItemSeparator);
    Q_INVOKABLE double ReportGetClientDiscount(int ClientNumber);
    Q_INVOKABLE int ReportGetClientDiscountType(int ClientNumber);
    Q_INVOKABLE QString GetDiscountName(int ClientNumber);
    Q_INVOKABLE QString ReportTranslateWord(const QString& InWord);
    Q_INVOKABLE QString ReportTypeDocumentName(int TypeNumber);
    // The partner's balance on the day; `AgentSelect`, when given, is the script's own condition
    // on the documents (joined with their department as point, their agent as point_2 and their
    // article as articl), run like the script's other SQL on the report's read-only connection.
    Q_INVOKABLE double ReportCliSaldoCalcOnDate(int client_number, const QDateTime& InDate, int r_dol, const QString& AgentSelect = QString());
    Q_INVOKABLE QString ReportGetWhereInstruction(const QString& Prefix, const QString& Suffix, const QString& FieldTypeFilter = QString());
    Q_INVOKABLE double ReportRestKassaSQL(const QDateTime& DateRest, int r_dol);
    Q_INVOKABLE QString RptGetUserName(int user_number);
    Q_INVOKABLE QString RptGetUserFullName(int user_number);
    Q_INVOKABLE QByteArray RptLoadPicture(const QString& Path);
    Q_INVOKABLE bool RptIsNDSPayer(int pointNumber);
    Q_INVOKABLE QByteArray RptGetLogotype();
    // The goods item's stored picture, else the picture of its file; none for an item without
    // either, or whose file is gone or is no picture. Only a failed read of the item raises.
    Q_INVOKABLE QByteArray RptGetTovarPicture(int tovar_number);
    Q_INVOKABLE QString GetWeightCode(int tovar_number);
    Q_INVOKABLE QString GetOwnCode(int tovar_number);

    // A line of `Quantity` at `Price` into the sum, its price without VAT taken as
    // PriceWithoutNDS takes it (to the cent, or divided out unrounded); answers that price.
    double addToVatSum(VatSum& sum, double Price, double Quantity, int pointNumber, int TovarNumber, bool IsTare);

private:
    template <class T, class Body>
    T forward(T fallback, Body&& body);
    Connection& readOnly();
    QString codeWithPrefix(int tovarNumber, const QString& prefix);
    enum class Group { Bank, Firm, Fiscal };
    QString requisite(const char* method, int pointNumber, Group group, const char* column, const setting::Key<setting::Store::Global, QString>& key,
                      const QString& blank);
    QString words(const char* method, double s, int language);
    QString wordsExt(const char* method, double value, bool r_dol, int language);

    Context& m_ctx;
    QDateTime m_start;
    QDateTime m_end;
    bool m_secondCurrency = false;
    std::unique_ptr<Connection> m_readOnly;
    std::unique_ptr<RunProgress> m_progress;   // from a script's first ShowProgress to its 100
};

} // namespace orv
