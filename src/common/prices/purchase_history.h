#pragma once
#include <QDateTime>

namespace orv {

class Session;

// A goods item's purchase history. "The newest line" is taken by posting date, then document
// number, then line number, all descending. Each answers its value for no row; a failed read
// raises under its own name.

// The latest purchase (cost) price: the card's last_cena_opt (last_cena_opt_dol when
// `secondCurrency` is not 0) when it is not 0; otherwise cena_opt (cena_opt_dol) of the newest
// approved line of a purchase invoice (1), production act (17) or reverse production act (20);
// 0 when there is none.
double LastCenaOpt(Session& session, int tovarNumber, int secondCurrency);

// Of the newest approved purchase invoice line (type 1): the supplier's price cena_zak
// (cena_zak_dol), the posting date (1 January 1980 when never purchased) and the quantity of
// that line.
double LastCenaZak(Session& session, int tovarNumber, int secondCurrency);
QDateTime LastPurchaseDate(Session& session, int tovarNumber);
double LastPurchaseKol(Session& session, int tovarNumber);

} // namespace orv
