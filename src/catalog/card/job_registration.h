#pragma once
#include <QList>
#include <QString>

namespace orv {

class Context;

// Where a job (a goods item of type 2) is provided: a stock row (reestr) of the item at a
// department with quantity 1.

struct JobPoint {
    int pointNumber = 0;
    int reestrNumber = 0;   // 0: the job is not provided there
    QString name;
};

// The firm's own departments without a stock row of the item, by name.
QList<JobPoint> freeJobPoints(Context& ctx, int tovarNumber);
// Every stock row of the item with its department's name.
QList<JobPoint> jobPoints(Context& ctx, int tovarNumber);

// Provides the job at the departments: a row with quantity 0 or less is set to 1, a row with
// stock is left alone. A new row takes the item's stored level-1 price: chosen departments
// (`storedPair` false) the currency that leads giving the other by the current rate; every
// department at once (`storedPair` true) the stored pair as it is. All or nothing; a failure
// raises.
void registerJob(Context& ctx, int tovarNumber, const QList<int>& pointNumbers, bool storedPair = false);

// Withdraws the job from the stock rows: a row without movements is deleted; a row with
// movements stays, its quantity set to 0, so that the job is no longer provided there. Answers
// the rows deleted. All or nothing; a failure raises.
int unregisterJob(Context& ctx, const QList<int>& reestrNumbers);

} // namespace orv
