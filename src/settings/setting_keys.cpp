/*
 * Builds, once per process, the table that describes the keys of the settings window, and answers
 * lookups in it. Each page is filled through a short-lived row builder, which takes a key's store
 * and default from its central declaration and adds the page, control, caption and kind given
 * here. The global pages and the workstation pages are joined into one constant list on first use,
 * and a case-insensitive index over that list is made on the first lookup by name. Nothing here
 * reads or writes a stored setting: the rows only tell other code how to do so. Callers receive
 * references and pointers into the shared list, which is why it must not change after it is built.
 */
#include "settings/setting_keys.h"

#include "workstation/local_params.h"
#include "workstation/setting_key.h"

#include <QDate>
#include <QHash>

namespace orv::settings {

namespace {

// The state a control of the kind shows for a declared value: a pair of options or a two-item
// list shows its second item for true, a merchant number shows as text.
QVariant shownState(Kind kind, const QVariant& declared)
{
    // A declaration without a default gives an invalid state, which stays distinct from false or
    // 0. Without this test the conversions below would turn it into a real first option, "0" or
    // 0.0.
    if (!declared.isValid())
        return {};
    switch (kind) {
    // A declared true, or a nonzero number such as -1, becomes 1 and picks the second choice;
    // false becomes 0 and picks the first. For RefreshGrid, 1 means "By User (F5 Key)".
    case Kind::OptionPair:
    case Kind::IndexList:
        return declared.toBool() ? 1 : 0;
    case Kind::LeadingNumber:
        // The control of this kind holds text, so a declared 0 becomes the string "0" and not an
        // empty box.
        return QString::number(declared.toInt());
    case Kind::Number:
    // An integer default is widened here, so that the state has the one type the kind promises: a
    // declared 10 becomes 10.0.
    case Kind::FontSize:
        return declared.toDouble();
    default:
        // The remaining kinds take the declared value as it is, so its type in the declaration
        // must already be the one the control holds.
        return declared;
    }
}

// Where a folder's default comes from.
Source folderSource(setting::Default from)
{
    // There is no default label, so a compiler with switch warnings enabled points out a new
    // enumerator that has not been given a source.
    switch (from) {
    case setting::Default::DataFolder:
        return Source::DataFolder;
    case setting::Default::ReportFolder:
        return Source::ReportFolder;
    case setting::Default::DocumentsFolder:
        return Source::DocumentsFolder;
    // These three have no computed source of their own here; the row stays Fixed and shows the
    // fallback taken from the declaration.
    case setting::Default::ProgramFolder:
    case setting::Default::Fixed:
    case setting::Default::ByReader:
        break;
    }
    // The mapping runs for rows of any kind, not just folders, so an ordinary key with a plain
    // default must come out as Fixed, unchanged.
    return Source::Fixed;
}

// The rows of one page, written compactly.
class PageRows {
public:
    // The builder keeps a reference to the caller's list and appends to it directly, so the list
    // must outlive the builder. Both key functions ensure this by declaring the list before the
    // block that holds the builder.
    PageRows(QList<SettingKey>& out, Store store, const char* page) : m_out(out), m_store(store), m_page(QLatin1String(page)) {}

    // The key's store and the state its control shows while nothing is stored come from the
    // key's declaration, the one its readers read through.
    SettingKey& add(const QString& name, Kind kind, const QString& control, const char* caption, Source source = Source::Fixed)
    {
        // A row is expected to have a declaration. The assertion stops a debug build when a name
        // is not declared; in a build without assertions the code goes on with the page's store
        // and an invalid fallback.
        const setting::Declared* declared = setting::declaredKey(name);
        Q_ASSERT(declared);
        SettingKey k;
        // The declaration outranks the page: a key declared Local but listed on a page opened with
        // Store::Global is still a Local key. The page's store counts only when no declaration was
        // found.
        k.store = declared ? declared->store : m_store;
        k.name = name;
        k.kind = kind;
        k.page = m_page;
        // An empty control name means that the control is called the same as the key, which is why
        // the helpers below can pass "" by default.
        k.control = control.isEmpty() ? name : control;
        k.caption = QLatin1String(caption);
        k.source = source;
        if (declared) {
            k.fallback = shownState(kind, declared->fallback);
            // A source passed by the caller wins. Only the default Fixed is replaced, so a key
            // declared with the data folder as its default gets Source::DataFolder without its row
            // saying so.
            if (source == Source::Fixed)
                k.source = folderSource(declared->from);
        }
        m_out << k;
        // The reference points into the list and may dangle after the next append, which can move
        // the elements. Finish setting format, choices, sameRow and the like before adding another
        // row.
        return m_out.last();
    }
    SettingKey& check(const char* name, const char* caption, const char* control = "")
    {
        return add(QLatin1String(name), Kind::CheckBox, QLatin1String(control), caption);
    }
    SettingKey& text(const char* name, const char* caption, const char* control = "")
    {
        return add(QLatin1String(name), Kind::Text, QLatin1String(control), caption);
    }
    // The default format "0" belongs to rows made through this helper; a Number row made with add
    // has an empty format until the caller sets one.
    SettingKey& number(const char* name, const char* caption, const char* format = "0", bool spinner = false)
    {
        SettingKey& k = add(QLatin1String(name), Kind::Number, QString(), caption);
        k.format = QLatin1String(format);
        k.spinner = spinner;
        return k;
    }
    SettingKey& folder(const char* name, const char* caption, const char* control = "")
    {
        return add(QLatin1String(name), Kind::Folder, QLatin1String(control), caption);
    }
    // The order of the two captions carries meaning: the first stands for state 0 (false), the
    // second for state 1 (true). Swapping them would reverse what an already stored value shows.
    SettingKey& options(const char* name, const char* caption, const char* first, const char* second, const char* control = "")
    {
        SettingKey& k = add(QLatin1String(name), Kind::OptionPair, QLatin1String(control), caption);
        k.choices = {QLatin1String(first), QLatin1String(second)};
        return k;
    }
    // The four parts of a font box.
    void font(const char* prefix, const char* caption)
    {
        // One call makes four rows: "GridFont" yields GridFontName, GridFontBold, GridFontItalic
        // and GridFontSize, all with the control GridFont. The key names are put together here, so
        // a text search for "GridFontBold" will not find its row.
        const QString p = QLatin1String(prefix);
        const QString& box = p;   // the box is named by the prefix
        add(p + QStringLiteral("Name"), Kind::FontName, box, caption);
        add(p + QStringLiteral("Bold"), Kind::FontBold, box, caption);
        add(p + QStringLiteral("Italic"), Kind::FontItalic, box, caption);
        add(p + QStringLiteral("Size"), Kind::FontSize, box, caption);
    }

private:
    // Not owned; the finished list is returned by the function that created it.
    QList<SettingKey>& m_out;
    Store m_store;
    QString m_page;
};

// Rows appear in the order of the calls, and the blocks in the order of the pages, so moving a
// line moves its place in the list. Each block limits its builder to one page name.
QList<SettingKey> globalKeys()
{
    QList<SettingKey> out;
    {
        PageRows p(out, Store::Global, "param2");
        p.text("name_firm", "Company Name");
        p.text("ind_num", "Tax ID");
        p.text("svid_num", "Certificate");
        p.text("kpp", "KPP");
        p.text("divis", "Division");
        p.text("address", "Address");
        p.text("telefon", "Phone No.");
        // This flag ties the row to its predecessor, the phone number; a row inserted between the
        // two would become the new neighbour.
        p.text("email", "EMail").sameRow = true;
        p.text("prof_1_person", "C.E.O. title");
        p.text("name_1_person", "C.E.O. Name");
        p.text("name_1_person_fiscal_tax_id", "C.E.O. Tax Id");
        p.text("prof_2_person", "Chief Financial Officer title");
        p.text("name_2_person", "Chief Financial Officer Name");
        p.text("name_2_person_fiscal_tax_id", "C.F.O. Tax Id");
        p.text("ma_otv_person", "Materially Responsible Person");
        p.text("ProgramCaption", "Program Header Caption");
    }
    {
        PageRows p(out, Store::Global, "param6");
        p.text("BankName", "Bank Name");
        p.text("MFO", "MFO/BIK");
        p.text("OKPO", "OKPO");
        p.text("AccountNumber", "Account Number");
        p.text("CorrAccountNumber", "Correspondent Account Number");
        p.text("Iban", "Iban:");
        p.text("Swiftcode", "Swiftcode:");
        p.text("BankClearingNumber", "BankClearingNumber:");
        p.text("Postconto", "Postconto:");
    }
    {
        PageRows p(out, Store::Global, "param3");
        // The key and its control have different names here: code that searches by key needs
        // current_kurs, code that searches for the widget needs kurs.
        p.add(QStringLiteral("current_kurs"), Kind::Rate, QStringLiteral("kurs"), "Exchange rate for 1 USD", Source::StoredRate).format =
            QStringLiteral("0.00");
        // The currency's words follow the interface language until the firm names its own.
        p.text("money_name", "Name of national currency").source = Source::CurrencyWord;
        // Both changes go through this reference before the next row is added, while it is still
        // valid.
        SettingKey& cent = p.text("cent_name", ".");
        cent.sameRow = true;
        cent.source = Source::CurrencyWord;
        p.add(QStringLiteral("val_p"), Kind::Currency, QStringLiteral("ValPrior"), "Currency Preference", Source::SessionCurrency);
        p.options("money_mg", "Monetary unit gender", "Feminine", "Masculine");
        p.options("st_dost_main_alg", "Use default Delivery Cost settings from:", "Client card", "Goods Item Card");
        p.check("zad_kurs", "Adjust debts upon change of exchange rate");
        p.check("kurs_cena_round", "Round off prices on change of exchange rate");
        p.check("use_cli_kurs", "Use clients exchange rate in PI");
        p.check("add_sprav_prih", "Update price in Goods List upon receipt");
        p.check("add_sprav_per", "Update price in Goods List upon revaluation");
        p.check("comm_update", "Update Comment in Goods List upon receipt");
        p.check("KolInPakUpdate", "Update Quantity in Goods List upon receipt");
        p.check("RoundPricesWithoutVAT", "Round Prices to Cents without VAT");
        // Captions are indexed by group number minus one, so group 1 takes entry 0 and group 8
        // entry 7. The array must have at least as many entries as the loop has groups.
        static const char* const kTaxCaptions[] = {"Fiscal Group No.1 Tax Value, %", "Fiscal Group No.2 Tax Value, %", "Fiscal Group No.3 Tax Value, %",
                                                   "Fiscal Group No.4 Tax Value, %", "Fiscal Group No.5 Tax Value, %", "Fiscal Group No.6 Tax Value, %",
                                                   "Fiscal Group No.7 Tax Value, %", "Fiscal Group No.8 Tax Value, %"};
        for (int g = 1; g <= 8; ++g) {
            SettingKey& k = p.add(QStringLiteral("FiscalGroup%1TaxValue").arg(g), Kind::Number, QString(), kTaxCaptions[g - 1]);
            k.format = QStringLiteral("0.00%");
        }
    }
    {
        PageRows p(out, Store::Global, "param1");
        p.add(QStringLiteral("DocumentSequenceCheck"), Kind::CheckBox, QStringLiteral("SequenceCheck"), "Check Document Sequence",
              Source::DocumentSequence);
        p.check("SaveDocumentNumbersForDocumentCopies", "Save Document Numbers For Document Copies");
        p.check("PaymentByAgent", "Receive the Payments from its Commercial Agent only");
        p.check("UniqueSKU", "Unique SKU Numbers in Goods List");
        p.add(QStringLiteral("StartDocumentView"), Kind::Date, QStringLiteral("StartDateDocumentView"), "Start Date of Document View");
        p.add(QStringLiteral("TimeOfDateChange"), Kind::TimeOfDay, QStringLiteral("DateChangeTime"), "Time of Date Change", Source::DateChangeTime);
        // The eight reserve attributes of stock batches: one row each in a small table.
        for (int n = 1; n <= 8; ++n) {
            // All 24 rows of this loop (three for each of eight attributes) name the same control,
            // so the control alone does not identify a key. The key name does: for n = 3 they are
            // rez_name3, rez_on3 and rez_ch3.
            p.add(QStringLiteral("rez_name%1").arg(n), Kind::Text, QStringLiteral("rezerv_grid"), "Reserve Attribute");
            p.add(QStringLiteral("rez_on%1").arg(n), Kind::CheckBox, QStringLiteral("rezerv_grid"), "In Use");
            p.add(QStringLiteral("rez_ch%1").arg(n), Kind::CheckBox, QStringLiteral("rezerv_grid"), "Check");
        }
        // The page offered before the database is cleared, beside its button.
        p.text("ClearDatabaseHelpPage", "Clear Database Help Page");
    }
    {
        PageRows p(out, Store::Global, "Param11");
        static const char* const kCaptions[] = {"Name of Price 1",  "Name of Price 2",  "Name of Price 3",  "Name of Price 4",  "Name of Price 5",
                                                "Name of Price 6",  "Name of Price 7",  "Name of Price 8",  "Name of Price 9",  "Name of Price 10",
                                                "Name of Price 11", "Name of Price 12", "Name of Price 13", "Name of Price 14", "Name of Price 15"};
        // The price level is part of the key name, from CenaRoznName1 to CenaRoznName15; the upper
        // bound must stay equal to the number of captions above.
        for (int n = 1; n <= 15; ++n)
            p.add(QStringLiteral("CenaRoznName%1").arg(n), Kind::Text, QString(), kCaptions[n - 1], Source::PriceLevelName);
    }
    {
        PageRows p(out, Store::Global, "Param12");
        p.check("UseFranchiseService", "Use Franchise Service", "chkUseFranchiseService");
        p.text("FranchiseServiceAddress", "Franchise Service Address");
        // The certificate the workstation trusts for the service (a PEM file of its own).
        p.text("FranchiseServiceCertificate", "Franchise Service Certificate", "txtFranchiseServiceCertificate");
        p.text("FranchiseServiceLogin", "Login", "txtFranchiseServiceLogin");
        p.add(QStringLiteral("FranchiseServicePassword"), Kind::Password, QStringLiteral("txtFranchiseServicePassword"), "Password", Source::Untouched);
        p.add(QStringLiteral("FranchiseCustomerId"), Kind::Partner, QStringLiteral("txtFranchiseCustomer"), "Abstract Franchise Customer",
              Source::FranchiseCustomer);
        p.add(QStringLiteral("MerchantId"), Kind::LeadingNumber, QStringLiteral("txtMerchantId"), "Merchant ID");
        p.folder("PathToFranchCheckExport", "Path To Check Export", "txtPathToFranchCheckExport");
        // The other web services of the business, beside the franchise service.
        p.text("BarcodeCatalogServiceAddress", "Barcode Catalog Service Address");
        p.add(QStringLiteral("BarcodeCatalogUserKey"), Kind::Secret, QString(), "Barcode Catalog User Key");
        p.text("MapsServiceAddress", "Maps Service Address");
        p.add(QStringLiteral("MapsServiceKey"), Kind::Secret, QString(), "Maps Service Key");
    }
    return out;
}

// Built in the same way as the global list, and appended after it by settingKeys.
QList<SettingKey> localKeys()
{
    QList<SettingKey> out;
    {
        PageRows p(out, Store::Local, "param4");
        p.add(QStringLiteral("code_lng"), Kind::Language, QStringLiteral("LngList"), "Interface language", Source::InterfaceLanguage);
        p.number("char_after_point", "Characters After Point");
        p.number("view_period", "Default Viewing Period, Days", "0", true);
        // Although this is shown as a list, its state is 0 or 1 as for an option pair, so the
        // order of the items matters: "MarkUp on Purchase Price" is the item for true.
        p.add(QStringLiteral("DiscountMarkup"), Kind::IndexList, QStringLiteral("lstDiscountMarkUp"), "Price Method").choices = {
            QStringLiteral("Discount from First Price"), QStringLiteral("MarkUp on Purchase Price")};
        p.add(QStringLiteral("IzmerNumberDefault"), Kind::Unit, QStringLiteral("lstIzmer"), "Default Unit of Measure", Source::DefaultUnit);
        p.add(QStringLiteral("receiver_number_def"), Kind::Partner, QStringLiteral("txtReceiverDefault"), "Default Goods Receiver", Source::DefaultReceiver);
        p.add(QStringLiteral("SUPPLIER_number_def"), Kind::Partner, QStringLiteral("txtSupplierDefault"), "Default Goods Supplier", Source::DefaultSupplier);
        p.check("SaveDataBaseCopyOnExit", "Propose Save Database On Exit");
        p.check("close_approve", "Close Document after Approve (RollBack)", "CloseApprove");
        p.check("CloseReportWizard", "Close Report Wizard after Document Preview");
        p.check("ShopMode", "Shop Mode");
        p.check("KitchenMode", "Kitchen Mode");
        p.check("ViewAddProp", "View Add Properties in Documents");
        p.check("ShowNegativeRestsWarningMessage", "Show Negative Rests warning message", "chkShowNegativeRestsWarningMessage");
        // The label font has a name and an italic switch only.
        p.add(QStringLiteral("LabelFontName"), Kind::FontName, QStringLiteral("LabelFont"), "Label Font");
        p.add(QStringLiteral("LabelFontItalic"), Kind::FontItalic, QStringLiteral("LabelFont"), "Label Font");
        p.number("MsgLifeTime", "Message LifeTime in Transactions, s", "0", true);
    }
    {
        PageRows p(out, Store::Local, "param5");
        p.number("HeadLines", "Head Lines", "0.##");
        p.check("EmptyRows", "Empty Rows in Lists");
        p.check("HorizLinesList", "Horizontal Lines in Lists");
        p.check("HorizLinesGrids", "Horizontal Lines in Grids");
        p.check("GridBottomLine", "Grid Bottom Line");
        p.check("AlternatingRowStyling", "Alternating Row Styling");
        p.check("TovarFetchStyle", "Individual Goods Items Style");
        p.check("SaveGridStyle", "Save User Grid Style");
        p.options("RefreshGrid", "Refresh Lists and Grids", "Immediately After Got Form Focus", "By User (F5 Key)");
        p.options("DirectionAfterEnter", "Direction After Enter Behavior", "Next Row", "Next Column", "DirectionAfterEnterItem");
        p.font("GridFont", "Grid Font");
        p.font("GridHeadFont", "Grid Header Font");
    }
    {
        PageRows p(out, Store::Local, "param8");
        // No source is passed for the folder rows, so a default that depends on a workstation
        // folder reaches them through the declaration and folderSource.
        p.folder("ReportPath", "Path to Reports Folder");
        p.check("PrintReportToTIFF", "Print Reports To TIFF Image");
        p.folder("PathToTIFF", "Path for TIFF Images");
        p.check("SITareVisible", "Show Tare Group in SI");
        // The key is read as VATinPrice, while writeName gives VATInPrice. The two differ only in
        // letter case, so settingKey finds this row by either spelling.
        p.check("VATinPrice", "Price Includes VAT").writtenAs = QStringLiteral("VATInPrice");
        p.check("AltRowReport", "Alternating Row Color");
        p.check("PageNumeration", "Page Numeration");
        p.check("CellBorders", "Cell Borders");
        p.add(QStringLiteral("CellBorderColor"), Kind::Colour, QString(), "Cell Border Color");
        p.add(QStringLiteral("ReportFontColor"), Kind::Colour, QString(), "Report Font Color");
        p.check("WaterMarkOn", "Watermark Picture");
        p.add(QStringLiteral("WaterMarkPath"), Kind::Picture, QString(), "Watermark Picture");
        p.check("LogoTypeOn", "Logotype Picture");
        p.add(QStringLiteral("LogoTypePath"), Kind::Picture, QString(), "Logotype Picture");
    }
    {
        PageRows p(out, Store::Local, "param10");
        // The kind stays Text although there are choices, so the state is the chosen text itself
        // and not its position. Rewording an item changes the value that is stored, whereas
        // reordering the items does not.
        p.text("TCDType", "Data Terminal Type").choices = {QStringLiteral("CipherLab 8001"), QStringLiteral("Google Android")};
        p.check("ShowNewsPopUp", "Show News Pop Up");
        p.add(QStringLiteral("NewsServiceAddress"), Kind::Text, QString(), "News Service Address");
        p.add(QStringLiteral("NewsServiceNamespace"), Kind::Text, QString(), "News Service Namespace");
        p.add(QStringLiteral("NewsSiteAddress"), Kind::Text, QString(), "News Site Address");
        p.check("PrintSlips", "Print Slips");
    }
    {
        PageRows p(out, Store::Local, "param9");
        p.folder("PathToTCD", "Path for TCD Export (for Google Android only)");
        p.folder("PathToFiscalPrinter", "Path to Fiscal Printer");
        p.number("ConnectionTimeOut", "Connection Timeout, s");
        p.number("CommandTimeOut", "Command Timeout, s");
    }
    {
        PageRows p(out, Store::Local, "Param7");
        // This key is one of the three in exclusiveModeKeys, although the other two, ShopMode and
        // KitchenMode, are on the page param4.
        p.check("ShopServerMode", "Shop Server Mode");
        p.number("ServerCycleTime", "Server Cycle Time, ms");
        p.folder("PathForImportCashChecks", "Path for Cash Checks Import");
        p.check("UseFTPTransport", "Use FTP Transport");
        p.text("FTPAddress", "FTP Address");
        p.text("FTPLogin", "Login");
        p.add(QStringLiteral("FTPPassword"), Kind::Secret, QString(), "Password");
        // The code page of the exchange files, and the users whose cash-check files the shop
        // server posts besides its own (numbers separated by commas).
        p.text("ExchangeCodePage", "Exchange Files Code Page").choices = {QStringLiteral("WINDOWS-1251"), QStringLiteral("UTF-8")};
        p.text("ShopServerUsers", "Shop Server Users");
    }
    return out;
}

} // namespace

// The type follows from the kind alone, not from the store, so it also returns a number for a
// Local key, where it has no meaning; check isGlobal first.
int SettingKey::globalType() const
{
    switch (kind) {
    case Kind::CheckBox:
    case Kind::OptionPair:
    case Kind::IndexList:
    case Kind::FontBold:
    case Kind::FontItalic:
    // The state is an int, 0 or 1, yet it is stored as a Boolean, so a writer must convert it.
    case Kind::Currency:
        return 1;
    case Kind::Partner:
    // The control holds text, but the stored type is a long; the conversion from one to the other
    // happens outside this method.
    case Kind::LeadingNumber:
    case Kind::Colour:
    case Kind::Language:
    case Kind::Unit:
        return 2;
    case Kind::Number:
    case Kind::FontSize:
    // Dates and times share the double type with plain numbers, so the stored type does not tell
    // them apart; the kind is needed to interpret the value.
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
        // Text-like kinds, secrets included, leave the switch and get type 0. A kind added to the
        // enumeration without a case here would also end up as text.
        break;
    }
    return 0;
}

const QList<SettingKey>& settingKeys()
{
    // Built on the first call, with initialization that is thread-safe by the language rules, and
    // constant afterwards. The elements therefore keep their addresses, which settingKey relies on
    // when it hands out pointers.
    static const QList<SettingKey> keys = globalKeys() + localKeys();
    return keys;
}

const SettingKey* settingKey(const QString& name)
{
    // The index stores positions, not copies of the rows. Building it calls settingKeys, so the
    // list is complete before the first position is taken.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> out;
        const QList<SettingKey>& keys = settingKeys();
        // Inserting an equal key into a QHash replaces the earlier entry, so of two names that
        // differ only in letter case the later row would hide the earlier one. Names must be
        // unique without regard to case.
        for (int i = 0; i < keys.size(); ++i)
            out.insert(keys.at(i).name.toCaseFolded(), i);
        return out;
    }();
    // The name is folded in the same way as in the index: "SHOPMODE" and "ShopMode" both become
    // "shopmode" and meet at one entry.
    const auto it = index.constFind(name.toCaseFolded());
    // The pointer belongs to the shared list and must not be deleted. An unknown or empty name
    // gives null, so test the result before using it.
    return it == index.cend() ? nullptr : &settingKeys().at(*it);
}

const QStringList& exclusiveModeKeys()
{
    // The order has an effect: with ShopMode and ShopServerMode both stored as on, ShopServerMode
    // is loaded last and stays on. The names must match the rows in localKeys, as the compiler
    // does not connect the two.
    static const QStringList keys{QStringLiteral("ShopMode"), QStringLiteral("KitchenMode"), QStringLiteral("ShopServerMode")};
    return keys;
}

} // namespace orv::settings
