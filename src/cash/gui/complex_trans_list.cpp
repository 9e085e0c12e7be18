#include "cash/gui/complex_trans_list.h"

#include "cash/complex_trans.h"
#include "cash/gui/account_windows.h"
#include "cash/gui/complex_trans_card.h"
#include "commands/gui/widget_windows.h"
#include "db/query_runner.h"
#include "db/value.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

const QString ComplexTransList::kName = QStringLiteral("ComplexTransList");

namespace {
const QString kGrid = QStringLiteral("listComplexTrans");
} // namespace

ComplexTransList::ComplexTransList(Context& ctx, AccountCardRequest& request, QWidget* parent) : QWidget(parent), m_ctx(ctx), m_request(request)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Complex Trans List"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(kGrid);
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    struct Column {
        const char* field;
        const char* caption;
        int width;
    };
    for (const Column& c : {Column{"complex_trans_number", "Schema Number", 110}, Column{"complex_trans_name", "Schema Name", 260},
                            Column{"complex_trans_author", "Schema Author", 160}, Column{"complex_trans_comment", "Comment", 300}})
        m_grid->addColumn(QLatin1String(c.field), TranslateWord(m_ctx, QLatin1String(c.caption), kName, kGrid))->setWidth(c.width);
    layout->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    const auto add = [&](const char* name, const char* caption, auto click) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, click);
        bottom->addWidget(b);
    };
    add("btnNew", "New", [this] { btnNew_Click(); });
    add("btnEdit", "Edit", [this] { btnEdit_Click(); });
    add("btnDelete", "Delete", [this] { btnDelete_Click(); });
    bottom->addStretch(1);
    add("btnClose", "Close", [this] { closeWithFrame(this); });
    layout->addLayout(bottom);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { btnEdit_Click(); });
    connect(m_grid, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            btnDelete_Click();
    });
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] { TranslateForm(m_ctx, this); });
    InitDataSource();
}

ComplexTransList::~ComplexTransList()
{
    if (!m_unloaded)
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
    m_grid->setDataSource(nullptr);
}

void ComplexTransList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_activation.firstShow(m_ctx, this, [this] { InitDataSource(); }, [] {});
}

void ComplexTransList::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
    }
    QWidget::closeEvent(event);
}

void ComplexTransList::InitDataSource()
{
    guarded(m_ctx, QStringLiteral("InitDataSource"), [&] {
        const int keep = currentTemplate();
        RecordsetPtr fresh = OpenRecordset(m_ctx.mainConnection(), QStringLiteral("select * from complex_trans order by complex_trans_number"));
        m_grid->setDataSource(fresh.get());
        m_rows = std::move(fresh);
        for (int r = 0; r < m_grid->recordRowCount(); ++r)
            if (keep > 0 && NzValue(m_grid->fieldValue(r, QStringLiteral("complex_trans_number")), 0).toInt() == keep)
                m_grid->setRow(r);
    });
}

int ComplexTransList::currentTemplate() const
{
    if (!m_rows || m_rows->recordCount() == 0 || m_grid->row() < 0 || m_grid->row() >= m_grid->recordRowCount())
        return 0;
    return NzValue(m_grid->fieldValue(m_grid->row(), QStringLiteral("complex_trans_number")), 0).toInt();
}

void ComplexTransList::btnNew_Click()
{
    guarded(m_ctx, QStringLiteral("btnNew_Click"), [&] {
        m_request.complexTransNumber = 0;
        m_request.show(ComplexTransCard::kName);
    });
}

void ComplexTransList::btnEdit_Click()
{
    guarded(m_ctx, QStringLiteral("btnEdit_Click"), [&] {
        const int number = currentTemplate();
        if (number <= 0)
            return;
        m_request.complexTransNumber = number;
        m_request.show(ComplexTransCard::kName);
    });
}

void ComplexTransList::btnDelete_Click()
{
    guarded(m_ctx, QStringLiteral("btnDelete_Click"), [&] {
        if (deleteComplexTrans(m_ctx, currentTemplate()))
            InitDataSource();
    });
}

} // namespace orv
