#include "posting/frame/attached_acts.h"

#include "common/lookup.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/acts/revaluation_act.h"
#include "posting/frame/document_deletion.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "schema/document_type.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

// The goods and cash kinds whose settlements can rest on the document they are attached to.
constexpr DocType kSettlingKinds[] = {DocType::SalesInvoice, DocType::ReturnToVendor, DocType::PurchaseInvoice,
                                      DocType::PayInSlip,    DocType::PaymentOrder,   DocType::ReturnReport};

} // namespace

SqlStatement attachedDocumentsRead(const Session& session, int owner)
{
    QVariantList params{owner, code(DocType::Revaluation)};
    QStringList marks{QStringLiteral("?")};
    for (DocType t : kSettlingKinds) {
        marks << QStringLiteral("?");
        params << code(t);
    }
    // Nearly every document is attached to none (0): a number bound alone would be planned by
    // the server as if it could be that one, for every run again. A document's number is never
    // 0, and the range that says so lets the server keep one plan, a look-up of the attached ones
    // by the index. The file engine, told the same range, would rather walk the whole table in
    // number order than sort the few rows the index finds: it gets the equality alone.
    const QString notNone = session.mainConnection().isPostgres() ? QStringLiteral(" and bundle_nakl_number>0") : QString();
    return {QStringLiteral("select nakl_number, nakl_type from nakl where bundle_nakl_number=?%1 and utv<>0 and nakl_type in (%2)"
                           " order by nakl_number")
                .arg(notNone, marks.join(QLatin1Char(','))),
            params};
}

AttachedDocuments readAttachedDocuments(Session& session, int owner)
{
    const SqlStatement read = attachedDocumentsRead(session, owner);
    RecordsetPtr rows = lookup::open(session, read.sql, read.params);
    AttachedDocuments attached;
    for (; !rows->eof(); rows->moveNext()) {
        if (wholeOf(*rows, "nakl_type") == code(DocType::Revaluation))
            attached.acts << wholeOf(*rows, "nakl_number");
        else
            attached.settlementsRest = true;
    }
    return attached;
}

bool undoAttachedActs(Context& ctx, int owner, bool interactive, AttachedActs expected)
{
    return undoAttachedActs(ctx, owner, readAttachedDocuments(ctx, owner).acts, interactive, expected);
}

bool undoAttachedActs(Context& ctx, int owner, const QList<int>& acts, bool interactive, AttachedActs expected)
{
    if (expected == AttachedActs::AtMostOne && acts.size() > 1)
        return refuse(ctx, Msg::SeveralActsAttached, {owner});
    for (int act : acts) {
        if (!AktPerOtk(ctx, act, interactive) || !DeleteDocument(ctx, act))
            return false;
    }
    return true;
}

} // namespace orv
