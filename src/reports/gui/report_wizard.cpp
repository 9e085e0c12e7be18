#include "reports/gui/report_wizard.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

#include "db/connection.h"
#include "db/cursor.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/language.h"

namespace orv {

namespace {
const QString kForm = QStringLiteral("report_wizard");
}

ReportWizard::ReportWizard(Context& ctx, Run run, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_run(std::move(run)), m_list(new QListWidget(this)), m_variant(new QComboBox(this)),
      m_start(new QDateEdit(this)), m_end(new QDateEdit(this)), m_currency(new QComboBox(this)), m_paper(new QComboBox(this)),
      m_show(new QPushButton(this))
{
    setObjectName(kForm);
    auto word = [&](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kForm); };
    setWindowTitle(word("Report Wizard"));
    m_list->setObjectName(QStringLiteral("rep_list"));
    m_variant->setObjectName(QStringLiteral("vid_rep"));
    m_start->setObjectName(QStringLiteral("start_date"));
    m_end->setObjectName(QStringLiteral("end_date"));
    m_currency->setObjectName(QStringLiteral("vid_money"));
    m_paper->setObjectName(QStringLiteral("PaperSize"));
    m_show->setObjectName(QStringLiteral("ShowReport"));
    m_show->setText(word("Show Report"));
    for (QDateEdit* d : {m_start, m_end}) {
        d->setCalendarPopup(true);
        d->setDate(m_ctx.now().date());
    }
    m_currency->addItems({word("Home Currency"), word("Second Currency")});
    m_paper->addItems({QStringLiteral("A4"), QStringLiteral("A5"), word("80mm Ribbon")});

    auto* form = new QFormLayout;
    form->addRow(word("Variant"), m_variant);
    form->addRow(word("Start Date"), m_start);
    form->addRow(word("End Date"), m_end);
    form->addRow(word("Currency"), m_currency);
    form->addRow(word("Paper"), m_paper);
    form->addRow(QString(), m_show);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(form);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { fillVariants(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { showReport(); });
    connect(m_show, &QPushButton::clicked, this, [this] { showReport(); });
    resize(760, 420);
    reload();
}

void ReportWizard::reload()
{
    guarded(m_ctx, QStringLiteral("report_wizard_Load"), [&] {
        m_list->clear();
        Cursor q = m_ctx.local(LocalDatabase::Reports)
                       .query(QStringLiteral("select report_number, report_name from reports where visible<>0 order by report_name"));
        while (q.next()) {
            auto* item = new QListWidgetItem(TranslateWord(m_ctx, q.value(1).toString(), kForm), m_list);
            item->setData(Qt::UserRole, q.value(0).toInt());
        }
    });
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

bool ReportWizard::selectReport(int number)
{
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toInt() == number) {
            m_list->setCurrentRow(i);
            return true;
        }
    return false;
}

int ReportWizard::selectedReport() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void ReportWizard::setPeriod(const QDate& start, const QDate& end)
{
    m_start->setDate(start);
    m_end->setDate(end);
}

void ReportWizard::fillVariants()
{
    m_variant->clear();
    const int number = selectedReport();
    if (number <= 0)
        return;
    guarded(m_ctx, QStringLiteral("vid_rep_fill"), [&] {
        Connection& reports = m_ctx.local(LocalDatabase::Reports);
        int byDefault = 0;
        {
            Cursor q = reports.query(QStringLiteral("select def_value, vid_money, paper_size from reports where report_number=?"), {number});
            if (q.next()) {
                byDefault = q.value(0).toInt();
                m_currency->setCurrentIndex(q.value(1).toInt() != 0 ? 1 : 0);
                m_paper->setCurrentIndex(qBound(0, q.value(2).toInt(), 2));
            }
        }
        Cursor q = reports.query(QStringLiteral("select vid_rep, rep_vid_name from report_call where report_number=? and lang_number=? order by vid_rep"),
                                 {number, code_lng(m_ctx)});
        while (q.next()) {
            m_variant->addItem(q.value(1).toString(), q.value(0).toInt());
            if (q.value(0).toInt() == byDefault)
                m_variant->setCurrentIndex(m_variant->count() - 1);
        }
    });
}

void ReportWizard::showReport()
{
    const int number = selectedReport();
    if (number <= 0) {
        ShowMessage(m_ctx, Msg::NoReportChosen);
        return;
    }
    if (!ReportIsAccess(m_ctx, m_ctx.activeUser())) {
        ShowMessage(m_ctx, Msg::NoReportRight);
        return;
    }
    ReportParams p;
    p.number = number;
    p.start = QDateTime(m_start->date(), QTime(0, 0));
    p.end = QDateTime(m_end->date(), QTime(23, 59, 59));
    if (m_variant->currentIndex() >= 0)
        p.variant = m_variant->currentData().toInt();
    p.secondCurrency = m_currency->currentIndex() == 1;
    p.paper = m_paper->currentIndex();
    m_run(p);
}

} // namespace orv
