/*
 * Shows one chart account in a window for editing, or an empty card for a new one. The constructor
 * builds the controls, connects the code box and then loads the account, so that filling in the
 * code also fills the class and main code boxes. The controls are found again by object name when
 * they are read or written. Apply gathers them into one entry, stores it and closes the window
 * only if a number comes back. The account's row stays open in between and is handed over with the
 * entry.
 */
#include "cash/gui/account_card.h"

#include "cash/accounts_plan.h"
#include "cash/gui/account_windows.h"
#include "cash/gui/card_form.h"
#include "orvfield/shadow_label.h"
#include "ui/gui/placed_controls.h"
#include "windowkit/gui/widget_windows.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

const QString AccountCard::kName = QStringLiteral("AccountCard");

AccountCard::AccountCard(Context& ctx, const AccountCardRequest& request, QWidget* parent)
    : WorkspaceListWindow(ctx, kName, parent), m_number(request.accountPlanNumber)
{
    setWindowTitle(QStringLiteral("Account Card"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(placeCardTitle(this, QStringLiteral("ShadowLabel1"), QStringLiteral("Account Card")));
    auto* frame = new QGroupBox(QStringLiteral("Account Properties:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QFormLayout(frame);
    // The name given here becomes the key for field() and textField(), so a renamed control must
    // be renamed in those calls too.
    const auto line = [&](const char* name, const char* caption, bool readOnly) { return addCardLine(form, frame, name, caption, readOnly); };
    const auto text = [&](const char* name, const char* caption) {
        auto* e = new QPlainTextEdit(frame);
        e->setObjectName(QLatin1String(name));
        // Tab moves on to the next control instead of being typed into the text.
        e->setTabChangesFocus(true);
        e->setMaximumHeight(70);
        addCardRow(form, frame, e, caption);
        return e;
    };
    line("txtAccountClass", "Account class:", true);
    line("txtAccClassDescr", "AccountClass description:", false);
    line("txtAccountMainCode", "Account main code:", true);
    line("txtAccMainCodeDescr", "AccountMainCode description:", false);
    QLineEdit* code = line("txtAccountCode", "Account code:", false);
    m_type = new QComboBox(frame);
    m_type->setObjectName(QStringLiteral("cmbAccountType"));
    addCardRow(form, frame, m_type, "Accounttype:");
    text("txtAccountName", "Account name:");
    text("txtAccountSphere", "Account sphere:");
    layout->addWidget(frame);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    addButtonRow(buttons, this,
                 {{"btnApply", QStringLiteral("Apply"), [this] { btnApply_Click(); }}, {"btnCancel", QStringLiteral("Cancel"), [this] { closeWithFrame(this); }}},
                 QStringLiteral("Close"));
    layout->addLayout(buttons);
    // Connected before the account is loaded, since setting the code below has to trigger
    // codeChanged. The signal also fires for text set by the program, not just for typing.
    connect(code, &QLineEdit::textChanged, this, [this] { codeChanged(); });

    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        LoadFormLayout(m_ctx, this);
        // The type itself is kept as the item's data, and Apply reads that, not the position. The
        // order still matters, because GetAccountIndexByType must return positions that fit it
        // when an account is loaded.
        for (const int type : {AccountActive, AccountPassive, AccountActivePassive})
            m_type->addItem(GetAccountNameByType(m_ctx, type), type);
        // A new account starts with the first type, AccountActive; a loaded one replaces this
        // below.
        m_type->setCurrentIndex(0);
        if (m_number <= 0)
            return;
        m_row = openAccountRow(m_ctx, m_number);
        if (m_row->eof()) {
            // Gone meanwhile: the card makes a new account.
            m_row.reset();
            // The number and the row are cleared together, as Apply passes both on and they have
            // to describe the same account.
            m_number = 0;
            return;
        }
        const AccountRecord account = accountOf(*m_row);
        // Fills the class, the main code and their descriptions through codeChanged. An empty code
        // changes no text, so no signal is sent and those boxes stay empty.
        code->setText(account.code);
        textField(QStringLiteral("txtAccountName"))->setPlainText(account.name);
        textField(QStringLiteral("txtAccountSphere"))->setPlainText(account.sphere);
        m_type->setCurrentIndex(GetAccountIndexByType(account.type));
    });
}

QLineEdit* AccountCard::field(const QString& name) const
{
    // Searches nested children too, which is needed because the boxes sit inside the frame. The
    // answer is null if no line edit has that name, and callers here use it without a test.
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
        // Runs on each change of the code, so a description should be typed after the code is
        // complete: a later keystroke replaces it.
        field(QStringLiteral("txtAccClassDescr"))->setText(GetAccountClassDescription(m_ctx, accountClass));
        field(QStringLiteral("txtAccMainCodeDescr"))->setText(GetAccountMainCodeDescription(m_ctx, mainCode));
    });
}

bool AccountCard::btnApply_Click()
{
    return guarded(m_ctx, QStringLiteral("btnApply_Click"), false, [&] {
        AccountEntry e;
        e.number = m_number;
        // The entry only borrows the row, which m_row goes on owning. It is null for a new
        // account.
        e.row = m_row.get();
        e.code = field(QStringLiteral("txtAccountCode"))->text();
        e.name = textField(QStringLiteral("txtAccountName"))->toPlainText();
        e.sphere = textField(QStringLiteral("txtAccountSphere"))->toPlainText();
        e.type = m_type->currentData().toInt();
        e.classDescription = field(QStringLiteral("txtAccClassDescr"))->text();
        e.mainCodeDescription = field(QStringLiteral("txtAccMainCodeDescr"))->text();
        const int stored = storeAccount(m_ctx, e);
        // When nothing was stored the card stays open with what was typed, so the user can correct
        // it and apply again.
        if (stored <= 0)
            return false;
        // The new number is kept before closing, so from here on the card stands for the stored
        // account.
        m_number = stored;
        closeWithFrame(this);
        return true;
    });
}

} // namespace orv
