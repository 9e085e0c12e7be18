/*
 * Settles a document's money: opens its amount, sets it against other documents and moves the
 * partner's balance. settle() drives a Settlement object through these steps in that order, and
 * wayOf() picks between one attached document, the partner's open counter-documents, or neither.
 * The steps share the document row, where sum_vzr keeps the full amount and sum_opl counts down
 * what is still open. MakeOpl() locks the row itself, while MakeOplOfHeldDocument() works on a row
 * its caller already holds. Rows are saved as the steps go, so a refusal can follow earlier writes
 * and the caller must not commit it.
 */
#include "posting/settlements/settlement.h"

#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "common/money/cash_flow_articles.h"
#include "common/prices/rounding.h"
#include "db/decimal_round.h"
#include "db/error.h"
#include "db/value_text.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "workstation/context.h"

#include <cmath>
#include <optional>

namespace orv {

using namespace posting;

namespace {

// An attached payment may exceed the open amount of its document by less than a cent.
constexpr double kCent = 0.01;

// Used both for the document itself and for the attached one, so the two are read with the same
// columns.
const QString kDocumentSql = QStringLiteral("select * from nakl where nakl_number=?");

bool paymentByAgent(Session& session)
{
    return setting::read(session, setting::PaymentByAgent);
}

// SetJrnOpl's row, for a first document of the type `typeCode`: one statement.
void writeJrnOpl(Session& session, int typeCode, int nakl1Number, int nakl2Number, double amount, double amountDol, const QDateTime& date)
{
    // An invalid date is stored as Null.
    session.mainConnection().execute(
        QStringLiteral("insert into jrn_opl (nakl1_number, nakl2_number, sum_opl, sum_opl_dol, nakl_type, date_opl) values (?, ?, ?, ?, ?, ?)"),
        {nakl1Number, nakl2Number, amount, amountDol, typeCode, date.isValid() ? QVariant(date) : nullValue()});
}

// SetJrnOpl for a settlement of the document a posting holds: its type is the held row's.
void setJrnOplOfHeld(Session& session, const Recordset& doc, int nakl2Number, double amount, double amountDol, const QDateTime& date)
{
    // Taking the type from the held row spares the lookup that SetJrnOpl() makes. The procedure
    // name is the same for both ways in.
    inProcedure("SetJrnOpl", [&] { writeJrnOpl(session, wholeOf(doc, "nakl_type"), wholeOf(doc, "nakl_number"), nakl2Number, amount, amountDol, date); });
}

// A sale the shop server imports keeps its stored amounts and is settled with nothing.
bool isImportedSale(const Recordset& doc, bool shopServer)
{
    return is(wholeOf(doc, "nakl_type"), DocType::SalesInvoice) && shopServer;
}

// The two amounts of one settlement.
struct Amounts {
    double national = 0;
    double second = 0;
};

// One run of MakeOpl over the document's row.
class Settlement {
public:
    // The leading currency and the shop server mode are read once here, so that each comparison
    // within one run uses the same column and the same rules.
    Settlement(Context& ctx, Recordset& doc, bool actPass)
        : m_ctx(ctx), m_doc(doc), m_actPass(actPass), m_secondLeads(ctx.valP() != 0), m_shopServer(ctx.shopServerMode())
    {
    }

    // The settlement amount by the first rule that applies, opened in full.
    void openAmounts()
    {
        // The order of the rules matters. A passive article wins over the rest and leaves both
        // amounts at 0, even for an imported sale or a purchase.
        const int type = wholeOf(m_doc, "nakl_type");
        double vzr = 0;
        double vzrDol = 0;
        if (m_actPass) {
            // a passive article neither settles nor moves a balance
        } else if (is(type, DocType::PurchaseInvoice) && !flagOf(m_doc, "return")) {
            // A purchase owes its goods plus its expenses: sum_opt 100 with nakl_rash 15 opens
            // 115. A purchase marked as a return does not come here and takes sum_rozn like other
            // documents.
            vzr = amountOf(m_doc, "sum_opt") + amountOf(m_doc, "nakl_rash");
            vzrDol = amountOf(m_doc, "sum_opt_dol") + amountOf(m_doc, "nakl_rash_dol");
        } else if (importedSale()) {
            vzr = amountOf(m_doc, "sum_vzr");
            vzrDol = amountOf(m_doc, "sum_vzr_dol");
        } else {
            vzr = amountOf(m_doc, "sum_rozn");
            vzrDol = amountOf(m_doc, "sum_dol");
        }
        // Stored without the noise of the sums they are made of.
        vzr = roundNoise(vzr);
        vzrDol = roundNoise(vzrDol);
        // Both pairs start equal, but only sum_opl is lowered by the settlement. moveBalance()
        // later reads sum_vzr, so the balance moves by the full amount however much was settled.
        setField(m_doc, "sum_vzr", vzr);
        setField(m_doc, "sum_vzr_dol", vzrDol);
        setField(m_doc, "sum_opl", vzr);
        setField(m_doc, "sum_opl_dol", vzrDol);
        m_doc.update();
    }

    bool importedSale() const { return isImportedSale(m_doc, m_shopServer); }

    // The whole open amount against the document this one is attached to.
    bool settleWithAttached(int bundle)
    {
        // A passive article has just opened 0, so it is let past this test; otherwise each such
        // document with an attachment would be refused.
        if (!m_actPass && leadingOpen(m_doc) <= 0)
            return refuse(m_ctx, Msg::NothingToSettle);
        const SqlStatement read = attachedDocumentRead(m_ctx, bundle);
        RecordsetPtr attached = lookup::open(m_ctx, read.sql, read.params, LockType::Optimistic);
        if (attached->eof())
            return refuse(m_ctx, Msg::AttachedDocumentNotFound, {bundle});
        if (!flagOf(*attached, "utv")) {
            if (!m_shopServer)
                return refuse(m_ctx, Msg::AttachedDocumentNotApproved, {wholeOf(*attached, "nakl_number")});
            // In shop server mode the refusal is the same but no message is shown.
            return false;
        }
        if (wholeOf(*attached, "point2_number") != wholeOf(m_doc, "point2_number"))
            return refuse(m_ctx, Msg::AttachedDocumentOtherPartner);
        if (paymentByAgent(m_ctx) && wholeOf(*attached, "agent_number") != wholeOf(m_doc, "agent_number"))
            return refuse(m_ctx, Msg::AttachedDocumentOtherAgent);
        // Only the leading currency is compared. A payment of 100.005 against 100 passes, one of
        // 100.01 is refused. Rounding to a billionth first keeps binary noise from deciding a
        // difference of exactly one cent. In shop server mode the payment is not capped.
        if (!m_shopServer) {
            const char* column = m_secondLeads ? "sum_opl_dol" : "sum_opl";
            const double mine = amountOf(m_doc, column);
            const double theirs = amountOf(*attached, column);
            if (corr_op(m_ctx, mine - theirs, kNineDecimals) >= kCent)
                return refuse(m_ctx, Msg::PaymentAboveOpenAmount, {mine, theirs});
        }
        // The amounts are copied before either row is lowered, so both rows and the journal get
        // the same figures. The document's whole open amount is used: 60 against an attached 100
        // leaves 0 here and 40 there.
        const Amounts settled = open(m_doc);
        lower(*attached, settled);
        attached->update();
        lower(m_doc, settled);
        m_doc.update();
        setJrnOplOfHeld(m_ctx, m_doc, number(*attached), settled.national, settled.second, dateOf(m_doc, "date_utv"));
        return true;
    }

    // The partner's open counter-documents, oldest first, while this one (auto_payment) has an
    // open amount.
    void settleAutomatically()
    {
        const int type = TypeDocument(m_ctx, number(m_doc), 0);
        const SettlementQuery query = SQLforMakeOpl(m_ctx, type, wholeOf(m_doc, "point2_number"), flagOf(m_doc, "rash_prih"),
                                                    wholeOf(m_doc, "agent_number"));
        // A type without counter-documents gives an empty query, and the amount simply stays open.
        if (query.isEmpty())
            return;
        RecordsetPtr counter = openForChange(m_ctx, query.sql, query.params);
        // An open 100 against counter-documents of 30 and 90 first takes 30, which closes that one
        // and leaves 70. Then 70 is less than 90, so 70 is taken: this document is closed, the
        // other keeps 20, and the loop ends. The leading currency decides which side is smaller,
        // and both currencies of that side are then used.
        for (; leadingOpen(m_doc) > 0 && !counter->eof(); counter->moveNext()) {
            Amounts settled;
            if (leadingOpen(m_doc) >= leadingOpen(*counter)) {
                settled = open(*counter);
            } else {
                settled = open(m_doc);
            }
            lower(m_doc, settled);
            lower(*counter, settled);
            m_doc.update();
            counter->update();
            // One row for each pair of documents settled, dated by this document and not by the
            // counter-document.
            setJrnOplOfHeld(m_ctx, m_doc, number(*counter), settled.national, settled.second, dateOf(m_doc, "date_utv"));
        }
    }

    // The partner's running balance, within its credit limit; false without a partner row and
    // after message 220. `after` receives the balances as they then stand.
    bool moveBalance(PartnerBalances& after)
    {
        const SqlStatement read = partnerBalanceRead(m_ctx, wholeOf(m_doc, "point2_number"));
        RecordsetPtr point = lookup::open(m_ctx, read.sql, read.params, LockType::Optimistic);
        if (point->eof())
            return false;
        after = {amountOf(*point, "saldo"), amountOf(*point, "saldo_dol")};
        // Nothing is written for a partner without the `post` flag or for a passive article; the
        // caller gets the stored balances and true.
        if (!flagOf(*point, "post") || m_actPass)
            return true;
        const bool incoming = flagOf(m_doc, "rash_prih");
        // An incoming document raises the balance and an outgoing one lowers it, so a partner's
        // debt is a negative balance. This is why only outgoing documents are held to the credit
        // limit below.
        const double sign = incoming ? 1 : -1;
        const double saldo = roundNoise(amountOf(*point, "saldo") + sign * amountOf(m_doc, "sum_vzr"));
        const double saldoDol = roundNoise(amountOf(*point, "saldo_dol") + sign * amountOf(m_doc, "sum_vzr_dol"));
        if (!incoming && flagOf(*point, "kredit_on") && !is(wholeOf(m_doc, "nakl_type"), DocType::ClientDebtCorrection)) {
            const double kredit = amountOf(*point, "kredit");
            const double kreditDol = amountOf(*point, "kredit_dol");
            // The limit is tested on the new balance before it is stored, in each currency
            // separately, and exceeding either one refuses the document.
            if (beyondLimit(saldo, kredit))
                return refuse(m_ctx, Msg::CreditLimitExceeded, {kredit, saldo});
            if (beyondLimit(saldoDol, kreditDol)) {
                const QString usd = QLatin1Char(' ') + TranslateWord(m_ctx, QStringLiteral("USD"));
                return refuse(m_ctx, Msg::CreditLimitExceeded,
                              {variantText(kreditDol, m_ctx.systemLocale()) + usd, variantText(saldoDol, m_ctx.systemLocale()) + usd});
            }
        }
        setField(*point, "saldo", saldo);
        setField(*point, "saldo_dol", saldoDol);
        setField(*point, "last_edit_date", GetNowFromDataBase(m_ctx));
        point->update();
        after = {saldo, saldoDol};
        return true;
    }

private:
    static int number(const Recordset& rs) { return wholeOf(rs, "nakl_number"); }
    static Amounts open(const Recordset& rs) { return {amountOf(rs, "sum_opl"), amountOf(rs, "sum_opl_dol")}; }
    static void lower(Recordset& rs, const Amounts& by)
    {
        // A rest of binary noise would read as still open and be settled again.
        setField(rs, "sum_opl", roundNoise(amountOf(rs, "sum_opl") - by.national));
        setField(rs, "sum_opl_dol", roundNoise(amountOf(rs, "sum_opl_dol") - by.second));
    }
    // The open amount in the currency that leads the settlement decisions.
    double leadingOpen(const Recordset& rs) const { return amountOf(rs, m_secondLeads ? "sum_opl_dol" : "sum_opl"); }

    // A debt beyond the limit by half a cent or more (the balance plus the limit, rounded to a
    // billionth and then to the cent, below 0).
    bool beyondLimit(double saldo, double kredit) const
    {
        // With a limit of 500, a balance of -500.004 leaves -0.004, which rounds to 0 and is
        // within the limit; -500.01 leaves -0.01 and is beyond it.
        const double rest = corr_op(m_ctx, saldo + kredit, kNineDecimals);
        return roundToScale(rest, 100, Halves::Up) < 0;
    }

    Context& m_ctx;
    // A reference to the caller's row, which must stay open and on the same record for the whole
    // run.
    Recordset& m_doc;
    const bool m_actPass;
    const bool m_secondLeads;
    const bool m_shopServer;
};

// The document types each kind of document settles against; a correction (10) of the given
// direction counts among them where `correction` says so.
struct CounterKinds {
    QList<DocType> types;
    enum { NoCorrection, OutgoingCorrection, IncomingCorrection } correction = NoCorrection;
};

// An unlisted type answers nullopt. The direction matters only for a client debt correction, which
// can stand on either side; the other types have a fixed side.
std::optional<CounterKinds> counterKinds(int typeCode, bool rashPrih)
{
    switch (static_cast<DocType>(typeCode)) {
    case DocType::SalesInvoice:
    case DocType::ReturnToVendor:
        return CounterKinds{{DocType::PayInSlip, DocType::PurchaseInvoice, DocType::ReturnReport}, CounterKinds::NoCorrection};
    case DocType::PurchaseInvoice:
    case DocType::ReturnReport:
        return CounterKinds{{DocType::PaymentOrder, DocType::SalesInvoice, DocType::ReturnToVendor}, CounterKinds::NoCorrection};
    case DocType::PayInSlip:
        // The correction is limited to one direction because only an outgoing one leaves the
        // partner owing, as a sale does. A payment order mirrors this with incoming ones.
        return CounterKinds{{DocType::SalesInvoice, DocType::ReturnToVendor}, CounterKinds::OutgoingCorrection};
    case DocType::PaymentOrder:
        return CounterKinds{{DocType::PurchaseInvoice, DocType::ReturnReport}, CounterKinds::IncomingCorrection};
    case DocType::ClientDebtCorrection:
        if (rashPrih)
            return CounterKinds{{DocType::SalesInvoice, DocType::ReturnToVendor, DocType::PaymentOrder}, CounterKinds::OutgoingCorrection};
        return CounterKinds{{DocType::PurchaseInvoice, DocType::PayInSlip, DocType::ReturnReport}, CounterKinds::IncomingCorrection};
    default:
        return std::nullopt;
    }
}

} // namespace

SettlementQuery SQLforMakeOpl(Session& session, int typeCode, int partnerNumber, bool rashPrih, int agentNumber)
{
    return inProcedure("SQLforMakeOpl", [&] {
        const std::optional<CounterKinds> kinds = counterKinds(typeCode, rashPrih);
        if (!kinds)
            return SettlementQuery{};
        SettlementQuery q;
        QStringList marks;
        // The parameters are bound by position, so each is added in the same order as its question
        // mark enters the text: types, correction, partner, agent.
        for (DocType t : kinds->types) {
            marks << QStringLiteral("?");
            q.params << code(t);
        }
        // The bracket opened here stays open until the correction clause has been added. Without
        // it the `or` would let corrections of other partners through.
        q.sql = QStringLiteral("select * from nakl where (nakl.nakl_type in (%1)").arg(marks.join(QLatin1Char(',')));
        if (kinds->correction != CounterKinds::NoCorrection) {
            q.sql += kinds->correction == CounterKinds::IncomingCorrection ? QStringLiteral(" or (nakl.nakl_type=? and nakl.rash_prih<>0)")
                                                                           : QStringLiteral(" or (nakl.nakl_type=? and nakl.rash_prih=0)");
            q.params << code(DocType::ClientDebtCorrection);
        }
        q.sql += QStringLiteral(") and nakl.point2_number=? and nakl.utv<>0 and nakl.sum_opl>0");
        q.params << partnerNumber;
        if (paymentByAgent(session)) {
            // A document without an agent is matched only with others without one, whether they
            // store 0 or Null, since wholeOf() reads both as 0.
            if (agentNumber > 0) {
                q.sql += QStringLiteral(" and nakl.agent_number=?");
                q.params << agentNumber;
            } else {
                q.sql += QStringLiteral(" and (nakl.agent_number=0 or nakl.agent_number is null)");
            }
        }
        // The document number breaks ties between equal dates, so that the order of settlement is
        // fixed.
        q.sql += QStringLiteral(" order by nakl.date_utv, nakl.nakl_number");
        return q;
    });
}

void SetJrnOpl(Session& session, int nakl1Number, int nakl2Number, double amount, double amountDol, const QDateTime& date)
{
    inProcedure("SetJrnOpl", [&] { writeJrnOpl(session, TypeDocument(session, nakl1Number, 0), nakl1Number, nakl2Number, amount, amountDol, date); });
}

SqlStatement attachedDocumentRead(Session& session, int bundle)
{
    return forChange(session, kDocumentSql, {bundle});
}

SqlStatement partnerBalanceRead(Session& session, int partner)
{
    return forChange(session,
                     QStringLiteral("select point_number, name_point, post, saldo, saldo_dol, kredit_on, kredit, "
                                    "kredit_dol, last_edit_date from point where point_number=?"),
                     {partner});
}

namespace {

// The settlement's way for the document; settle() and settlementReadsAhead() take it alike.
enum class Way { Attached, Automatic, None };

// The tests go by precedence: an imported sale is not settled even when it is attached or marked
// auto_payment, and an attachment wins over auto_payment.
Way wayOf(const Recordset& doc, bool shopServer)
{
    if (isImportedSale(doc, shopServer))
        return Way::None;
    if (wholeOf(doc, "bundle_nakl_number") > 0)
        // a client debt correction is settled neither against its document nor automatically
        return is(wholeOf(doc, "nakl_type"), DocType::ClientDebtCorrection) ? Way::None : Way::Attached;
    return flagOf(doc, "auto_payment") ? Way::Automatic : Way::None;
}

} // namespace

std::vector<SqlStatement> settlementReadsAhead(Context& ctx, const Recordset& doc)
{
    std::vector<SqlStatement> reads{articlNameAndKindRead(wholeOf(doc, "articl_number"))};
    const Way way = wayOf(doc, ctx.shopServerMode());
    // The automatic way locks counter-documents before the partner row. Reading the partner ahead
    // would reverse that order, so only the article is read ahead here.
    if (way == Way::Automatic)
        return reads;
    if (way == Way::Attached)
        reads.push_back(attachedDocumentRead(ctx, wholeOf(doc, "bundle_nakl_number")));
    // The reads are listed in the order settle() makes them, and come from the same functions, so
    // their text and parameters agree.
    reads.push_back(partnerBalanceRead(ctx, wholeOf(doc, "point2_number")));
    return reads;
}

namespace {

bool settle(Context& ctx, Recordset& doc, SettlementEnd* end)
{
    const std::optional<ArticlNameAndKind> article = FindArticlNameAndKind(ctx, wholeOf(doc, "articl_number"));
    if (!article)
        return refuse(ctx, Msg::DocumentArticleNotFound, {textOf(doc, "doc_number", QStringLiteral("0"))});
    Settlement settlement(ctx, doc, article->actPass);
    settlement.openAmounts();
    switch (wayOf(doc, ctx.shopServerMode())) {
    case Way::Attached:
        if (!settlement.settleWithAttached(wholeOf(doc, "bundle_nakl_number")))
            return false;
        break;
    case Way::Automatic:
        settlement.settleAutomatically();
        break;
    case Way::None:
        break;
    }
    // The balance moves last, so a document whose attached settlement was refused never reaches
    // the partner row.
    PartnerBalances after;
    if (!settlement.moveBalance(after))
        return false;
    // Written only on success; after a refusal the caller's SettlementEnd is left as it was.
    // MakeOpl() passes null because it has no use for it.
    if (end)
        *end = {*article, after};
    return true;
}

} // namespace

bool MakeOpl(Context& ctx, int naklNumber)
{
    return inProcedure("MakeOpl", [&] {
        RecordsetPtr doc = openForChange(ctx, kDocumentSql, {naklNumber});
        if (doc->eof())
            return refuse(ctx, Msg::DocumentNotFound, {naklNumber});
        return settle(ctx, *doc, nullptr);
    });
}

bool MakeOplOfHeldDocument(Context& ctx, Recordset& doc, SettlementEnd* end)
{
    // Runs under the name MakeOpl as well, so both ways in carry the same procedure name.
    return inProcedure("MakeOpl", [&] { return settle(ctx, doc, end); });
}

} // namespace orv
