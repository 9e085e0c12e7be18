/*
 * Creates the font and border objects that each text control holds.
 */
#include "platform/report/text_controls.h"

namespace orv::report {

TextControl::TextControl(QObject* parent)
    : ReportControl(parent), m_font(new ReportFont(this)), m_border(new ReportBorder(this))
{
}

} // namespace orv::report
