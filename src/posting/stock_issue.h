#pragma once
#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace orv {

class Context;
class Recordset;

// Goods leave a batch by consuming the receipts that brought them in: each incoming line
// (the receipt's line, its kol_current the part the batch still holds) gives up what the issue
// takes, and every incoming line touched gets one issue row in the stock journal naming it.
// Shipments, transfers and production issue their goods lines through this one walk.

// The document line being issued, as the walk needs it.
struct IssueLine {
    int naklNumber = 0;       // the issuing document
    int listNumber = 0;       // the line
    int reestrNumber = 0;     // the batch it is issued from
    double kol = 0;
    double cenaRozn = 0;
    double cenaDol = 0;
    QString serialNumber;
    int listPrihNumber = 0;   // the incoming line the line names; 0: oldest first
    QString tovarName;        // for the messages
    int position = 0;         // the line's ordinal in the document, for the messages
};

// What every issue row of the document carries besides the line's own values.
struct IssueRowStamp {
    int naklType = 0;
    QVariant dateMove;        // the document's posting date
    int reestr2Number = 0;    // the batch at the other end of a transfer; 0 otherwise
    QVariant fiscalDocument;  // Null leaves the column's default
};

// What the walk took for one line: the quantity and its purchase value in both currencies.
struct IssuedStock {
    double kol = 0;
    double value = 0;
    double valueDol = 0;
};

// The issue of one document's lines at one department, in one user's name.
class StockIssue {
public:
    // The issue rows go to the stock journal, one prepared insert a row.
    StockIssue(Context& ctx, int department, int userNumber);

    // Takes `line.kol` from the batch's receipts: the incoming line the line names (it must lie
    // at the department and, for serial-numbered goods, carry the line's serial number), else
    // the batch's incoming lines that still hold stock, oldest receipt first and by line number
    // on one date (all of them when none holds any). A line needing more than the batch holds
    // asks 84 (not on the unattended shop server) and needs the user's right to negative stock
    // (230); the last incoming line then takes the excess and goes negative. With the user's
    // purchase-price floor, an incoming line bought above the line's sale prices refuses (231,
    // 232). Incoming lines are locked as they are read.
    //
    // `batch` stands on the line's batch, locked by the caller, as it was before this line; the
    // walk does not change it. Answers false after a refusal's message (what was written stays
    // for the caller's roll-back); `issued` is what was taken. A failure raises.
    bool issue(const IssueLine& line, const Recordset& batch, const IssueRowStamp& stamp, IssuedStock& issued);

    // Writes what the walk still holds back of the lines issued so far. Called after the last
    // line, before anything reads the stock journal or the incoming lines of the document.
    void finish();

    // A Job line (a service) takes nothing from receipts: one issue row of the line's quantity
    // without purchase prices or receipt.
    void issueJob(const IssueLine& line, const IssueRowStamp& stamp);

    // An incoming line as the walk reads it.
    struct Incoming {
        QVariant naklNumber;
        QVariant listNumber;
        double kolCurrent = 0;
        double cenaOpt = 0;
        double cenaOptDol = 0;
    };

private:
    void appendRow(const IssueLine& line, const IssueRowStamp& stamp, double kol, const Incoming* incoming);
    // Whether the goods item asks for serial numbers: the items of the document's batches are
    // read together at the first line that asks.
    bool checksSerial(int naklNumber, int tovarNumber);
    // The user's purchase-price floor, read at the first line that needs it.
    bool priceFloor();

    Context& m_ctx;
    const int m_department;
    const int m_user;
    std::optional<bool> m_priceFloor;
    QHash<int, bool> m_serialChecks;
    int m_serialChecksOf = 0;   // the document m_serialChecks belong to
};

} // namespace orv
