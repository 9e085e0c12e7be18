#pragma once
#include <QDir>
#include <QString>

namespace orv::test {

// A workbook of tests/import/fixtures (written by make_fixtures.py there).
inline QString importFixture(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(ORV_TEST_DATA_DIR "/../import/fixtures/") + name);
}

} // namespace orv::test
