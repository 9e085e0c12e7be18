#include "exchange/zip/zip.h"

#include "exchange/codec/code_page.h"
#include "exchange/exchange_errors.h"
#include "workstation/text_codec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <zip.h>

namespace orv {

void ClassZip::setMessageLevel(int eLevel)
{
    if (eLevel >= 0 && eLevel <= 2)
        m_messageLevel = eLevel;
}

QString ClassZip::FileSpec(int nIndex) const
{
    if (nIndex < 1 || nIndex > m_masks.size())
        throw subscriptOutOfRange();
    return m_masks.at(nIndex - 1);
}

void ClassZip::Zip()
{
    m_result = run(false);
}

void ClassZip::Delete()
{
    run(true);
}

namespace {

QRegularExpression maskPattern(const QString& mask)
{
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask, QRegularExpression::UnanchoredWildcardConversion)
                                  .prepend(QLatin1Char('^'))
                                  .append(QLatin1Char('$')),
                              QRegularExpression::CaseInsensitiveOption);
}

} // namespace

int ClassZip::run(bool deleting)
{
    m_lastError.clear();
    const QDir base(BasePath.trimmed().isEmpty() ? QDir::currentPath() : BasePath.trimmed());
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(base.absoluteFilePath(ZipFile)).constData(), deleting ? 0 : ZIP_CREATE, &error);
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        m_lastError = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return error ? error : -1;
    }
    const auto fail = [&](const QString& why) {
        m_lastError = why;
        zip_discard(zip);
        return -1;
    };

    if (deleting) {
        const zip_int64_t count = zip_get_num_entries(zip, 0);
        for (const QString& mask : std::as_const(m_masks)) {
            const QRegularExpression pattern = maskPattern(mask);
            for (zip_int64_t i = 0; i < count; ++i) {
                const char* name = zip_get_name(zip, zip_uint64_t(i), 0);
                if (name && pattern.match(QString::fromUtf8(name)).hasMatch())
                    zip_delete(zip, zip_uint64_t(i));
            }
        }
    } else {
        QString password;
        if (Encrypt) {
            bool cancel = false;
            if (m_events.PasswordRequest)
                m_events.PasswordRequest(password, 255, false, cancel);
            password = password.trimmed();
            if (password.isEmpty() || cancel)
                return fail(QStringLiteral("no password"));
        }
        QDir::Filters filters = QDir::Files;
        if (IncludeSystemAndHiddenFiles)
            filters |= QDir::Hidden | QDir::System;
        for (const QString& mask : std::as_const(m_masks)) {
            const QFileInfo maskInfo(base.absoluteFilePath(mask));
            const QDir folder(maskInfo.absolutePath());
            QDirIterator it(folder.absolutePath(), {maskInfo.fileName()}, filters,
                            RecurseSubDirs ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
            while (it.hasNext()) {
                const QFileInfo file(it.next());
                const QString relative = base.relativeFilePath(file.absoluteFilePath());
                const QString entryName = StoreFolderNames ? relative : file.fileName();
                bool cancel = false;
                if (m_events.Cancel)
                    m_events.Cancel(entryName, cancel);
                if (cancel)
                    return fail(QStringLiteral("cancelled at %1").arg(entryName));
                const zip_int64_t existing = zip_name_locate(zip, entryName.toUtf8().constData(), 0);
                if (FreshenFiles && existing < 0)
                    continue;
                if (UpdateOnlyIfNewer && existing >= 0) {
                    zip_stat_t st;
                    if (zip_stat_index(zip, zip_uint64_t(existing), 0, &st) == 0 && QDateTime::fromSecsSinceEpoch(st.mtime) >= file.lastModified())
                        continue;
                }
                if (StoreDirectories && StoreFolderNames && entryName.contains(QLatin1Char('/')))
                    zip_dir_add(zip, entryName.section(QLatin1Char('/'), 0, -2).toUtf8().constData(), ZIP_FL_ENC_UTF_8);
                zip_source_t* source = zip_source_file(zip, QFile::encodeName(file.absoluteFilePath()).constData(), 0, -1);
                if (!source)
                    return fail(QString::fromUtf8(zip_strerror(zip)));
                const zip_int64_t index = zip_file_add(zip, entryName.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
                if (index < 0) {
                    zip_source_free(source);
                    return fail(QString::fromUtf8(zip_strerror(zip)));
                }
                zip_file_set_mtime(zip, zip_uint64_t(index), time_t(file.lastModified().toSecsSinceEpoch()), 0);
                if (Encrypt && zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_AES_256,
                                                       encodeText(password, kDefaultExchangeCodePage).constData()) != 0)
                    return fail(QString::fromUtf8(zip_strerror(zip)));
                if (m_messageLevel != 1 && m_events.Progress)
                    m_events.Progress(1, QStringLiteral("  adding: ") + QString(entryName).replace(QLatin1Char('/'), QLatin1Char('\\')));
            }
        }
        if (AddComment) {
            QString comment;
            bool cancel = false;
            if (m_events.CommentRequest)
                m_events.CommentRequest(comment, cancel);
            comment = comment.trimmed();
            if (!comment.isEmpty() && !cancel) {
                const QByteArray bytes = comment.toUtf8().left(255);
                zip_set_archive_comment(zip, bytes.constData(), zip_uint16_t(bytes.size()));
            }
        }
    }
    if (zip_close(zip) != 0) {
        m_lastError = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        return -1;
    }
    return 0;
}

} // namespace orv
