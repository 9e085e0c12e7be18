#pragma once
#include <QGraphicsView>
#include <QPointer>
#include <optional>

#include "platform/report/report_control.h"

class QGraphicsScene;

namespace orv {

class DesignerDocument;

// The drawing surface of the report designer: the report's sections one under the other, each
// under a title bar, at the report's print width, with their controls; one scene unit a twip.
// Controls are selected, moved and resized with the mouse (the corner handle at the bottom
// right) on the grid; a click into a section with a tool armed draws a new control there.
class DesignCanvas : public QGraphicsView {
    Q_OBJECT
public:
    explicit DesignCanvas(DesignerDocument& doc, QWidget* parent = nullptr);
    ~DesignCanvas() override;

    // Draws the layout afresh, keeping the selection by object.
    void rebuild();
    // The selected layout objects in the order they were selected (controls, or a section, or
    // the report itself).
    QList<QObject*> selection() const;
    void select(QObject* object);
    void select(const QList<QObject*>& objects);

    // The control kind the next click into a section draws; none for plain selection.
    void armTool(std::optional<report::ControlKind> kind) { m_tool = kind; }
    std::optional<report::ControlKind> armedTool() const { return m_tool; }

    // The scene point of a place in a section (twips from its top left), for the tests.
    QPointF scenePointOf(const QObject* section, const QPointF& inSection) const;

signals:
    void selectionChanged();
    // The layout changed: a control was drawn, moved or resized.
    void layoutChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void sceneSelectionChanged();

    DesignerDocument& m_doc;
    QGraphicsScene* m_scene;
    std::optional<report::ControlKind> m_tool;
    QList<QPointer<QObject>> m_selected;
    bool m_rebuilding = false;
};

} // namespace orv
