#include "cash/gui/account_card.h"

#include "cash/accounts_plan.h"
#include "cash/gui/account_windows.h"
#include "commands/gui/widget_windows.h"
#include "common/lookup.h"
#include "db/value.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

const QString AccountCard::kName = QStringLiteral("AccountCard");

AccountCard::AccountCard(Context& ctx, const AccountCardRequest& request, QWidget* parent) : QWidget(parent), m_ctx(ctx), m_number(request.accountPlanNumber)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Account Card"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Account Card"), this);
    title->setObjectName(QStringLiteral("ShadowLabel1"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    auto* frame = new QGroupBox(QStringLiteral("Account Properties:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QFormLayout(frame);
    const auto line = [&](const char* name, const char* caption, bool readOnly) {
        auto* e = new QLineEdit(frame);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        auto* l = new QLabel(QLatin1String(caption), frame);
        l->setObjectName(QStringLiteral("lbl") + QLatin1String(name).mid(3));
        form->addRow(l, e);
        return e;
    };
    const auto text = [&](const char* name, const char* caption) {
        auto* e = new QPlainTextEdit(frame);
        e->setObjectName(QLatin1String(name));
        e->setTabChangesFocus(true);
        e->setMaximumHeight(70);
        auto* l = new QLabel(QLatin1String(caption), frame);
        l->setObjectName(QStringLiteral("lbl") + QLatin1String(name).mid(3));
        form->addRow(l, e);
        return e;
    };
    line("txtAccountClass", "Account class:", true);
    line("txtAccClassDescr", "AccountClass description:", false);
    line("txtAccountMainCode", "Account main code:", true);
    line("txtAccMainCodeDescr", "AccountMainCode description:", false);
    QLineEdit* code = line("txtAccountCode", "Account code:", false);
    m_type = new QComboBox(frame);
    m_type->setObjectName(QStringLiteral("cmbAccountType"));
    auto* typeLabel = new QLabel(QStringLiteral("Accounttype:"), frame);
    typeLabel->setObjectName(QStringLiteral("lblAccountType"));
    form->addRow(typeLabel, m_type);
    text("txtAccountName", "Account name:");
    text("txtAccountSphere", "Account sphere:");
    layout->addWidget(frame);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    const auto add = [&](const char* name, const char* caption, auto click) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, click);
        buttons->addWidget(b);
    };
    add("btnApply", "Apply", [this] { btnApply_Click(); });
    add("btnCancel", "Cancel", [this] { closeWithFrame(this); });
    buttons->addStretch(1);
    add("btnClose", "Close", [this] { closeWithFrame(this); });
    layout->addLayout(buttons);
    connect(code, &QLineEdit::textChanged, this, [this] { codeChanged(); });

    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        LoadFormLayout(m_ctx, this);
        for (const int type : {AccountActive, AccountPassive, AccountActivePassive})
            m_type->addItem(GetAccountNameByType(m_ctx, type), type);
        m_type->setCurrentIndex(0);
        if (m_number <= 0)
            return;
        RecordsetPtr row = lookup::open(m_ctx, QStringLiteral("select * from account_plan where account_plan_number = ?"), {m_number});
        if (row->eof()) {
            // Gone meanwhile: the card makes a new account.
            m_number = 0;
            return;
        }
        code->setText(NzValue(row->value(QStringLiteral("account_code")), QString()).toString());
        textField(QStringLiteral("txtAccountName"))->setPlainText(NzValue(row->value(QStringLiteral("account_name")), QString()).toString());
        textField(QStringLiteral("txtAccountSphere"))->setPlainText(NzValue(row->value(QStringLiteral("account_sphere")), QString()).toString());
        m_type->setCurrentIndex(GetAccountIndexByType(NzValue(row->value(QStringLiteral("account_type")), 0).toInt()));
    });
}

AccountCard::~AccountCard()
{
    if (!m_unloaded)
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
}

void AccountCard::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
    }
    QWidget::closeEvent(event);
}

QLineEdit* AccountCard::field(const QString& name) const
{
    return findChild<QLineEdit*>(name);
}

QPlainTextEdit* AccountCard::textField(const QString& name) const
{
    return findChild<QPlainTextEdit*>(name);
}

// The class and main code follow the code as it is typed, and so do the descriptions shown:
// those stored for the new class and main code replace what was typed.
void AccountCard::codeChanged()
{
    guarded(m_ctx, QStringLiteral("txtAccountCode_Change"), [&] {
        const QString code = field(QStringLiteral("txtAccountCode"))->text();
        const QString accountClass = accountClassOf(code);
        const QString mainCode = accountMainCodeOf(code);
        field(QStringLiteral("txtAccountClass"))->setText(accountClass);
        field(QStringLiteral("txtAccountMainCode"))->setText(mainCode);
        field(QStringLiteral("txtAccClassDescr"))->setText(GetAccountClassDescription(m_ctx, accountClass));
        field(QStringLiteral("txtAccMainCodeDescr"))->setText(GetAccountMainCodeDescription(m_ctx, mainCode));
    });
}

bool AccountCard::btnApply_Click()
{
    return guarded(m_ctx, QStringLiteral("btnApply_Click"), false, [&] {
        AccountEntry e;
        e.number = m_number;
        e.code = field(QStringLiteral("txtAccountCode"))->text();
        e.name = textField(QStringLiteral("txtAccountName"))->toPlainText();
        e.sphere = textField(QStringLiteral("txtAccountSphere"))->toPlainText();
        e.type = m_type->currentData().toInt();
        e.classDescription = field(QStringLiteral("txtAccClassDescr"))->text();
        e.mainCodeDescription = field(QStringLiteral("txtAccMainCodeDescr"))->text();
        const int stored = storeAccount(m_ctx, e);
        if (stored <= 0)
            return false;
        m_number = stored;
        closeWithFrame(this);
        return true;
    });
}

} // namespace orv
