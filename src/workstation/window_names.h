#pragma once
#include <QString>

namespace orv {

// The program's windows by design name: the one table every layer names a window from (the
// window registry, the commands, the ribbon's state rules, the document code that asks which
// window is active). Names are matched without regard to letter case.
namespace WindowNames {
// The main window, its dialogs and the report windows.
inline const QString MainWindow = QStringLiteral("orv");
inline const QString ConnectionDialog = QStringLiteral("BaseConnector");
inline const QString SettingsDialog = QStringLiteral("settingsForm");
inline const QString ReportViewer = QStringLiteral("report_view");
inline const QString ReportWizard = QStringLiteral("report_wizard");
inline const QString GoodsImport = QStringLiteral("TovarImport");
// The stock register and its batch card.
inline const QString StockRegister = QStringLiteral("main_form");
inline const QString StockRecordCard = QStringLiteral("reestr_card");
// The documents: the journal, the settlements, the document editors.
inline const QString Journal = QStringLiteral("nakl_list");
inline const QString Settlements = QStringLiteral("vzr");
inline const QString SettlementsList = QStringLiteral("vzr_list");
inline const QString IncomingWaybill = QStringLiteral("nakl_prihod");
inline const QString OutgoingWaybill = QStringLiteral("nakl_rashod");
inline const QString Act = QStringLiteral("akt_per");
inline const QString ProductionAct = QStringLiteral("ProdAct");
inline const QString CashOrder = QStringLiteral("CashOrder");
inline const QString Order = QStringLiteral("Order");
// The reference lists and cards.
inline const QString GoodsList = QStringLiteral("tovar_sprav_list");
inline const QString GoodsCard = QStringLiteral("tovar_form");
inline const QString Units = QStringLiteral("uom_list");
inline const QString ClientList = QStringLiteral("cli_list");
inline const QString ClientCard = QStringLiteral("client_form");
inline const QString ClientGroups = QStringLiteral("cli_group_list");
inline const QString PointList = QStringLiteral("point_list");
inline const QString PointCard = QStringLiteral("PointCard");
inline const QString PointGroups = QStringLiteral("point_group_list");
inline const QString UserList = QStringLiteral("user_list");
inline const QString UserCard = QStringLiteral("UserCard");
inline const QString Articles = QStringLiteral("articl_list");
inline const QString DepartmentAccounts = QStringLiteral("account_list");
inline const QString AccountPlan = QStringLiteral("AccountPlan");
inline const QString TransactionSchemes = QStringLiteral("ComplexTransList");
// Delivery.
inline const QString Cars = QStringLiteral("car_list");
inline const QString RouteList = QStringLiteral("route_list");
inline const QString RouteCard = QStringLiteral("RouteCard");
inline const QString RouteWaybillList = QStringLiteral("RouteNaklList");
inline const QString RouteWaybillCard = QStringLiteral("RouteNaklCard");
} // namespace WindowNames

} // namespace orv
