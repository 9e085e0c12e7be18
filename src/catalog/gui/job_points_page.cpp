#include "catalog/gui/job_points_page.h"

#include "catalog/card/job_registration.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "workstation/context.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kForm = QStringLiteral("tovar_form");

void fill(QListWidget* list, const QList<JobPoint>& points, bool byRow)
{
    list->clear();
    for (const JobPoint& p : points) {
        auto* item = new QListWidgetItem(p.name, list);
        item->setData(Qt::UserRole, byRow ? p.reestrNumber : p.pointNumber);
    }
    if (list->count() > 0)
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

} // namespace

JobPointsPage::JobPointsPage(Context& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("JobPage"));
    const auto list = [&](const char* name) {
        auto* l = new QListWidget(this);
        l->setObjectName(QLatin1String(name));
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        return l;
    };
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_free = list("AllPoint");
    m_job = list("JobPoint");
    m_add = button("btnAddPoint", ">");
    m_addAll = button("btnAddAllPoint", ">>");
    m_remove = button("btnRemovePoint", "<");
    m_removeAll = button("btnRemoveAllPoint", "<<");
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_add, m_addAll, m_remove, m_removeAll})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QGridLayout(this);
    auto* left = new QLabel(TranslateWord(m_ctx, QStringLiteral("Department List"), kForm, QStringLiteral("AllPointLabel")), this);
    auto* right = new QLabel(TranslateWord(m_ctx, QStringLiteral("Department List where Job is Provided"), kForm, QStringLiteral("JobPointLabel")), this);
    layout->addWidget(left, 0, 0);
    layout->addWidget(right, 0, 2);
    layout->addWidget(m_free, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(m_job, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);
    connect(m_add, &QPushButton::clicked, this, [this] { btnAddPoint_Click(); });
    connect(m_addAll, &QPushButton::clicked, this, [this] { btnAddAllPoint_Click(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { btnRemovePoint_Click(); });
    connect(m_removeAll, &QPushButton::clicked, this, [this] { btnRemoveAllPoint_Click(); });
}

void JobPointsPage::readPoints(int tovarNumber)
{
    m_tovar = tovarNumber;
    guarded(m_ctx, QStringLiteral("PointButtonsEnable"), [&] {
        fill(m_free, freeJobPoints(m_ctx, tovarNumber), false);
        fill(m_job, jobPoints(m_ctx, tovarNumber), true);
    });
    m_add->setEnabled(m_free->count() > 0);
    m_addAll->setEnabled(m_free->count() > 0);
    m_remove->setEnabled(m_job->count() > 0);
    m_removeAll->setEnabled(m_job->count() > 0);
}

QList<int> JobPointsPage::chosen(QListWidget* list, bool all)
{
    QList<int> out;
    for (int i = 0; i < list->count(); ++i)
        if (all || list->item(i)->isSelected())
            out << list->item(i)->data(Qt::UserRole).toInt();
    if (out.isEmpty() && list->currentItem())
        out << list->currentItem()->data(Qt::UserRole).toInt();
    return out;
}

void JobPointsPage::add(bool all)
{
    if (m_free->count() == 0 || (saveCard && !saveCard()))
        return;
    const QList<int> points = chosen(m_free, all);
    guarded(m_ctx, all ? QStringLiteral("btnAddAllPoint_Click") : QStringLiteral("btnAddPoint_Click"), [&] { registerJob(m_ctx, m_tovar, points, all); });
    readPoints(m_tovar);
}

void JobPointsPage::remove(bool all)
{
    if (m_job->count() == 0)
        return;
    const QList<int> rows = chosen(m_job, all);
    guarded(m_ctx, all ? QStringLiteral("btnRemoveAllPoint_Click") : QStringLiteral("btnRemovePoint_Click"), [&] { unregisterJob(m_ctx, rows); });
    readPoints(m_tovar);
}

void JobPointsPage::btnAddPoint_Click() { add(false); }
void JobPointsPage::btnAddAllPoint_Click() { add(true); }
void JobPointsPage::btnRemovePoint_Click() { remove(false); }
void JobPointsPage::btnRemoveAllPoint_Click() { remove(true); }

} // namespace orv
