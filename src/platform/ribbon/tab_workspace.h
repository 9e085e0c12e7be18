#pragma once
#include "platform/ribbon/ribbon_look.h"

#include <QObject>
#include <QPointer>

class QMdiArea;

namespace orv::ribbon {

// Child windows of the main window shown as a row of tabs under the ribbon.
class TabWorkspace : public QObject {
    Q_OBJECT
public:
    TabWorkspace(QMdiArea* area, QObject* parent);

    QMdiArea* area() const;
    void setShown(bool on);
    bool isShown() const { return m_shown; }
    void applyLook(Look look);

private:
    QPointer<QMdiArea> m_area;
    bool m_shown = false;
};

} // namespace orv::ribbon
