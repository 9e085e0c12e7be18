/*
 * Lays out and fills a one-column sales slip for a receipt roll. The constructor builds the
 * sections and boxes once; during a run, each record gets its amount in fetchData, and
 * sectionEvent fills the head and fits the rows. Data reaches the paper in two ways: boxes with a
 * binding take a run field of that name, while boxes without one are found by control name and
 * written directly. ReportFunctions lives from dataInitialize to reportEnd, so the events that use
 * it must fall between the two.
 */
#include "reports/forms/shop_slip_form.h"

#include "db/decimal_round.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "reports/forms/form_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/report_functions.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv::forms {

namespace {

using report::AlignCenter;
using report::AlignRight;

const QString kForm = QStringLiteral("ShopSlip80");
// The printed width (7 cm) on a roll 80 mm wide.
constexpr double kWidth = 3969;
// 3969 units are 7 cm, so a centimetre is 567 units: the roll's 4535 come to 8 cm and a row's 283
// to about half a centimetre.
constexpr double kRoll = 4535;
constexpr double kRollLength = 16838;
constexpr double kRow = 283;

class ShopSlipForm : public BuiltInForm {
public:
    ShopSlipForm() : BuiltInForm(kForm) { build(); }

    void dataInitialize(report::ReportRun& run) override
    {
        for (const char* c : {"point_number", "nakl_number", "date_utv", "tovar_name", "kol", "c_rozn", "user_name", "time_utv"})
            run.addField(QLatin1String(c));
        // The amount is no source column: fetchData sets it for each record, and both the row box
        // and the total in the foot are bound to it.
        run.addRowField(QStringLiteral("Summa"));
        // The time the slip is printed, not the time of the sale's approval.
        run.setField(QStringLiteral("time_utv"), m_ctx->now());
        m_functions = std::make_unique<ReportFunctions>(*m_ctx);
    }

    void fetchData(report::ReportRun& run) override
    {
        // A quantity of 3 at 19.99 gives 59.97. The two-decimal format belongs to the box, not to
        // this value.
        run.setField(QStringLiteral("Summa"), roundNoise(number(run, QStringLiteral("kol")) * number(run, QStringLiteral("c_rozn"))));
    }

    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override
    {
        const QString name = section.objectName();
        // The goods name may wrap in its narrow box, so the row's height is settled just before
        // the row prints, when its text is known.
        if (event == report::SectionEvent::BeforePrint && name == QLatin1String("Detail"))
            fitRowHeight(section);
        if (event != report::SectionEvent::Format || name != QLatin1String("GroupHeader1"))
            return;
        // The firm comes from the record current when the head is formatted. The group has no key,
        // so a later document from another point does not change the name and address already set.
        const int point = int(number(run, QStringLiteral("point_number")));
        controlAs<report::Field>(QStringLiteral("name_firm")).setText(m_functions->name_my_firm(point));
        controlAs<report::Field>(QStringLiteral("Address")).setText(m_functions->my_address(point));
        // The cashier is whoever is logged in at the workstation that prints.
        run.setField(QStringLiteral("user_name"), GetUserName(*m_ctx, m_ctx->activeUser()));
    }

    void reportEnd(report::ReportRun& run) override
    {
        (void)run;
        m_functions.reset();
    }

private:
    void build()
    {
        setTag(QStringLiteral("Shop Slip 80mm"));
        setCaption(QStringLiteral("Shop Slip 80mm"));
        setDocumentName(QStringLiteral("Shop Slip 80mm"));
        setPrintWidth(kWidth);
        report::PageSettings& page = *pageSettings();
        page.setPaperSize(report::kPaperUserDefined);
        page.setPaperWidth(kRoll);
        page.setPaperHeight(kRollLength);
        // The margins share what the printed width leaves of the roll: (4535 - 3969) / 2 = 283 on
        // each side. Changing either width keeps the slip centred.
        page.setLeftMargin((kRoll - kWidth) / 2);
        page.setRightMargin((kRoll - kWidth) / 2);
        page.setTopMargin(142);
        page.setBottomMargin(142);

        addSection(report::SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
        // No key: one head for the whole run, one foot after its last line.
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QString());
        report::ReportSection& head = section(QStringLiteral("GroupHeader1"));
        head.setHeight(1559);
        // No binding here: sectionEvent looks up this box and the address box by name, so renaming
        // them must be done in both places.
        addField(head, QStringLiteral("name_firm"), QString(), {0, 0, kWidth, kRow}, sized(9, true));
        // Height 426 leaves room for a wrapped address and ends at 283 + 426 = 709, where the slip
        // number's row begins.
        addField(head, QStringLiteral("Address"), QString(), {0, 283, kWidth, 426}, sized(8)).setWordWrap(true);
        addLabel(head, QStringLiteral("Label2"), QStringLiteral("Чек №"), {0, 709, 850, kRow}, sized(8));
        addField(head, QStringLiteral("Field3"), QStringLiteral("nakl_number"), {850, 709, 2268, kRow}, sized(8));
        addLabel(head, QStringLiteral("Label1"), QStringLiteral("Дата"), {0, 992, 850, kRow}, sized(8));
        addField(head, QStringLiteral("Field2"), QStringLiteral("date_utv"), {850, 992, 851, kRow}, sized(8), QStringLiteral("Short Date"));
        addField(head, QStringLiteral("Field8"), QStringLiteral("time_utv"), {1701, 992, 1417, kRow}, sized(8), QStringLiteral("hh:nn:ss"));
        // The four column widths fill the printed width: 1701 + 567 + 850 + 851 = 3969. The Detail
        // boxes repeat these lefts and widths and must be moved together with the headings.
        addLabel(head, QStringLiteral("Label7"), QStringLiteral("Товар"), {0, 1276, 1701, kRow}, sized(8.5));
        addLabel(head, QStringLiteral("Label8"), QStringLiteral("Кол-во"), {1701, 1276, 567, kRow}, sized(8.5, false, AlignRight));
        addLabel(head, QStringLiteral("Label9"), QStringLiteral("Цена"), {2268, 1276, 850, kRow}, sized(8.5, false, AlignRight));
        addLabel(head, QStringLiteral("Label10"), QStringLiteral("Сумма"), {3118, 1276, 851, kRow}, sized(8.5, false, AlignRight));
        // The narrow boxes of the head keep their one line on the narrow roll.
        for (const char* name : {"Field2", "Label8", "Label9", "Label10"})
            static_cast<report::TextControl&>(control(QLatin1String(name))).setWordWrap(false);

        report::ReportSection& detail = addSection(report::SectionType::Detail, QStringLiteral("Detail"));
        detail.setHeight(210);
        detail.add<report::DataControl>(QStringLiteral("DataControl1"));
        addField(detail, QStringLiteral("Field1"), QStringLiteral("tovar_name"), {0, 0, 1701, kRow}, sized(8.5)).setWordWrap(true);
        addField(detail, QStringLiteral("Field4"), QStringLiteral("kol"), {1701, 0, 567, kRow}, sized(8.5, false, AlignRight));
        addField(detail, QStringLiteral("Field5"), QStringLiteral("c_rozn"), {2268, 0, 850, kRow}, sized(8.5, false, AlignRight), QStringLiteral("#,##0.00"));
        addField(detail, QStringLiteral("Field6"), QStringLiteral("Summa"), {3118, 0, 851, kRow}, sized(8.5, false, AlignRight), QStringLiteral("#,##0.00"));

        report::ReportSection& foot = section(QStringLiteral("GroupFooter1"));
        foot.setHeight(840);
        addLabel(foot, QStringLiteral("Label5"), QStringLiteral("Сумма"), {0, 0, 2268, kRow}, sized(8));
        // The subtotal runs over the group, which spans the whole run, so rows of 59.97 and 40.03
        // print 100.00 even when they belong to different documents.
        addField(foot, QStringLiteral("Field7"), QStringLiteral("Summa"), {2268, 0, 1701, kRow}, sized(8, false, AlignRight), QStringLiteral("0.00"))
            .setSummaryType(report::SubTotal);
        addLabel(foot, QStringLiteral("Label6"), QStringLiteral("Кассир"), {0, 283, 1701, kRow}, sized(8));
        // Bound to the run field that sectionEvent sets while formatting the head, so the name is
        // in place before the foot prints.
        addField(foot, QStringLiteral("user_name"), QStringLiteral("user_name"), {1701, 283, 2268, kRow}, sized(8));
        addLabel(foot, QStringLiteral("Label11"), QStringLiteral("Нефискальный чек"), {0, 567, kWidth, kRow}, sized(10, false, AlignCenter));

        addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter")).setHeight(0);
    }

    // Created in dataInitialize and released in reportEnd; sectionEvent dereferences it without a
    // check.
    std::unique_ptr<ReportFunctions> m_functions;
};

} // namespace

std::unique_ptr<BuiltInForm> makeShopSlipForm()
{
    return std::make_unique<ShopSlipForm>();
}

} // namespace orv::forms
