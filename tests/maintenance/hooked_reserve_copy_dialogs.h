#pragma once
#include <functional>

#include "maintenance/reserve_copy.h"

namespace orv::test {

// The reserve copy's dialogs and clock as a test gives them: each answers through its hook.
class HookedReserveCopyDialogs final : public ReserveCopyDialogs {
public:
    std::function<QString(const QString& title, const QString& proposedFile, const QString& filter)> onSave;
    std::function<QString(const QString& title, const QString& folder, const QString& pattern, const QString& filter)> onOpen;
    std::function<QDateTime()> onNow;

    QString saveFile(const QString& title, const QString& proposedFile, const QString& filter) override
    {
        return onSave(title, proposedFile, filter);
    }
    QString openFile(const QString& title, const QString& folder, const QString& pattern, const QString& filter) override
    {
        return onOpen(title, folder, pattern, filter);
    }
    QDateTime now() override { return onNow(); }
};

} // namespace orv::test
