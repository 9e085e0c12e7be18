/*
 * Holds one updatable row of kat and edits its picture in place. load opens the row, takeFile and
 * clear change the field in the recordset, and apply sends the change to the database. The readers
 * answer empty values when there is no row, so they can be called at any time.
 */
#include "catalog/category_picture.h"

#include "common/goods/db_pictures.h"
#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"

namespace orv {

namespace {
const QString kPicture = QStringLiteral("kat_image");
}

void CategoryPicture::load(Session& session, int katNumber)
{
    // Opened with optimistic locking because the row is edited later through this same recordset.
    m_row = lookup::open(session, QStringLiteral("select * from kat where kat_number = ?"), {katNumber}, LockType::Optimistic);
}

bool CategoryPicture::hasRow() const
{
    return m_row && !m_row->eof();
}

QString CategoryPicture::name() const
{
    return hasRow() ? NzValue(m_row->value(QStringLiteral("kat_name")), QString()).toString() : QString();
}

QString CategoryPicture::macroGroupId() const
{
    return hasRow() ? NzValue(m_row->value(QStringLiteral("MacroGroupId")), QString()).toString() : QString();
}

QImage CategoryPicture::picture() const
{
    return hasRow() ? FieldToPictureObject(*m_row, kPicture) : QImage();
}

void CategoryPicture::takeFile(const QString& path)
{
    if (!hasRow())
        throw errors::noCurrentRecord();
    PictureFileToField(*m_row, path, kPicture, MaxWidth, MaxHeight);
}

void CategoryPicture::clear()
{
    // A Null typed as a byte array, to suit the picture field. Without a row this does nothing,
    // whereas takeFile raises.
    if (hasRow())
        m_row->setValue(kPicture, QVariant(QMetaType(QMetaType::QByteArray)));
}

bool CategoryPicture::hasPendingChange() const
{
    return m_row && m_row->editMode() != EditMode::None;
}

void CategoryPicture::apply()
{
    if (hasPendingChange())
        m_row->update();
}

} // namespace orv
