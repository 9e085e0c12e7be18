#include "settings/setting_keys.h"

#include "workstation/local_params.h"

#include <QDate>
#include <QHash>

namespace orv::settings {

namespace {

// The rows of one page, written compactly.
class PageRows {
public:
    PageRows(QList<SettingKey>& out, Store store, const char* page) : m_out(out), m_store(store), m_page(QLatin1String(page)) {}

    SettingKey& add(const QString& name, Kind kind, const QString& control, const char* caption, const QVariant& fallback = {},
                    Source source = Source::Fixed)
    {
        SettingKey k;
        k.store = m_store;
        k.name = name;
        k.kind = kind;
        k.page = m_page;
        k.control = control.isEmpty() ? name : control;
        k.caption = QLatin1String(caption);
        k.fallback = fallback;
        k.source = source;
        m_out << k;
        return m_out.last();
    }
    SettingKey& check(const char* name, const char* caption, bool fallback, const char* control = "")
    {
        return add(QLatin1String(name), Kind::CheckBox, QLatin1String(control), caption, fallback);
    }
    SettingKey& text(const char* name, const char* caption, const QString& fallback, const char* control = "")
    {
        return add(QLatin1String(name), Kind::Text, QLatin1String(control), caption, fallback);
    }
    SettingKey& number(const char* name, const char* caption, double fallback, const char* format = "0", bool spinner = false)
    {
        SettingKey& k = add(QLatin1String(name), Kind::Number, QString(), caption, fallback);
        k.format = QLatin1String(format);
        k.spinner = spinner;
        return k;
    }
    SettingKey& folder(const char* name, const char* caption, Source source, const char* control = "")
    {
        return add(QLatin1String(name), Kind::Folder, QLatin1String(control), caption, QString(), source);
    }
    SettingKey& options(const char* name, const char* caption, const char* first, const char* second, const char* control = "")
    {
        SettingKey& k = add(QLatin1String(name), Kind::OptionPair, QLatin1String(control), caption, 0);
        k.choices = {QLatin1String(first), QLatin1String(second)};
        return k;
    }
    // The four parts of a font box.
    void font(const char* prefix, const char* caption)
    {
        const QString p = QLatin1String(prefix);
        const QString& box = p;   // the box is named by the prefix
        add(p + QStringLiteral("Name"), Kind::FontName, box, caption, QStringLiteral("Arial"));
        add(p + QStringLiteral("Bold"), Kind::FontBold, box, caption, false);
        add(p + QStringLiteral("Italic"), Kind::FontItalic, box, caption, false);
        add(p + QStringLiteral("Size"), Kind::FontSize, box, caption, kFontSize);
    }

    static constexpr double kFontSize = 9;

private:
    QList<SettingKey>& m_out;
    Store m_store;
    QString m_page;
};

QList<SettingKey> globalKeys()
{
    QList<SettingKey> out;
    // The firm's details stay empty until the firm is entered (the first-run wizard asks).
    const QString myFirm;
    {
        PageRows p(out, Store::Global, "param2");
        p.text("name_firm", "Company Name", myFirm);
        p.text("ind_num", "Tax ID", myFirm);
        p.text("svid_num", "Certificate", myFirm);
        p.text("kpp", "KPP", myFirm);
        p.text("divis", "Division", myFirm);
        p.text("address", "Address", myFirm);
        p.text("telefon", "Phone No.", myFirm);
        p.text("email", "EMail", myFirm).sameRow = true;
        p.text("prof_1_person", "C.E.O. title", myFirm);
        p.text("name_1_person", "C.E.O. Name", myFirm);
        p.text("name_1_person_fiscal_tax_id", "C.E.O. Tax Id", myFirm);
        p.text("prof_2_person", "Chief Financial Officer title", myFirm);
        p.text("name_2_person", "Chief Financial Officer Name", myFirm);
        p.text("name_2_person_fiscal_tax_id", "C.F.O. Tax Id", myFirm);
        p.text("ma_otv_person", "Materially Responsible Person", myFirm);
        p.text("ProgramCaption", "Program Header Caption", myFirm);
    }
    {
        PageRows p(out, Store::Global, "param6");
        p.text("BankName", "Bank Name", myFirm);
        p.text("MFO", "MFO/BIK", myFirm);
        p.text("OKPO", "OKPO", myFirm);
        p.text("AccountNumber", "Account Number", myFirm);
        p.text("CorrAccountNumber", "Correspondent Account Number", myFirm);
        p.text("Iban", "Iban:", myFirm);
        p.text("Swiftcode", "Swiftcode:", myFirm);
        p.text("BankClearingNumber", "BankClearingNumber:", myFirm);
        p.text("Postconto", "Postconto:", myFirm);
    }
    {
        PageRows p(out, Store::Global, "param3");
        p.add(QStringLiteral("current_kurs"), Kind::Rate, QStringLiteral("kurs"), "Exchange rate for 1 USD", 1.0, Source::StoredRate).format =
            QStringLiteral("0.00");
        p.text("money_name", "Name of national currency", QStringLiteral("руб.")).source = Source::CurrencyWord;
        SettingKey& cent = p.text("cent_name", ".", QStringLiteral("коп."));
        cent.sameRow = true;
        cent.source = Source::CurrencyWord;
        p.add(QStringLiteral("val_p"), Kind::Currency, QStringLiteral("ValPrior"), "Currency Preference", 0, Source::SessionCurrency);
        p.options("money_mg", "Monetary unit gender", "Feminine", "Masculine");
        p.options("st_dost_main_alg", "Use default Delivery Cost settings from:", "Client card", "Goods Item Card");
        p.check("zad_kurs", "Adjust debts upon change of exchange rate", false);
        p.check("kurs_cena_round", "Round off prices on change of exchange rate", false);
        p.check("use_cli_kurs", "Use clients exchange rate in PI", false);
        p.check("add_sprav_prih", "Update price in Goods List upon receipt", false);
        p.check("add_sprav_per", "Update price in Goods List upon revaluation", false);
        p.check("comm_update", "Update Comment in Goods List upon receipt", false);
        p.check("KolInPakUpdate", "Update Quantity in Goods List upon receipt", false);
        p.check("RoundPricesWithoutVAT", "Round Prices to Cents without VAT", true);
        static const char* const kTaxCaptions[] = {"Fiscal Group No.1 Tax Value, %", "Fiscal Group No.2 Tax Value, %", "Fiscal Group No.3 Tax Value, %",
                                                   "Fiscal Group No.4 Tax Value, %", "Fiscal Group No.5 Tax Value, %", "Fiscal Group No.6 Tax Value, %",
                                                   "Fiscal Group No.7 Tax Value, %", "Fiscal Group No.8 Tax Value, %"};
        for (int g = 1; g <= 8; ++g) {
            SettingKey& k = p.add(QStringLiteral("FiscalGroup%1TaxValue").arg(g), Kind::Number, QString(), kTaxCaptions[g - 1], g == 1 ? 0.2 : 0.0);
            k.format = QStringLiteral("0.00%");
        }
    }
    {
        PageRows p(out, Store::Global, "param1");
        p.add(QStringLiteral("DocumentSequenceCheck"), Kind::CheckBox, QStringLiteral("SequenceCheck"), "Check Document Sequence", true,
              Source::DocumentSequence);
        p.check("SaveDocumentNumbersForDocumentCopies", "Save Document Numbers For Document Copies", false);
        p.check("PaymentByAgent", "Receive the Payments from its Commercial Agent only", false);
        p.check("UniqueSKU", "Unique SKU Numbers in Goods List", false);
        p.add(QStringLiteral("StartDocumentView"), Kind::Date, QStringLiteral("StartDateDocumentView"), "Start Date of Document View", QDate(1980, 1, 1));
        p.add(QStringLiteral("TimeOfDateChange"), Kind::TimeOfDay, QStringLiteral("DateChangeTime"), "Time of Date Change", {}, Source::DateChangeTime);
        // The eight reserve attributes of stock batches: one row each in a small table.
        for (int n = 1; n <= 8; ++n) {
            p.add(QStringLiteral("rez_name%1").arg(n), Kind::Text, QStringLiteral("rezerv_grid"), "Reserve Attribute", QString());
            p.add(QStringLiteral("rez_on%1").arg(n), Kind::CheckBox, QStringLiteral("rezerv_grid"), "In Use", false);
            p.add(QStringLiteral("rez_ch%1").arg(n), Kind::CheckBox, QStringLiteral("rezerv_grid"), "Check", false);
        }
        // The page offered before the database is cleared, beside its button.
        p.text("ClearDatabaseHelpPage", "Clear Database Help Page", QString()).store = Store::Local;
    }
    {
        PageRows p(out, Store::Global, "Param11");
        static const char* const kCaptions[] = {"Name of Price 1",  "Name of Price 2",  "Name of Price 3",  "Name of Price 4",  "Name of Price 5",
                                                "Name of Price 6",  "Name of Price 7",  "Name of Price 8",  "Name of Price 9",  "Name of Price 10",
                                                "Name of Price 11", "Name of Price 12", "Name of Price 13", "Name of Price 14", "Name of Price 15"};
        for (int n = 1; n <= 15; ++n)
            p.add(QStringLiteral("CenaRoznName%1").arg(n), Kind::Text, QString(), kCaptions[n - 1], QString(), Source::PriceLevelName);
    }
    {
        PageRows p(out, Store::Global, "Param12");
        p.check("UseFranchiseService", "Use Franchise Service", false, "chkUseFranchiseService");
        p.text("FranchiseServiceAddress", "Franchise Service Address", QString());
        // The certificate the workstation trusts for the service (a PEM file of its own).
        p.text("FranchiseServiceCertificate", "Franchise Service Certificate", QString(), "txtFranchiseServiceCertificate").store = Store::Local;
        p.text("FranchiseServiceLogin", "Login", QString(), "txtFranchiseServiceLogin");
        p.add(QStringLiteral("FranchiseServicePassword"), Kind::Password, QStringLiteral("txtFranchiseServicePassword"), "Password", {}, Source::Untouched);
        p.add(QStringLiteral("FranchiseCustomerId"), Kind::Partner, QStringLiteral("txtFranchiseCustomer"), "Abstract Franchise Customer", 0,
              Source::FranchiseCustomer);
        p.add(QStringLiteral("MerchantId"), Kind::LeadingNumber, QStringLiteral("txtMerchantId"), "Merchant ID", QStringLiteral("0"));
        p.folder("PathToFranchCheckExport", "Path To Check Export", Source::DocumentsFolder, "txtPathToFranchCheckExport");
        // The other web services of the business, beside the franchise service.
        p.text("BarcodeCatalogServiceAddress", "Barcode Catalog Service Address", QString());
        p.add(QStringLiteral("BarcodeCatalogUserKey"), Kind::Secret, QString(), "Barcode Catalog User Key", QString());
        p.text("MapsServiceAddress", "Maps Service Address", QString());
        p.add(QStringLiteral("MapsServiceKey"), Kind::Secret, QString(), "Maps Service Key", QString());
    }
    return out;
}

QList<SettingKey> localKeys()
{
    QList<SettingKey> out;
    {
        PageRows p(out, Store::Local, "param4");
        p.add(QStringLiteral("code_lng"), Kind::Language, QStringLiteral("LngList"), "Interface language", {}, Source::InterfaceLanguage);
        p.number("char_after_point", "Characters After Point", 2);
        p.number("view_period", "Default Viewing Period, Days", 2000, "0", true);
        p.add(QStringLiteral("DiscountMarkup"), Kind::IndexList, QStringLiteral("lstDiscountMarkUp"), "Price Method", 0).choices = {
            QStringLiteral("Discount from First Price"), QStringLiteral("MarkUp on Purchase Price")};
        p.add(QStringLiteral("IzmerNumberDefault"), Kind::Unit, QStringLiteral("lstIzmer"), "Default Unit of Measure", {}, Source::DefaultUnit);
        p.add(QStringLiteral("receiver_number_def"), Kind::Partner, QStringLiteral("txtReceiverDefault"), "Default Goods Receiver", 0, Source::DefaultReceiver);
        p.add(QStringLiteral("SUPPLIER_number_def"), Kind::Partner, QStringLiteral("txtSupplierDefault"), "Default Goods Supplier", 0, Source::DefaultSupplier);
        p.check("SaveDataBaseCopyOnExit", "Propose Save Database On Exit", true);
        p.check(kCloseApproveKey, "Close Document after Approve (RollBack)", false, "CloseApprove");
        p.check("CloseReportWizard", "Close Report Wizard after Document Preview", true);
        p.check("ShopMode", "Shop Mode", false);
        p.check("KitchenMode", "Kitchen Mode", false);
        p.check("ViewAddProp", "View Add Properties in Documents", false);
        p.check("ShowNegativeRestsWarningMessage", "Show Negative Rests warning message", true, "chkShowNegativeRestsWarningMessage");
        // The label font has a name and an italic switch only.
        p.add(QStringLiteral("LabelFontName"), Kind::FontName, QStringLiteral("LabelFont"), "Label Font", QStringLiteral("Arial"));
        p.add(QStringLiteral("LabelFontItalic"), Kind::FontItalic, QStringLiteral("LabelFont"), "Label Font", false);
        p.number("MsgLifeTime", "Message LifeTime in Transactions, s", 10, "0", true);
    }
    {
        PageRows p(out, Store::Local, "param5");
        p.number("HeadLines", "Head Lines", 3, "0.##");
        p.check("EmptyRows", "Empty Rows in Lists", true);
        p.check("HorizLinesList", "Horizontal Lines in Lists", false);
        p.check("HorizLinesGrids", "Horizontal Lines in Grids", true);
        p.check("GridBottomLine", "Grid Bottom Line", true);
        p.check("AlternatingRowStyling", "Alternating Row Styling", true);
        p.check("TovarFetchStyle", "Individual Goods Items Style", false);
        p.check("SaveGridStyle", "Save User Grid Style", true);
        p.options("RefreshGrid", "Refresh Lists and Grids", "Immediately After Got Form Focus", "By User (F5 Key)");
        p.options("DirectionAfterEnter", "Direction After Enter Behavior", "Next Row", "Next Column", "DirectionAfterEnterItem");
        p.font("GridFont", "Grid Font");
        p.font("GridHeadFont", "Grid Header Font");
    }
    {
        PageRows p(out, Store::Local, "param8");
        p.folder("ReportPath", "Path to Reports Folder", Source::ReportFolder);
        p.check("PrintReportToTIFF", "Print Reports To TIFF Image", false);
        p.folder("PathToTIFF", "Path for TIFF Images", Source::DataFolder);
        p.check("SITareVisible", "Show Tare Group in SI", false);
        p.check("VATinPrice", "Price Includes VAT", true).writtenAs = QStringLiteral("VATInPrice");
        p.check("AltRowReport", "Alternating Row Color", false);
        p.check("PageNumeration", "Page Numeration", false);
        p.check("CellBorders", "Cell Borders", true);
        p.add(QStringLiteral("CellBorderColor"), Kind::Colour, QString(), "Cell Border Color", 0);
        p.add(QStringLiteral("ReportFontColor"), Kind::Colour, QString(), "Report Font Color", 0);
        p.check("WaterMarkOn", "Watermark Picture", false);
        p.add(QStringLiteral("WaterMarkPath"), Kind::Picture, QString(), "Watermark Picture", QString());
        p.check("LogoTypeOn", "Logotype Picture", false);
        p.add(QStringLiteral("LogoTypePath"), Kind::Picture, QString(), "Logotype Picture", QString());
    }
    {
        PageRows p(out, Store::Local, "param10");
        p.text("TCDType", "Data Terminal Type", QStringLiteral("CipherLab 8001")).choices = {QStringLiteral("CipherLab 8001"),
                                                                                            QStringLiteral("Google Android")};
        p.check("ShowNewsPopUp", "Show News Pop Up", true);
        p.add(QStringLiteral("NewsServiceAddress"), Kind::Text, QString(), "News Service Address", QString()).store = Store::News;
        p.add(QStringLiteral("NewsServiceNamespace"), Kind::Text, QString(), "News Service Namespace", QStringLiteral("http://tempuri.org/")).store =
            Store::News;
        p.add(QStringLiteral("NewsSiteAddress"), Kind::Text, QString(), "News Site Address", QString()).store = Store::News;
        p.check("PrintSlips", "Print Slips", false);
    }
    {
        PageRows p(out, Store::Local, "param9");
        p.folder("PathToTCD", "Path for TCD Export (for Google Android only)", Source::DocumentsFolder);
        p.folder("PathToFiscalPrinter", "Path to Fiscal Printer", Source::DataFolder);
        p.number("ConnectionTimeOut", "Connection Timeout, s", 30);
        p.number("CommandTimeOut", "Command Timeout, s", 90);
    }
    {
        PageRows p(out, Store::Local, "Param7");
        p.check("ShopServerMode", "Shop Server Mode", false);
        p.number("ServerCycleTime", "Server Cycle Time, ms", 30000);
        p.folder("PathForImportCashChecks", "Path for Cash Checks Import", Source::DataFolder);
        p.check("UseFTPTransport", "Use FTP Transport", false);
        p.text("FTPAddress", "FTP Address", QString());
        p.text("FTPLogin", "Login", QString());
        p.add(QStringLiteral("FTPPassword"), Kind::Secret, QString(), "Password", QString());
        // The code page of the exchange files, and the users whose cash-check files the shop
        // server posts besides its own (numbers separated by commas).
        p.text("ExchangeCodePage", "Exchange Files Code Page", QStringLiteral("WINDOWS-1251")).choices = {QStringLiteral("WINDOWS-1251"),
                                                                                                      QStringLiteral("UTF-8")};
        p.text("ShopServerUsers", "Shop Server Users", QString());
    }
    return out;
}

} // namespace

int SettingKey::globalType() const
{
    switch (kind) {
    case Kind::CheckBox:
    case Kind::OptionPair:
    case Kind::IndexList:
    case Kind::FontBold:
    case Kind::FontItalic:
    case Kind::Currency:
        return 1;
    case Kind::Partner:
    case Kind::LeadingNumber:
    case Kind::Colour:
    case Kind::Language:
    case Kind::Unit:
        return 2;
    case Kind::Number:
    case Kind::FontSize:
    case Kind::Date:
    case Kind::TimeOfDay:
    case Kind::Rate:
        return 3;
    case Kind::Text:
    case Kind::Folder:
    case Kind::Picture:
    case Kind::FontName:
    case Kind::Password:
    case Kind::Secret:
        break;
    }
    return 0;
}

const QList<SettingKey>& settingKeys()
{
    static const QList<SettingKey> keys = globalKeys() + localKeys();
    return keys;
}

const SettingKey* settingKey(const QString& name)
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> out;
        const QList<SettingKey>& keys = settingKeys();
        for (int i = 0; i < keys.size(); ++i)
            out.insert(keys.at(i).name.toCaseFolded(), i);
        return out;
    }();
    const auto it = index.constFind(name.toCaseFolded());
    return it == index.cend() ? nullptr : &settingKeys().at(*it);
}

const QStringList& exclusiveModeKeys()
{
    static const QStringList keys{QStringLiteral("ShopMode"), QStringLiteral("KitchenMode"), QStringLiteral("ShopServerMode")};
    return keys;
}

} // namespace orv::settings
