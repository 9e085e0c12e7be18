#pragma once
#include <QMap>
#include <QStringList>

#include "documents/document_creators.h"
#include "documents/documents_fixture.h"
#include "import/goods_run.h"
#include "import/fixture_files.h"
#include "import/goods_table.h"
#include "import/xls_sheet.h"
#include "support/snapshot.h"
#include "ui/cell_input.h"

namespace orv::test {

// The goods import's invoice made by the purchase invoice creator, as the program makes it.
class CreatorInvoices final : public PurchaseInvoiceMaker {
public:
    CreatorInvoices(Context& ctx, DocumentWindows& windows) : m_ctx(ctx), m_windows(windows) {}
    int createPurchaseInvoice() override { return CreatePrihNakl(m_ctx, m_windows); }

private:
    Context& m_ctx;
    DocumentWindows& m_windows;
};

// The imports' fixture: the posting fixture's department (current), partner (the default
// supplier), article and user, and a catalogue with one goods item: "Молоко 1 л" in "Молочные",
// unit "шт", barcode 4820000000011, bought at 28 and sold at 40. The rate is 40.
class ImportTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setParam(QStringLiteral("current_kurs"), ParamDouble, 40.0);
        db().execute(QStringLiteral("update \"user\" set tovar_sprav=1 where user_number=?"), {m_user});
        m_unit = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("шт")}});
        m_dairy = insert(QStringLiteral("kat"), QStringLiteral("kat_number"),
                         {{QStringLiteral("kat_name"), QStringLiteral("Молочные")}, {QStringLiteral("top_kat"), 0},
                          {QStringLiteral("ext_kat_name"), QStringLiteral("\\Молочные")}});
        m_milk = goods(QStringLiteral("Молоко 1 л"), {{QStringLiteral("kat_number"), m_dairy},
                                                    {QStringLiteral("izmer_number"), m_unit},
                                                    {QStringLiteral("last_cena_opt"), 28},
                                                    {QStringLiteral("last_cena_opt_dol"), 0.7},
                                                    {QStringLiteral("cena_rozn_sprav"), 40},
                                                    {QStringLiteral("cena_rozn_sprav_dol"), 1}});
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), m_milk}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4820000000011")}});
        ui().clear();
    }

    // The rows of the tables with only the named columns of each.
    Snapshot watched(const QMap<QString, QStringList>& columns)
    {
        Snapshot out;
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            QStringList ignored;
            for (const QString& c : db().tableColumns(it.key()))
                if (!it.value().contains(c))
                    ignored << c;
            out.insert(snapshot(db(), {it.key()}, ignored));
        }
        return out;
    }

    // A worksheet's rows from the first data row down, as the goods import reads them (grid
    // columns: the sheet's column A is 1).
    QList<QStringList> sheetRows(const QString& file, int firstRow)
    {
        QList<QStringList> out;
        const SheetTexts sheet = readXlsSheet(importFixture(file));
        for (int r = firstRow; r < sheet.rowCount(); ++r)
            out << (QStringList{QString()} + sheet.rows.at(r));
        return out;
    }
    GoodsTable goodsTable(const QList<QStringList>& rows, const RoleColumns& roles)
    {
        return buildGoodsTable(rows, roles, [this](const QString& t) { return CelDropCorrect(ctx(), t); });
    }

    int m_unit = 0;
    int m_dairy = 0;
    int m_milk = 0;
};

} // namespace orv::test
