#pragma once
#include <QWidget>
#include <memory>

#include "windowkit/gui/window_shell.h"
#include "clients/hall_redirection.h"
#include "db/recordset.h"

namespace orv {

class Context;
class DataDropDown;
class DataGrid;
class GridNavigator;
class WindowRegistry;

// The department card as its hall pages see it. The card implements it and takes its pages
// down before itself, so the reference they keep never dangles.
class HallCard {
public:
    virtual ~HallCard() = default;

    // The department's number, 0 while it is new.
    virtual int pointNumber() = 0;
    // Stores a new department before rows refer to it; false when it was not stored (the card
    // has said why).
    virtual bool storeIfNew() = 0;
};

// The "Tables" page of a restaurant hall: the hall's tables edited in place, each row written
// when the user leaves it; the Delete key deletes the selected tables after a question.
class HallTablesPage : public QWidget {
    Q_OBJECT
public:
    HallTablesPage(Context& ctx, HallCard& card, QWidget* parent = nullptr);
    ~HallTablesPage() override;

    // Reads the tables of the department as it now stands.
    void Requery();
    void deleteSelected();
    DataGrid* grid() const { return m_grid; }
    Recordset* rows() const { return m_rows.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Context& m_ctx;
    HallCard& m_card;
    DataGrid* m_grid = nullptr;
    RecordsetPtr m_rows;
};

// The "Orders Redirection" page of a restaurant hall: per goods item, the department that
// receives the hall's orders of it. Goods are chosen only through the goods selector (typing
// into the goods name or its "..." button opens it); the destination is chosen from the other
// departments, in the grid or for the selected rows from the context menu; Delete deletes the
// selected rows after a question (Ctrl+Delete the current row only).
class RedirectionPage : public QWidget {
    Q_OBJECT
public:
    RedirectionPage(Context& ctx, HallCard& card, WindowRegistry* windows, WindowShell& shell, QWidget* parent = nullptr);
    ~RedirectionPage() override;

    // The other departments, read once per card.
    void LoadDestinations();
    void OrdersRedirectionRequery();
    // The destination of entry `command` (5505: the first other department by name) for the
    // selected rows, the current one when none is selected.
    void UpdateDestinationPoints(int command);
    void listOrdersRedirection_KeyUp(int key, Qt::KeyboardModifiers modifiers);
    void CallTovarSelector();
    // Scrolls back to the first row shown at the last row change.
    void RestoreFirstRow();
    // Stores the sorting for the next card.
    void unload();

    DataGrid* grid() const { return m_grid; }
    Recordset* rows() const { return m_rows.get(); }
    Recordset* destinations() const { return m_points.get(); }
    RedirectionTarget& target() { return *m_target; }

    // The current row's key and goods item.
    QPair<int, int> currentRow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void beforeColEdit(int column, int key, bool& cancel);
    void rowColChange();
    void showContextMenu();
    // The keys of the selected rows in selection order.
    QList<int> selectedKeys() const;
    int goodsNameColumn() const;

    Context& m_ctx;
    HallCard& m_card;
    WindowRegistry* m_windows;
    WindowShell& m_shell;
    DataGrid* m_grid = nullptr;
    DataDropDown* m_pointDrop = nullptr;
    GridNavigator* m_navigator = nullptr;
    RecordsetPtr m_rows;
    RecordsetPtr m_clone;
    RecordsetPtr m_points;
    std::unique_ptr<RedirectionTarget> m_target;
    bool m_unloaded = false;
};

} // namespace orv
