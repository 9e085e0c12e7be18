/*
 * Changes the stored exchange rate and revalues stock and, when the setting asks for it, partner
 * debts to match. ApplyNewRate runs the checks and questions first, then hands the work to revalue
 * inside one posting transaction. There each department gets its act, correctDebts adds the
 * partners' corrections, and the rate setting is written last. One run number, drawn once, ties
 * the acts and corrections together. A step that returns false ends the run, and that result
 * reaches the caller as RateChange::Failed.
 */
#include "settings/rate_revaluation.h"

#include <QLocale>

#include "common/documents/doc_numbering.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/row_insert.h"
#include "common/settings/document_article.h"
#include "documents/currency_act.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/acts/currency_revaluation_rollback.h"
#include "posting/acts/revaluation_act.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/settlements/cash_order.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/guarded.h"
#include "session/posting_transaction.h"
#include "workstation/context.h"

namespace orv::settings {

using namespace posting;

namespace {

const QString kProcedure = QStringLiteral("btnApply_Click");
const QString kForm = QStringLiteral("settingsForm");
constexpr int kRateScale = 1000000000;

void status(Context& ctx, const QString& text)
{
    WriteStatusBarText(ctx, text);
}

// Midnight of the active date. The search for later revaluations compares with a strict "greater
// than", so a row dated exactly this midnight does not block a new run.
QDateTime businessDay(Context& ctx)
{
    return QDateTime(ActiveDate(ctx), QTime(0, 0));
}

// The basis the acts carry too: "Currency Revaluation from <old> to <new>".
QString basisText(Context& ctx, double oldRate, double newRate)
{
    // The shortest form prints just the digits needed to read the same double back, with the
    // system locale's decimal sign, so 41.5 gets no trailing noise.
    const QLocale& locale = ctx.systemLocale();
    const auto rate = [&](double r) { return locale.toString(r, 'g', QLocale::FloatingPointShortest); };
    return TranslateWord(ctx, QStringLiteral("Currency Revaluation from"), kForm, QStringLiteral("btnApply")) + QLatin1Char(' ') + rate(oldRate) +
           QLatin1Char(' ') + TranslateWord(ctx, QStringLiteral("to"), kForm, QStringLiteral("btnApply")) + QLatin1Char(' ') + rate(newRate);
}

// Each partner whose balance the new rate changes gets an approved client debt correction,
// marked as this revaluation's own (its number and its date find it again on roll-back).
bool correctDebts(Context& ctx, int firstDepartment, double oldRate, double newRate, const QString& run)
{
    // Decides which balance stays fixed. With saldo_dol 100 and a rate going from 40 to 41.5,
    // national is 4150 - 4000 = 150. Otherwise, with saldo 8300, second is 200 - 207.5 = -7.5. The
    // second case divides by both rates, so both must be above zero on entry: ApplyNewRate checks
    // the new one, revalue the old one.
    const bool secondLeads = ctx.valP() != 0;
    const QString basis = basisText(ctx, oldRate, newRate);
    RecordsetPtr partners = lookup::open(ctx, QStringLiteral("select point_number, saldo, saldo_dol from point where post<>0 order by point_number"));
    Connection& connection = ctx.mainConnection();
    for (; !partners->eof(); partners->moveNext()) {
        const double saldo = amountOf(*partners, "saldo"), saldoDol = amountOf(*partners, "saldo_dol");
        const double national = secondLeads ? saldoDol * newRate - saldoDol * oldRate : 0;
        const double second = secondLeads ? 0 : saldo / newRate - saldo / oldRate;
        // Skipped before a document number is drawn, so partners with a zero balance use none up.
        if (national == 0 && second == 0)
            continue;
        const int activePoint = ctx.activePointNumber();
        const QString number = GetNewDocNumber(ctx, code(DocType::ClientDebtCorrection), true, activePoint);
        const QDateTime date = businessDay(ctx);
        // Read before revalue writes the new rate, which happens only after the last correction.
        const double stored = current_kurs(ctx);
        const int correction =
            insertRow(connection, QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                      {{QStringLiteral("doc_number"), number},
                       {QStringLiteral("point1_number"), activePoint > 0 ? activePoint : firstDepartment},
                       {QStringLiteral("point2_number"), wholeOf(*partners, "point_number")},
                       {QStringLiteral("date_utv"), date},
                       {QStringLiteral("date_nakl"), date},
                       {QStringLiteral("articl_number"), ArticleNumberDef(ctx, code(DocType::ClientDebtCorrection))},
                       {QStringLiteral("rash_prih"), national + second > 0 ? 1 : 0},
                       {QStringLiteral("nakl_type"), code(DocType::ClientDebtCorrection)},
                       {QStringLiteral("sum_rozn"), std::fabs(national)},
                       {QStringLiteral("sum_dol"), std::fabs(second)},
                       {QStringLiteral("utv"), 0},
                       {QStringLiteral("cena_rozn_select"), 0},
                       {QStringLiteral("kurs"), stored},
                       {QStringLiteral("sys_kurs"), stored},
                       {QStringLiteral("osn"), basis},
                       // The column holds document keys: a correction is attached to none.
                       {QStringLiteral("bundle_nakl_number"), 0},
                       {QStringLiteral("user_number"), ctx.activeUser()}});
        insertRow(connection, QStringLiteral("nakl_prop"), QStringLiteral("nakl_prop_number"),
                  {{QStringLiteral("nakl_number"), correction},
                   {QStringLiteral("property_name"), kCurrencyRevaluationProperty},
                   {QStringLiteral("property_value"), run}});
        // The correction was inserted with utv 0 and is approved here, once its run property is in
        // place. A refusal stops the loop, and revalue passes the false on to the transaction.
        if (!CashOrderUtv(ctx, correction, ctx.activeUser()))
            return false;
    }
    return true;
}

// The run inside its transaction: an approved act per department with stock, the debt
// corrections when asked for, the new rate last.
bool revalue(Context& ctx, double oldRate, double newRate)
{
    const QDateTime day = businessDay(ctx);
    RecordsetPtr departments = lookup::open(ctx, QStringLiteral("select point_number, name_point from point where post=0 order by point_number"));
    // With no departments there are no acts and no debt corrections either, but the new rate is
    // still stored.
    if (!departments->eof()) {
        const int first = wholeOf(*departments, "point_number");
        // Drawn once, for the first department, and shared by every act and correction of this
        // run; a number per department would break the link between them.
        const QString run = GetNewDocNumber(ctx, code(DocType::CurrencyRevaluation), true, first);
        const QString making = TranslateWord(ctx, QStringLiteral("Create Currency Revaluation Act... Department:"), ctx.ui.activeFormName()) + QLatin1Char(' ');
        for (; !departments->eof(); departments->moveNext()) {
            // Pending events are handled while the transaction is open, so the user can reach the
            // window in mid-run. That is why Running has the form disable Apply and the rate.
            ctx.ui.processEvents();
            status(ctx, making + textOf(*departments, "name_point"));
            ctx.ui.processEvents();
            const int act = CreateCurrencyAkt(ctx, wholeOf(*departments, "point_number"), newRate, day, run);
            // Tested ahead of the failure check below, so a department without batches is passed
            // over and does not end the run.
            if (act == CurrencyAkt::kNoBatches)
                continue;
            if (act < 0 || !AktPerUtv(ctx, act, ctx.activeUser(), true))
                return false;
        }
        // The old rate matters only for debts: with this setting off, a first rate can be set
        // while the stored one is 0.
        if (setting::read(ctx, setting::AdjustDebtsOnRate)) {
            // Balances are revalued from the old rate: from none, they cannot be.
            if (oldRate <= 0)
                return refuse(ctx, Msg::StoredRateNotAboveZero, {oldRate});
            if (!correctDebts(ctx, first, oldRate, newRate, run))
                return false;
        }
    }
    // Reached only when every act and correction succeeded; an earlier return leaves the setting
    // unwritten.
    setting::write(ctx, setting::CurrentRate, newRate);
    return true;
}

// Tells the window while the transaction is open, however it ends.
class Running {
public:
    explicit Running(const std::function<void(bool)>& tell) : m_tell(tell)
    {
        if (m_tell)
            m_tell(true);
    }
    // Also runs when an exception unwinds the block, so the window does not stay locked.
    ~Running()
    {
        if (m_tell)
            m_tell(false);
    }
    // A copy would report the end a second time when destroyed.
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    // Held by reference: the function must outlive this object, as ApplyNewRate's parameter does.
    const std::function<void(bool)>& m_tell;
};

} // namespace

bool rateDiffers(Context& ctx, double newRate)
{
    return corr_op(ctx, newRate - current_kurs(ctx), kRateScale) != 0;
}

bool acceptableRate(Context& ctx, double newRate)
{
    // Written so that NaN is refused along with zero and negative rates.
    if (newRate > 0)
        return true;
    ShowMessage(ctx, Msg::ExchangeRateNotAboveZero, {newRate});
    return false;
}

RateChange ApplyNewRate(Context& ctx, double newRate, const std::function<void(bool running)>& running)
{
    return guarded(ctx, kProcedure, RateChange::Failed, [&] {
        // Comes before the range check, so an untouched rate of 0 yields Unchanged with no
        // message.
        if (!rateDiffers(ctx, newRate))
            return RateChange::Unchanged;
        if (!acceptableRate(ctx, newRate))
            return RateChange::Failed;
        if (ShowMessage(ctx, Msg::RevalueAtNewRateQuestion, {}, vbOKCancel) == vbCancel) {
            // The window closes on this answer: the typed rate must not go without a word.
            ShowMessage(ctx, Msg::NewRateNotStored, {newRate, current_kurs(ctx)});
            return RateChange::Declined;
        }
        // Taken before the transaction, since the debt corrections and the basis text need the
        // rate being replaced.
        const double oldRate = current_kurs(ctx);
        RecordsetPtr later = lookup::open(ctx, QStringLiteral("select date_utv from nakl where nakl_type=? and date_utv>? order by date_utv"),
                                          {code(DocType::CurrencyRevaluation), businessDay(ctx)});
        // Rows come in date order, so the message names the earliest of the later revaluations.
        if (!later->eof()) {
            ShowMessage(ctx, Msg::LaterCurrencyRevaluationExists, {fieldOf(*later, "date_utv")});
            status(ctx, TranslateWord(ctx, QStringLiteral("Transaction Rollbacked"), ctx.ui.activeFormName()));
            return RateChange::Failed;
        }
        // The inner block ends Running before the closing message, so the window is already
        // released when that message appears.
        bool done = false;
        {
            Running tell(running);
            done = RunPostingTransaction(ctx, kProcedure, [&] { return revalue(ctx, oldRate, newRate); });
        }
        if (!done)
            return RateChange::Failed;
        ShowMessage(ctx, Msg::CurrencyRevaluationDone);
        return RateChange::Done;
    });
}

} // namespace orv::settings
