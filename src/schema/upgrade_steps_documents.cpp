#include "schema/column_kinds.h"
#include "schema/upgrade_step.h"

namespace orv {

using namespace cols;
using namespace steps;

// Identifiers and order-header fields of documents; licence, contract, legal and bank details
// of parties and the time of their last change; payment and print fields of documents.
QList<UpgradeStep> upgradeStepsDocuments()
{
    const QString nakl = QStringLiteral("nakl");
    const QString point = QStringLiteral("point");
    const QString zero = QStringLiteral("0");
    const QString blank = QStringLiteral("' '");
    const QString empty = QStringLiteral("''");

    return {
        add(nakl, guid(QStringLiteral("DocumentGuid"))),
        add(nakl, guid(QStringLiteral("TopDocumentGuid"))),
        add(nakl, whole(QStringLiteral("agent_number")), zero),
        add(nakl, text(QStringLiteral("ModeOfShipment"), 50), empty),
        add(nakl, text(QStringLiteral("SupplierRef"), 50), empty),
        add(nakl, text(QStringLiteral("RFQ"), 50), empty),
        add(nakl, text(QStringLiteral("MaterialReq"), 50), empty),
        add(nakl, text(QStringLiteral("SoAndProject"), 50), empty),
        add(nakl, date(QStringLiteral("DeliveryDate"))),
        drop(point, QStringLiteral("licence_date")),
        addFilled(point, date(QStringLiteral("licence_end_date")), FillKind::ZeroDate),
        addFilled(point, date(QStringLiteral("contract_start_date")), FillKind::ZeroDate),
        addFilled(point, date(QStringLiteral("contract_end_date")), FillKind::ZeroDate),
        add(point, whole(QStringLiteral("point_type")), zero),
        add(point, text(QStringLiteral("kpp"), 10), blank),
        add(point, text(QStringLiteral("corr_account"), 32), blank),
        // The database's time is read here on every run, whether or not a column needs it.
        readServerTime(),
        addFilled(point, date(QStringLiteral("last_edit_date")), FillKind::ServerTime),
        add(point, text(QStringLiteral("name_1_person_fiscal_tax_id"), 50), blank),
        add(point, text(QStringLiteral("name_2_person_fiscal_tax_id"), 50), blank),
        add(nakl, real(QStringLiteral("sum_opl")), zero),
        add(nakl, real(QStringLiteral("sum_opl_dol")), zero),
        add(nakl, real(QStringLiteral("client_discount")), zero),
        add(nakl, flag(QStringLiteral("auto_payment")), zero),
        // Documents that existed before the column count as printed.
        addFilled(nakl, date(QStringLiteral("print_date")), FillKind::WorkstationTime),
        // A kitchen workstation's hold on a transfer query while it prints it; empty otherwise.
        add(nakl, date(QStringLiteral("print_claim"))),
    };
}

} // namespace orv
