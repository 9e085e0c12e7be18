#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "platform/report/report.h"
#include "platform/report/text_controls.h"
#include "reports/built_in_reports.h"
#include "reports/forms/form_frame.h"
#include "workstation/run_progress.h"

namespace orv::report {
class Field;
class Label;
class ReportSection;
}

namespace orv {

class Context;

// One column of a list: its caption above the rows and its cell in the row. A column without a
// cell control has its caption alone (a column the code fills, or one written in by hand).
struct ListColumn {
    const char* captionName;
    const char* caption;   // UTF-8
    const char* control;
    const char* column;
    double left, width;
    int alignment = report::AlignLeft;
    const char* format = nullptr;
    // What a column draws unlike the others of its table: its cell's size (0: the table's),
    // its caption's alignment (-1: the cell's) and a bold caption.
    double points = 0;
    int captionAlignment = -1;
    bool bold = false;
};

// How the captions of a column table are ruled: a line under each, bottom-aligned; a box round
// each, centred on the middle; a grid round captions and cells, the first column closed on its
// left, bottom-aligned; or nothing.
enum class ColumnRule { Underline, Box, Grid, None };

// How a column table draws its captions and its cells (twips and points).
struct ColumnLook {
    double captionTop, captionHeight, captionPoints;
    bool captionBold;
    double cellHeight, cellPoints;
    ColumnRule rule = ColumnRule::Underline;
    int captionAlignment = -1;   // every caption's alignment; -1: the column's
};

// What the list reports share: a title and the report period at the top, one Detail row a
// record, totals and two signature lines at the end, alternate rows shaded, the rows counted
// on the status bar. A register builds its layout from these pieces in its constructor and
// calls the run steps from its own event handlers, in the order its report needs.
class ListReport : public BuiltInForm {
public:
    // The title heads the pages; the tag, when the design gives one, is the title the viewer's
    // caption shows, the same for every report printed in this layout.
    ListReport(const QString& name, const QString& title, const QString& tag = QString());
    ~ListReport() override;

    // The run's choices, told once the layout is made.
    void setUp(const FormSetUp& setUp) final;
    virtual void prepareRun(Context& ctx, const BuiltInRunInfo& info);
    // The progress pane goes when the run ends, whether the pages go to the viewer or
    // straight to the printer.
    void reportEnd(report::ReportRun& run) override;

    // The shade of every second row: the pale tint of the selection colour.
    static int shadeColor();

protected:
    Context& ctx() const { return *m_ctx; }
    const BuiltInRunInfo& runInfo() const { return m_info; }

    // Layout pieces (twips).
    report::Label& addLabel(report::ReportSection& section, const QString& name, const QString& caption, double left, double top,
                            double width, double height, double points = 8, int alignment = 0, bool bold = false);
    report::Field& addField(report::ReportSection& section, const QString& name, const QString& dataField, double left, double top,
                            double width, double height, double points = 8, int alignment = 0, bool bold = false);
    // A money column: "#,##0.00", right-aligned.
    report::Field& addMoney(report::ReportSection& section, const QString& name, const QString& dataField, double left, double top,
                            double width, double height, double points = 8);
    // The title at the top left, 14.5 pt bold.
    report::Label& addTitle(report::ReportSection& header, const QString& caption, double width, double height);
    // "Report Period" above "From" StartDate and "To" EndDate at the two tops.
    struct PeriodPlace {
        double captionLeft, captionWidth, labelLeft, labelWidth, fieldLeft, fieldWidth, firstTop, secondTop;
    };
    void addPeriodBlock(report::ReportSection& header, const PeriodPlace& place);
    // Two rows of title, signing line and name at the two tops.
    struct SignaturePlace {
        double firstTop, secondTop, titleLeft, titleWidth, lineLeft, lineWidth, nameLeft, nameWidth;
    };
    void addSignatureBlock(report::ReportSection& footer, const SignaturePlace& place);
    // A column table: each column's caption (its control name after the prefix) in one
    // section, its cell in another, both in the columns' order.
    void addColumns(report::ReportSection& captions, report::ReportSection& cells, std::span<const ListColumn> columns, const ColumnLook& look);
    void addColumnCaptions(report::ReportSection& section, std::span<const ListColumn> columns, const ColumnLook& look,
                           const QString& prefix = {});
    void addColumnCells(report::ReportSection& section, std::span<const ListColumn> columns, const ColumnLook& look);
    // A cell of the grid: closed on the top, the right and the bottom, the first column's on
    // its left too.
    static void drawGridCell(report::TextControl& cell, bool first);
    // The page number line at the bottom of every page (shown when the workstation asks).
    void addPageFooter(double height);

    // Run steps.
    void readAlternateRows();
    void fillSignatures(report::ReportRun& run);
    void fillPeriod(report::ReportRun& run);
    void showProgressPane();
    // Row shading, plain form: every Detail field opaque, shaded or white; transparent when
    // shading is off.
    void shadePlain(report::ReportRun& run);
    // Row shading with the font colour: every Detail field takes the fore colour (the
    // workstation's report font colour unless `foreColor` answers one for the field), an
    // opaque shade on shaded rows and a transparent white background on the others; the
    // position counter counts in the same loop.
    void shadeWithFontColor(report::ReportRun& run, const std::function<std::optional<int>(report::Field&)>& foreColor = {});
    // The row flag flips for the next row when shading is on.
    void flipRowFlag();
    // "Records Affected: n All Records: m" on the status bar and the pane at n of m; display-only,
    // so a failure to show it is passed over.
    void showProgress(report::ReportRun& run);
    // The row's document type, in words, in the Detail field NaklTypeCaption; display-only.
    void showDocumentType(report::ReportRun& run);
    // Every Detail field as high as the row, less a pixel.
    void fitRowHeight(report::ReportSection& detail);
    report::ReportSection& detailSection() const;

    bool rowShaded() const { return m_rows.shaded(); }
    bool alternateRows() const { return m_rows.on(); }

private:
    void hideProgressPane();
    RunProgress& progress();

    BuiltInRunInfo m_info;
    forms::AlternateRows m_rows;
    bool m_progressShown = false;
    std::unique_ptr<RunProgress> m_progress;
    QStringList m_progressWords;   // "Records Affected:" and "All Records:" in the run's language
};

} // namespace orv
