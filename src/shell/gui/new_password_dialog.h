#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace orv {

class Context;

// Asks for a new password twice, each box showing stars: OK takes it only when both boxes hold
// the same text, and otherwise says so, empties both and puts the keyboard back in the first.
// The first box has the keyboard as the dialog comes up.
class NewPasswordDialog : public QDialog {
    Q_OBJECT
public:
    NewPasswordDialog(Context& ctx, QWidget* owner);

    // The password typed twice; "" unless OK took it.
    QString password() const;

    void btnOK_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void focusFirstBox();

    Context& m_ctx;
    QLineEdit* m_first;
    QLineEdit* m_again;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace orv
