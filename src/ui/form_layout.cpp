#include "ui/form_layout.h"

#include "db/error.h"
#include "workstation/local_setting.h"

#include <cmath>

namespace orv {

namespace {

int storedWhole(Workstation& ws, const setting::Key<setting::Store::Local, int>& key)
{
    const QVariant v = setting::value(ws, key);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("The stored window size %1 is no number: %2").arg(key.name, v.toString()));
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
        const int width = storedWhole(workstation, setting::WindowWidth.withDefault(formName, defaults.width()));
        const int height = storedWhole(workstation, setting::WindowHeight.withDefault(formName, defaults.height()));
        const int defaultLeft = int(std::nearbyint(container.width() / 2.0 - currentSize.width() / 2.0));
        const int defaultTop = int(std::nearbyint(container.height() / 2.0 - currentSize.height() / 2.0));
        const int left = storedWhole(workstation, setting::WindowLeft.withDefault(formName, defaultLeft));
        const int top = storedWhole(workstation, setting::WindowTop.withDefault(formName, defaultTop));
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
            setting::write(workstation, setting::WindowWidth(key), geometry.width());
            setting::write(workstation, setting::WindowHeight(key), geometry.height());
            setting::write(workstation, setting::WindowLeft(key), geometry.left());
            setting::write(workstation, setting::WindowTop(key), geometry.top());
        }
        if (kind == FormKind::Main)
            setting::write(workstation, setting::MainWindowState, int(state));
        else if (kind == FormKind::MdiChild)
            setting::write(workstation, setting::ChildWindowState, int(state));
    });
}

} // namespace orv
