/*
 * Carries the goods chosen in the selector into the window that opened it. ApplyGoods first
 * settles the cases that write nothing, then records the current item in the context's state and
 * offers it to the target. A target that does not take that one item gets the whole selection
 * through writeRows, which adds, fills and commits row by row and shows the progress. The target
 * may be null, in which case the item is only recorded.
 */
#include "catalog/selector_apply.h"

#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <algorithm>

namespace orv {

namespace {

constexpr int kPercent = 100;

struct ApplyText {
    const char* first;
    WordPlace firstAt;
    WordPlace affectedAt;
    WordPlace totalAt;
};

ApplyText applyText(ApplyWords words)
{
    const WordPlace waybill{QStringLiteral("NaklRashodUtv"), QStringLiteral("NaklRashodUtv")};
    const WordPlace order{QStringLiteral("OrderUtv"), QStringLiteral("OrderUtv")};
    switch (words) {
    case ApplyWords::Order:
        return {"Adding Goods to Document...", order, waybill, order};
    case ApplyWords::ReportWizard:
        return {"Adding Goods to Report Wizard...", {QStringLiteral("ReportWizard"), QStringLiteral("ReportWizard")}, waybill, order};
    case ApplyWords::Document:
        break;
    }
    return {"Adding Goods to Document...", waybill, waybill, waybill};
}

// The progress is shown about ten times per Apply, after every row below 15 rows.
int progressStep(int selected)
{
    // Adding 0.5 before the cut rounds to the nearest tenth part: 14 rows give 1, 15 give 2, 25
    // give 3. Below 5 rows the result would be 0, so max keeps it at 1.
    return std::max(1, int(selected / 10.0 + 0.5));
}

void writeRows(Context& ctx, const QList<SelectedGoods>& selected, GoodsSelectorTarget& target)
{
    const ApplyText text = applyText(target.applyWords());
    const QString first = TranslateWord(ctx, QLatin1String(text.first), text.firstAt.form, text.firstAt.field);
    const int n = int(selected.size());
    const int step = progressStep(n);
    int counted = 0;
    ctx.ui.setProgressVisible(true);
    try {
        for (int i = 0; i < n; ++i) {
            const SelectedGoods& item = selected.at(i);
            // The row the user was on is filled, unless it holds this item already.
            if (i == 0 && NzValue(target.currentRowValue(), 0).toString() == target.compareValueOf(item).toString())
                continue;
            if (!target.takesItem(item))
                continue;
            if (i > 0)
                target.addRow();
            target.fillRow(item);
            // Set before commitRow, since the commit is what runs the after-update step.
            target.setAfterUpdateSuppressed(i < n - 1);
            target.commitRow();
            // Counts rows committed since the last progress step; skipped items leave it alone.
            // With 30 items the step is 3, so two rows pass with the grid hidden and the third
            // shows it.
            if (++counted < step) {
                target.setGridVisible(false);
                continue;
            }
            target.setGridVisible(true);
            WriteStatusBarText(ctx, first + QLatin1Char(' ') + recordsProgressText(ctx, i + 1, n, text.affectedAt, text.totalAt));
            // Uses the place in the selection, not the number of rows committed, so skipped items
            // still move the bar on: item 3 of 8 gives 37.
            ctx.ui.setProgressValue(int(double(i + 1) / n * kPercent));
            ctx.ui.processEvents();
            counted = 0;
        }
    } catch (...) {
        // What was committed stays; the grid and the window are usable again.
        target.setAfterUpdateSuppressed(false);
        target.setGridVisible(true);
        ctx.ui.setProgressVisible(false);
        throw;
    }
    // The loop may end between two progress steps with the grid still hidden: 32 committed rows at
    // step 3 leave two over.
    target.setGridVisible(true);
    target.refetch();
}

} // namespace

QString recordsProgressText(Context& ctx, int done, int all, const WordPlace& affected, const WordPlace& total)
{
    return TranslateWord(ctx, QStringLiteral("Records Affected:"), affected.form, affected.field) + QLatin1Char(' ') + QString::number(done) +
           QLatin1Char(' ') + TranslateWord(ctx, QStringLiteral("All Records:"), total.form, total.field) + QLatin1Char(' ') +
           QString::number(all);
}

ApplyResult ApplyGoods(Context& ctx, const SelectorList& list, GoodsSelectorTarget* target)
{
    if (!list.exists)
        return ApplyResult::StaysOpen;
    // Tested before the row count, which starts at 0: a list not read yet would otherwise pass for
    // an empty one.
    if (!list.open) {
        ShowMessage(ctx, Msg::GoodsListNotRead);
        return ApplyResult::StaysOpen;
    }
    if (list.rowCount == 0) {
        if (list.stockBatches) {
            ShowMessage(ctx, Msg::NoGoodsChosen);
            return ApplyResult::StaysOpen;
        }
        const QString name = list.filterText.trimmed();
        // A blank filter skips the question; Cancel falls through to the message that nothing was
        // chosen.
        if (!name.isEmpty() && ShowMessage(ctx, Msg::CreateGoodsItemQuestion, {name}, vbOKCancel) != vbCancel) {
            RequestNewGoods(ctx, target, name);
            return ApplyResult::Closes;
        }
        ShowMessage(ctx, Msg::NoGoodsChosen);
        return ApplyResult::Closes;
    }
    const int current = NzValue(list.stockBatches ? list.currentBatch : list.currentTovar, 0).toInt();
    const auto record = [&] {
        if (list.stockBatches)
            ctx.state().setActiveReestrNumber(current);
        else
            ctx.state().setActiveTovarNumber(current);
    };
    // Recorded before the target is asked, so the item stays active even when Apply stops below.
    record();
    if (target) {
        target->clearNewTovarKey();
        // A current item below 1 stops Apply only when there is a target; without one the selector
        // still closes.
        if (target->refusesGoods() || current < 1)
            return ApplyResult::StaysOpen;
        if (!target->takeCurrentItem(current))
            writeRows(ctx, list.selected, *target);
        // The chosen item is what was current, whatever the target's own row changes recorded.
        record();
    }
    // writeRows leaves its last progress text and the pane showing when it succeeds; both are put
    // away here.
    WriteStatusBarText(ctx, QString());
    ctx.ui.setProgressVisible(false);
    ctx.ui.setBusy(false);
    return ApplyResult::Closes;
}

void CancelSelector(Context& ctx, GoodsSelectorTarget* target)
{
    ctx.state().setActiveTovarNumber(0);
    if (target)
        target->clearNewTovarKey();
}

void RequestNewGoods(Context& ctx, GoodsSelectorTarget* target, const QString& filterText)
{
    // The request goes out before CancelSelector resets the active item and the typed key.
    if (target)
        target->requestNewGoods(filterText.trimmed());
    CancelSelector(ctx, target);
}

} // namespace orv
