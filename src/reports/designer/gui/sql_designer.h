#pragma once
#include <QDialog>
#include <memory>
#include <optional>

class QPlainTextEdit;
class QTreeWidget;

namespace orv {

class Connection;
class Context;

// The query designer of a user report: the tables and columns of the main database beside the
// query text. A text is taken when the box loses the focus and the report connection (read-only)
// accepts it as one SELECT; otherwise "Wrong SQL", and the last valid query stays. Closing asks
// message 482 when the window hands its query back: Yes hands back the last valid query as the
// designer's saved state, No closes without it, Cancel keeps the window open.
class SQLDesigner : public QDialog {
    Q_OBJECT
public:
    // `stored` is the report's stored query, plain SQL or a saved state; `handsBack` false for
    // a window opened without a report designer, which closes without the question.
    SQLDesigner(Context& ctx, std::unique_ptr<Connection> reportConnection, const QString& stored, bool handsBack, QWidget* parent = nullptr);
    ~SQLDesigner() override;

    // The saved state handed back on a Yes; none after No or before closing.
    const std::optional<QString>& handedBack() const { return m_result; }
    // The last query the connection accepted.
    const QString& validQuery() const { return m_valid; }
    QPlainTextEdit* textBox() const { return m_text; }
    QTreeWidget* schemaTree() const { return m_tree; }

    // The text box's text is taken as the query (as when it loses the focus): false after
    // "Wrong SQL".
    bool takeText();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillSchema();
    // The closing question; true when the window may close.
    bool mayClose();

    Context& m_ctx;
    std::unique_ptr<Connection> m_connection;
    QTreeWidget* m_tree;
    QPlainTextEdit* m_text;
    QString m_valid;
    bool m_handsBack;
    bool m_closing = false;
    std::optional<QString> m_result;
};

} // namespace orv
