#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "db/recordset.h"
#include "ui/changed_elsewhere.h"

#include <optional>
#include <utility>

namespace orv {

class Context;

// The tab items of the client card, in their order.
enum class ClientTab { Communication, BankFiscal, Calculation, DeliveryPoints, Special, Categories, Routes, PointAccess };

// The tabs the card shows: the bank, calculation and delivery tabs only for a client that is
// neither a commercial agent nor a waiter; the categories and point access for an agent; the
// routes for an agent who works by routes.
QList<ClientTab> visibleClientTabs(bool commercialAgent, bool waiter, bool useRoutes);

// A credit limit typed in one currency and its twin in the other at the current rate: a limit
// below 0 counts as 0, and a rate of 0 leaves the twin at 0.
struct CreditLimits {
    double kredit = 0;
    double kreditDol = 0;
};
CreditLimits creditFromHome(double kredit, double rate);
CreditLimits creditFromSecond(double kreditDol, double rate);

// The KPP box keeps at most ten characters.
QString kppText(const QString& typed);
// A name loses every line break typed or pasted into it.
QString nameWithoutLineBreaks(const QString& typed);

// The client card without its window: one row of point (a client or supplier) in an edit
// buffer, the checks of its save, and its discount steps. The window binds its controls to
// row() and hands its typed name and card number to save(); the row is written only by save()
// or insertIfNew().
class ClientCard {
public:
    explicit ClientCard(Context& ctx);

    // The client `pointNumber`, or a new client for 0 or less: post set, not an agent or waiter,
    // the contract and licence dates on the business date. A number without a row raises.
    void load(int pointNumber);
    Recordset& row() const;
    // A new client not written yet.
    bool isNew() const;
    int pointNumber() const;

    // Whether the Closed box may change: only while both stored balances, rounded to cents, are
    // 0; otherwise says so, naming the client.
    bool closedMayChange(const QString& nameText);

    // Checks, then writes the row: a blank name, no client group, a card number another row
    // holds, a name another row bears (both compared whole, letter case ignored) each refuse
    // with their message and write nothing. `writeFields` puts the window's controls into the
    // row and writes it; without it the row is written as it stands. False when refused or
    // when the write failed (reported); the buffer keeps what was typed.
    // A write that meets a change another workstation made to the client since the card read
    // it stores nothing and reports nothing: the row is read again as stored and the typing
    // that differs from it waits in changedElsewhere() for the window to show.
    bool save(const QString& nameText, const QString& cardText, const std::function<void()>& writeFields = {});
    // After a save refused so: the typing beside what is stored now (taken once).
    std::optional<QList<TypingBeside>> takeChangedElsewhere() { return std::exchange(m_changedElsewhere, std::nullopt); }
    // A new client is written before rows that refer to it: with a name and a group it is
    // written as it stands (no other check), else the card says what is missing. True when the
    // client row exists afterwards.
    bool insertIfNew(const QString& nameText, const std::function<void()>& writeFields = {});

    // The client's cumulative discount steps (discount_rules), updatable, reopened for the
    // client's number after a save.
    Recordset& discountRules();
    // Deletes the steps by key and reads them again.
    void deleteDiscountRules(const QList<int>& keys);
    // The next discount card number: "28", a ten-digit sequence one above the greatest such
    // card of another client (0 for none; past 9999999999 it starts again at 0) and the EAN-13
    // check digit.
    QString nextCardNumber() const;
    // The client's discount as a "DiscountCopy;" text: activation, type, then the fixed percent
    // for a stored type 0, else the stored steps.
    QString discountCopyText(bool activated, int typeIndex, double percent) const;
    // Takes a "DiscountCopy;" text into the card: activation and type into the row, a fixed
    // percent written with the row, steps replacing the stored ones. Another text changes nothing.
    void pasteDiscount(const QString& text);

private:
    void openRules();
    bool write(const std::function<void()>& writeFields);

    Context& m_ctx;
    RecordsetPtr m_row;
    RecordsetPtr m_rules;
    std::optional<QList<TypingBeside>> m_changedElsewhere;
};

} // namespace orv
