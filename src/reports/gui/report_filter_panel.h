#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "db/recordset.h"

class QPushButton;

namespace orv {

class Context;
class DataDropDown;
class DataGrid;

// The report wizard's filter: the working filter the report engine reads at every run, edited
// in a grid (kind, pattern, include or exclude), and the report's saved filters beside it with
// the buttons that make, save and delete them. Choosing a saved filter makes it the working one.
class ReportFilterPanel : public QWidget {
    Q_OBJECT
public:
    // Asks for a template name (prompt, title, proposed text); none on Cancel.
    using AskName = std::function<std::optional<QString>(const QString& prompt, const QString& title, const QString& proposed)>;

    explicit ReportFilterPanel(Context& ctx, QWidget* parent = nullptr);
    ~ReportFilterPanel() override;

    void setAskName(AskName ask) { m_ask = std::move(ask); }
    // The report whose saved filters are listed and the filter kinds it offers; the working
    // filter is not touched.
    void setReport(int report, const QList<int>& kinds);
    // Writes an edit still pending in the filter grid.
    void commitPending();
    // Reads the working filter again.
    void requeryFilter();

    void newTemplate();
    void saveTemplate();
    void saveTemplateAs();
    void deleteTemplate();
    // The saved filter of the template list's row becomes the working filter.
    void makeTemplateCurrent();
    // Deletes the selected rows of the filter grid after message 2 (the current row alone with
    // `currentOnly`); nothing without a selected row.
    void deleteFilterRows(bool currentOnly);

    // The filter kinds the report offers in the grid's kind list.
    const QList<int>& offeredKinds() const { return m_kinds; }
    DataGrid* filterGrid() const { return m_filter; }
    DataGrid* templateGrid() const { return m_templates; }
    Recordset* filterRows() const { return m_filterRows.get(); }
    Recordset* templateRows() const { return m_templateRows.get(); }

private:
    void requeryTemplates(int selectNumber = 0);
    void fillValueList();
    int currentTemplateNumber() const;
    QString word(const char* base, const char* control = "") const;

    Context& m_ctx;
    AskName m_ask;
    int m_report = 0;
    QList<int> m_kinds;
    DataGrid* m_filter;
    DataGrid* m_templates;
    DataDropDown* m_kindDrop;
    DataDropDown* m_valueDrop;
    DataDropDown* m_inclDrop;
    RecordsetPtr m_filterRows;
    RecordsetPtr m_templateRows;
    RecordsetPtr m_kindList;
    RecordsetPtr m_valueList;
    RecordsetPtr m_inclList;
    int m_valueListKind = -2;
    bool m_quiet = false;
};

} // namespace orv
