#pragma once
#include <QWidget>
#include <functional>

class QListWidget;
class QPushButton;

namespace orv {

class Context;

// The goods card's "Job Details" page: the firm's departments where the job is not provided on
// the left, those where it is on the right, and the four buttons between them. Providing it
// first saves the card (`saveCard`); withdrawing it does not.
class JobPointsPage : public QWidget {
    Q_OBJECT
public:
    explicit JobPointsPage(Context& ctx, QWidget* parent = nullptr);

    std::function<bool()> saveCard;

    // Reads both lists for the item and enables the buttons.
    void readPoints(int tovarNumber);
    QListWidget* freeList() const { return m_free; }
    QListWidget* jobList() const { return m_job; }

    void btnAddPoint_Click();
    void btnAddAllPoint_Click();
    void btnRemovePoint_Click();
    void btnRemoveAllPoint_Click();

private:
    void add(bool all);
    void remove(bool all);
    // The chosen rows' data, or the current row's when none is selected.
    static QList<int> chosen(QListWidget* list, bool all);

    Context& m_ctx;
    int m_tovar = 0;
    QListWidget* m_free = nullptr;
    QListWidget* m_job = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_addAll = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_removeAll = nullptr;
};

} // namespace orv
