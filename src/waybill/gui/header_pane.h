#pragma once
#include <QString>
#include <QWidget>

#include "waybill/header_items.h"

class QLabel;
class QToolButton;

namespace orv {

class Context;
class PropertyGrid;

// The pane at the left of a waybill window that holds the header grid: a title and a button
// that collapses it to a strip and brings it back; it cannot be closed. The grid's items are
// known by their key in the family's item table; captions are translated under the window's
// name and the grid's name ("PG").
class HeaderPane : public QWidget {
    Q_OBJECT
public:
    explicit HeaderPane(QWidget* parent = nullptr);

    PropertyGrid& grid() const { return *m_grid; }
    void setTitle(const QString& title);
    QString title() const;
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }
    // As wide as its captions and the values beside them need, at least its usual width.
    QSize sizeHint() const override;

    // Empties the grid and shows the table.
    void showItems(Context& ctx, const QString& windowName, const HeaderItemTable& table);
    // The grid's id of a row key, and back (0 for an id that is no key).
    static QString idOf(int key) { return QString::number(key); }
    static int keyOf(const QString& id) { return id.toInt(); }

signals:
    void collapsedChanged(bool collapsed);

private:
    PropertyGrid* m_grid = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_collapse = nullptr;
    QWidget* m_body = nullptr;
    bool m_collapsed = false;
    int m_wanted = 0;   // the width the captions and values shown last need
    // The width the pane takes back when it unfolds: what it had when it folded.
    int m_unfoldedWidth = 300;
};

} // namespace orv
