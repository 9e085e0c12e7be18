#include "ui/form_layout.h"

#include "db/error.h"
#include "workstation/local_params.h"

#include <cmath>

namespace orv {

namespace {

int storedWhole(Workstation& ws, const QString& key, int fallback)
{
    const QVariant v = GetLocalParam(ws, key, fallback);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("The stored window size %1 is no number: %2").arg(key, v.toString()));
    return int(std::nearbyint(d));
}

} // namespace

bool isMainFormName(const QString& formName)
{
    return formName.compare(QLatin1String(kMainFormName), Qt::CaseInsensitive) == 0;
}

FormPlacement planFormLayout(Workstation& workstation, const QString& formName, FormKind kind, FormState current,
                             const QSize& currentSize, const QSize& container)
{
    return inProcedure("LoadFormLayout", [&] {
        const QSize defaults = kind == FormKind::Main ? kDefaultMainFormSize : kDefaultFormSize;
        const int width = storedWhole(workstation, formName + QStringLiteral(".Width"), defaults.width());
        const int height = storedWhole(workstation, formName + QStringLiteral(".Height"), defaults.height());
        const int defaultLeft = int(std::nearbyint(container.width() / 2.0 - currentSize.width() / 2.0));
        const int defaultTop = int(std::nearbyint(container.height() / 2.0 - currentSize.height() / 2.0));
        const int left = storedWhole(workstation, formName + QStringLiteral(".Left"), defaultLeft);
        const int top = storedWhole(workstation, formName + QStringLiteral(".Top"), defaultTop);
        FormPlacement out;
        out.state = current;
        if (kind != FormKind::Other)
            out.state = FormState::Maximized;
        if (out.state == FormState::Minimized)
            out.state = FormState::Normal;
        if (out.state == FormState::Normal)
            out.geometry = QRect(left, top, width, height);
        return out;
    });
}

void storeFormLayout(Workstation& workstation, const QString& formName, const QString& suffix, FormKind kind, FormState state,
                     const QRect& geometry)
{
    inProcedure("SaveFormLayout", [&] {
        const QString key = formName + suffix;
        if (state == FormState::Normal) {
            SetLocalParam(workstation, key + QStringLiteral(".Width"), geometry.width());
            SetLocalParam(workstation, key + QStringLiteral(".Height"), geometry.height());
            SetLocalParam(workstation, key + QStringLiteral(".Left"), geometry.left());
            SetLocalParam(workstation, key + QStringLiteral(".Top"), geometry.top());
        }
        if (kind == FormKind::Main)
            SetLocalParam(workstation, QStringLiteral("ORV.WindowsState"), int(state));
        else if (kind == FormKind::MdiChild)
            SetLocalParam(workstation, QStringLiteral("MDIChild.WindowsState"), int(state));
    });
}

} // namespace orv
