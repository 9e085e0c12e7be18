#include "maintenance/base_clear.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/guarded.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

#include <QDate>
#include <QList>

namespace orv {

namespace {

bool confirmed(Context& ctx, MessageId question)
{
    return ShowMessage(ctx, question, {}, vbOKCancel | vbQuestion) == vbOK;
}

// The groups the user chose, in the order the questions come.
QList<ClearStage> chosenStages(Context& ctx)
{
    if (ShowMessage(ctx, Msg::ClearDocuments, {}, vbOKCancel | vbExclamation) == vbCancel)
        return {};
    QList<ClearStage> stages{ClearStage::Documents};
    if (confirmed(ctx, Msg::ClearGoods)) {
        stages << ClearStage::Goods;
        if (confirmed(ctx, Msg::ClearCategories))
            stages << ClearStage::Categories;
    }
    if (confirmed(ctx, Msg::ClearRoutes))
        stages << ClearStage::Routes;
    if (confirmed(ctx, Msg::ClearParties))
        stages << ClearStage::Parties;
    if (confirmed(ctx, Msg::ClearArticles))
        stages << ClearStage::Articles;
    return stages;
}

void clear(Context& ctx, const QList<ClearStage>& stages)
{
    Connection& db = ctx.mainConnection();
    Transaction t(db);
    for (ClearStage stage : stages) {
        for (const QString& sql : clearStatements(stage))
            db.execute(sql);
        // Numbering starts again at 1 for every document type and department.
        if (stage == ClearStage::Documents)
            db.execute(QStringLiteral("delete from orv_par where param_name like 'NewDocNumber%'"));
    }
    setting::write(ctx, setting::DatabaseCleared, false);
    setting::write(ctx, setting::LastFranchiseSynchro, setting::LastFranchiseSynchro.fallback);
    t.commit();
}

} // namespace

QStringList clearStatements(ClearStage stage)
{
    switch (stage) {
    case ClearStage::Documents:
        return {QStringLiteral("delete from jrn"),        QStringLiteral("delete from jrn_opl"),
                QStringLiteral("delete from jrn_rezerv"), QStringLiteral("delete from route_nakl_list"),
                QStringLiteral("delete from route_list"), QStringLiteral("delete from list"),
                QStringLiteral("delete from nakl_prop"),  QStringLiteral("delete from order_ext"),
                QStringLiteral("delete from nakl"),       QStringLiteral("update point set saldo=0, saldo_dol=0"),
                QStringLiteral("delete from reestr"),     QStringLiteral("delete from import_key")};
    case ClearStage::Goods:
        return {QStringLiteral("delete from OrdersRedirection"), QStringLiteral("delete from recipe_list"), QStringLiteral("delete from recipe"),
                QStringLiteral("delete from tovar_code"),        QStringLiteral("delete from tovar"),       QStringLiteral("delete from izmer")};
    case ClearStage::Categories:
        return {QStringLiteral("delete from kat_agent"), QStringLiteral("delete from kat")};
    case ClearStage::Routes:
        return {QStringLiteral("delete from route_point"), QStringLiteral("delete from route_agent"), QStringLiteral("delete from route")};
    case ClearStage::Parties:
        return {QStringLiteral("delete from point_agent"), QStringLiteral("delete from delive_point"), QStringLiteral("delete from point"),
                QStringLiteral("delete from cli_group"),   QStringLiteral("delete from user_rights")};
    case ClearStage::Articles:
        return {QStringLiteral("delete from articl")};
    }
    return {};
}

bool BaseClear(Context& ctx, const BaseClearServices& services)
{
    return guarded(ctx, QStringLiteral("BaseClear"), false, [&] {
        if (!AdminIsAccess(ctx, ctx.activeUser())) {
            ShowMessage(ctx, Msg::ClearForAdministratorsOnly);
            return false;
        }
        const QString page = setting::read(ctx, setting::ClearDatabaseHelpPage).trimmed();
        if (!page.isEmpty() && ShowMessage(ctx, Msg::ClearTutorialOffer, {}, vbYesNo | vbQuestion) == vbYes && services.openPage)
            services.openPage(page);
        const QList<ClearStage> stages = chosenStages(ctx);
        if (stages.isEmpty())
            return false;
        ctx.ui.setBusy(true);
        clear(ctx, stages);
        ctx.ui.setBusy(false);
        setting::write(ctx, setting::SaveDatabaseCopyOnExit, true);
        ShowMessage(ctx, Msg::DatabaseCleared);
        // The windows hold what was deleted: the next start works on the cleared database.
        ctx.ui.terminate(0);
        return true;
    });
}

} // namespace orv
