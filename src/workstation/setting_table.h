#pragma once
// Every key of the program's settings, once: its name in code, its store, the type its readers
// take it as, the name it is stored under and the value read while none is stored. The settings
// window shows these values for keys not stored, and every reader reads through them
// (workstation/local_setting.h, session/global_setting.h). Included by setting_key.h only.
//
// X(identifier, store, type, stored name, default)

// clang-format off
#define ORV_SETTING_KEYS(X) \
    /* The firm's details: empty until the firm is entered. */ \
    X(FirmName, Global, QString, "name_firm", QString()) \
    X(FirmTaxId, Global, QString, "ind_num", QString()) \
    X(FirmCertificate, Global, QString, "svid_num", QString()) \
    X(FirmKpp, Global, QString, "kpp", QString()) \
    X(FirmDivision, Global, QString, "divis", QString()) \
    X(FirmAddress, Global, QString, "address", QString()) \
    X(FirmTelephone, Global, QString, "telefon", QString()) \
    X(FirmEmail, Global, QString, "email", QString()) \
    X(ChiefTitle, Global, QString, "prof_1_person", QString()) \
    X(ChiefName, Global, QString, "name_1_person", QString()) \
    X(ChiefTaxId, Global, QString, "name_1_person_fiscal_tax_id", QString()) \
    X(AccountantTitle, Global, QString, "prof_2_person", QString()) \
    X(AccountantName, Global, QString, "name_2_person", QString()) \
    X(AccountantTaxId, Global, QString, "name_2_person_fiscal_tax_id", QString()) \
    X(ResponsiblePerson, Global, QString, "ma_otv_person", QString()) \
    X(ProgramCaption, Global, QString, "ProgramCaption", QStringLiteral("QUONSEL ORV")) \
    X(BankName, Global, QString, "BankName", QString()) \
    X(BankMfo, Global, QString, "MFO", QString()) \
    X(FirmOkpo, Global, QString, "OKPO", QString()) \
    X(BankAccount, Global, QString, "AccountNumber", QString()) \
    X(BankCorrAccount, Global, QString, "CorrAccountNumber", QString()) \
    X(BankIban, Global, QString, "Iban", QString()) \
    X(BankSwiftCode, Global, QString, "Swiftcode", QString()) \
    X(BankClearingNumber, Global, QString, "BankClearingNumber", QString()) \
    X(BankPostconto, Global, QString, "Postconto", QString()) \
    /* Currencies and prices. */ \
    X(CurrentRate, Global, double, "current_kurs", 1.0) \
    X(MoneyName, Global, QString, "money_name", QStringLiteral("руб.")) \
    X(CentName, Global, QString, "cent_name", QStringLiteral("коп.")) \
    X(SecondCurrencyLeads, Global, bool, "val_p", false) \
    X(MoneyFeminine, Global, bool, "money_mg", false) \
    X(DeliveryCostFromGoods, Global, bool, "st_dost_main_alg", false) \
    X(AdjustDebtsOnRate, Global, bool, "zad_kurs", false) \
    X(RoundPricesOnRate, Global, bool, "kurs_cena_round", false) \
    X(UseClientRate, Global, bool, "use_cli_kurs", false) \
    X(PriceUpdateOnReceipt, Global, bool, "add_sprav_prih", true) \
    X(PriceUpdateOnRevaluation, Global, bool, "add_sprav_per", false) \
    X(CommentUpdateOnReceipt, Global, bool, "comm_update", false) \
    X(PackUpdateOnReceipt, Global, bool, "KolInPakUpdate", false) \
    X(RoundPricesWithoutVat, Global, bool, "RoundPricesWithoutVAT", true) \
    X(FiscalGroup1TaxValue, Global, double, "FiscalGroup1TaxValue", 0.2) \
    X(FiscalGroup2TaxValue, Global, double, "FiscalGroup2TaxValue", 0.0) \
    X(FiscalGroup3TaxValue, Global, double, "FiscalGroup3TaxValue", 0.0) \
    X(FiscalGroup4TaxValue, Global, double, "FiscalGroup4TaxValue", 0.0) \
    X(FiscalGroup5TaxValue, Global, double, "FiscalGroup5TaxValue", 0.0) \
    X(FiscalGroup6TaxValue, Global, double, "FiscalGroup6TaxValue", 0.0) \
    X(FiscalGroup7TaxValue, Global, double, "FiscalGroup7TaxValue", 0.0) \
    X(FiscalGroup8TaxValue, Global, double, "FiscalGroup8TaxValue", 0.0) \
    /* Documents. */ \
    X(DocumentSequenceCheck, Global, bool, "DocumentSequenceCheck", true) \
    X(BatchesBySupplier, Global, bool, "add_ree_post", false) \
    X(BatchesBySalePrice, Global, bool, "cena_rozn_grouping", false) \
    X(KeepNumbersOfCopies, Global, bool, "SaveDocumentNumbersForDocumentCopies", false) \
    X(PaymentByAgent, Global, bool, "PaymentByAgent", false) \
    X(UniqueSku, Global, bool, "UniqueSKU", false) \
    X(StartDocumentView, Global, QDate, "StartDocumentView", QDate(1980, 1, 1)) \
    X(TimeOfDateChange, Global, double, "TimeOfDateChange", Default::ByReader) \
    X(ReserveName1, Global, QString, "rez_name1", QString()) \
    X(ReserveName2, Global, QString, "rez_name2", QString()) \
    X(ReserveName3, Global, QString, "rez_name3", QString()) \
    X(ReserveName4, Global, QString, "rez_name4", QString()) \
    X(ReserveName5, Global, QString, "rez_name5", QString()) \
    X(ReserveName6, Global, QString, "rez_name6", QString()) \
    X(ReserveName7, Global, QString, "rez_name7", QString()) \
    X(ReserveName8, Global, QString, "rez_name8", QString()) \
    X(ReserveOn1, Global, bool, "rez_on1", false) \
    X(ReserveOn2, Global, bool, "rez_on2", false) \
    X(ReserveOn3, Global, bool, "rez_on3", false) \
    X(ReserveOn4, Global, bool, "rez_on4", false) \
    X(ReserveOn5, Global, bool, "rez_on5", false) \
    X(ReserveOn6, Global, bool, "rez_on6", false) \
    X(ReserveOn7, Global, bool, "rez_on7", false) \
    X(ReserveOn8, Global, bool, "rez_on8", false) \
    X(ReserveCheck1, Global, bool, "rez_ch1", false) \
    X(ReserveCheck2, Global, bool, "rez_ch2", false) \
    X(ReserveCheck3, Global, bool, "rez_ch3", false) \
    X(ReserveCheck4, Global, bool, "rez_ch4", false) \
    X(ReserveCheck5, Global, bool, "rez_ch5", false) \
    X(ReserveCheck6, Global, bool, "rez_ch6", false) \
    X(ReserveCheck7, Global, bool, "rez_ch7", false) \
    X(ReserveCheck8, Global, bool, "rez_ch8", false) \
    X(ClearDatabaseHelpPage, Local, QString, "ClearDatabaseHelpPage", QString()) \
    X(DatabaseCleared, Global, bool, "clear_base", false) \
    /* The names of the retail price levels: the level's column name, in the interface language. */ \
    X(PriceName1, Global, QString, "CenaRoznName1", Default::ByReader) \
    X(PriceName2, Global, QString, "CenaRoznName2", Default::ByReader) \
    X(PriceName3, Global, QString, "CenaRoznName3", Default::ByReader) \
    X(PriceName4, Global, QString, "CenaRoznName4", Default::ByReader) \
    X(PriceName5, Global, QString, "CenaRoznName5", Default::ByReader) \
    X(PriceName6, Global, QString, "CenaRoznName6", Default::ByReader) \
    X(PriceName7, Global, QString, "CenaRoznName7", Default::ByReader) \
    X(PriceName8, Global, QString, "CenaRoznName8", Default::ByReader) \
    X(PriceName9, Global, QString, "CenaRoznName9", Default::ByReader) \
    X(PriceName10, Global, QString, "CenaRoznName10", Default::ByReader) \
    X(PriceName11, Global, QString, "CenaRoznName11", Default::ByReader) \
    X(PriceName12, Global, QString, "CenaRoznName12", Default::ByReader) \
    X(PriceName13, Global, QString, "CenaRoznName13", Default::ByReader) \
    X(PriceName14, Global, QString, "CenaRoznName14", Default::ByReader) \
    X(PriceName15, Global, QString, "CenaRoznName15", Default::ByReader) \
    /* The web services. */ \
    X(UseFranchiseService, Global, bool, "UseFranchiseService", false) \
    X(FranchiseServiceAddress, Global, QString, "FranchiseServiceAddress", QStringLiteral("http://localhost:9021")) \
    X(FranchiseServiceCertificate, Local, QString, "FranchiseServiceCertificate", QString()) \
    X(FranchiseServiceLogin, Global, QString, "FranchiseServiceLogin", QString()) \
    X(FranchiseServicePassword, Global, QString, "FranchiseServicePassword", Default::ByReader) \
    X(FranchiseCustomerId, Global, int, "FranchiseCustomerId", 0) \
    X(MerchantId, Global, int, "MerchantId", 0) \
    X(PathToFranchCheckExport, Global, QString, "PathToFranchCheckExport", Default::DocumentsFolder) \
    X(LastFranchiseSynchro, Global, QDateTime, "DateOfLastFranchiseSynchro", QDateTime(QDate(1980, 1, 1), QTime(0, 0))) \
    X(BarcodeCatalogServiceAddress, Global, QString, "BarcodeCatalogServiceAddress", QString()) \
    X(BarcodeCatalogUserKey, Global, QString, "BarcodeCatalogUserKey", QString()) \
    X(MapsServiceAddress, Global, QString, "MapsServiceAddress", QString()) \
    X(MapsServiceKey, Global, QString, "MapsServiceKey", QString()) \
    /* The workstation: language, numbers, documents. */ \
    X(InterfaceLanguage, Local, int, "code_lng", -1) /* -1: none chosen */ \
    X(CharactersAfterPoint, Local, int, "char_after_point", 2) \
    X(ViewPeriodDays, Local, int, "view_period", 2000) \
    X(MarkUpOnPurchasePrice, Local, bool, "DiscountMarkup", false) \
    X(DefaultUnit, Local, int, "IzmerNumberDefault", 0) \
    X(DefaultReceiver, Local, int, "receiver_number_def", 0) \
    X(DefaultSupplier, Local, int, "SUPPLIER_number_def", 0) \
    X(SaveDatabaseCopyOnExit, Local, bool, "SaveDataBaseCopyOnExit", true) \
    X(CloseAfterApproval, Local, bool, "close_approve", false) \
    X(CloseReportWizard, Local, bool, "CloseReportWizard", true) \
    X(ShopMode, Local, bool, "ShopMode", false) \
    X(KitchenMode, Local, bool, "KitchenMode", false) \
    X(ViewAddProperties, Local, bool, "ViewAddProp", false) \
    X(ShowNegativeRestsWarning, Local, bool, "ShowNegativeRestsWarningMessage", true) \
    X(LabelFontName, Local, QString, "LabelFontName", QStringLiteral("Arial")) \
    X(LabelFontItalic, Local, bool, "LabelFontItalic", false) \
    X(MessageLifeTime, Local, int, "MsgLifeTime", 10) \
    /* The grids: a font part not stored leaves the grid's own. */ \
    X(HeadLines, Local, double, "HeadLines", 3.0) \
    X(EmptyRows, Local, bool, "EmptyRows", true) \
    X(HorizLinesList, Local, bool, "HorizLinesList", false) \
    X(HorizLinesGrids, Local, bool, "HorizLinesGrids", true) \
    X(GridBottomLine, Local, bool, "GridBottomLine", true) \
    X(AlternatingRowStyling, Local, bool, "AlternatingRowStyling", true) \
    X(GoodsFetchStyle, Local, bool, "TovarFetchStyle", false) \
    X(SaveGridStyle, Local, bool, "SaveGridStyle", true) \
    X(RefreshGrid, Local, int, "RefreshGrid", 0) /* 0 at once, 1 by the user (F5); the stock card knows two more */ \
    X(RefreshGridOnceDelay, Local, int, "RefreshGridOnceDelay", 2) \
    X(RefreshGridTime, Local, int, "RefreshGridTime", 5) \
    X(NextColumnAfterEnter, Local, bool, "DirectionAfterEnter", false) \
    X(GridFontName, Local, QString, "GridFontName", QStringLiteral("Arial")) \
    X(GridFontBold, Local, bool, "GridFontBold", false) \
    X(GridFontItalic, Local, bool, "GridFontItalic", false) \
    X(GridFontSize, Local, double, "GridFontSize", 9.0) \
    X(GridHeadFontName, Local, QString, "GridHeadFontName", QStringLiteral("Arial")) \
    X(GridHeadFontBold, Local, bool, "GridHeadFontBold", false) \
    X(GridHeadFontItalic, Local, bool, "GridHeadFontItalic", false) \
    X(GridHeadFontSize, Local, double, "GridHeadFontSize", 9.0) \
    /* Reports and printed forms. */ \
    X(ReportPath, Local, QString, "ReportPath", Default::ReportFolder) \
    X(PrintReportToTiff, Local, bool, "PrintReportToTIFF", false) \
    X(PathToTiff, Local, QString, "PathToTIFF", Default::DataFolder) \
    X(SITareVisible, Local, bool, "SITareVisible", true) \
    X(VatInPrice, Local, bool, "VATinPrice", true) \
    X(AltRowReport, Local, bool, "AltRowReport", false) \
    X(PageNumeration, Local, bool, "PageNumeration", false) \
    X(CellBorders, Local, bool, "CellBorders", true) \
    X(CellBorderColor, Local, int, "CellBorderColor", 0) \
    X(ReportFontColor, Local, int, "ReportFontColor", 0) \
    X(WaterMarkOn, Local, bool, "WaterMarkOn", false) \
    X(WaterMarkPath, Local, QString, "WaterMarkPath", QString()) \
    X(LogoTypeOn, Local, bool, "LogoTypeOn", false) \
    X(LogoTypePath, Local, QString, "LogoTypePath", QString()) \
    X(TocVisible, Local, bool, "TOCVisible", false) \
    X(DefaultReportNumber, Local, int, "DefaultReportNumber", 0) \
    X(LastReport, Local, int, "LastReport", 0) \
    /* Terminals, news, slips. */ \
    X(TerminalType, Local, QString, "TCDType", QStringLiteral("CipherLab 8001")) \
    X(ShowNewsPopUp, Local, bool, "ShowNewsPopUp", true) \
    X(NewsServiceAddress, News, QString, "NewsServiceAddress", QString()) \
    X(NewsServiceNamespace, News, QString, "NewsServiceNamespace", QStringLiteral("http://tempuri.org/")) \
    X(NewsSiteAddress, News, QString, "NewsSiteAddress", QString()) \
    X(PrintSlips, Local, bool, "PrintSlips", false) \
    /* Links and paths. */ \
    X(PathToTcd, Local, QString, "PathToTCD", Default::DocumentsFolder) \
    X(PathToFiscalPrinter, Local, QString, "PathToFiscalPrinter", Default::DataFolder) \
    X(ConnectionTimeOut, Local, int, "ConnectionTimeOut", 30) \
    X(CommandTimeOut, Local, int, "CommandTimeOut", 300) \
    X(PathToNewBase, Local, QString, "PathToNewBase", Default::ProgramFolder) \
    /* The shop server and the exchange. */ \
    X(ShopServerMode, Local, bool, "ShopServerMode", false) \
    X(ServerCycleTime, Local, int, "ServerCycleTime", 30000) \
    X(PathForImportCashChecks, Local, QString, "PathForImportCashChecks", Default::DataFolder) \
    X(UseFtpTransport, Local, bool, "UseFTPTransport", false) \
    X(FtpAddress, Local, QString, "FTPAddress", QString()) \
    X(FtpLogin, Local, QString, "FTPLogin", QStringLiteral("anonymous")) \
    X(FtpPassword, Local, QString, "FTPPassword", QString()) \
    X(ExchangeCodePage, Local, QString, "ExchangeCodePage", QStringLiteral("WINDOWS-1251")) \
    X(ShopServerUsers, Local, QString, "ShopServerUsers", QString()) \
    X(RecognitionByBarcode, Local, int, "RecognitionAlg", 0) \
    /* The data terminal's port and its lists' positions. */ \
    X(TerminalPort, Local, QString, "TCDComPort", Default::ByReader) \
    X(TerminalBaudRate, Local, int, "TCDBaudRate", 4) \
    X(TerminalModel, Local, int, "TCDModel", 0) \
    X(TerminalTimerInterval, Local, int, "TCDTimerInterval", 1) \
    X(TerminalTimeOut, Local, int, "TCDTimeOut", 1) \
    /* The connections: the main database's, the server it moved to, a fresh copy's target, and
       the folder of the reserve copies (the data folder's "BackUp" while none is chosen). */ \
    X(ConnectionString, Local, QString, "ORVConnectionString", Default::ByReader) \
    X(MovedToServerConnectionString, Local, QString, "MovedToServerConnectionString", QString()) \
    X(FreshCopyConnectionString, Local, QString, "FreshCopyConnectionString", QString()) \
    X(MainDatabaseCheckedOn, Local, QString, "MainDatabaseCheckedOn", QString()) \
    X(BackupFolder, Local, QString, "PathToBackUp", Default::ByReader) \
    /* What the workstation remembers between runs. */ \
    X(ColourScheme, Local, QString, "ORVStyle", QStringLiteral("Blue")) \
    X(ActivePointNumber, Local, int, "ActivePointNumber", 0) \
    X(SettlementsWithoutZeros, Local, int, "VzrNoNull", 0) /* -1: balances of zero left out */ \
    X(ShowNullReceipt, Local, bool, "ShowNullReceipt", false) \
    X(MainWindowState, Local, int, "ORV.WindowsState", 0) \
    X(SettingsPageGroup, Local, int, "TaskBarItemGroupIndex", 1) \
    X(SettingsPageItem, Local, int, "TaskBarItemIndex", 1) \
    X(ReportViewPaneWidth, Local, int, "report_view!PaneWidth", 300) \
    X(StockRegisterNode, Local, QString, "main_form!defNode", QString()) \
    X(StockRegisterWithoutZeros, Local, bool, "main_form!no_null", false) \
    X(SettlementReserveSorting, Local, int, "vzr!list_nakl.SortingColumn2", 5) \
    X(SettlementReserveFilterBar, Local, bool, "vzr!rezerv_list_filter", false) \
    X(DepartmentListFilterBar, Local, bool, "point_list!list_filter", false) \
    X(ChildWindowState, Local, int, "MDIChild.WindowsState", 0)

// Families: X(identifier, store, type, name pattern, default)
#define ORV_SETTING_FAMILIES(X) \
    /* The article and commercial agent a new document of a type starts with (the type's code). */ \
    X(DocumentArticle, Local, int, "ArticlNumber%1", 0) \
    X(DocumentAgent, Local, int, "CommAgentNumber%1", 0) \
    /* The grids a window shows: sorting, filter bar, pane (the window or grid's name). */ \
    X(SortingColumn, Local, int, "%1.SortingColumn", 1) \
    X(SortingReverse, Local, bool, "%1.SortingReverse", false) \
    X(FilterBar, Local, bool, "%1!FilterBar", false) \
    X(HidePane, Local, bool, "%1!HidePane", false) \
    X(BatchSorting, Local, int, "%1!party_data.Sort", 0) \
    X(RecipeSorting, Local, int, "%1!recipe_data.Sort", 0) \
    /* A grid column's place, width and whether it shows (its layout key, see ui/column_layout.h);
       a window's place and size (the window's name): not stored, the grid or window as designed. */ \
    X(ColumnOrder, Local, int, "%1>>Order", Default::ByReader) \
    X(ColumnWidth, Local, int, "%1>>Width", Default::ByReader) \
    X(ColumnVisible, Local, bool, "%1>>Visible", Default::ByReader) \
    X(WindowWidth, Local, int, "%1.Width", Default::ByReader) \
    X(WindowHeight, Local, int, "%1.Height", Default::ByReader) \
    X(WindowLeft, Local, int, "%1.Left", Default::ByReader) \
    X(WindowTop, Local, int, "%1.Top", Default::ByReader) \
    /* The descriptions of the classes and main codes of the chart of accounts (the class, the code). */ \
    X(AccountClassDescription, Global, QString, "AccountClass%1Descr", QString()) \
    X(AccountMainCodeDescription, Global, QString, "AccountMainCode%1Descr", QString()) \
    /* The documents a user opened last (the user's number). */ \
    X(RecentDocuments, Local, QString, "RecentDocuments%1", QString())
// clang-format on
