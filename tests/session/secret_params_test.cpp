#include "db/connection.h"
#include "session/secret_params.h"
#include "support/main_schema_fixture.h"
#include "workstation/local_params.h"

using namespace orv;
using namespace orv::test;

namespace {

class SecretParamsTest : public MainSchemaTest {
protected:
    QString storedGlobal(const QString& name)
    {
        return db().scalar(QStringLiteral("select text_value from orv_par where param_name=?"), {name}).toString();
    }
    QString storedLocal(const QString& name)
    {
        return ctx().local(LocalDatabase::Settings).scalar(QStringLiteral("select param_value from local_par where param_name=?"), {name}).toString();
    }
};

// Whatever the secret holds (blanks at its ends, letters beyond ASCII, characters that scramble
// into blanks), it reads back exactly, and neither store holds it in clear.
TEST_P(SecretParamsTest, ASecretReadsBackExactlyAndIsNeverStoredInClear)
{
    const QStringList secrets{QStringLiteral("s3cret-key"), QStringLiteral("  padded  "), QStringLiteral("ключ"), QStringLiteral("`quoted`"),
                              QStringLiteral("ау"), QString()};
    for (const QString& secret : secrets) {
        SCOPED_TRACE(secret.toStdString());
        SetORVSecret(ctx(), QStringLiteral("MapsServiceKey"), secret);
        SetLocalSecret(ctx(), QStringLiteral("FTPPassword"), secret);
        EXPECT_EQ(GetORVSecret(ctx(), QStringLiteral("MapsServiceKey")), secret);
        EXPECT_EQ(GetLocalSecret(ctx(), QStringLiteral("FTPPassword")), secret);
        for (const QString& stored : {storedGlobal(QStringLiteral("MapsServiceKey")), storedLocal(QStringLiteral("FTPPassword"))}) {
            EXPECT_TRUE(stored.startsWith(QLatin1String("xyz")));
            if (!secret.trimmed().isEmpty()) {
                EXPECT_FALSE(stored.contains(secret.trimmed()));
            }
        }
    }
    // A key never stored reads as its default.
    EXPECT_EQ(GetORVSecret(ctx(), QStringLiteral("BarcodeCatalogUserKey"), QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_EQ(GetLocalSecret(ctx(), QStringLiteral("NoSuchSecret"), QStringLiteral("none")), QStringLiteral("none"));
    // A secret that cannot be scrambled is refused and the stored one stays.
    EXPECT_ANY_THROW(SetORVSecret(ctx(), QStringLiteral("MapsServiceKey"), QStringLiteral("鍵")));
    EXPECT_EQ(GetORVSecret(ctx(), QStringLiteral("MapsServiceKey")), QString());
}

// A value an older program stored in clear is read once and written back scrambled.
TEST_P(SecretParamsTest, AClearValueOfAnOlderProgramIsReadOnceAndWrittenBackScrambled)
{
    db().execute(QStringLiteral("insert into orv_par (param_name, param_type, text_value) values (?, 0, ?)"),
                 {QStringLiteral("FranchiseServicePassword"), QStringLiteral("0cc175b9c0f1b6a831c399e269772661")});
    SetLocalParam(ctx(), QStringLiteral("FTPPassword"), QStringLiteral("1.50"));
    EXPECT_EQ(GetORVSecret(ctx(), QStringLiteral("FranchiseServicePassword")), QStringLiteral("0cc175b9c0f1b6a831c399e269772661"));
    EXPECT_EQ(GetLocalSecret(ctx(), QStringLiteral("FTPPassword")), QStringLiteral("1.50"));
    EXPECT_EQ(storedGlobal(QStringLiteral("FranchiseServicePassword")), scrambledSecret(QStringLiteral("0cc175b9c0f1b6a831c399e269772661")));
    EXPECT_EQ(storedLocal(QStringLiteral("FTPPassword")), scrambledSecret(QStringLiteral("1.50")));
    EXPECT_EQ(GetORVSecret(ctx(), QStringLiteral("FranchiseServicePassword")), QStringLiteral("0cc175b9c0f1b6a831c399e269772661"));
    EXPECT_EQ(GetLocalSecret(ctx(), QStringLiteral("FTPPassword")), QStringLiteral("1.50"));
}

ORV_ON_BOTH_ENGINES(SecretParamsTest);

} // namespace
