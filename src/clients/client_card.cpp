/*
 * Holds one client as an edit buffer and keeps its discount steps beside it. load() fills both and
 * must come first, as row() and discountRules() raise without them. save() runs its checks and
 * insertIfNew() a shorter one, and both end in write(), which stores the row, reads it back and
 * reopens the steps under the client's number. The free functions above the class work out tabs,
 * credit limits and typed text without touching a card.
 */
#include "clients/client_card.h"

#include "common/goods/barcodes.h"
#include "common/lookup.h"
#include "common/partners/partner_balances.h"
#include "db/decimal_round.h"
#include "db/error.h"
#include "db/value.h"
#include "documents/clipboard/clipboard_pastes.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/business_date.h"
#include "session/guarded.h"
#include "workstation/context.h"

#include <QLocale>
#include <cmath>

namespace orv {

namespace {

constexpr int kKppLength = 10;
const QString kCardPrefix = QStringLiteral("28");
// The largest number that fits the ten digits between the prefix and the check digit.
constexpr qint64 kLastCardSequence = 9999999999LL;

double cents(double amount) { return roundCents(amount); }

// A number of a copied discount: the workstation's decimal separator, no digit grouping, up to
// 15 significant digits; empty as 0.
QString copyNumber(const QLocale& locale, const QVariant& value)
{
    // The options are changed on a copy, so the caller's locale keeps its own. Where the decimal
    // separator is a comma, 1234.5 becomes "1234,5".
    QLocale own = locale;
    own.setNumberOptions(own.numberOptions() | QLocale::OmitGroupSeparator);
    return own.toString(NzValue(value, 0).toDouble(), 'g', 15);
}

} // namespace

// The agent flag decides first: an agent without routes gets Communication, Special, Categories
// and PointAccess, while a waiter who is no agent gets only Communication and Special.
QList<ClientTab> visibleClientTabs(bool commercialAgent, bool waiter, bool useRoutes)
{
    QList<ClientTab> tabs{ClientTab::Communication};
    if (!commercialAgent && !waiter)
        tabs << ClientTab::BankFiscal << ClientTab::Calculation << ClientTab::DeliveryPoints;
    tabs << ClientTab::Special;
    if (commercialAgent) {
        tabs << ClientTab::Categories;
        if (useRoutes)
            tabs << ClientTab::Routes;
        tabs << ClientTab::PointAccess;
    }
    return tabs;
}

// At a rate of 40, a limit of 500 gives 500 and 12.5. The rate is tested because it divides here;
// creditFromSecond multiplies and needs no such test.
CreditLimits creditFromHome(double kredit, double rate)
{
    const double home = kredit > 0 ? kredit : 0;
    return {home, rate != 0 ? home / rate : 0};
}

CreditLimits creditFromSecond(double kreditDol, double rate)
{
    const double second = kreditDol > 0 ? kreditDol : 0;
    return {second * rate, second};
}

QString kppText(const QString& typed) { return typed.left(kKppLength); }

QString nameWithoutLineBreaks(const QString& typed)
{
    QString name = typed;
    return name.remove(QStringLiteral("\r\n"));
}

ClientCard::ClientCard(Context& ctx) : m_ctx(ctx) {}

void ClientCard::load(int pointNumber)
{
    inProcedure("Form_Load", [&] {
        // Opened for a new client too: the recordset is what addNew() below adds its row to.
        RecordsetPtr row = lookup::open(m_ctx, QStringLiteral("select * from point where point_number=?"), {pointNumber}, LockType::Optimistic);
        if (pointNumber >= 1 && row->isEmpty())
            throw errors::itemNotFound(QStringLiteral("client %1").arg(pointNumber));
        if (pointNumber < 1) {
            row->addNew();
            const QDateTime today(ActiveDate(m_ctx), QTime());
            row->setValue(QStringLiteral("post"), 1);
            row->setValue(QStringLiteral("comm_agent"), 0);
            row->setValue(QStringLiteral("waiter"), 0);
            // A licence nobody has entered has no end date: the card shows it empty until one
            // is picked, so the list never shows a day no one chose.
            for (const char* date : {"contract_start_date", "contract_end_date"})
                row->setValue(QLatin1String(date), today);
        }
        // Taken over only now, so a number without a row raises and leaves the card's earlier row
        // in place. It must precede openRules(), which reads the client's number from m_row.
        m_row = std::move(row);
        openRules();
    });
}

Recordset& ClientCard::row() const
{
    if (!m_row)
        throw errors::objectClosed();
    return *m_row;
}

bool ClientCard::isNew() const { return m_row && m_row->editMode() == EditMode::Add; }

// Answers 0 before load() and while the row's number is still Null.
int ClientCard::pointNumber() const { return m_row ? NzValue(m_row->value(QStringLiteral("point_number")), 0).toInt() : 0; }

bool ClientCard::closedMayChange(const QString& nameText)
{
    const PartnerBalances b = CliSaldos(m_ctx, pointNumber());
    // Rounding lets a leftover such as 0.004 count as 0, while 0.01 in either currency keeps the
    // box as it is.
    if (cents(b.saldo) == 0 && cents(b.saldoDol) == 0)
        return true;
    ShowMessage(m_ctx, Msg::ClientHasBalance, {nameText});
    return false;
}

bool ClientCard::save(const QString& nameText, const QString& cardText, const std::function<void()>& writeFields)
{
    return guarded(m_ctx, QStringLiteral("SaveClientData"), false, [&] {
        Recordset& r = row();
        // These two fields are set before the checks, so a refused save leaves them in the buffer;
        // they are left out of the pending typing below for that reason.
        r.setValue(QStringLiteral("post"), 1);
        r.setValue(QStringLiteral("last_edit_date"), GetNowFromDataBase(m_ctx));
        const QString name = nameText.trimmed();
        // The comma drops the answer of ShowMessage and makes the lambda return false; the other
        // refusals below do the same.
        if (name.isEmpty())
            return ShowMessage(m_ctx, Msg::ClientNameEmpty), false;
        if (NzValue(r.value(QStringLiteral("cli_group_number")), 0).toInt() <= 0)
            return ShowMessage(m_ctx, Msg::ClientGroupMissing), false;
        // A new client gives 0 here, so both queries then compare it with every stored client
        // numbered 1 or above.
        const int self = pointNumber();
        // Card numbers and names compare whole, letter case ignored: "%" and "_" are characters.
        const QString card = cardText.trimmed();
        // A blank card number is not compared, so any number of clients may go without a card.
        if (!card.isEmpty()) {
            RecordsetPtr holder = lookup::open(
                m_ctx, QStringLiteral("select name_point from point where lower(card_number)=lower(?) and point_number<>? order by point_number"),
                {card, self});
            if (!holder->isEmpty())
                return ShowMessage(m_ctx, Msg::DiscountCardTaken, {card, holder->value(0)}), false;
        }
        RecordsetPtr namesake = lookup::open(
            m_ctx, QStringLiteral("select name_point from point where lower(name_point)=lower(?) and point_number<>? order by point_number"), {name, self});
        if (!namesake->isEmpty())
            return ShowMessage(m_ctx, Msg::ClientNameTaken, {namesake->value(0)}), false;
        try {
            return write(writeFields);
        } catch (const std::exception& e) {
            // A new client has no stored row to read again, so its failure goes on to guarded like
            // any other.
            if (!changedElsewhere(e) || isNew())
                throw;
            // What the card writes by itself on every save is no typing of the user's.
            const QList<TypingBeside> pending = pendingTyping(r, {QStringLiteral("post"), QStringLiteral("last_edit_date")});
            // The pending typing is collected first, because reading the row again replaces what
            // the buffer holds. Returning false without raising keeps guarded from reporting an
            // error.
            m_changedElsewhere = rereadBeside(r, pending);
            return false;
        }
    });
}

bool ClientCard::insertIfNew(const QString& nameText, const std::function<void()>& writeFields)
{
    // With a row already stored there is nothing to write and the answer is true; before load() it
    // is false.
    if (!isNew())
        return m_row != nullptr;
    if (NzValue(row().value(QStringLiteral("cli_group_number")), 0).toInt() <= 0 || nameText.isEmpty()) {
        ShowMessage(m_ctx, Msg::ClientNeedsNameAndGroup);
        return false;
    }
    return guarded(m_ctx, QStringLiteral("TryClientInsert"), false, [&] { return write(writeFields); });
}

// Shared by save() and insertIfNew(). A given writeFields has to write the row itself, since
// update() is called only when there is none.
bool ClientCard::write(const std::function<void()>& writeFields)
{
    // A write that fails raises and leaves what was typed in the buffer for another try.
    if (writeFields)
        writeFields();
    else
        row().update();
    // Read back before openRules(), which filters by the number in the row; for a client just
    // inserted this replaces the steps opened under 0.
    row().resync();
    openRules();
    return true;
}

void ClientCard::openRules()
{
    // Puts a new recordset in m_rules, so a reference taken from discountRules() earlier no longer
    // stands for the card's steps and must be fetched again.
    m_rules = lookup::open(m_ctx, QStringLiteral("select * from discount_rules where point_number=? order by discount_rules_number"), {pointNumber()},
                           LockType::Optimistic);
}

Recordset& ClientCard::discountRules()
{
    if (!m_rules)
        throw errors::objectClosed();
    return *m_rules;
}

void ClientCard::deleteDiscountRules(const QList<int>& keys)
{
    inProcedure("grdDiscountRules_KeyUp", [&] {
        for (int key : keys)
            m_ctx.mainConnection().execute(QStringLiteral("delete from discount_rules where discount_rules_number=?"), {key});
        // Read once after all deletes; if one raises, this is not reached and m_rules stays as it
        // was.
        openRules();
    });
}

QString ClientCard::nextCardNumber() const
{
    return inProcedure("btnDiscountNumberGenerate_Click", [&] {
        // The greatest text is also the greatest number here, because the cards compared share
        // prefix and length. Nothing is reserved by this: save() refuses the number if another
        // client has taken it by then.
        const QVariant greatest = lookup::firstValue(
            m_ctx, QStringLiteral("select max(card_number) as m_c_n from point where point_number<>? and card_number like '28%' and length(card_number)=13"),
            {pointNumber()}, QStringLiteral("m_c_n"), QVariant());
        qint64 sequence = 0;
        if (!greatest.isNull() && !greatest.toString().trimmed().isEmpty()) {
            // Drops the prefix and the check digit: "2800000000417" gives "0000000041", so the
            // next sequence is 42.
            sequence = greatest.toString().trimmed().mid(2, 10).toLongLong() + 1;
            if (sequence > kLastCardSequence)
                sequence = 0;
        }
        // The last 0 fills the check digit's place to make 13 digits: 42 is passed as
        // 2800000000420, whose EAN-13 check digit is 4.
        return EAN13CheckValue(kCardPrefix + QStringLiteral("%1").arg(sequence, 10, 10, QLatin1Char('0')) + QLatin1Char('0'));
    });
}

QString ClientCard::discountCopyText(bool activated, int typeIndex, double percent) const
{
    QString text = QStringLiteral("DiscountCopy;%1;%2;").arg(activated ? 1 : 0).arg(typeIndex);
    // The stored type picks the form, not typeIndex, which is only written into the text. A fixed
    // 5 percent, activated, with index 0 gives "DiscountCopy;1;0;5;".
    if (NzValue(row().value(QStringLiteral("discount_type")), 0).toInt() == 0)
        return text + copyNumber(m_ctx.systemLocale(), percent) + QLatin1Char(';');
    // Walks a clone so that the loop does not move m_rules itself. Each step adds three numbers:
    // sum, percent and period.
    RecordsetPtr steps = m_rules->clone();
    for (steps->moveFirst(); !steps->eof(); steps->moveNext())
        for (const char* field : {"sales_sum", "discount_percent", "sales_period"})
            text += copyNumber(m_ctx.systemLocale(), steps->value(QLatin1String(field))) + QLatin1Char(';');
    return text;
}

void ClientCard::pasteDiscount(const QString& text)
{
    PasteDiscountCopy(m_ctx, m_row.get(), m_rules, text);
}

} // namespace orv
