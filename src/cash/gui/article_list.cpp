#include "cash/gui/article_list.h"

#include "cash/article_deletion.h"
#include "db/query_runner.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "ui/gui/code_drop_down.h"
#include "ui/value_lists.h"
#include "workstation/context.h"
#include "workstation/window_names.h"

namespace orv {

const QString ArticleList::kName = WindowNames::Articles;

namespace {

const QString kGrid = QStringLiteral("list_articl");
// A passive article is stored as a set flag (1; -1 from older books reads alike).
constexpr int kActive = 0;
constexpr int kPassive = 1;

InGridList::Design articleDesign()
{
    return {ArticleList::kName,
            QStringLiteral("Article List"),
            kGrid,
            articleListQuery(),
            {{QStringLiteral("articl_number"), 11}, {QStringLiteral("articl_name"), 255}, {QStringLiteral("act_pass"), 12}, {QStringLiteral("closed"), 8}},
            1,
            false};
}

} // namespace

ArticleList::ArticleList(Context& ctx, QWidget* parent) : InGridList(ctx, articleDesign(), parent)
{
    DataGrid& g = *grid();
    GridColumn* kind = g.columnByField(QStringLiteral("act_pass"));
    const QString active = TranslateWord(m_ctx, QStringLiteral("Active"), kName, kGrid);
    const QString passive = TranslateWord(m_ctx, QStringLiteral("Passive"), kName, kGrid);
    kind->setValueItems({{kActive, active}, {kPassive, passive}, {-1, passive}});
    kind->setTranslateValueItems(true);
    // The two choices as a list of their own, bound so that no text becomes SQL.
    m_kindDrop = codeDropDown(this, TranslateWord(m_ctx, QStringLiteral("caption"), kName, kGrid));
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        m_kinds = codeListRows(m_ctx.mainConnection(), {{kActive, active}, {kPassive, passive}});
        m_kindDrop->setDataSource(m_kinds.get());
    });
    kind->setDropDown(m_kindDrop);
    g.columnByField(QStringLiteral("closed"))->setCheckBox(true);

    connect(&g, &DataGrid::afterColUpdate, this, [this](int column) {
        if (grid()->column(column)->dataField().compare(QLatin1String("articl_name"), Qt::CaseInsensitive) == 0)
            guarded(m_ctx, QStringLiteral("list_articl_AfterColUpdate"), [&] { nameEntered(); });
    });
    connect(&g, &DataGrid::selChange, this, [this] { grid()->setFocus(); });
    connect(&g, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            DeleteRow();
    });
}

void ArticleList::nameEntered()
{
    if (!rows() || !grid()->beginRowEdit())
        return;
    // A name typed before a choice makes the article active; a choice made stays. The lists that
    // offer articles elsewhere take those not closed, so a new one reads as open.
    if (NzValue(rows()->value(QStringLiteral("act_pass")), 0).toInt() == 0)
        rows()->setValue(QStringLiteral("act_pass"), kActive);
    if (rows()->value(QStringLiteral("closed")).isNull())
        rows()->setValue(QStringLiteral("closed"), 0);
}

void ArticleList::DeleteRow()
{
    deleteSelectedRows([&](const QList<int>& keys) { deleteArticles(m_ctx, keys); });
}

} // namespace orv
