/*
 * Rewrites a report in place: captions into the interface language, sizes for the chosen paper,
 * fonts and borders from the language and the settings. TranslateReport makes one pass over the
 * sections and their controls with a single scale factor. Lookups of settings and translations run
 * inside BestEffort, with a default or the old value already in place for when they fail. Sizes
 * are divided where they stand, so a second call on the same report divides them again.
 */
#include "platform/report/translate_report.h"

#include "lang/message_ids.h"
#include "lang/translate.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/flow_controls.h"
#include "platform/report/text_controls.h"
#include "session/error_report.h"
#include "workstation/context.h"
#include "workstation/language.h"
#include "workstation/local_params.h"
#include "db/best_effort.h"
#include "workstation/local_setting.h"

namespace orv::report {

namespace {

constexpr double kRibbonMargin = 72;
constexpr double kSmallestFontSize = 6;
constexpr int kWaterMarkCentre = 2;
constexpr int kWaterMarkStretch = 1;

bool isTrue(const QVariant& v)
{
    // A value of any other type, a text or a number included, counts as false.
    return v.typeId() == QMetaType::Bool ? v.toBool() : false;
}

void setWaterMark(Context& ctx, Report& report)
{
    const QString path = setting::read(ctx, setting::WaterMarkPath).trimmed();
    if (path.isEmpty() || !isTrue(setting::value(ctx, setting::WaterMarkOn)))
        return;
    QByteArray bytes;
    QImage image;
    QString why;
    if (readImageFile(path, bytes, image, why)) {
        report.setWaterMark(bytes);
    } else {
        // An unreadable picture clears the watermark, so one the layout already carried is not
        // printed in its place.
        report.setWaterMark(QByteArray());
        ErrorInfo info = engineError(Msg::ReportPictureUnreadable, {path, why}).info();
        info.number = 0;   // logged, not a box on every printed form
        ReportError(ctx, QStringLiteral("TranslateReport"), -1, info);
    }
    report.setWaterMarkAlignment(kWaterMarkCentre);
    report.setWaterMarkSizeMode(kWaterMarkStretch);
}

ReportFont* fontOf(ReportControl& c)
{
    if (auto* t = qobject_cast<TextControl*>(&c))
        return t->font();
    if (auto* b = qobject_cast<Barcode*>(&c))
        return b->font();
    return nullptr;
}

} // namespace

double paperScaleFactor(int paperIndex)
{
    switch (paperIndex) {
    case 1: return 1.5;
    case 2: return 190.0 / 72.0;
    default: return 1.0;
    }
}

// Display-only steps (BestEffort): the captions and look of a report's controls.
bool TranslateReport(Context& ctx, Report& report, int paperIndex, bool useReportSettings, bool translateCaptions)
{
    int charset = 0;
    // Tells a character set that was read from the initial 0; without it a failed lookup would put
    // 0 on every font.
    bool haveCharset = false;
    BestEffort([&] {
        charset = LanguageCharset(ctx);
        haveCharset = true;
    });
    BestEffort([&] { setWaterMark(ctx, report); });
    BestEffort([&] { report.setCaption(TranslateWord(ctx, report.caption(), report.name(), QStringLiteral("Caption"))); });

    const double f = paperScaleFactor(paperIndex);
    PageSettings& page = *report.pageSettings();
    // The ribbon's margins are set outright, not divided, so they do not depend on the layout's
    // own.
    if (paperIndex == 2) {
        page.setLeftMargin(kRibbonMargin);
        page.setRightMargin(kRibbonMargin);
        page.setTopMargin(kRibbonMargin);
        page.setBottomMargin(kRibbonMargin);
    } else {
        page.setLeftMargin(page.leftMargin() / f);
        page.setRightMargin(page.rightMargin() / f);
        page.setTopMargin(page.topMargin() / f);
        page.setBottomMargin(page.bottomMargin() / f);
    }
    // A print width of 1900 becomes 720 on the ribbon (factor 190/72).
    report.setPrintWidth(report.printWidth() / f);

    bool cellBorders = true;
    int borderColor = 0;
    if (useReportSettings) {
        BestEffort([&] {
            const QVariant v = setting::value(ctx, setting::CellBorders);
            // Only a real false takes the borders away; a value of another type, or a failed
            // lookup, keeps them.
            cellBorders = v.typeId() == QMetaType::Bool ? v.toBool() : true;
        });
        BestEffort([&] { borderColor = setting::read(ctx, setting::CellBorderColor); });
    }

    for (ReportSection* s : report.sections()) {
        s->setCanGrow(true);
        s->setHeight(s->height() / f);
        const bool detail = s->objectName().compare(QLatin1String("Detail"), Qt::CaseInsensitive) == 0;
        for (ReportControl* c : s->controls()) {
            if (translateCaptions && c->kind() == ControlKind::Label) {
                auto* label = static_cast<Label*>(c);
                BestEffort([&] { label->setCaption(TranslateWord(ctx, label->caption(), report.name(), label->objectName())); });
            }
            c->setLeft(c->left() / f);
            c->setTop(c->top() / f);
            c->setHeight(c->height() / f);
            c->setWidth(c->width() / f);
            if (ReportFont* font = fontOf(*c)) {
                if (haveCharset)
                    font->setCharset(charset);
                // A 12 point font becomes 8 on A5, and 6 on the ribbon, where the division alone
                // gives about 4.5. The floor also lifts a smaller font when the factor is 1.
                font->setSize(std::max(kSmallestFontSize, font->size() / f));
            }
            auto* text = qobject_cast<TextControl*>(c);
            if (!useReportSettings || !text)
                continue;
            // Only Field controls of the detail section lose their borders; labels there keep
            // theirs. The colour below is set on all text controls, whatever their section.
            if (detail && c->kind() == ControlKind::Field && !cellBorders)
                text->border()->setAllStyles(0);
            text->border()->setAllColors(borderColor);
        }
    }
    return true;
}

} // namespace orv::report
