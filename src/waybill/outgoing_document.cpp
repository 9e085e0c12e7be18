/*
 * Keeps the prices, charges and totals of an outgoing document in step when its client, rate,
 * discount mode or lines change. A change to the rate, the discount mode or the lines writes its
 * own fields, then goes through afterLineSaved(), which sets the transport charges, reads the
 * totals again and saves the header. A client change is built from the rate and discount
 * operations. They share m_header, m_lines, the cached m_bottomLine and the flag for typed
 * charges, so the order in which these are set decides the result. A separate function turns a
 * typed discount card into a client number.
 */
#include "waybill/outgoing_document.h"

#include <cmath>

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "common/partners/client_transportation.h"
#include "common/partners/debt_and_cards.h"
#include "common/prices/batch_prices.h"
#include "common/settings/currency.h"
#include "common/stock/batch_lookups.h"
#include "db/decimal_round.h"
#include "db/error.h"
#include "db/recordset.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "waybill/outgoing_header.h"
#include "waybill/outgoing_pricing.h"
#include "workstation/context.h"

namespace orv {

namespace {

// The point type of a restaurant hall: its delivery point is a table, kept when the client changes.
constexpr int kRestaurantHall = 2;
// Discounts are stored as fractions and shown as percent: a client_discount of 0.05 puts 5 in the
// grid.
constexpr double kPercent = 100;
const QString kNoCard = QStringLiteral("0");

// A Null field counts as 0, so a header without a client simply compares as client 0.
double headerNumber(const HeaderAccess& header, const char* field) { return nz(header.value(QLatin1String(field))); }

// Transfers pass this test but not isSale(): they can be repriced, yet take no client change and
// no percentage charges.
bool isOutgoingType(int type)
{
    return is(type, DocType::SalesInvoice) || is(type, DocType::ReturnToVendor) || is(type, DocType::TransferIssue);
}

bool isSale(int type) { return is(type, DocType::SalesInvoice) || is(type, DocType::ReturnToVendor); }

double cents(double value) { return roundCents(value); }

} // namespace

OutgoingDocument::OutgoingDocument(Context& ctx, HeaderAccess& header) : m_ctx(ctx), m_header(header) {}

int OutgoingDocument::naklNumber() const { return int(headerNumber(m_header, "nakl_number")); }

int OutgoingDocument::typeCode() const { return int(headerNumber(m_header, "nakl_type")); }

bool OutgoingDocument::approved() const { return naklApproved(m_ctx, naklNumber()); }

void OutgoingDocument::saveHeader() { m_header.save(); }

// Refreshes the cached m_bottomLine as well as the header, because DiscountTypeSet() later takes
// the document sum from the cache. It does not check approval itself; setTransportationCharges()
// and afterLineSaved() do so before calling it.
void OutgoingDocument::setBottomLine()
{
    inProcedure("setBottomLine", [&] {
        m_bottomLine = GetDocBottomLine(m_ctx, naklNumber(), m_ctx.valP());
        m_header.setValue(QStringLiteral("perc_skid"), m_bottomLine.perc_skid);
        m_header.setValue(QStringLiteral("sum_rozn"), m_bottomLine.sum_rozn);
        m_header.setValue(QStringLiteral("sum_dol"), m_bottomLine.sum_dol);
        m_header.setValue(QStringLiteral("sum_tara"), m_bottomLine.sum_tara);
        m_header.setValue(QStringLiteral("sum_tara_dol"), m_bottomLine.sum_tara_dol);
        m_header.setValue(QStringLiteral("sum_volume"), m_bottomLine.sum_volume);
        m_header.setValue(QStringLiteral("sum_weight"), m_bottomLine.sum_weight);
    });
}

void OutgoingDocument::setTransportationCharges()
{
    inProcedure("setTransportationCharges", [&] {
        if (!isSale(typeCode()) || m_manualTransportCharges || approved())
            return;
        // The subtraction below must pair sums and charges of the same state, so the totals are
        // read first.
        setBottomLine();
        // The result is used as a plain multiplier, so it is a fraction. With sum_rozn 1100, old
        // charges of 100 and 0.05, the goods are 1000 and the new charge is 50. Without the
        // subtraction it would be 55, a charge on the charge.
        const double pct = getClientTransportationPercent(m_ctx, int(headerNumber(m_header, "point2_number")));
        const double kurs = headerNumber(m_header, "kurs");
        // The sums still hold the old charges: the difference is the goods total.
        if (m_ctx.valP() != 0) {
            const double dol = (headerNumber(m_header, "sum_dol") - headerNumber(m_header, "nakl_rash_dol")) * pct;
            m_header.setValue(QStringLiteral("nakl_rash_dol"), dol);
            // The leading currency sets the charge and the other follows the rate: 2 at a rate of
            // 40 gives 80.
            m_header.setValue(QStringLiteral("nakl_rash"), dol * kurs);
        } else {
            const double rash = (headerNumber(m_header, "sum_rozn") - headerNumber(m_header, "nakl_rash")) * pct;
            m_header.setValue(QStringLiteral("nakl_rash"), rash);
            m_header.setValue(QStringLiteral("nakl_rash_dol"), perRate(rash, kurs));
        }
        // setBottomLine() asks for totals by document number, not from m_header, so the new
        // charges must be saved before afterLineSaved() reads them again.
        saveHeader();
    });
}

bool OutgoingDocument::afterLineSaved()
{
    return inProcedure("perech_AfterUpdate", [&] {
        if (approved())
            return false;
        setTransportationCharges();
        // A second read on purpose: the one inside setTransportationCharges() still held the old
        // charges. For a transfer or typed charges that call returns early, and this is the only
        // read.
        setBottomLine();
        saveHeader();
        return true;
    });
}

// Needs one entry in batches for each line, in recordset order, as DiscountTypeSet() collects
// them. Prices start from the batch and not from the line's present price, so applying the same
// mode twice does not compound the discount.
void OutgoingDocument::reprice(int mode, const QList<int>& batches)
{
    // The pricing is built from the header, which DiscountTypeSet() has already given the new mode
    // and client discount.
    OutgoingPricing pricing = outgoingPricingOf(m_ctx, m_header);
    pricing.discountType = mode;
    int i = 0;
    for (m_lines->moveFirst(); !m_lines->eof(); m_lines->moveNext(), ++i) {
        const int reestr = batches.at(i);
        // Stores the batch just found for a line that had none; other lines keep their number
        // unwritten.
        if (int(nz(m_lines->value(QStringLiteral("reestr_number")))) != reestr)
            m_lines->setValue(QStringLiteral("reestr_number"), reestr);
        const double base = ree_cena_rozn(m_ctx, reestr, 0);
        const double baseDol = ree_cena_dol(m_ctx, reestr, 0);
        double level = 0;
        double levelDol = 0;
        if (!discountTypeUsesClientDiscount(mode)) {
            // Modes run one ahead of the price levels: mode 2 reads level 1 and mode 16 reads
            // level 15. Level 0 is the base price read above.
            level = ree_cena_rozn(m_ctx, reestr, mode - 1);
            levelDol = ree_cena_dol(m_ctx, reestr, mode - 1);
        }
        const LinePrice price = outgoingLinePrice(m_ctx, pricing, base, baseDol, level, levelDol,
                                                  nz(m_lines->value(QStringLiteral("discount_limitation"))), false);
        m_lines->setValue(QStringLiteral("cena_rozn"), price.cena_rozn);
        m_lines->setValue(QStringLiteral("cena_dol"), price.cena_dol);
        // A base of 100 and a price of 95 store a discount of 5; a price above the base stores a
        // negative one.
        m_lines->setValue(QStringLiteral("sum_skid"), roundNoise(base - price.cena_rozn));
        m_lines->setValue(QStringLiteral("sum_skid_dol"), roundNoise(baseDol - price.cena_dol));
        m_lines->update();
    }
}

OutgoingDocument::DiscountItem OutgoingDocument::DiscountTypeSet(int mode, double discount)
{
    return inProcedure("DiscountTypeSet", [&] {
        DiscountItem item;
        if (approved() || !isOutgoingType(typeCode()))
            return item;

        // Every line's batch first: a line that has none and cannot get one stops everything.
        QList<int> batches;
        // Without a line recordset the list stays empty, and only the header and its totals
        // change.
        if (m_lines) {
            const int point = int(headerNumber(m_header, "point1_number"));
            int position = 1;
            for (m_lines->moveFirst(); !m_lines->eof(); m_lines->moveNext(), ++position) {
                int reestr = int(nz(m_lines->value(QStringLiteral("reestr_number"))));
                if (reestr <= 0)
                    reestr = GetReestrOfTovarNumber(m_ctx, QString::number(int(nz(m_lines->value(QStringLiteral("tovar_number"))))), point);
                if (reestr <= 0) {
                    ShowMessage(m_ctx, Msg::LineHasNoBatch, {m_lines->value(QStringLiteral("tovar_name")), position});
                    // The transaction is not open yet and the numbers found so far exist only in
                    // the list, so there is nothing to undo.
                    return item;
                }
                batches << reestr;
            }
        }

        Transaction transaction(m_ctx.mainConnection());
        const bool second = m_ctx.valP() != 0;
        // Adds the discount back to the total, so 950 with a discount of 50 looks up the client's
        // discount for 1000, whatever discount is applied now. The figures are those of the last
        // totals read, not a fresh one.
        const double docSum = second ? m_bottomLine.sum_dol + m_bottomLine.s_skid_dol : m_bottomLine.sum_rozn + m_bottomLine.s_skid;
        item.applied = true;
        if (discountTypeUsesClientDiscount(mode)) {
            // Must be read before cena_rozn_select is overwritten below. Staying in mode 0 stores
            // the argument, say 0.07; moving from mode 3 to mode 0 ignores that 0.07 and takes the
            // client's own discount, as mode 1 does.
            const int current = int(headerNumber(m_header, "cena_rozn_select"));
            const double clientDiscount = (current != 0 && mode == 0) || mode == 1
                                              ? GetClientDiscount(m_ctx, int(headerNumber(m_header, "point2_number")), docSum)
                                              : discount;
            m_header.setValue(QStringLiteral("client_discount"), clientDiscount);
            item.visible = true;
            item.listOnly = mode == 1;
            item.percent = clientDiscount * kPercent;
        }
        m_header.setValue(QStringLiteral("cena_rozn_select"), mode);
        if (m_lines)
            reprice(mode, batches);
        // Also saves the header, so the mode and discount are committed together with the line
        // prices.
        afterLineSaved();
        transaction.commit();
        return item;
    });
}

OutgoingDocument::ClientChange OutgoingDocument::ClientAfterSelect(int client)
{
    return inProcedure("ClientAfterSelect", [&] {
        ClientChange change;
        if (approved() || !isSale(typeCode()) || client <= 0 || client == int(headerNumber(m_header, "point2_number")))
            return change;
        Transaction transaction(m_ctx.mainConnection());
        change.applied = true;
        // Set before anything else, because DiscountTypeSet() and setTransportationCharges() read
        // the client from this field.
        m_header.setValue(QStringLiteral("point2_number"), client);
        if (setting::read(m_ctx, setting::UseClientRate)) {
            m_header.setValue(QStringLiteral("kurs"), current_cli_kurs(m_ctx, client));
            change.rateChanged = true;
            // Runs before the discount is applied, so the document sum that DiscountTypeSet() uses
            // is already at the new rate.
            kursAfterUpdate();
        }
        if (GetPointType(m_ctx, int(headerNumber(m_header, "point1_number"))) != kRestaurantHall) {
            m_header.setValue(QStringLiteral("delive_point_number"), 0);
            change.deliveryPointReset = true;
        }
        // Cleared before DiscountTypeSet(), whose afterLineSaved() would otherwise keep the
        // charges typed for the former client.
        m_manualTransportCharges = false;
        change.discount = DiscountTypeSet(GetClientDiscountType(m_ctx, client), GetClientDiscount(m_ctx, client, 0));
        // A refused discount, for example because a line has no batch, returns before saving the
        // header. The new client still stands, so it is saved here; the caller then sees applied
        // true and discount.applied false.
        if (!change.discount.applied)
            saveHeader();
        transaction.commit();
        return change;
    });
}

bool OutgoingDocument::kursAfterUpdate()
{
    return inProcedure("kurs_AfterUpdate", [&] {
        if (approved())
            return false;
        Transaction transaction(m_ctx.mainConnection());
        if (m_lines) {
            const bool round = setting::read(m_ctx, setting::RoundPricesOnRate);
            const bool second = m_ctx.valP() != 0;
            for (m_lines->moveFirst(); !m_lines->eof(); m_lines->moveNext()) {
                const double kurs = headerNumber(m_header, "kurs");
                // The price in the leading currency is the source, and the other one is derived
                // from it.
                const QVariant master = m_lines->value(second ? QStringLiteral("cena_dol") : QStringLiteral("cena_rozn"));
                // With no leading price there is nothing to derive from, so both become Null and
                // no outdated counterpart remains.
                if (master.isNull()) {
                    m_lines->setValue(QStringLiteral("cena_rozn"), QVariant());
                    m_lines->setValue(QStringLiteral("cena_dol"), QVariant());
                } else if (second) {
                    double rozn = kurs * master.toDouble();
                    double dol = master.toDouble();
                    // Rounding applies to the derived price, and the leading one is then worked
                    // back from it: 1.25 at 30.25 gives 37.8125, stored as 37.81, and the leading
                    // price becomes about 1.2499.
                    if (round) {
                        rozn = cents(rozn);
                        dol = perRate(rozn, kurs);
                    }
                    m_lines->setValue(QStringLiteral("cena_rozn"), rozn);
                    m_lines->setValue(QStringLiteral("cena_dol"), dol);
                } else {
                    double dol = perRate(master.toDouble(), kurs);
                    double rozn = master.toDouble();
                    // The same in the other direction: 100 at a rate of 30 gives 3.33, and the
                    // leading price becomes 99.90.
                    if (round) {
                        dol = cents(dol);
                        rozn = kurs * dol;
                    }
                    m_lines->setValue(QStringLiteral("cena_rozn"), rozn);
                    m_lines->setValue(QStringLiteral("cena_dol"), dol);
                }
                m_lines->update();
            }
        }
        afterLineSaved();
        transaction.commit();
        return true;
    });
}

bool OutgoingDocument::deleteLines(const QList<int>& listNumbers)
{
    return inProcedure("perech_KeyUp", [&] {
        if (approved())
            return false;
        Transaction transaction(m_ctx.mainConnection());
        // The numbers are list_number keys, not grid positions, and one that matches no row
        // deletes nothing. m_lines is not refreshed here, so the window has to read its lines
        // again.
        for (const int l : listNumbers)
            m_ctx.mainConnection().execute(QStringLiteral("delete from list where list_number=?"), {l});
        afterLineSaved();
        transaction.commit();
        return true;
    });
}

int clientOfDiscountCard(Context& ctx, const QString& typed)
{
    return inProcedure("DiscountCardInput", [&] {
        QString card = typed;
        // Text of spaces alone counts as blank, but the zero must match exactly: a zero with
        // spaces around it goes on to the lookup.
        if (card.trimmed().isEmpty() || card == kNoCard)
            return 0;
        const int client = GetClientNumberByCard(ctx, card);
        if (client <= 0) {
            ShowMessage(ctx, Msg::DiscountCardNotFound);
            return 0;
        }
        // The status is asked only once a client is found, so an unknown card is reported as not
        // found, not as not activated.
        QString status = typed;
        if (!CardStatus(ctx, status)) {
            ShowMessage(ctx, Msg::DiscountCardNotActivated, {card});
            return 0;
        }
        return client;
    });
}

} // namespace orv
