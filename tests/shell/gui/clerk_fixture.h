#pragma once
// The clerk at the keyboard of the real main window: a store, a supplier, a client and three
// goods items known by their articles 101-103 (Milk, Bread, Salt, card price 10), and keys
// pressed one by one to whatever has the keyboard, as a clerk presses them.
#include "db/connection.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "shell/gui/keyboard_steps.h"
#include "shell/gui/shell_fixture.h"

#include <QApplication>
#include <QTest>
#include <utility>

namespace orv::test {

class ClerkTest : public ShellTest, protected KeyboardSteps {
protected:
    void seed()
    {
        auto c = mainDb();
        for (const auto& [name, post] : {std::pair{"Main store", 0}, {"Supplier Ltd", 1}, {"Client Co", 1}})
            c->execute(QStringLiteral("insert into point(name_point, post) values (?, ?)"), {QString::fromLatin1(name), post});
        c->execute(QStringLiteral("insert into articl(articl_name, act_pass) values (?, 0)"), {QStringLiteral("Goods")});
        const auto pointOf = [&](const char* name) {
            return c->scalar(QStringLiteral("select point_number from point where name_point=?"), {QString::fromLatin1(name)}).toInt();
        };
        m_store = pointOf("Main store");
        m_supplier = pointOf("Supplier Ltd");
        m_client = pointOf("Client Co");
        for (const auto& [name, code] : {std::pair{"Milk", "101"}, {"Bread", "102"}, {"Salt", "103"}}) {
            c->execute(QStringLiteral("insert into tovar(tovar_name, articul, cena_rozn_sprav) values (?, ?, 10)"),
                       {QString::fromLatin1(name), QString::fromLatin1(code)});
            m_goods << c->scalar(QStringLiteral("select tovar_number from tovar where articul=?"), {QString::fromLatin1(code)}).toInt();
        }
    }
    // The field of the line grid's current column.
    static QString field(const DataGrid& grid) { return grid.col() >= 0 ? grid.column(grid.col())->dataField() : QString(); }

    int m_store = 0;
    int m_supplier = 0;
    int m_client = 0;
    QList<int> m_goods;
};

} // namespace orv::test
