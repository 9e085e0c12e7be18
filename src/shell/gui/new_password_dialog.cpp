#include "shell/gui/new_password_dialog.h"

#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "shell/gui/star_echo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace orv {

namespace {

const QString kForm = QStringLiteral("NewPasswordBox");

QString word(Context& ctx, const char* text, const QString& form, const QString& field)
{
    return TranslateWord(ctx, QString::fromLatin1(text), form, field);
}

} // namespace

NewPasswordDialog::NewPasswordDialog(Context& ctx, QWidget* owner) : QDialog(owner), m_ctx(ctx)
{
    setObjectName(kForm);
    setWindowTitle(word(ctx, "Change Password", kForm, QStringLiteral("Caption")));
    setModal(true);

    // The prompt the start window has always asked with.
    auto* prompt = new QLabel(word(ctx, "Vvedite noviy parol.", QStringLiteral("start"), QStringLiteral("passwd")), this);
    prompt->setObjectName(QStringLiteral("lblNewPassword"));
    m_first = new QLineEdit(this);
    m_first->setObjectName(QStringLiteral("NewPassword"));
    echoStars(m_first);
    auto* again = new QLabel(word(ctx, "Type the new password again", kForm, QStringLiteral("lblNewPasswordAgain")), this);
    again->setObjectName(QStringLiteral("lblNewPasswordAgain"));
    m_again = new QLineEdit(this);
    m_again->setObjectName(QStringLiteral("NewPasswordAgain"));
    echoStars(m_again);

    m_ok = new QPushButton(word(ctx, "OK", kForm, QStringLiteral("btnOK")), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(word(ctx, "Cancel", kForm, QStringLiteral("btnCancel")), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_cancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(prompt, 0, 0);
    grid->addWidget(m_first, 1, 0);
    grid->addWidget(again, 2, 0);
    grid->addWidget(m_again, 3, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 4, 0);
    m_first->setMinimumWidth(280);
    setTabOrder(m_first, m_again);
    setTabOrder(m_again, m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_ok, &QPushButton::clicked, this, &NewPasswordDialog::btnOK_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString NewPasswordDialog::password() const
{
    return result() == QDialog::Accepted ? m_first->text() : QString();
}

void NewPasswordDialog::btnOK_Click()
{
    guarded(m_ctx, QStringLiteral("btnOK_Click"), [&] {
        if (m_first->text() == m_again->text()) {
            accept();
            return;
        }
        ShowMessage(m_ctx, Msg::NewPasswordsDiffer);
        m_first->clear();
        m_again->clear();
        focusFirstBox();
    });
}

void NewPasswordDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog comes up over the start window, which held the keyboard: the keyboard comes
    // with it, once the window system has shown it.
    focusFirstBox();
    QTimer::singleShot(0, this, [this] { focusFirstBox(); });
}

void NewPasswordDialog::focusFirstBox()
{
    activateWindow();
    m_first->setFocus(Qt::OtherFocusReason);
}

} // namespace orv
