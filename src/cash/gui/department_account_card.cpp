/*
 * Shows a department's row of one chart account and stores it on Apply. The constructor fills the
 * account box from the chart, selects the requested account and looks up its row and rest; a later
 * change of account goes through accountChosen, which refills the read-only boxes. m_row carries
 * the row from that lookup to btnApply_Click and stays 0 when no account was requested.
 */
#include "cash/gui/department_account_card.h"

#include "cash/accounts_plan.h"
#include "cash/department_accounts.h"
#include "cash/gui/account_windows.h"
#include "cash/gui/card_form.h"
#include "orvfield/shadow_label.h"
#include "ui/gui/placed_controls.h"
#include "windowkit/gui/widget_windows.h"
#include "common/documents/doc_header_lookups.h"
#include "common/lookup.h"
#include "db/value.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

const QString DepartmentAccountCard::kName = QStringLiteral("AccountFirmCard");

DepartmentAccountCard::DepartmentAccountCard(Context& ctx, const AccountCardRequest& request, QWidget* parent)
    : WorkspaceListWindow(ctx, kName, parent), m_point(request.firmPointNumber)
{
    setWindowTitle(QStringLiteral("AccountFirmCard"));
    auto* layout = new QVBoxLayout(this);
    ShadowLabel* title = placeCardTitle(this, QStringLiteral("shlCaption"), QStringLiteral("Account Card"));
    layout->addWidget(title);
    auto* frame = new QGroupBox(QStringLiteral("Account Properties:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QFormLayout(frame);
    m_accounts = new QComboBox(frame);
    m_accounts->setObjectName(QStringLiteral("cmbAccounts"));
    addCardRow(form, frame, m_accounts, "Account:");
    // Returns the new box so that the alignment can be set in the same statement. The name given
    // here is the one field() searches for later, so the two must agree.
    const auto line = [&](const char* name, const char* caption, bool readOnly) { return addCardLine(form, frame, name, caption, readOnly); };
    line("txtAccountType", "Account Type:", true);
    line("txtAccountClass", "Account class:", true)->setAlignment(Qt::AlignCenter);
    line("txtAccountMainCode", "Main Code:", true)->setAlignment(Qt::AlignCenter);
    line("txtAccountComment", "Comment:", true);
    line("txtAccountRest", "Rest:", false)->setAlignment(Qt::AlignRight);
    layout->addWidget(frame);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    addButtonRow(buttons, this,
                 {{"btnApply", QStringLiteral("Apply"), [this] { btnApply_Click(); }}, {"btnCancel", QStringLiteral("Cancel"), [this] { closeWithFrame(this); }}},
                 QStringLiteral("Close"));
    layout->addLayout(buttons);

    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        LoadFormLayout(m_ctx, this);
        title->setCaption(TranslateWord(m_ctx, QStringLiteral("Account Card For"), kName) + QStringLiteral(" '") + GetNameOfPoint(m_ctx, m_point) + QLatin1Char('\''));
        RecordsetPtr chart = lookup::open(m_ctx, chartCodesQuery());
        // The code becomes the item's text and the chart number its data: accountChosen works from
        // the text, findData below from the number.
        for (chart->moveFirst(); !chart->eof(); chart->moveNext())
            m_accounts->addItem(NzValue(chart->value(1), QString()).toString(), chart->value(0).toInt());
        // With 0 in the request no account is looked up: the box stays on the first code, which Qt
        // selects when the first item is added, and m_row stays 0.
        const int plan = request.firmPlanNumber;
        if (plan > 0) {
            const int at = m_accounts->findData(plan);
            if (at >= 0)
                m_accounts->setCurrentIndex(at);
            m_row = departmentAccountRow(m_ctx, m_point, plan);
            if (m_row > 0)
                field(QStringLiteral("txtAccountRest"))
                    ->setText(textOfRest(departmentAccountRest(m_ctx, m_row),
                                         m_ctx.systemLocale()));
        }
        // The change signal is connected only after this block, so filling the box ran no lookups.
        // This single call fills the read-only boxes for the account finally selected.
        accountChosen();
    });
    connect(m_accounts, &QComboBox::currentIndexChanged, this, [this] { accountChosen(); });
}

QLineEdit* DepartmentAccountCard::field(const QString& name) const
{
    // Gives null for a name that no box carries; the callers here use the result unchecked.
    return findChild<QLineEdit*>(name);
}

void DepartmentAccountCard::accountChosen()
{
    guarded(m_ctx, QStringLiteral("cmbAccounts_Click"), [&] {
        const QString code = m_accounts->currentText();
        // With an empty chart the index is -1, and type and comment are blanked instead of being
        // looked up.
        const bool chosen = m_accounts->currentIndex() >= 0;
        field(QStringLiteral("txtAccountClass"))->setText(accountClassOf(code));
        field(QStringLiteral("txtAccountMainCode"))->setText(accountMainCodeOf(code));
        field(QStringLiteral("txtAccountType"))->setText(chosen ? GetAccountNameByType(m_ctx, GetAccountTypeByNumber(m_ctx, code)) : QString());
        field(QStringLiteral("txtAccountComment"))->setText(chosen ? GetAccountCommentByCode(m_ctx, code) : QString());
    });
}

bool DepartmentAccountCard::btnApply_Click()
{
    return guarded(m_ctx, QStringLiteral("btnApply_Click"), false, [&] {
        DepartmentAccountEntry e;
        e.point = m_point;
        e.row = m_row;
        e.code = m_accounts->currentText();
        e.rest = field(QStringLiteral("txtAccountRest"))->text();
        // A result of 0 or less keeps the card open with the typed values and returns false. A
        // positive one is kept in m_row before the card closes, so row() can still report it.
        const int stored = storeDepartmentAccount(m_ctx, e);
        if (stored <= 0)
            return false;
        m_row = stored;
        closeWithFrame(this);
        return true;
    });
}

} // namespace orv
