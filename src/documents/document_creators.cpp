/*
 * Creates the header of a new, unapproved document from defaults, without any lines. Each public
 * Create function passes a constant Kind record to one shared routine, so the document types
 * differ mainly in data, not in code. That routine checks the department, adjusts the open
 * windows, settles the counterparty and stores the header in a transaction. Property template and
 * journal entry follow after the commit, because they need the stored document and must not undo
 * it. The result is the new nakl_number, or 0 when the creation was refused.
 */
#include "documents/document_creators.h"

#include <QDateTime>

#include "audit/journal.h"
#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_numbering.h"
#include "common/documents/doc_templates.h"
#include "common/documents/doc_types.h"
#include "common/money/cash_flow_articles.h"
#include "common/settings/currency.h"
#include "common/settings/default_partners.h"
#include "common/settings/document_article.h"
#include "db/error.h"
#include "db/transaction.h"
#include "documents/document_windows.h"
#include "common/documents/new_rows.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/frame/record_values.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "session/rights.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

// Who the document is with.
enum class Counterparty {
    Department,        // the department itself (an act)
    OtherDepartment,   // another department of the firm, which the editor may change
    DefaultSupplier,   // refused without one
    DefaultClient,     // a customer; refused without one
    CustomerOrNone,    // a customer; 0 without one: the editor chooses it
    SupplierOrNone,    // a supplier; 0 without one: the editor chooses it
    PayInPartner,      // the client of the active settlements window, else the default supplier
};

// The rate a kind starts with.
enum class Rate { System, Partner };

// Extra columns of a kind.
enum Extras : unsigned {
    NoExtras = 0,
    // Each extra is one bit, so a kind joins them with | and create tests them one by one. A new
    // extra needs a free bit.
    Agent = 1u << 0,             // agent_number 0
    Delivery = 1u << 1,          // delive_point_number, route_list_number 0
    PaymentTexts = 1u << 2,      // vid_plat, delivery_condition empty
    Remark = 1u << 3,            // prim one blank
    Basis = 1u << 4,             // osn one blank
    Reservation = 1u << 5,       // order_rezerved 0
    ClientDiscount = 1u << 6,    // cena_rozn_select, client_discount from the partner
    // Read only inside the ClientDiscount branch, so it has no effect without that bit.
    OrderDiscount = 1u << 7,     // ... and perc_skid too
    FiscalNumber = 1u << 8,      // fiscal_number from its own series
    PropertyTemplate = 1u << 9,  // the default property template applied
    Article = 1u << 10,          // the type's default article
    // The journal entry also carries what GetArticlActPass answers for the header's article, so it
    // belongs together with Article.
    ArticleKindJournalled = 1u << 11,
};

// One constant record per document type. The records below are filled by position, so a field
// added or moved here must be added or moved in each of them; neighbouring fields of the same type
// would otherwise swap silently.
struct Kind {
    // Names the procedure in a failure, both while the header is stored and in the guarded steps
    // after it.
    const char* procedure;
    DocType type;
    // The journal filter flag that must be on for documents of this type to show.
    const char* journalFlag;
    // The window that is closed before the new document is made.
    QString editor;
    Counterparty counterparty;
    Rate rate;
    const char* postNumberForm;   // the form "b/n" is translated under; null: not set
    unsigned extras;
    const char* journalText;
    bool journalsPoint2;          // the journal's second point: the row's, or 0
};

const Kind kPurchaseInvoice{"CreatePrihNakl", DocType::PurchaseInvoice, "receipt", WindowNames::IncomingWaybill,
                            Counterparty::DefaultSupplier, Rate::Partner, "nakl_prihod",
                            Agent | Basis | PaymentTexts | PropertyTemplate | Article, "PI Add New", true};
// The one kind that draws a fiscal number besides its document number, and the one that journals
// its article's kind.
const Kind kSalesInvoice{"CreateRashNakl", DocType::SalesInvoice, "issue", WindowNames::OutgoingWaybill,
                         Counterparty::DefaultClient, Rate::Partner, nullptr,
                         Agent | Delivery | Basis | PaymentTexts | ClientDiscount | FiscalNumber | PropertyTemplate | Article | ArticleKindJournalled,
                         "SI Add New", true};
// Shares its editor window with the sales invoice, so creating either closes an open window of the
// other.
const Kind kTransferNote{"CreatePerNakl", DocType::TransferIssue, "TransferI", WindowNames::OutgoingWaybill,
                         Counterparty::OtherDepartment, Rate::System, nullptr,
                         Delivery | Basis | PaymentTexts | PropertyTemplate | Article, "GTN Add New", true};
// Journals 0 as second point, since both points of this act are the same department. The
// correction act below is set up alike but journals its point2_number.
const Kind kRevaluationAct{"CreateActPer", DocType::Revaluation, "Revaluation", WindowNames::Act,
                           Counterparty::Department, Rate::System, "akt_per", Basis | Remark, "Revaluation Add New", false};
const Kind kCorrectionAct{"CreateActCorr", DocType::Correction, "ActCorrect", WindowNames::Act,
                          Counterparty::Department, Rate::System, "akt_per", Basis | Remark, "Correction Add New", true};
// The one kind whose department may differ from the current one; create chooses it by the user's
// rights.
const Kind kPayIn{"CreatePayIn", DocType::PayInSlip, "CashR", WindowNames::CashOrder,
                  Counterparty::PayInPartner, Rate::Partner, nullptr, Agent | Basis | Article, "PayIn Add New", true};
// May be stored with customer 0. Rate::System fits this, as no partner is needed to find the rate.
const Kind kClientOrder{"CreateClientOrder", DocType::ClientOrder, "Order", WindowNames::Order,
                        Counterparty::CustomerOrNone, Rate::System, "order", Reservation | ClientDiscount | OrderDiscount,
                        "Client Order Add New", true};
const Kind kPurchaseOrder{"CreatePurchaseOrder", DocType::PurchaseOrder, "PurchOrder", WindowNames::Order,
                          Counterparty::SupplierOrNone, Rate::System, "order", Reservation, "Purchase Order Add New", true};
const Kind kTransferQuery{"CreateTransferQuery", DocType::TransferQuery, "TransferQ_I", WindowNames::Order,
                          Counterparty::OtherDepartment, Rate::System, "order", Reservation, "Transfer Query Add New", true};

const QString kEditRight = QStringLiteral("Edit");

// The journal shows the new document at its next requery.
void widenJournal(Context& ctx, DocumentWindows& windows, const char* flag)
{
    // Acts only when the journal is the active window; a journal open behind another window keeps
    // its filter.
    DocumentJournalFilter* journal = windows.activeWindowName().compare(WindowNames::Journal, Qt::CaseInsensitive) == 0
                                         ? windows.activeJournalFilter()
                                         : nullptr;
    if (!journal)
        return;
    const QString name = QString::fromLatin1(flag);
    if (!journal->filterFlag(name))
        journal->setFilterFlag(name, true);
    const QDate today = ActiveDate(ctx);
    // The end date only moves forward: one that lies two days back is brought up to the business
    // date, a later one stays. The start date is not touched.
    if (journal->endDate() < today)
        journal->setEndDate(today);
}

// Runs for every kind. The refusals all come before the transaction, so a refused creation has
// drawn no number and stored no row.
int create(Context& ctx, DocumentWindows& windows, const Kind& kind)
{
    const QString procedure = QString::fromLatin1(kind.procedure);
    // Set only after the commit, and handed out only when the lambda answers true.
    int created = 0;
    const bool stored = inProcedure(kind.procedure, [&] {
        const int department = ctx.activePointNumber();
        if (department <= 0) {
            ShowMessage(ctx, Msg::NoCurrentDepartment);
            return false;
        }
        const int typeCode = code(kind.type);
        // From here on point1 is the department the document is stored and numbered under, while
        // department stays the current one. They can differ only for a pay-in slip.
        int point1 = department;
        if (kind.type == DocType::PayInSlip) {
            if (!GetRight(ctx, ctx.activeUser(), department, typeCode, kEditRight)) {
                ShowMessage(ctx, Msg::NoRightToEditType, {GetNameOfPoint(ctx, department), TypeDocumentName(typeCode)});
                return false;
            }
            // Having the right at the current department is not the last word: the slip goes to
            // the department this lookup answers, and its number is drawn there too.
            point1 = FirstAllowedPoint(ctx, ctx.activeUser(), department, typeCode, kEditRight);
        }
        // Filter and editor are dealt with before the counterparty is known, so these changes
        // remain even if the creation is then refused for want of a default partner.
        widenJournal(ctx, windows, kind.journalFlag);
        if (windows.isLoaded(kind.editor))
            windows.unload(kind.editor);

        // The counterparty is settled before a number is drawn.
        int point2 = department;
        switch (kind.counterparty) {
        case Counterparty::Department:
            break;
        // A transfer to the issuing department itself is what its approval refuses.
        case Counterparty::OtherDepartment:
            point2 = DefaultReceivingDepartment(ctx, department);
            break;
        // A 0 is accepted here and stored, unlike in the next case, where it ends the creation.
        case Counterparty::SupplierOrNone:
            point2 = DefaultSupplier(ctx);
            break;
        case Counterparty::DefaultSupplier:
            point2 = SUPPLIERNumberDef(ctx);
            if (point2 == 0) {
                ShowMessage(ctx, Msg::NoDefaultSupplier);
                return false;
            }
            break;
        case Counterparty::DefaultClient:
            point2 = DefaultCustomer(ctx);
            if (point2 == 0) {
                ShowMessage(ctx, Msg::NoDefaultClient);
                return false;
            }
            break;
        case Counterparty::CustomerOrNone:
            point2 = DefaultCustomer(ctx);
            break;
        case Counterparty::PayInPartner:
            // From a settlement card the card's own client, whichever another window made current.
            point2 = windows.activeWindowName().compare(WindowNames::Settlements, Qt::CaseInsensitive) == 0 ? windows.activeWindowClient()
                                                                                                                : SUPPLIERNumberDef(ctx);
            if (point2 == 0) {
                ShowMessage(ctx, Msg::NoDefaultSupplier);
                return false;
            }
            break;
        }

        // The business date at midnight serves as both document date and approval date, although
        // the document is not approved yet.
        const QDateTime date(ActiveDate(ctx), QTime(0, 0));
        // Read once, so that kurs and sys_kurs agree exactly for the kinds that use the system
        // rate.
        const double systemRate = current_kurs(ctx);
        Transaction unit(ctx.mainConnection());
        RecordsetPtr row = newHeaderRow(ctx);
        Recordset& r = *row;
        setField(r, "nakl_type", typeCode);
        // Numbered for point1, the same department the row gets, and within the transaction that
        // stores the row.
        setField(r, "doc_number", GetNewDocNumber(ctx, typeCode, true, point1));
        if (kind.extras & FiscalNumber)
            setField(r, "fiscal_number", GetNewDocNumber(ctx, kFiscalNumberSeries, true, point1));
        setField(r, "point1_number", point1);
        setField(r, "point2_number", point2);
        if (kind.extras & Article)
            setField(r, "articl_number", ArticleNumberDef(ctx, typeCode));
        if (kind.extras & Agent)
            setField(r, "agent_number", 0);
        // A null form leaves post_number unset. Otherwise it gets the translation of "b/n" under
        // that form's name.
        if (kind.postNumberForm)
            setField(r, "post_number", TranslateWord(ctx, QStringLiteral("b/n"), QString::fromLatin1(kind.postNumberForm), QStringLiteral("post_number")));
        setField(r, "date_utv", date);
        setField(r, "date_nakl", date);
        setField(r, "rash_prih", kind.type == DocType::SalesInvoice || kind.type == DocType::TransferIssue ? 0 : 1);
        setField(r, "utv", 0);
        // With a partner rate of 40 and a system rate of 41, a purchase invoice gets kurs 40 and
        // sys_kurs 41; a transfer gets 41 in both. The partner rate needs point2, which is settled
        // by now.
        setField(r, "kurs", kind.rate == Rate::Partner ? current_cli_kurs(ctx, point2) : systemRate);
        // The starting value for every kind; the discount branch below replaces it with the
        // partner's own, so this line has to come first.
        setField(r, "cena_rozn_select", 0);
        if (kind.extras & ClientDiscount) {
            // Asked once and used twice: for a client order a discount of 5 goes into both
            // client_discount and perc_skid, for a sales invoice into client_discount only. For an
            // order without a customer, point2 is 0 here.
            const double discount = GetClientDiscount(ctx, point2, 0);
            setField(r, "cena_rozn_select", GetClientDiscountType(ctx, point2));
            setField(r, "client_discount", discount);
            if (kind.extras & OrderDiscount)
                setField(r, "perc_skid", discount);
        }
        if (kind.extras & Delivery) {
            setField(r, "delive_point_number", 0);
            setField(r, "route_list_number", 0);
        }
        if (kind.extras & Basis)
            setField(r, "osn", QStringLiteral(" "));
        if (kind.extras & Remark)
            setField(r, "prim", QStringLiteral(" "));
        if (kind.extras & PaymentTexts) {
            setField(r, "vid_plat", QString(QLatin1String("")));
            setField(r, "delivery_condition", QString(QLatin1String("")));
        }
        if (kind.extras & Reservation)
            setField(r, "order_rezerved", 0);
        setField(r, "sys_kurs", systemRate);
        setField(r, "user_number", ctx.activeUser());
        r.update();
        unit.commit();
        // The number is read from the row after it has been stored, and the steps below rely on
        // it.
        created = wholeOf(r, "nakl_number");

        // The document exists from here on: what follows cannot take it back.
        guarded(ctx, procedure, [&] {
            // The template is applied to the document by its number, so the header must already be
            // stored.
            if (kind.extras & PropertyTemplate)
                TemplateRead(ctx, TemplateDefault(ctx), created);
            JournalEntry entry;
            entry.operation = QString::fromLatin1(kind.journalText);
            // A pay-in slip is journalled under the department it was stored at, which may not be
            // the current one.
            entry.point1 = kind.type == DocType::PayInSlip ? wholeOf(r, "point1_number") : department;
            entry.point2 = kind.journalsPoint2 ? wholeOf(r, "point2_number") : 0;
            // Only a pointer to the local row, so the entry must be written before this lambda
            // ends.
            entry.header = &r;
            if (kind.extras & ArticleKindJournalled)
                entry.actPass = GetArticlActPass(ctx, wholeOf(r, "articl_number"));
            WriteSysJrn(ctx, entry);
        });
        return true;
    });
    return stored ? created : 0;
}

} // namespace

int CreatePrihNakl(Context& ctx, DocumentWindows& windows) { return create(ctx, windows, kPurchaseInvoice); }
int CreateRashNakl(Context& ctx, DocumentWindows& windows) { return create(ctx, windows, kSalesInvoice); }
int CreatePerNakl(Context& ctx, DocumentWindows& windows) { return create(ctx, windows, kTransferNote); }
int CreateActPer(Context& ctx, DocumentWindows& windows) { return create(ctx, windows, kRevaluationAct); }
int CreateActCorr(Context& ctx, DocumentWindows& windows) { return create(ctx, windows, kCorrectionAct); }
int CreatePayIn(Context& ctx, DocumentWindows& windows) { return create(ctx, windows, kPayIn); }
int CreateClientOrder(Context& ctx, DocumentWindows& windows) { return create(ctx, windows, kClientOrder); }
int CreatePurchaseOrder(Context& ctx, DocumentWindows& windows) { return create(ctx, windows, kPurchaseOrder); }
int CreateTransferQuery(Context& ctx, DocumentWindows& windows) { return create(ctx, windows, kTransferQuery); }

// Wraps CreateTransferQuery for callers that have a Context but no windows at hand. The returned
// function keeps a reference to windows, which must outlive it; each call creates another transfer
// query and answers its number, or 0 when refused.
TransferQueryHeaderMaker transferQueryHeaderMaker(DocumentWindows& windows)
{
    return [&windows](Context& ctx) { return CreateTransferQuery(ctx, windows); };
}

} // namespace orv
