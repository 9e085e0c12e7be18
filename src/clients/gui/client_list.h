#pragma once
#include <QColor>

#include "clients/gui/card_list.h"

class QPalette;

namespace orv {

class DataGrid;

// How client rows are drawn (the list and the selector): closed clients in their own colour,
// a positive balance in bold blue, a negative one in bold red, each made readable on the
// user's colour scheme.
class ClientRowColours {
public:
    explicit ClientRowColours(const QPalette& palette);
    void apply(const DataGrid& grid, int row, CellStyle& style) const;

private:
    QColor m_closed;
    QColor m_positive;
    QColor m_negative;
};

// The client list "cli_list": every client and supplier with its group, contact data,
// balances, day limit, role, licence, discount card and contract dates. Closed clients are
// drawn in their own colour, a positive balance in bold blue, a negative one in bold red; the
// day limit is hidden where it is not in force. Delete removes the selected clients that no
// document names, with their own rows.
class ClientList : public CardList {
    Q_OBJECT
public:
    explicit ClientList(Context& ctx, WindowShell& shell = detachedShell(), QWidget* parent = nullptr);

protected:
    void styleRow(int row, CellStyle& style) override;
    void styleCell(int row, const QString& field, CellStyle& style) override;

private:
    ClientRowColours m_colours;
};

} // namespace orv
