/*
 * Runs the coordinate lookup for delivery points under a modal progress box, feeding it the box's
 * cancel state and taking back the progress.
 */
#include "delivery/gui/coordinates_run.h"

#include "delivery/delivery_points.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "workstation/context.h"

#include <QApplication>
#include <QProgressDialog>

namespace orv {

void btnGetCoordinates_Click(Context& ctx, QWidget* parent)
{
    guarded(ctx, QStringLiteral("btnGetCoordinates_Click"), [&] {
        QProgressDialog box(TranslateWord(ctx, QStringLiteral("Get Coordinates"), QStringLiteral("route_list")),
                            TranslateWord(ctx, QStringLiteral("Cancel"), QStringLiteral("route_list")), 0, 0, parent ? parent : QApplication::activeWindow());
        box.setObjectName(QStringLiteral("CoordinatesProgress"));
        box.setWindowModality(Qt::WindowModal);
        // Shows the box without Qt's usual delay of some seconds.
        box.setMinimumDuration(0);
        fillMissingCoordinates(
            ctx, [&box] { return box.wasCanceled(); },
            [&box](int done, int total) {
                // The total is set first so that `done` falls within the range; setValue on a
                // modal box also processes events, which lets a click on Cancel be noticed.
                box.setMaximum(total);
                box.setValue(done);
            });
    });
}

} // namespace orv
