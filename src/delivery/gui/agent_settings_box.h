#pragma once
#include <QGroupBox>

#include "delivery/gui/child_grid_setup.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace orv {

class Context;

// The agent's settings on the client card's "Special Info": what the agent's device may do, its
// greatest discount, the articles of its documents, its cash point and its synchronisation
// folder. They are columns of the client row: the card's save stores them, its Cancel drops them.
class AgentSettingsBox : public QGroupBox {
    Q_OBJECT
public:
    AgentSettingsBox(Context& ctx, EditedClient& client, QWidget* parent = nullptr);

    // Shows the client row as it now stands; a list whose stored choice is empty or not above 0
    // shows none and puts 0 into the row.
    void Requery();
    // The folder dialog's answer for the synchronisation folder ("" when cancelled).
    void setFolderChooser(std::function<QString(const QString&)> choose) { m_chooseFolder = std::move(choose); }
    void PathToMobileSynchroBtn_Click();

    QComboBox* list(const QString& field) const;
    QCheckBox* routesByDates() const { return m_byDates; }
    QDoubleSpinBox* maxDiscount() const { return m_discount; }
    QLineEdit* syncFolder() const { return m_folder; }

signals:
    void routesByDatesChanged(bool byDates);

private:
    Context& m_ctx;
    EditedClient& m_client;
    bool m_filling = false;
    QCheckBox* m_byDates = nullptr;
    QDoubleSpinBox* m_discount = nullptr;
    QLineEdit* m_folder = nullptr;
    std::function<QString(const QString&)> m_chooseFolder;
};

} // namespace orv
